#pragma once
// Word-to-transcription tables (IPA.data, APA.data): one entry per line, the
// line split at its first "~" into word and transcription.
#include <map>
#include <string>

namespace sonorith {

using TranscriptionMap = std::map<std::string, std::string>;

// A missing or unreadable file gives an empty map. Lines without "~" are skipped;
// carriage returns at line ends are dropped; the first entry of a word wins.
TranscriptionMap LoadTranscriptionMap(const std::string& path);
// Writes "word~transcription\n" per entry, atomically; false leaves the old file.
bool SaveTranscriptionMap(const std::string& path, const TranscriptionMap& map);

}  // namespace sonorith

#pragma once
// Word-to-transcription tables (IPA.data, APA.data): one entry per line, the
// line split at its first "~" into word and transcription; and what the
// transcription editor needs to change them.
#include <map>
#include <string>
#include <vector>

#include "content/phonetic_symbols.h"
#include "utils/read_status.h"

namespace sonorith {

using TranscriptionMap = std::map<std::string, std::string>;

// Unless kRead, map stays empty. Lines without "~" are skipped; carriage returns
// at line ends are dropped; the first entry of a word wins.
ReadStatus LoadTranscriptionMap(const std::string& path, TranscriptionMap& map);
// Writes "word~transcription\n" per entry, atomically; false leaves the old file.
bool SaveTranscriptionMap(const std::string& path, const TranscriptionMap& map);

// Stores the word's transcription without blanks at its ends; an empty one
// removes the word. False (map unchanged) for an empty word and for what the file
// could not give back as it is: a "~" in the word, a line break in either.
bool StoreTranscription(TranscriptionMap& map, const std::string& word, const std::string& transcription);

// A sound key of the transcription editor: the sound it plays ("long_a_sound",
// "ch_sound") and the symbol it writes (display text, UTF-8).
struct TranscriptionKey {
  bool vowel = true;
  std::string sound;
  std::string symbol;
};
// The 21 vowels, then the 24 consonants, in the lesson order, in the notation.
std::vector<TranscriptionKey> TranscriptionKeys(Notation notation);
// Stress and break marks the editor offers besides the sounds.
struct TranscriptionMark {
  std::string symbol;  // UTF-8
  std::string name;
};
std::vector<TranscriptionMark> TranscriptionMarks();

}  // namespace sonorith

#pragma once
// A download into the sound tree is written under a temporary name in the target
// folder and only then put in place, in one rename, so a sound file is never seen
// half written and a failed download leaves the old file as it was.
#include <string>

namespace sonorith {

// True when the file begins as a RIFF WAVE file does.
bool LooksLikeWaveFile(const std::string& path);
// Flushes the finished temporary file to disk and renames it over target (same
// folder); false leaves target untouched and removes the temporary file.
bool CommitDownloadedFile(const std::string& temp, const std::string& target);

}  // namespace sonorith

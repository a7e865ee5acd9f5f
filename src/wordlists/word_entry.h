#pragma once
// Reading the parts of a display entry ("[a]cake_c[a]ke.wav-") and of an index line.
#include <string>

namespace sonorith {

// Whether the entry has a group key (the part before its first "_").
bool HasGroupKey(const std::string& entry);
// The index line an entry was built from: after the first "_", up to the last
// "-" (so hyphenated words keep their hyphen). An entry without "_" is its own line.
std::string LineOfEntry(const std::string& entry);
// The entry's word for finding it: marks removed, between the first "_" (or the
// start) and the next ".".
std::string PlainWordOfEntry(const std::string& entry);
// The text between the first "_" (or the start) and the next ".", marks kept.
std::string MarkedWordOfEntry(const std::string& entry);
// The word length of an index line: its plain text, a leading "~" not counted, up
// to the first "+", else the first ".", else the end.
int WordLengthOfLine(const std::string& line);
// The sound file name of an index line: its word (leading mark and marks
// removed, note kept) + ".wav".
std::string SoundNameOfLine(const std::string& line);

}  // namespace sonorith

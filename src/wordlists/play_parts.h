#pragma once
// Break files: the two break positions (in samples) that cut a word's sound into
// up to three parts, kept per user as "<word>.brk" ("4410 9261"); and finding a
// sound file across the sound directories.
#include <string>
#include <vector>

namespace sonorith {

struct BreakPositions {
  int first = 0;
  int second = 0;
  bool operator==(const BreakPositions& o) const { return first == o.first && second == o.second; }
};

// The sound file name with its last three characters replaced by "brk" (cake.wav -> cake.brk).
std::string BreakFileName(const std::string& sound_file_name);
// Reads the two whole numbers of a break file. A missing file, a missing or
// unreadable number, or a negative one reads as 0.
BreakPositions ReadBreakFile(const std::string& path);
// The break positions of a sound file name kept in the user's folder (found
// ignoring case); 0, 0 when there is none.
BreakPositions ReadBreaksOf(const std::string& user_path, const std::string& sound_file_name);

// The command that opens a file on the shared segment device.
std::string OpenCommand(const std::string& path);

}  // namespace sonorith

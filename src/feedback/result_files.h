#pragma once
// What the kept-results files share: days written as "YYYY-MM-DD" (local time), and
// reading a small text file of tab-separated fields tolerantly, a line at a time.
#include <ctime>
#include <string>
#include <vector>

namespace sonorith {

// The local day of a time, "2024-05-01".
std::string DayText(std::time_t when);
// Whether a text is a real day in that form.
bool IsDayText(const std::string& text);

// The lines of a results file, split at tabs; blank lines, comment lines ("#"), lines
// longer than kMaxResultLine and lines holding control characters other than tabs are
// skipped. A missing file gives no lines. False when the file exists but cannot be read
// or is larger than kMaxResultFileBytes: rewriting it then would lose what it holds.
constexpr size_t kMaxResultLine = 512;
constexpr size_t kMaxResultFileBytes = 8u << 20;
bool ReadResultRecords(const std::string& path, std::vector<std::vector<std::string>>& records);

// A whole number in [low, high] written in plain decimal digits; false for anything else.
bool ParseCount(const std::string& text, long low, long high, long& value);

// Whether a word can stand in a record: not empty, no tab, line break or control character.
bool IsRecordWord(const std::string& word);

}  // namespace sonorith

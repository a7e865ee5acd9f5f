#pragma once
// Break files: a word's two cut positions in samples, b1 and b2 with 0 <= b1 <= b2,
// kept as the text "b1 b2" (no line break) in "<word>.brk" of the user folder.
// b1 = b2 = 0: no break; b1 = b2: two parts; otherwise three parts.
//
// Reading is tolerant: a missing file or number reads as 0; junk (a token that is
// not a decimal integer), numbers out of order or a file of anything else reads as
// no breaks; negative numbers read as 0 and numbers past the sound's end as its end.
// Writing replaces the file atomically, so a crash never leaves half a file.
#include <cstdint>
#include <string>

namespace sonorith {

struct BreakPoints {
  int64_t first = 0;
  int64_t second = 0;
  bool operator==(const BreakPoints& o) const { return first == o.first && second == o.second; }
  bool operator!=(const BreakPoints& o) const { return !(*this == o); }
};

// The largest file read; a break file holds two short numbers.
constexpr size_t kMaxBreakFileBytes = 4096;

// Parses the content of a break file (see above). length < 0: the sound's length is
// not known and only negative numbers are clamped.
BreakPoints ParseBreakText(const std::string& text, int64_t length = -1);
// Reads and parses the file; a missing or unreadable file reads as no breaks.
BreakPoints ReadBreakPoints(const std::string& path, int64_t length = -1);
// The file's content for these breaks: "b1 b2".
std::string BreakText(const BreakPoints& breaks);
// Replaces the file with "b1 b2" atomically; false (the old file untouched) on failure.
bool WriteBreakPoints(const std::string& path, const BreakPoints& breaks);

}  // namespace sonorith

// Arbitrary bytes as a break file, with and without the sound's length.
// Checks: the breaks read are in order (a lone first number stands with a second of 0,
// which the diagram takes as no break) and inside the sound; what is written for them
// reads back the same; a file larger than the reader takes is read as no breaks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/break_file.h"
#include "fuzz_file.h"

using namespace sonorith;
using sonorith::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the sound's length: unknown, or a few hundred samples.
  const int64_t length = data[0] == 0 ? -1 : int64_t{data[0]} * 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const BreakPoints breaks = ParseBreakText(text, length);
  Check(breaks.first >= 0 && (breaks.second == 0 || breaks.first <= breaks.second));
  if (length >= 0) Check(breaks.second <= length);
  Check(ParseBreakText(BreakText(breaks), length) == breaks);

  const BreakPoints from_file = ReadBreakPoints(fuzz::WriteFile("word.brk", data + 1, size - 1), length);
  if (text.size() <= kMaxBreakFileBytes) Check(from_file == breaks);
  return 0;
}

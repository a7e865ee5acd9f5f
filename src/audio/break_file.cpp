/*
 * Reads and writes a break file: up to two whitespace-separated integers, clamped to the sound's
 * length, and written back as "first second".
 */
#include "audio/break_file.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <vector>

#include "utils/atomic_file.h"

namespace sonorith {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An optionally signed decimal integer, saturated to the int64 range; false for anything else.
bool ParseInteger(const std::string& token, int64_t* value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  if (i >= token.size()) return false;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t v = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    int digit = token[i] - '0';
    // Saturates instead of overflowing: a token of twenty 9s gives the int64 maximum, and with a
    // minus sign its negation.
    v = v > (kMax - digit) / 10 ? kMax : v * 10 + digit;
  }
  *value = negative ? -v : v;
  return true;
}

int64_t Clamp(int64_t value, int64_t length) {
  if (value < 0) return 0;
  // A negative length sets no upper bound; values below 0 are always raised to 0.
  if (length >= 0 && value > length) return length;
  return value;
}

}  // namespace

BreakPoints ParseBreakText(const std::string& text, int64_t length) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size() && tokens.size() < 2) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  int64_t numbers[2] = {0, 0};
  // Any token that is not a plain integer rejects the whole text, and a missing second number
  // stays 0. Example with length 1000: "-5 2000" gives (0, 1000), and "100" gives (100, 0).
  for (size_t t = 0; t < tokens.size(); ++t)
    if (!ParseInteger(tokens[t], &numbers[t])) return {};
  BreakPoints breaks{Clamp(numbers[0], length), Clamp(numbers[1], length)};
  // Two numbers out of order cut nothing sensible.
  if (breaks.second != 0 && breaks.first > breaks.second) return {};
  return breaks;
}

BreakPoints ReadBreakPoints(const std::string& path, int64_t length) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // At most kMaxBreakFileBytes are read; anything after them is ignored.
  std::string text(kMaxBreakFileBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(kMaxBreakFileBytes));
  text.resize(static_cast<size_t>(in.gcount()));
  return ParseBreakText(text, length);
}

std::string BreakText(const BreakPoints& breaks) {
  return std::to_string(breaks.first) + " " + std::to_string(breaks.second);
}

bool WriteBreakPoints(const std::string& path, const BreakPoints& breaks) {
  if (path.empty()) return false;
  return SaveFileAtomically(path, BreakText(breaks));
}

}  // namespace sonorith

/*
 * Derives a sound's break-file name, reads its two break positions (missing numbers read as 0,
 * values clamped to 0..INT_MAX), finds that file in the user's folder ignoring case, and builds
 * the open command for a path.
 */
#include "wordlists/play_parts.h"

#include <cctype>
#include <climits>
#include <fstream>

#include "utils/file_names.h"

namespace sonorith {
namespace {

// A break file holds two short numbers; anything longer is not read.
constexpr std::streamsize kMaxBreakFileBytes = 4096;

// Reads a whole number at pos (after blanks); false when there is none.
bool ReadNumber(const std::string& text, size_t& pos, long long& value) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  bool negative = false;
  // The sign must touch the digits: "- 5" has no digit after the sign and reads as no number.
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
  value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Digits past INT_MAX are consumed but no longer added, so the value stays above INT_MAX and
    // AsPosition clamps it: "99999999999" reads as INT_MAX.
    if (value <= INT_MAX) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (negative) value = -value;
  return true;
}

int AsPosition(long long value) {
  if (value < 0) return 0;  // a sample position is never negative
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

std::string BreakFileName(const std::string& sound_file_name) {
  // Names shorter than three characters get "brk" appended rather than replacing anything.
  if (sound_file_name.size() < 3) return sound_file_name + "brk";
  return sound_file_name.substr(0, sound_file_name.size() - 3) + "brk";
}

BreakPositions ReadBreakFile(const std::string& path) {
  BreakPositions breaks;
  std::ifstream in(path, std::ios::binary);
  if (!in) return breaks;
  std::string text(kMaxBreakFileBytes, '\0');
  in.read(text.data(), kMaxBreakFileBytes);
  // Only the bytes actually read are kept, so a short file is not padded with zero characters.
  text.resize(static_cast<size_t>(in.gcount()));
  size_t pos = 0;
  long long value = 0;
  // Without a first number both positions stay 0; a missing second number leaves only second at 0.
  if (!ReadNumber(text, pos, value)) return breaks;
  breaks.first = AsPosition(value);
  if (ReadNumber(text, pos, value)) breaks.second = AsPosition(value);
  return breaks;
}

BreakPositions ReadBreaksOf(const std::string& user_path, const std::string& sound_file_name) {
  if (user_path.empty()) return {};
  const std::string path = FindFileNoCase(user_path, BreakFileName(sound_file_name));
  return path.empty() ? BreakPositions{} : ReadBreakFile(path);
}

std::string OpenCommand(const std::string& path) {
  // The path is quoted so a path with spaces stays one argument.
  return "open \"" + path + "\" type waveaudio alias current_play";
}

}  // namespace sonorith

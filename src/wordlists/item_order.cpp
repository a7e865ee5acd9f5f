/*
 * Orders list items case-insensitively over ASCII letters only, through a 256-entry lower-casing
 * table shared by the comparison and the eight-byte sort prefix.
 */
#include "wordlists/item_order.h"

#include <algorithm>
#include <array>

namespace sonorith {
namespace {

const std::array<unsigned char, 256> kLower = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return table;
}();

}  // namespace

int CompareItemTexts(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = kLower[static_cast<unsigned char>(a[i])];
    const unsigned char y = kLower[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Only texts equal but for case get here; byte order puts "Apple" before "apple".
  return a.compare(b);
}

uint64_t ItemSortPrefix(const std::string& text) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < text.size() ? kLower[static_cast<unsigned char>(text[i])] : 0);
  return prefix;
}

}  // namespace sonorith

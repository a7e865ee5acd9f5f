/*
 * Percent-encodes text byte by byte and decodes it back. QueryValue splits an address's query on
 * "&" and "=", decoding both names and values with PercentDecode's default, so there "+" reads as
 * a blank.
 */
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// -1 marks a byte that is not a hex digit, so the decoder keeps that "%" literally.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High nibble first, then low: a blank (0x20) becomes "%20", and the UTF-8 bytes C3 A9
      // become "%C3%A9".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The check i + 2 < size requires both digits to be present, so a trailing "%4" is copied
    // unchanged.
    if (c == '%' && i + 2 < text.size()) {
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%41" gives 'A'; adding 2 here and 1 in the loop step skips both digits.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += (plus_is_space && c == '+') ? ' ' : c;
  }
  return out;
}

std::string QueryValue(std::string_view address, std::string_view name) {
  size_t question = address.find('?');
  if (question == std::string_view::npos || name.empty()) return std::string();
  std::string_view query = address.substr(question + 1);
  // A "#" fragment ends the query, so "?w=a#w=b" only sees "w=a".
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    size_t eq = pair.find('=');
    // The first matching name wins: "?w=a&w=b" gives "a", and "?w&x=1" with name "w" gives "".
    if (PercentDecode(pair.substr(0, eq)) == name)
      return eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return std::string();
}

}  // namespace sonorith

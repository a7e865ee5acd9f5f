/*
 * Escapes text for a page one byte at a time. The reserve allows an eighth more room for
 * references, and bytes from 0x80 up are negative as char, fail both control tests and pass
 * unchanged, so UTF-8 characters come through intact.
 */
#include "web/html_escape.h"

namespace sonorith {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
          out += "&#xFFFD;";
        else
          out += c;
    }
  }
  return out;
}

}  // namespace sonorith

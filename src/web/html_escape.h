#pragma once
// Text placed into a generated page: words and dictionary entries are escaped so a
// selected word such as "<script>" shows as text and cannot change the page.
#include <string>
#include <string_view>

namespace sonorith {

// Replaces & < > " ' with character references; safe in element text and in quoted
// attribute values. Control characters other than tab, line feed and carriage return
// (which a browser would show as junk or refuse) become U+FFFD.
std::string HtmlEscape(std::string_view text);

}  // namespace sonorith

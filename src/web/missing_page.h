#pragma once
// The page the offline site shows for a page it does not hold: a plain page that
// says what would be there (a lesson page about a word, a daily lesson, a
// dictionary entry...), so a lesson action never ends on an error page.
#include <string>
#include <string_view>

namespace sonorith {

// path: the page's path below the site root ("Links/DailyLesson.php"); query: the
// text after "?" ("day=12"), percent-encoded as in the address.
std::string MissingSitePage(std::string_view path, std::string_view query);

}  // namespace sonorith

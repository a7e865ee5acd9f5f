/*
 * Produces a plain HTML page for an offline address that has no content. Describe matches the
 * lower-cased file name, and a word starting with "help/", against known online pages to pick a
 * title and one sentence, and reads the query values through QueryValue. MissingSitePage wraps the
 * two in a fixed document and escapes them.
 */
#include "web/missing_page.h"

#include <array>

#include "utils/conversion.h"
#include "web/html_escape.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

// The file name of the path without folders, in lower case.
std::string PageName(std::string_view path) {
  // Only "/" separates folders. The lower case makes every match below case-insensitive:
  // "Links/DailyLesson.php" gives "dailylesson.php".
  auto slash = path.find_last_of('/');
  return ToLower(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

struct Description {
  std::string title;
  std::string text;
};

Description Describe(std::string_view path, std::string_view query) {
  // A leading "?" lets QueryValue read the bare query as it reads an address.
  const std::string address = "?" + std::string(query);
  const std::string page = PageName(path);
  const std::string word = QueryValue(address, "word");
  const std::string quoted = word.empty() ? std::string("the current word") : "\"" + word + "\"";
  // Tested before the page name, so a help word wins on any page.
  if (StartsWith(word, "help/"))
    return {"Online help",
            "Help about this part of the window (" + word.substr(5) + ") would be shown here."};
  if (page == "demo4.php" || page == "index.php")
    return {"Online tutorial", word.empty() ? "The online tutorial would be shown here."
                                            : "The online tutorial page about " + quoted +
                                                  " would be shown here: how it is said, which letters "
                                                  "spell its sounds, and words to practise it with."};
  if (page == "dailylesson.php")
    return {"Daily lesson", "Daily lesson " + QueryValue(address, "day") + " would be shown here."};
  if (page == "web_translate.php")
    return {"Translation",
            "The page translated into " + QueryValue(address, "language") + " would be shown here."};
  if (page == "google_search.php")
    return {"Web search", "Web search results for " + quoted + " would be shown here."};
  if (StartsWith(page, "english_2_")) {
    // The language is the text after "english_2_" up to the next "_", with its first letter
    // raised: "english_2_spanish_demo.php" gives "Spanish".
    std::string language = page.substr(10);
    language = language.substr(0, language.find('_'));
    if (!language.empty()) language[0] = ToUpper(language.substr(0, 1))[0];
    return {"Dictionary", "The " + language + " dictionary entry for " + quoted + " would be shown here."};
  }
  static const std::array<std::pair<const char*, const char*>, 5> kResources = {
      {{"dictionary.php", "Dictionary"},
       {"thesaurus.php", "Thesaurus"},
       {"pictures.php", "Pictures"},
       {"sentences.php", "Sentences"},
       {"translation.php", "Translation"}}};
  for (const auto& [name, title] : kResources)
    if (page == name) return {title, std::string(title) + " for " + quoted + " would be shown here."};
  if (page == "server.php")
    return {"Server information", "The classroom server's information would be shown here."};
  if (page == "online_teachers.php")
    return {"Online teachers", "The teachers online now would be listed here."};
  // Any other page name gets the generic title.
  return {"Sonorith", "This page is not part of the offline site."};
}

}  // namespace

std::string MissingSitePage(std::string_view path, std::string_view query) {
  const Description d = Describe(path, query);
  // The title and text are escaped only here, so a word taken from the query may hold any
  // characters.
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<meta name=\"sonorith-page\" "
         "content=\"missing\"><title>" +
         HtmlEscape(d.title) +
         "</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head><body>\n<h1>" +
         HtmlEscape(d.title) + "</h1>\n<p>" + HtmlEscape(d.text) +
         "</p>\n<p class=\"note\">This page is not part of the offline site yet.</p>\n" + "</body></html>\n";
}

}  // namespace sonorith

/*
 * Builds the HTML of every generated page. RenderSitePage wraps a SitePage in the head, the
 * style-sheet link and the navigation bar, with addresses made relative through the root from
 * RootOfPath. The href helpers build plain page links and "cmd.php?" command links. Command
 * arguments get only EncodeBlanks, so each word must first pass IsCommandWord, and callers fall
 * back to plain text when a helper returns "".
 */
#include "web/site_html.h"

#include "web/html_escape.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

// Blanks become "%20"; other bytes stay as they are (IsCommandWord has refused
// those an address cannot carry).
std::string EncodeBlanks(std::string_view text) {
  // Only the blank is rewritten: "long a" becomes "long%20a".
  std::string out;
  for (char c : text) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

struct NavigationItem {
  const char* path;
  const char* caption;
};

// Paths are relative to the site root; RenderSitePage puts root in front, so from a page in Links/
// the first entry becomes "../Links/start_page.html".
const NavigationItem kNavigation[] = {
    {"Links/start_page.html", "Start"},
    {"Links/Profession/alphabet_page.php", "Alphabet"},
    {"Links/Profession/vowels_page.php", "Vowels"},
    {"Links/Profession/consonants_page.php", "Consonants"},
    {"Links/Profession/rules_page.php", "Rules"},
    {"Links/DailyLesson.php?day=0", "Daily lessons"},
    {"Links/English_2_English_demo.php", "Dictionary"},
    {"TTS/TTS_PRO_4_Demo.php", "Text to speech"},
};

}  // namespace

std::string RootOfPath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string root;
  // One "../" per "/" left after the leading slashes go: "Links/x.php" gives "../", and
  // "style.css" gives "".
  for (char c : path)
    if (c == '/') root += "../";
  return root;
}

std::string RenderSitePage(const SitePage& page, std::string_view root) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
  // The kind is escaped because it is written inside an attribute value.
  html += "<meta name=\"" + std::string(kPageKindMeta) + "\" content=\"" + HtmlEscape(page.kind) + "\">\n";
  html += "<title>" + HtmlEscape(page.title) + "</title>\n";
  html += "<link rel=\"stylesheet\" href=\"" + HtmlEscape(std::string(root) + "style.css") + "\">\n";
  // Written raw: head and body are HTML by the SitePage contract; only title and kind are escaped.
  html += page.head;
  // Plain pages get class "strip", which their own style rules select, and get neither navigation
  // bar nor heading.
  html += "</head><body" + std::string(page.plain ? " class=\"strip\"" : "") + ">\n";
  if (!page.plain) {
    html += "<nav class=\"site\">";
    bool first = true;
    for (const NavigationItem& item : kNavigation) {
      // The separator goes before every item except the first.
      if (!first) html += " <span class=\"sep\">&middot;</span> ";
      first = false;
      html += Link(std::string(root) + item.path, item.caption);
    }
    html += "</nav>\n<h1>" + HtmlEscape(page.title) + "</h1>\n";
  }
  html += page.body;
  html += "\n</body></html>\n";
  return html;
}

std::string Link(std::string_view href, std::string_view text, std::string_view class_name) {
  std::string html = "<a href=\"" + HtmlEscape(href) + "\"";
  if (!class_name.empty()) html += " class=\"" + HtmlEscape(class_name) + "\"";
  return html + ">" + HtmlEscape(text) + "</a>";
}

std::string PageHref(std::string_view page_with_query_name, std::string_view value) {
  // Only the value is encoded; the first argument must already end in "=", as in
  // "demo4.php?word=".
  return std::string(page_with_query_name) + PercentEncode(value);
}

bool IsCommandWord(std::string_view word) {
  // Limits: 1 to 64 bytes, and no blank at either end.
  if (word.empty() || word.size() > kMaxCommandWordBytes) return false;
  if (word.front() == ' ' || word.back() == ' ') return false;
  for (char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case '/':
      case '"':
      case '#':
      case '%':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '!':  // ends the format of a list_words command
      case '_':  // every command word holds one: a word never passes for a command
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string CommandHref(std::string_view rest, bool no_browse) {
  // CommandHref("rules_page/") gives "cmd.php?mrv_cmd/rules_page/"; with no_browse set, the
  // keyword is "mrv_cmd_no_browse/".
  return std::string("cmd.php?") + (no_browse ? "mrv_cmd_no_browse/" : "mrv_cmd/") + EncodeBlanks(rest);
}

std::string ListWordsHref(std::string_view sound, std::string_view word, std::string_view sound2,
                          bool no_browse) {
  // The sound is refused if it is empty or contains "/". ListWordsHref("short_a_sound", {},
  // "long_a_sound") gives
  // "cmd.php?mrv_cmd_no_browse/list_words/short_a_sound/group_words-long_a_sound/".
  if (sound.empty() || sound.find('/') != std::string_view::npos) return std::string();
  if (!word.empty() && !IsCommandWord(word)) return std::string();
  std::string rest = "list_words/" + std::string(sound) + "/group_words";
  if (!sound2.empty()) rest += "-" + std::string(sound2);
  // IsCommandWord bars "!" from the word, so the "!" added here marks the word's start
  // unambiguously.
  if (!word.empty()) rest += "!" + std::string(word);
  return CommandHref(rest + "/", no_browse);
}

std::string PlayWordHref(std::string_view word) {
  if (!IsCommandWord(word)) return std::string();
  // Playing and adding a word always pass no_browse, so the pane showing the page stays where it
  // is.
  return CommandHref("play_word/" + std::string(word) + "/", true);
}

std::string AddWordHref(std::string_view word) {
  if (!IsCommandWord(word)) return std::string();
  return CommandHref("btn_cmd/add_word/" + std::string(word) + "/", true);
}

const char* CommandLinkNote() {
  return "<p class=\"note\">The underlined words and sounds are links to the lessons: click one and "
         "Sonorith shows its list and plays it.</p>";
}

}  // namespace sonorith

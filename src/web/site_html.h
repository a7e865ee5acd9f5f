#pragma once
// The frame of every page the offline site generates, and its links: plain links to
// other pages of the site, and command links that drive the program (the protocol
// of command_protocol.h). Text placed into a page is always HTML-escaped, and every
// value placed into an address is percent-encoded.
#include <string>
#include <string_view>

namespace sonorith {

// What kind of page a response is; written into the page's head as
// <meta name="sonorith-page" content="...">, so tests and tools can tell a generated
// page from the page for a missing one.
inline constexpr const char* kPageKindMeta = "sonorith-page";

struct SitePage {
  std::string kind;    // "lesson", "daily-lesson", "dictionary", ...
  std::string title;   // plain text, escaped when written
  std::string body;    // HTML
  std::string head;    // extra HTML for the head (a <style> or a <script>)
  bool plain = false;  // no navigation bar (strips shown in a narrow pane)
};

// The whole document. root is the way from the page to the site root ("../" for a
// page in Links/), used for the style sheet and the navigation bar.
std::string RenderSitePage(const SitePage& page, std::string_view root);

// The way from a page's path below the site root to the root: one "../" per folder
// ("Links/Profession/demo4.php" -> "../../").
std::string RootOfPath(std::string_view path);

// <a href="href">text</a> with both escaped; class_name when not empty.
std::string Link(std::string_view href, std::string_view text, std::string_view class_name = {});
// A page address with one query value, the value percent-encoded ("demo4.php?word=" + word).
std::string PageHref(std::string_view page_with_query_name, std::string_view value);

// Whether a word can travel as an argument of a command link: not empty, at most
// kMaxCommandWordBytes, no "/" (which ends an argument), no "_" (every command word
// holds one), no "!" (it ends a list's format), no characters an address cannot carry
// plainly ("\"", "#", "%", "<", ">", "?", "\\", control characters), no blank at either end.
inline constexpr size_t kMaxCommandWordBytes = 64;
bool IsCommandWord(std::string_view word);

// The address of a command link: "cmd.php?" + keyword + "/" + the rest, blanks written
// as "%20" (which the program turns back into blanks). no_browse: the command does
// not move the pane that shows the page.
std::string CommandHref(std::string_view rest, bool no_browse = false);

// Command links of the lesson pages. Each returns "" when the word cannot travel in a
// command (IsCommandWord), so callers show plain text instead.
std::string ListWordsHref(std::string_view sound, std::string_view word = {}, std::string_view sound2 = {},
                          bool no_browse = true);
std::string PlayWordHref(std::string_view word);
std::string AddWordHref(std::string_view word);

// The sentence shown under a page that needs the program's lesson panes for its
// command links.
const char* CommandLinkNote();

}  // namespace sonorith

// The offline site's page frame and links: command links read back as the commands
// they were built for, words that cannot travel in a command get none, and text is
// escaped.
#include "web/site_html.h"

#include <gtest/gtest.h>

#include "utils/conversion.h"
#include "web/command_protocol.h"

namespace sonorith {
namespace {

// What WebCommand hands to RunCommand for a link of a page below Links/.
std::string CommandOf(const std::string& href) {
  // Only %20 is decoded, so a word such as "ice cream" reads back whole, while any other escape
  // stays encoded.
  return ReplaceAll("sonorith://site/Links/" + href, "%20", " ");
}

// Accepted words may hold letters of any script, apostrophes, hyphens, plus signs and inner
// blanks; refused are empty words, outer blanks, slashes, an underscore word like list_words,
// markup, quotes, #, %, ?, !, backslashes and control characters.
TEST(SiteHtml, CommandWords) {
  const std::pair<const char*, bool> cases[] = {
      {"cake", true},        {"ice cream", true},    {"don't", true},       {"well-known", true},
      {"caf\xC3\xA9", true}, {"read+past", true},    {"", false},           {" cake", false},
      {"cake ", false},      {"a/b", false},         {"list_words", false}, {"<script>", false},
      {"a\"b", false},       {"a#b", false},         {"50%", false},        {"why?", false},
      {"wow!", false},       {"back\\slash", false}, {"tab\there", false},  {"new\nline", false},
  };
  for (const auto& [word, ok] : cases) EXPECT_EQ(IsCommandWord(word), ok) << word;
  // The bound counts bytes: exactly kMaxCommandWordBytes passes, one more fails.
  EXPECT_TRUE(IsCommandWord(std::string(kMaxCommandWordBytes, 'a')));
  EXPECT_FALSE(IsCommandWord(std::string(kMaxCommandWordBytes + 1, 'a')));
}

TEST(SiteHtml, CommandLinksReadBackAsTheirCommands) {
  // With only a sound and a word, the link lists in the group_words format and sets no_browse.
  Command c = ParseCommand(CommandOf(ListWordsHref("long_a_sound", "cake")));
  EXPECT_EQ(c.kind, CommandKind::kListWords);
  EXPECT_TRUE(c.no_browse);
  EXPECT_EQ(c.list_words.sound, "long_a_sound");
  EXPECT_EQ(c.list_words.format, "group_words");
  EXPECT_EQ(c.list_words.word, "cake");

  // A third argument becomes sound2, and false as the fourth clears no_browse.
  c = ParseCommand(CommandOf(ListWordsHref("short_a_sound", "hat", "long_a_sound", false)));
  EXPECT_FALSE(c.no_browse);
  EXPECT_EQ(c.list_words.sound2, "long_a_sound");
  EXPECT_EQ(c.list_words.word, "hat");

  // Blanks and dots in a sound name survive the round trip.
  c = ParseCommand(CommandOf(ListWordsHref("Silent ...B...", "lamb")));
  EXPECT_EQ(c.list_words.sound, "Silent ...B...");
  EXPECT_EQ(c.list_words.word, "lamb");

  c = ParseCommand(CommandOf(PlayWordHref("ice cream")));
  EXPECT_EQ(c.kind, CommandKind::kPlayWord);
  EXPECT_EQ(c.arg1, "ice cream");

  // Adding a word is a btn_cmd named add_word, with the word as its optional second argument.
  c = ParseCommand(CommandOf(AddWordHref("don't")));
  EXPECT_EQ(c.kind, CommandKind::kBtnCmd);
  EXPECT_EQ(c.arg1, "add_word");
  EXPECT_EQ(c.arg2, std::optional<std::string>("don't"));

  // No link for a word that would break the command or pass for another one.
  for (const char* word : {"a/b", "play_word", "x!y", ""}) {
    EXPECT_EQ(PlayWordHref(word), "") << word;
    EXPECT_EQ(AddWordHref(word), "") << word;
  }
  // A bad word, or a bad sound given alone, empties the list link just as it empties the play and
  // add links.
  EXPECT_EQ(ListWordsHref("long_a_sound", "a/b"), "");
  EXPECT_EQ(ListWordsHref("a/b"), "");
}

TEST(SiteHtml, RootOfPath) {
  const std::pair<const char*, const char*> cases[] = {{"style.css", ""},
                                                       {"Links/start_page.html", "../"},
                                                       {"/Links/x.php", "../"},
                                                       {"Links/Profession/demo4.php", "../../"},
                                                       {"", ""}};
  // Each folder in the path adds one "../": a leading slash counts for nothing, and a top-level or
  // empty path gives "".
  for (const auto& [path, root] : cases) EXPECT_EQ(RootOfPath(path), root) << path;
}

TEST(SiteHtml, PageEscapesItsTextAndLinks) {
  SitePage page;
  page.kind = "word\"";
  page.title = "<script>alert(1)</script>";
  // PageHref percent-encodes its value (& as %26, blank as %20) before the href is entity-escaped,
  // while Link escapes its href and text as given.
  page.body = Link("x.php?a=1&b=\"2\"", "<b>") + Link(PageHref("demo4.php?word=", "a&b c"), "t");
  const std::string html = RenderSitePage(page, "../");
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>"), std::string::npos);
  EXPECT_NE(html.find("href=\"x.php?a=1&amp;b=&quot;2&quot;\">&lt;b&gt;</a>"), std::string::npos);
  EXPECT_NE(html.find("href=\"demo4.php?word=a%26b%20c\""), std::string::npos);
  EXPECT_NE(html.find("href=\"../style.css\""), std::string::npos);
  // The kind goes into the page's meta content attribute with its quote escaped.
  EXPECT_NE(html.find("content=\"word&quot;\""), std::string::npos);
  // A strip has no navigation bar and no heading.
  page.plain = true;
  EXPECT_EQ(RenderSitePage(page, "../").find("<nav"), std::string::npos);
}

}  // namespace
}  // namespace sonorith

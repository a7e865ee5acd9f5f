// Navigation strings: the page, its options, and the address a page opens.
#include <gtest/gtest.h>

#include "web/navigation_string.h"

namespace sonorith {
namespace {

// One row of the table: the raw string and the page, scroll and three option texts it must split
// into; options stay text, not booleans.
struct Case {
  const char* text;
  const char* page;
  int scroll;
  const char* new_windows;
  const char* browse;
  const char* follow;
};

class NavigationStringTest : public ::testing::TestWithParam<Case> {};

TEST_P(NavigationStringTest, SplitsPageAndOptions) {
  const Case& c = GetParam();
  NavigationString n = ParseNavigationString(c.text);
  EXPECT_EQ(n.page, c.page);
  EXPECT_EQ(n.options.scroll_top, c.scroll);
  EXPECT_EQ(n.options.allow_new_windows, c.new_windows);
  EXPECT_EQ(n.options.browse_with_lessons, c.browse);
  EXPECT_EQ(n.options.follow_words, c.follow);
}

// Fields after the page are split at semicolons; the scroll is read even without a closing
// semicolon ("page;42"), options are kept as written even when neither true nor false ("x"), and a
// scroll that is not a whole number, is empty or is too large, such as fourteen nines, becomes 0.
INSTANTIATE_TEST_SUITE_P(Strings, NavigationStringTest,
                         ::testing::Values(
                             // The last option has no closing semicolon: it reads "true" as written.
                             Case{"Profession/index.php?word=%word%;0;false;true;true",
                                  "Profession/index.php?word=%word%", 0, "false", "true", "true"},
                             Case{"DailyLesson.php?day=12;0;false;false;false;", "DailyLesson.php?day=12", 0,
                                  "false", "false", "false"},
                             // Without the final semicolon the last option is "true".
                             Case{"DailyLesson.php?day=12;0;false;false;false", "DailyLesson.php?day=12", 0,
                                  "false", "false", "true"},
                             // No semicolon: scroll 0, every option "true".
                             Case{"start_page.html", "start_page.html", 0, "true", "true", "true"},
                             Case{"", "", 0, "true", "true", "true"},
                             Case{"DownloadSoundFile.php?word=%word%;0;true",
                                  "DownloadSoundFile.php?word=%word%", 0, "true", "true", "true"},
                             // Scroll: a whole number, anything else 0.
                             Case{"page;250;false;false;false;", "page", 250, "false", "false", "false"},
                             Case{"page;-5;x;y;z;", "page", -5, "x", "y", "z"},
                             Case{"page;12px;false;false;false;", "page", 0, "false", "false", "false"},
                             Case{"page;;false;false;false;", "page", 0, "false", "false", "false"},
                             Case{"page;99999999999999;false;false;false;", "page", 0, "false", "false",
                                  "false"},
                             Case{"page;42", "page", 42, "true", "true", "true"}));

TEST(SitePageAddressTest, TheThreeForms) {
  const std::string base = "sonorith://site/Links/";
  // A relative page is joined to the base with the word put in its placeholder.
  SiteAddress word = SitePageAddress("Profession/index.php?word=%word%", "cake", base);
  EXPECT_EQ(word.kind, SiteAddressKind::kRelative);
  EXPECT_EQ(word.address, "sonorith://site/Links/Profession/index.php?word=cake");
  // Only the first placeholder is filled.
  EXPECT_EQ(SitePageAddress("a.php?w=%word%&v=%word%", "pie", base).address,
            "sonorith://site/Links/a.php?w=pie&v=%word%");
  EXPECT_EQ(SitePageAddress("start_page.html", "cake", base).address,
            "sonorith://site/Links/start_page.html");
  // An address starting with http or https is kept as it is, even with an empty word, and an empty
  // string gives kNone.
  SiteAddress absolute = SitePageAddress("http://example.com/x.html", "cake", base);
  EXPECT_EQ(absolute.kind, SiteAddressKind::kAbsolute);
  EXPECT_EQ(absolute.address, "http://example.com/x.html");
  EXPECT_EQ(SitePageAddress("https://example.com/", "", base).kind, SiteAddressKind::kAbsolute);
  EXPECT_EQ(SitePageAddress("", "cake", base).kind, SiteAddressKind::kNone);
}

TEST(SitePageAddressTest, RelativePagesAreNotReloaded) {
  // Only a relative page compares the pane's address with the one it would load; an absolute page
  // is never reported as shown, even at the same address, so it is loaded again.
  SiteAddress page = SitePageAddress("Profession/index.php?word=%word%", "cake", "sonorith://site/Links/");
  EXPECT_TRUE(PaneShowsAddress(page, "sonorith://site/Links/Profession/index.php?word=cake"));
  EXPECT_FALSE(PaneShowsAddress(page, "sonorith://site/Links/Profession/index.php?word=pie"));
  SiteAddress absolute = SitePageAddress("http://example.com/", "", "");
  EXPECT_FALSE(PaneShowsAddress(absolute, "http://example.com/"));
}

TEST(NavigationStringTest, OptionsAndComposedStrings) {
  // Option texts are compared without regard to case, and "yes" is not taken as true.
  EXPECT_TRUE(OptionIsTrue("TRUE"));
  EXPECT_FALSE(OptionIsTrue("yes"));
  EXPECT_TRUE(OptionIsFalse("False"));
  // The daily string ends in a semicolon so its last option reads "false" instead of the default
  // "true"; the help string puts "help/" before the item name.
  EXPECT_EQ(DailyLessonNavigation(12), "DailyLesson.php?day=12;0;false;false;false;");
  EXPECT_EQ(OnlineHelpNavigation("m_pl_long_a_sound"), "Profession/demo4.php?word=help/m_pl_long_a_sound");
}

}  // namespace
}  // namespace sonorith

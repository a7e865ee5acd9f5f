// The offline site's page for pages it does not hold.
#include <gtest/gtest.h>

#include "utils/conversion.h"
#include "web/missing_page.h"

namespace sonorith {
namespace {

TEST(MissingPageTest, SaysWhatWouldBeThere) {
  // Each request is a path and its query; the page decodes the word ("ice%20cream"), escapes its
  // quotes as &quot;, shows a help item's name in brackets and, without a word, speaks of the
  // current word.
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"Links/Profession/demo4.php", "word=cake"}, "online tutorial page about &quot;cake&quot;"},
      {{"Links/Profession/demo4.php", "word=help/m_pl_long_a_sound"}, "(m_pl_long_a_sound)"},
      {{"Links/DailyLesson.php", "day=12"}, "Daily lesson 12"},
      {{"Links/English_2_Spanish_demo.php", "word=ice%20cream"},
       "Spanish dictionary entry for &quot;ice cream&quot;"},
      {{"Links/dictionary.php", "word=pie"}, "Dictionary for &quot;pie&quot;"},
      {{"Links/web_translate.php", "language=French&url=x"}, "translated into French"},
      {{"Links/dictionary.php", "word="}, "Dictionary for the current word"},
      {{"Links/unknown.php", ""}, "not part of the offline site"},
  };
  // Only a substring is checked, so the rest of the page's wording is free.
  for (const auto& [request, expected] : cases) {
    std::string page = MissingSitePage(request.first, request.second);
    EXPECT_TRUE(Contains(page, expected)) << request.first << "?" << request.second << "\n" << page;
  }
}

TEST(MissingPageTest, EscapesTheWord) {
  // The word arrives percent-encoded, so it is decoded first and must then appear only with its
  // angle brackets escaped.
  std::string page = MissingSitePage("Links/Profession/demo4.php", "word=%3Cscript%3Ealert(1)%3C/script%3E");
  EXPECT_FALSE(Contains(page, "<script>"));
  EXPECT_TRUE(Contains(page, "&lt;script&gt;"));
}

}  // namespace
}  // namespace sonorith

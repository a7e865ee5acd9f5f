// The offline site's answers: which page each address gets, the site folder's files,
// and bad input (quotes, angle brackets, non-ASCII letters, very long and empty words,
// a missing or damaged dictionary, a huge text to speak): always a clear page, never
// a script of the input's, never a crash.
#include "web/offline_site.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "utils/conversion.h"
#include "web/daily_lessons.h"
#include "web/dictionary_catalog.h"
#include "web/dictionary_fixtures.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Reads the content of the page's sonorith-page meta tag, the label each generated page carries;
// with no tag it gives "", and with no closing quote the wrapped length makes substr take the rest
// of the page.
std::string PageKind(const std::string& html) {
  const std::string key = "<meta name=\"sonorith-page\" content=\"";
  const size_t at = html.find(key);
  return at == std::string::npos
             ? std::string()
             : html.substr(at + key.size(), html.find('"', at + key.size()) - at - key.size());
}

// Each test gets fresh temporary folders: a WordNet with two noun synsets, a Spanish FreeDict
// dictionary, a German one whose data cannot be read, a site folder with a style sheet and two
// pages, and two lesson lists naming "cake" and "cat" as similar; the samples folder stays empty.
class OfflineSiteTest : public ::testing::Test {
 protected:
  OfflineSiteTest() {
    testing::WordNetFixture english;
    english.AddSynset("noun", {"dog", "domestic_dog"}, "a domesticated canine; \"the dog barked all night\"");
    english.AddSynset("noun", {"cake"}, "baked goods made from flour and sugar");
    english.Write(wordnet_);
    testing::FreedictFixture spanish;
    spanish.entries = {{"dog", "dog /dɒg/\nperro\n"}, {"cake", "cake\npastel\n"}};
    spanish.Write(dictd_, "freedict-eng-spa");
    // A damaged German dictionary: its data is no dictzip file.
    dictd_.Write("freedict-eng-deu.index", "dog\tA\tK\n");
    dictd_.Write("freedict-eng-deu.dict.dz", "this is not compressed at all");
    site_.Write("style.css", "body {}\n");
    site_.Write("Links/own_page.html", "<html>own</html>");
    site_.Write("Links/start_page.html", "<html>an old copy</html>");
    exercise_.Write("Vowels/long_a_sound.idx", "c[a]k{e}.wav=cat\n");
    exercise_.Write("Vowels/short_a_sound.idx", "c[a]t.wav=cake\n");
  }

  SiteReply Get(const std::string& path, const std::string& query = std::string()) {
    return site().Serve(path, query);
  }
  // The site is built on first use, after the constructor has filled the folders, and later calls
  // reuse it with its one shared dictionary catalog.
  OfflineSite& site() {
    if (!site_object_)
      site_object_ =
          std::make_unique<OfflineSite>(SiteFolders{site_.path(), exercise_.path(), samples_.path()},
                                        std::make_shared<DictionaryCatalog>(wordnet_.path(), dictd_.path()));
    return *site_object_;
  }

  TempDir wordnet_, dictd_, site_, exercise_, samples_;
  std::unique_ptr<OfflineSite> site_object_;
};

// Each address must give an HTML page of the expected kind holding the text; the path is matched
// with or without a leading slash and without regard to case, and the query is percent-decoded.
TEST_F(OfflineSiteTest, EachAddressGetsItsPage) {
  const struct {
    const char* path;
    const char* query;
    const char* kind;
    const char* text;
  } cases[] = {
      {"Links/start_page.html", "", "start", "Welcome to Sonorith"},
      {"/Links/start_page.html", "", "start", "Welcome to Sonorith"},
      {"links/START_PAGE.html", "", "start", "Welcome to Sonorith"},
      {"Links/how_to_study_online.html", "", "reading", "select it with the mouse"},
      {"Links/Resources.php", "", "resources", "Thesaurus"},
      {"Links/server.php", "", "classroom", "connect_to_server"},
      {"Links/online_teachers.php", "", "classroom", "Online teachers"},
      {"Links/Profession/demo4.php", "word=long_a_sound", "lesson", "The long a sound"},
      {"Links/Profession/index.php", "word=Silent%20...B...", "lesson", "Silent letters: B"},
      {"Links/Profession/demo4.php", "word=cake", "word", "The long a sound"},
      {"Links/Profession/demo4.php", "word=help/m_cb_play_parts", "help", "Play in parts"},
      {"Links/Profession/demo4.php", "word=help/m_nothing_like_it", "help", "m_nothing_like_it"},
      {"Links/Profession/vowels_page.php", "", "lesson-index", "Vowels and diphthongs"},
      {"Links/Profession/find_page.php", "", "lesson-index", "search_words"},
      {"Links/DailyLesson.php", "day=12", "daily-lesson", "Daily lesson 12"},
      {"Links/DailyLesson.php", "day=0", "daily-lesson", "DailyLesson.php?day=30"},
      {"Links/English_2_English_demo.php", "word=dog", "dictionary", "a domesticated canine"},
      {"Links/English_2_Spanish_demo.php", "word=Dogs", "dictionary", "perro"},
      {"Links/English_2_German_demo.php", "word=dog", "dictionary", "class=\"unavailable\""},
      {"Links/English_2_Chinese_demo.php", "word=dog", "dictionary", "no English-Chinese dictionary"},
      {"Links/English_2_Klingon_demo.php", "word=dog", "dictionary", "no dictionary called"},
      {"Links/google_search.php", "word=dog", "web-search",
       "lesson site on the network"},
      {"Links/web_translate.php", "language=French&url=sonorith://site/Links/how_to_study_online.html",
       "translation", "href=\"sonorith://site/Links/how_to_study_online.html\""},
      {"Links/dictionary.php", "word=dog", "resource", "a domesticated canine"},
      {"Links/thesaurus.php", "word=dog", "resource", "thesaurus.php?word=domestic%20dog"},
      {"Links/sentences.php", "word=dog", "resource", "the dog barked all night"},
      {"Links/translation.php", "word=dog", "resource", "perro"},
      {"Links/pictures.php", "word=dog", "resource", "on the network"},
      {"Links/dictionary.php", "word=long_a_sound", "resource", "dictionary.php?word=cake"},
      {"Links/DownloadSoundFile.php", "word=zebra", "sound", "make=1&amp;word=zebra"},
      {"TTS/TTS_PRO_4_Demo.php", "", "text-to-speech", "American English, woman"},
      {"web/ads_horizontal.php", "word=cake", "strip", "Your word: &ldquo;cake&rdquo;"},
      {"Links/cmd.php", "mrv_cmd/vowels_page/", "command", "Links/start_page.html"},
      {"TTS/cmd.php", "mrv_cmd/vowels_page/", "command", "../Links/start_page.html"},
      {"Links/unknown.php", "", "missing", "not part of the offline site"},
  };
  // Among the rows, "cake" leads to the lesson whose list holds it, the damaged German dictionary
  // and an unknown language get a page saying so, the thesaurus links "domestic_dog" with its
  // underscore turned into an encoded blank, and the TTS command page reaches the start page one
  // folder up.
  for (const auto& c : cases) {
    const SiteReply reply = Get(c.path, c.query);
    EXPECT_TRUE(reply.ok) << c.path;
    EXPECT_EQ(reply.mime, "text/html") << c.path;
    EXPECT_EQ(PageKind(reply.body), c.kind) << c.path << "?" << c.query;
    EXPECT_NE(reply.body.find(c.text), std::string::npos) << c.path << "?" << c.query << "\n" << reply.body;
  }
}

// A file of the site folder is sent as it is, a style sheet as text/css, its name matched without
// regard to case; any path that climbs out of the folder gets the missing page.
TEST_F(OfflineSiteTest, FilesOfTheSiteFolder) {
  SiteReply css = Get("style.css");
  EXPECT_EQ(css.mime, "text/css");
  EXPECT_EQ(css.body, "body {}\n");
  EXPECT_EQ(Get("Links/OWN_PAGE.html").body, "<html>own</html>");
  // A generated page wins over an old copy in the folder.
  EXPECT_EQ(PageKind(Get("Links/start_page.html").body), "start");
  // Nothing outside the folder.
  for (const char* path : {"../style.css", "Links/../../etc/passwd", "Links/..", ".."})
    EXPECT_EQ(PageKind(Get(path).body), "missing") << path;
}

// The hostile word goes in percent-encoded under both names on every page, and no page may echo
// its script tag or single quotes unescaped; the translation page also escapes the language and
// drops the javascript: link.
TEST_F(OfflineSiteTest, WordsFromTheAddressAreEscaped) {
  const std::string evil = PercentEncode("<script>alert('x')</script>\"&");
  for (const char* path :
       {"Links/Profession/demo4.php", "Links/English_2_English_demo.php", "Links/English_2_Spanish_demo.php",
        "Links/google_search.php", "Links/dictionary.php", "Links/thesaurus.php", "Links/translation.php",
        "Links/DownloadSoundFile.php", "web/ads_horizontal.php", "Links/DailyLesson.php"}) {
    for (const char* name : {"word=", "day="}) {
      const std::string body = Get(path, name + evil).body;
      EXPECT_EQ(body.find("<script>alert"), std::string::npos) << path << "\n" << body;
      EXPECT_EQ(body.find("'x'"), std::string::npos) << path;
    }
  }
  const std::string translated =
      Get("Links/web_translate.php", "language=%3Cb%3E&url=javascript:alert(1)").body;
  EXPECT_NE(translated.find("into &lt;b&gt;"), std::string::npos);
  EXPECT_EQ(translated.find("javascript:"), std::string::npos);  // no link back to a script
}

// Every bad word, including an empty one, a NUL byte and bytes that are not UTF-8, must still give
// a page of a known kind, and the 10000-letter word must not push it past 60000 bytes.
TEST_F(OfflineSiteTest, BadWordsGetAClearPage) {
  const std::string long_word(10000, 'a');
  const std::string words[] = {"",          "%20%20", "it%27s",  "%22quoted%22",
                               "caf%C3%A9", "%FF%FE", long_word, "a%00b"};
  for (const std::string& word : words) {
    for (const char* path : {"Links/Profession/demo4.php", "Links/English_2_English_demo.php",
                             "Links/English_2_Spanish_demo.php", "Links/DownloadSoundFile.php",
                             "Links/translation.php", "Links/google_search.php"}) {
      const SiteReply reply = Get(path, "word=" + word);
      EXPECT_TRUE(reply.ok);
      const std::string kind = PageKind(reply.body);
      EXPECT_FALSE(kind.empty() || kind == "missing") << path << " " << word.substr(0, 20);
      EXPECT_LT(reply.body.size(), 60000u) << path << " " << word.substr(0, 20);  // a long word is shortened
    }
  }
  // Days that are empty, not whole numbers, negative, above the range or too large for any integer
  // all get the no-lesson text.
  for (const char* day : {"", "abc", "-1", "1000", "99999999999999999999", "1.5", "%00"})
    EXPECT_NE(Get("Links/DailyLesson.php", std::string("day=") + day).body.find("There is no daily lesson"),
              std::string::npos)
        << day;
}

TEST_F(OfflineSiteTest, ThirtyDistinctDailyLessons) {
  std::set<std::string> titles;
  // Each of the 30 days has its own title; the day text may have leading zeros and surrounding
  // blanks, "0" reads as 0, and "1000" or a leading plus sign gives no day.
  for (int day = 1; day <= 30; ++day) titles.insert(DailyLessonTitle(day));
  EXPECT_EQ(titles.size(), 30u);
  EXPECT_EQ(DailyLessonDay("007"), 7);
  EXPECT_EQ(DailyLessonDay(" 12 "), 12);
  EXPECT_EQ(DailyLessonDay("0"), 0);
  EXPECT_FALSE(DailyLessonDay("1000"));
  EXPECT_FALSE(DailyLessonDay("+1"));
}

TEST_F(OfflineSiteTest, TheStripRotatesItsTips) {
  std::set<std::string> tips;
  // Five requests in a row must give five different bodies, so the tip changes on each request.
  for (int i = 0; i < 5; ++i) tips.insert(Get("web/ads_horizontal.php").body);
  EXPECT_EQ(tips.size(), 5u);
  EXPECT_EQ(Get("web/ads_horizontal.php").body.find("<a "),
            std::string::npos);  // the strip's pane runs no links
}

TEST(FindExerciseFolder, AmericanEnglishOrAFolderWithAVersion) {
  // An installation without lessons gives ""; a folder counts only when it holds a version file,
  // so "Sounds" is passed over, and with two such folders the American English one is chosen, its
  // name matched in any case.
  TempDir installation;
  EXPECT_EQ(FindExerciseFolder(installation.path()), "");
  installation.Write("British_English/version", "1\n");
  installation.Write("Sounds/x.wav", "");
  EXPECT_EQ(FindExerciseFolder(installation.path()), installation / "British_English");
  installation.Write("american_english/version", "1\n");
  EXPECT_EQ(FindExerciseFolder(installation.path()), installation / "american_english");
}

}  // namespace
}  // namespace sonorith

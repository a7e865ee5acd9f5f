// Walks the whole offline site from the start page, as a learner clicking every link
// would: every page link leads to a generated page (never to the page for missing
// pages), and every command link is one the program runs with effect. Dictionary
// pages come from small fixture dictionaries; their own links are checked without
// walking on through the dictionaries.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "web/daily_lessons.h"
#include "web/dictionary_catalog.h"
#include "web/dictionary_fixtures.h"
#include "web/lookup_addresses.h"
#include "web/offline_site.h"
#include "web/percent_encoding.h"
#include "web/site_links.h"

namespace sonorith {
namespace {

using testing::TempDir;

std::string PageKind(const std::string& html) {
  const std::string key = "<meta name=\"sonorith-page\" content=\"";
  const size_t at = html.find(key);
  if (at == std::string::npos) return std::string();
  return html.substr(at + key.size(), html.find('"', at + key.size()) - at - key.size());
}

std::shared_ptr<DictionaryCatalog> FixtureCatalog(const TempDir& wordnet, const TempDir& dictd) {
  testing::WordNetFixture english;
  english.AddSynset("noun", {"practice", "pattern"},
                    "a customary way of operation; \"it was his practice to rise early\"");
  english.AddSynset("noun", {"pronunciation", "orthoepy"}, "the way a word is pronounced");
  english.AddSynset("noun", {"cake", "bar"}, "a block of solid substance");
  english.Write(wordnet);
  for (const char* name :
       {"freedict-eng-spa", "freedict-eng-fra", "freedict-eng-deu", "freedict-eng-pol", "freedict-eng-jpn"}) {
    testing::FreedictFixture fixture;
    fixture.entries = {{"cake", "cake\npastel\n"}, {"practice", "practice\npráctica\n"}};
    fixture.Write(dictd, name);
  }
  return std::make_shared<DictionaryCatalog>(wordnet.path(), dictd.path());
}

TEST(SiteWalk, EveryLinkFromTheStartPageWorks) {
  TempDir wordnet, dictd, samples;
  const std::string data = std::string(SONORITH_SOURCE_DIR) + "/data";
  OfflineSite site({data + "/site", data + "/American_English", samples.path()},
                   FixtureCatalog(wordnet, dictd));
  LessonWords words(data + "/American_English");

  struct Visit {
    std::string path, query, from;
  };
  std::deque<Visit> queue{{"Links/start_page.html", "", "(start)"}};
  std::set<std::string> seen{"Links/start_page.html?"};
  std::map<std::string, int> kinds;
  std::set<std::string> commands;
  std::vector<std::string> problems;
  size_t made = 0, spoken = 0;
  auto problem = [&](const std::string& what) {
    if (problems.size() < 40) problems.push_back(what);
  };

  while (!queue.empty()) {
    const Visit visit = queue.front();
    queue.pop_front();
    const SiteReply reply = site.Serve(visit.path, visit.query);
    const std::string address = visit.path + (visit.query.empty() ? "" : "?" + visit.query);
    if (!reply.ok) {
      problem("failed: " + address + " (from " + visit.from + ")");
      continue;
    }
    if (reply.mime != "text/html") continue;
    const std::string kind = PageKind(reply.body);
    ++kinds[kind];
    if (kind.empty() || kind == "missing") {
      problem("no such page: " + address + " (from " + visit.from + ")");
      continue;
    }
    // The look-up pages lead on into the whole dictionary: their links are checked, not walked.
    const bool leaf = kind == "dictionary" || kind == "resource" || kind == "sound" || kind == "sound-made";
    std::vector<std::string> links = testing::AttributeValues(reply.body, "href");
    for (const std::string& src : testing::AttributeValues(reply.body, "src")) links.push_back(src);
    for (const std::string& href : links) {
      const testing::SiteTarget target = testing::ResolveLink(visit.path, href);
      if (target.path.empty()) {
        problem("link out of the site: " + href + " on " + address);
        continue;
      }
      if (target.query.find("mrv_cmd") != std::string::npos) {
        const std::string text = testing::CommandTextOfLink(target);
        if (!commands.insert(text).second) continue;
        const std::string why = testing::CommandProblem(text, words);
        if (!why.empty()) problem(why + ": " + text + " on " + address);
        continue;
      }
      const std::string key = target.path + "?" + target.query;
      if (!seen.insert(key).second) continue;
      // Actions and sounds cost work (speech): a few of each show that they work.
      const bool make = target.query.find("make=1") != std::string::npos;
      if (make && made++ >= 2) continue;
      if (EndsWith(target.path, "speak.wav") && spoken++ >= 3) continue;
      if (leaf && !make) {
        // A look-up page's link to another look-up page is checked, not walked on.
        const SiteReply linked = site.Serve(target.path, target.query);
        const std::string linked_kind = linked.mime == "text/html" ? PageKind(linked.body) : "audio";
        if (!linked.ok || linked_kind.empty() || linked_kind == "missing") {
          problem("broken link " + href + " on " + address);
          continue;
        }
        if (linked_kind == "dictionary" || linked_kind == "resource" || linked_kind == "audio") continue;
      }
      queue.push_back({target.path, target.query, address});
    }
    ASSERT_LT(seen.size(), 200000u) << "the walk does not end";
  }

  for (const std::string& p : problems) ADD_FAILURE() << p;
  // The walk reached every kind of page the site has.
  for (const char* kind : {"start", "lesson", "lesson-index", "word", "daily-lesson", "dictionary",
                           "resource", "reading", "text-to-speech", "sound", "sound-made"})
    EXPECT_GT(kinds[kind], 0) << kind;
  EXPECT_GE(kinds["daily-lesson"], 31);
  EXPECT_EQ(ListFiles(samples.path(), "*.wav").size(), 2u);
  // Every lesson item has its page among those walked.
  EXPECT_GE(kinds["lesson"], static_cast<int>(AllLessonItems().size()));
  EXPECT_GT(commands.size(), 500u);
}

// Every page the program itself opens: the tutorial of every lesson item (a lesson
// click) and of every word of the lessons (a played word), the resource pages for
// them, the daily lessons, the word menu's pages and the sound page of a word. Each is
// a generated page whose command links all work.
TEST(SiteWalk, EveryPageTheProgramOpens) {
  TempDir wordnet, dictd, samples;
  const std::string data = std::string(SONORITH_SOURCE_DIR) + "/data";
  OfflineSite site({data + "/site", data + "/American_English", samples.path()},
                   FixtureCatalog(wordnet, dictd));
  LessonWords words(data + "/American_English");

  std::vector<std::pair<std::string, std::string>> addresses;
  auto word_query = [](const std::string& word) { return "word=" + PercentEncode(word); };
  std::vector<std::string> keys;
  for (const LessonItem& item : AllLessonItems()) keys.push_back(item.key);
  for (const char* key : {"Ending-ED", "Ending-S", "SilentRule", "DoubleConsonant", "TwoVowels"})
    keys.push_back(key);
  for (const std::string& key : keys) {
    addresses.push_back({"Links/Profession/demo4.php", word_query(key)});
    for (const char* resource : {"dictionary", "thesaurus", "sentences", "translation", "pictures"})
      addresses.push_back({std::string("Links/") + resource + ".php", word_query(key)});
  }
  const std::vector<std::string> all_words = words.AllWords();
  ASSERT_GT(all_words.size(), 1000u);
  for (const std::string& word : all_words) {
    addresses.push_back({"Links/Profession/demo4.php", word_query(word)});
    addresses.push_back({"Links/DownloadSoundFile.php", word_query(word)});
  }
  for (const LookupMenuItem& item : LookupMenuItems()) {
    const std::string page = item.page;
    addresses.push_back({"Links/" + page.substr(0, page.find('?')), word_query("cake")});
  }
  for (int day = 0; day <= kDailyLessonCount; ++day)
    addresses.push_back({"Links/DailyLesson.php", "day=" + std::to_string(day)});
  for (const char* control : {"m_ed_word", "m_cb_play_parts", "m_lb_vwords_1", "m_sb_record"})
    addresses.push_back({"Links/Profession/demo4.php", std::string("word=help/") + control});

  std::vector<std::string> problems;
  size_t command_links = 0;
  for (const auto& [path, query] : addresses) {
    const SiteReply reply = site.Serve(path, query);
    const std::string kind = PageKind(reply.body);
    if (!reply.ok || kind.empty() || kind == "missing") {
      problems.push_back("no page for " + path + "?" + query);
      continue;
    }
    for (const std::string& href : testing::AttributeValues(reply.body, "href")) {
      const testing::SiteTarget target = testing::ResolveLink(path, href);
      if (target.query.find("mrv_cmd") == std::string::npos) continue;
      ++command_links;
      const std::string why = testing::CommandProblem(testing::CommandTextOfLink(target), words);
      if (!why.empty() && problems.size() < 40) problems.push_back(why + " on " + path + "?" + query);
    }
  }
  for (const std::string& p : problems) ADD_FAILURE() << p;
  EXPECT_GT(command_links, 10000u);
  EXPECT_TRUE(ListFiles(samples.path(), "*").empty());  // opening a sound page makes nothing
}

}  // namespace
}  // namespace sonorith

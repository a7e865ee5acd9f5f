// The dictionaries by language: each opens once, a language without an offline
// dictionary says so, and a package installed while the program runs is found.
#include "web/dictionary_catalog.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/temp_dir.h"
#include "web/dictionary_fixtures.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Each entry's text is a headword line followed by a translation line; lookups report the second
// line as the first sense's definition.
testing::FreedictFixture French() {
  testing::FreedictFixture fixture;
  fixture.entries = {{"dog", "dog /dɔg/\nchien\n"}, {"house", "house /haus/\nmaison\n"}};
  return fixture;
}

// The language order is fixed. Only languages served by a FreeDict package have a package name;
// English comes from WordNet, and Korean has no package.
TEST(DictionaryCatalog, LanguagesOfTheWordMenu) {
  EXPECT_EQ(DictionaryCatalog::Languages(),
            (std::vector<std::string>{"English", "Chinese", "Japanese", "Korean", "Spanish", "French",
                                      "German", "Polish"}));
  EXPECT_EQ(DictionaryCatalog::FreedictName("German"), "freedict-eng-deu");
  EXPECT_EQ(DictionaryCatalog::FreedictName("English"), "");
  EXPECT_EQ(DictionaryCatalog::FreedictName("Korean"), "");
}

// English look-ups trim surrounding spaces, so " Dog " is reported as "Dog". A language without a
// dictionary, including an unknown one, is kNotInstalled. It echoes the word and names the
// "English-<language>" pair in its message.
TEST(DictionaryCatalog, LooksUpByLanguage) {
  TempDir wordnet, dictd;
  testing::WordNetFixture db;
  db.AddSynset("noun", {"dog"}, "a domesticated canine");
  db.Write(wordnet);
  French().Write(dictd, "freedict-eng-fra");
  DictionaryCatalog catalog(wordnet.path(), dictd.path());

  LookupResult english = catalog.Lookup("English", " Dog ");
  EXPECT_EQ(english.status, LookupStatus::kFound);
  EXPECT_EQ(english.word, "Dog");
  LookupResult french = catalog.Lookup("French", "dog");
  ASSERT_EQ(french.status, LookupStatus::kFound);
  EXPECT_EQ(french.entries.at(0).senses.at(0).definition, "chien");
  EXPECT_EQ(catalog.WordsStartingWith("French", "ho", 5), std::vector<std::string>{"house"});

  for (const char* language : {"Chinese", "Korean", "Klingon"}) {
    LookupResult none = catalog.Lookup(language, "dog");
    EXPECT_EQ(none.status, LookupStatus::kNotInstalled) << language;
    EXPECT_EQ(none.word, "dog");
    EXPECT_NE(none.message.find(std::string("English-") + language), std::string::npos) << none.message;
  }
  EXPECT_TRUE(catalog.WordsStartingWith("Korean", "d", 5).empty());
}

// Base forms come from WordNet for every language: "Houses" becomes "house" and "ran" becomes
// "run" through the verb exception list. A word already in base form leaves base_form empty.
// "dogs" is not found in French, even though French has "dog", because WordNet has no "dog".
TEST(DictionaryCatalog, InflectedWordsFoundByTheirBaseForm) {
  TempDir wordnet, dictd;
  testing::WordNetFixture db;
  db.AddSynset("noun", {"house"}, "a dwelling");
  db.AddSynset("verb", {"run"}, "move fast");
  db.AddException("verb", "ran run");
  db.Write(wordnet);
  testing::FreedictFixture french = French();
  french.entries.push_back({"run", "run\ncourir\n"});
  french.Write(dictd, "freedict-eng-fra");
  DictionaryCatalog catalog(wordnet.path(), dictd.path());

  struct Case {
    const char* word;
    LookupStatus status;
    std::string base_form;
    std::string translation;
  };
  for (const Case& c : std::vector<Case>{{"Houses", LookupStatus::kFound, "house", "maison"},
                                         {"ran", LookupStatus::kFound, "run", "courir"},
                                         {"house", LookupStatus::kFound, "", "maison"},
                                         {"dogs", LookupStatus::kNotFound, "", ""}}) {  // not in WordNet
    LookupResult result = catalog.Lookup("French", c.word);
    EXPECT_EQ(result.status, c.status) << c.word;
    EXPECT_EQ(result.word, c.word);
    EXPECT_EQ(result.base_form, c.base_form) << c.word;
    if (c.status == LookupStatus::kFound) {
      EXPECT_EQ(result.entries.at(0).senses.at(0).definition, c.translation);
    }
  }
}

// The catalog starts with empty folders. Absence is not remembered: after the files are written
// into the same folder, the same catalog object finds the package. The message names the package
// to install.
TEST(DictionaryCatalog, PackageInstalledLaterIsFound) {
  TempDir wordnet, dictd;
  DictionaryCatalog catalog(wordnet.path(), dictd.path());
  LookupResult before = catalog.Lookup("French", "dog");
  EXPECT_EQ(before.status, LookupStatus::kNotInstalled);
  EXPECT_NE(before.message.find("dict-freedict-eng-fra"), std::string::npos) << before.message;
  EXPECT_EQ(catalog.Lookup("English", "dog").status, LookupStatus::kNotInstalled);

  French().Write(dictd, "freedict-eng-fra");
  EXPECT_EQ(catalog.Lookup("French", "dog").status, LookupStatus::kFound);
}

// The index is valid but the data file is not. Both passes of the loop return kUnreadable with the
// file's name, so the failure does not change into another status on a retry.
TEST(DictionaryCatalog, DamagedDictionaryStaysUnreadable) {
  TempDir wordnet, dictd;
  French().Write(dictd, "freedict-eng-fra");
  dictd.Write("freedict-eng-fra.dict.dz", "not a dictzip file");
  DictionaryCatalog catalog(wordnet.path(), dictd.path());
  for (int i = 0; i < 2; ++i) {
    LookupResult result = catalog.Lookup("French", "house");
    EXPECT_EQ(result.status, LookupStatus::kUnreadable);
    EXPECT_EQ(result.word, "house");
    EXPECT_NE(result.message.find("freedict-eng-fra.dict.dz"), std::string::npos) << result.message;
  }
}

// Four threads share one catalog. n = (i * 37 + t * 11) % 200 visits all 200 words in each thread,
// since 37 and 200 share no factor; for example, t = 1 and i = 1 give 48. Each thread counts
// mismatches only in its own slot of wrong.
TEST(DictionaryCatalog, ConcurrentLookUpsAgree) {
  TempDir wordnet, dictd;
  testing::FreedictFixture fixture = French();
  for (int i = 0; i < 200; ++i)
    fixture.entries.push_back({"word" + std::to_string(i), "word\nmot " + std::to_string(i) + "\n"});
  fixture.Write(dictd, "freedict-eng-fra");
  DictionaryCatalog catalog(wordnet.path(), dictd.path());

  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        int n = (i * 37 + t * 11) % 200;
        LookupResult r = catalog.Lookup("French", "word" + std::to_string(n));
        if (r.status != LookupStatus::kFound ||
            r.entries.at(0).senses.at(0).definition != "mot " + std::to_string(n))
          ++wrong[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace sonorith

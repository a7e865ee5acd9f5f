// FreeDict dictionaries in dictd format, on small fixture files: found in any case and
// spelling of blanks and punctuation, not found with suggestions, words by prefix, and
// a clear result for a missing package or a damaged file.
#include "web/freedict_dictionary.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "web/dictionary_fixtures.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Index keys are lower-case with the apostrophe already dropped ("thats all"), while the first
// line of each text carries the headword and any annotation the result shows, so a lookup matches
// through the key yet reports the text's spelling.
testing::FreedictFixture Spanish() {
  testing::FreedictFixture fixture;
  fixture.entries = {
      {"dog", "dog /dɔg/\nperro\n"},
      {"house", "house /haus/\ncasa\n"},
      {"house", "house /haustʃɑːdʒ/\nservicio\n"},
      {"house", "house /haus/\ncasa\n"},  // a duplicate the page should show once
      {"a few", "a few\nunos cuantos\n"},
      {"thats all", "that's all\neso es todo\n"},
      {"doghouse", "doghouse\ncaseta del perro\n"},
      {"dogma", "dogma <n>\ndogma\n 2.  [relig.]  doctrina\n"},
      {"ärger", "Ärger\nenojo\n"},
  };
  return fixture;
}

std::vector<std::string> Headwords(const LookupResult& result) {
  std::vector<std::string> words;
  for (const DictionaryEntry& e : result.entries) words.push_back(e.headword);
  return words;
}

TEST(FreedictDictionary, FindsWordsInAnyCaseAndSpelling) {
  TempDir dir;
  Spanish().Write(dir, "freedict-eng-spa");
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);
  EXPECT_EQ(dictionary.Title(), "English-Test FreeDict Dictionary ver. 1.0");

  struct Case {
    const char* word;
    std::vector<std::string> headwords;
  };
  // Each probe is trimmed of blanks and line feeds, lower-cased also beyond ASCII ("ÄRGER"), loses
  // a trailing full stop and its apostrophes, and has inner runs of blanks collapsed; "house"
  // gives two entries because the exact duplicate is dropped while the other pronunciation stays.
  for (const Case& c : std::vector<Case>{{"dog", {"dog"}},
                                         {"  DOG\n", {"dog"}},
                                         {"Dog.", {"dog"}},
                                         {"a  few", {"a few"}},
                                         {"That's all", {"that's all"}},
                                         {"ÄRGER", {"Ärger"}},
                                         {"house", {"house", "house"}}}) {
    LookupResult result = dictionary.Lookup(c.word);
    EXPECT_EQ(result.status, LookupStatus::kFound) << c.word;
    EXPECT_EQ(Headwords(result), c.headwords) << c.word;
    EXPECT_EQ(result.language, "Spanish");
  }

  // The first line "dog /dɔg/" splits into headword and annotation, and each later line becomes
  // one sense.
  LookupResult dog = dictionary.Lookup("dog");
  ASSERT_EQ(dog.entries.size(), 1u);
  EXPECT_EQ(dog.entries[0].annotation, "/dɔg/");
  ASSERT_EQ(dog.entries[0].senses.size(), 1u);
  EXPECT_EQ(dog.entries[0].senses[0].definition, "perro");

  // An annotation in angle brackets is taken like a pronunciation, and the second sense keeps its
  // leading blank and inner double spaces.
  LookupResult dogma = dictionary.Lookup("dogma");
  ASSERT_EQ(dogma.entries.size(), 1u);
  EXPECT_EQ(dogma.entries[0].annotation, "<n>");
  ASSERT_EQ(dogma.entries[0].senses.size(), 2u);
  EXPECT_EQ(dogma.entries[0].senses[1].definition, " 2.  [relig.]  doctrina") << "indentation kept";
}

TEST(FreedictDictionary, NotFoundSuggestsWordsThatBeginAlike) {
  TempDir dir;
  Spanish().Write(dir, "freedict-eng-spa");
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);

  // With no entry for "dogz", the result has no entries and lists the headwords beginning with
  // "dog", in byte order.
  LookupResult result = dictionary.Lookup("dogz");
  EXPECT_EQ(result.status, LookupStatus::kNotFound);
  EXPECT_TRUE(result.entries.empty());
  EXPECT_EQ(result.suggestions, (std::vector<std::string>{"dog", "doghouse", "dogma"}));

  struct Case {
    const char* word;
    LookupStatus status;
  };
  // Only an empty or all-blank probe is kNoWord; "!!!", the name of an information entry, a tag,
  // bytes that are not UTF-8 and a 10000-letter word all end as kNotFound.
  std::string huge(10000, 'a');
  for (const Case& c :
       {Case{"", LookupStatus::kNoWord}, Case{" \t ", LookupStatus::kNoWord},
        Case{"!!!", LookupStatus::kNotFound}, Case{"00-database-short", LookupStatus::kNotFound},
        Case{"<script>", LookupStatus::kNotFound}, Case{"zzz", LookupStatus::kNotFound},
        Case{"\xff\xfe", LookupStatus::kNotFound}, Case{huge.c_str(), LookupStatus::kNotFound}}) {
    EXPECT_EQ(dictionary.Lookup(c.word).status, c.status) << c.word;
  }
}

TEST(FreedictDictionary, WordsStartingWithAPrefix) {
  TempDir dir;
  Spanish().Write(dir, "freedict-eng-spa");
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);
  // The prefix is matched without regard to case and the second argument caps the count; "house"
  // appears once for its three entries, and an empty prefix lists nothing.
  EXPECT_EQ(dictionary.WordsStartingWith("DOG", 10), (std::vector<std::string>{"dog", "doghouse", "dogma"}));
  EXPECT_EQ(dictionary.WordsStartingWith("dog", 2), (std::vector<std::string>{"dog", "doghouse"}));
  EXPECT_EQ(dictionary.WordsStartingWith("h", 10), (std::vector<std::string>{"house"})) << "one per headword";
  EXPECT_TRUE(dictionary.WordsStartingWith("00", 10).empty()) << "information entries are not words";
  EXPECT_TRUE(dictionary.WordsStartingWith("", 10).empty());
  EXPECT_TRUE(dictionary.WordsStartingWith("x", 10).empty());
}

TEST(FreedictDictionary, IndexOutOfByteOrderStillFindsEverything) {
  TempDir dir;
  testing::FreedictFixture fixture = Spanish();
  // An index written out of byte order must still give every word, including the non-ASCII
  // "ärger", and both distinct "house" entries.
  fixture.sorted = false;
  fixture.Write(dir, "freedict-eng-spa");
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);
  for (const char* word : {"dog", "house", "a few", "ärger", "dogma"})
    EXPECT_EQ(dictionary.Lookup(word).status, LookupStatus::kFound) << word;
  EXPECT_EQ(dictionary.Lookup("house").entries.size(), 2u);
}

TEST(FreedictDictionary, MissingPackageIsNotInstalled) {
  TempDir dir;
  // The folder is empty, so Open reports kNotInstalled and later calls answer from that state: the
  // lookup keeps the word, its message names the dict-freedict-eng-spa package, and prefixes give
  // nothing.
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  EXPECT_EQ(dictionary.Open(), DictionaryState::kNotInstalled);
  LookupResult result = dictionary.Lookup("dog");
  EXPECT_EQ(result.status, LookupStatus::kNotInstalled);
  EXPECT_EQ(result.word, "dog");
  EXPECT_NE(result.message.find("dict-freedict-eng-spa"), std::string::npos) << result.message;
  EXPECT_TRUE(dictionary.WordsStartingWith("d", 5).empty());
}

// One way to damage the fixture: apply changes the files after they are written, and opens tells
// whether Open still reports kReady.
struct Breakage {
  const char* name;
  void (*apply)(const TempDir& dir);
  bool opens;  // the damage shows only when the entry is read
};

class FreedictDictionaryDamaged : public ::testing::TestWithParam<Breakage> {};

TEST_P(FreedictDictionaryDamaged, SaysItCannotBeRead) {
  TempDir dir;
  Spanish().Write(dir, "freedict-eng-spa");
  GetParam().apply(dir);
  FreedictDictionary dictionary(dir.path(), "freedict-eng-spa", "Spanish");
  EXPECT_EQ(dictionary.Open(), GetParam().opens ? DictionaryState::kReady : DictionaryState::kUnreadable);
  LookupResult result = dictionary.Lookup("dog");
  EXPECT_EQ(result.status, LookupStatus::kUnreadable);
  EXPECT_TRUE(result.entries.empty());
  EXPECT_NE(result.message.find("cannot be read"), std::string::npos) << result.message;
}

// Missing files and data that is not dictzip or is cut short make Open fail; a bad index line
// passes Open and fails only when "dog" is read.
INSTANTIATE_TEST_SUITE_P(
    Files, FreedictDictionaryDamaged,
    ::testing::Values(
        Breakage{"data_missing",
                 [](const TempDir& d) { std::filesystem::remove(d / "freedict-eng-spa.dict.dz"); }, false},
        Breakage{"index_missing",
                 [](const TempDir& d) { std::filesystem::remove(d / "freedict-eng-spa.index"); }, false},
        Breakage{"data_not_dictzip",
                 [](const TempDir& d) { d.Write("freedict-eng-spa.dict.dz", "dog perro\n"); }, false},
        Breakage{"data_truncated",
                 [](const TempDir& d) {
                   std::string file = testing::ReadFile(d / "freedict-eng-spa.dict.dz");
                   // Cuts the last 40 bytes off the compressed data, which Open must notice.
                   d.Write("freedict-eng-spa.dict.dz", file.substr(0, file.size() - 40));
                 },
                 false},
        Breakage{"entry_past_the_data",
                 [](const TempDir& d) {
                   std::string index = testing::ReadFile(d / "freedict-eng-spa.index");
                   size_t at = index.find("dog\t");
                   // The replacement runs from the key up to the line's newline, so only the dog
                   // line changes; offset "BAAAA" is 64^4 = 16777216, far past the small fixture
                   // data, with length "R" = 17.
                   index.replace(at, index.find('\n', at) - at, "dog\tBAAAA\tR");
                   d.Write("freedict-eng-spa.index", index);
                 },
                 true},
        Breakage{"entry_numbers_garbled",
                 [](const TempDir& d) {
                   std::string index = testing::ReadFile(d / "freedict-eng-spa.index");
                   size_t at = index.find("dog\t");
                   // "#", "!" and "*" are not digits of the index's number alphabet, so the entry
                   // cannot be decoded.
                   index.replace(at, index.find('\n', at) - at, "dog\t#!\t*");
                   d.Write("freedict-eng-spa.index", index);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreedictDictionary, DecodesDictdNumbers) {
  struct Case {
    const char* digits;
    bool ok;
    uint64_t value;
  };
  // Digits are base 64, most significant first, with A as 0, B as 1 and "/" as 63: "SB4A" is S=18,
  // B=1, 4=56, A=0, so 18·64³ + 1·64² + 56·64; an empty string, a character outside the alphabet
  // ("=") and eleven digits, even all zero, are rejected.
  for (const Case& c : {Case{"A", true, 0}, Case{"B", true, 1}, Case{"/", true, 63}, Case{"BA", true, 64},
                        Case{"SB4A", true, 18 * 262144 + 1 * 4096 + 56 * 64}, Case{"", false, 0},
                        Case{"A=", false, 0}, Case{"AAAAAAAAAAA", false, 0}}) {
    uint64_t value = 12345;
    EXPECT_EQ(DecodeDictdNumber(c.digits, &value), c.ok) << c.digits;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.digits;
    }
  }
}

// The Debian packages, when installed: a common word in each language reads through
// the real index and dictzip data.
TEST(FreedictDictionary, InstalledDebianDictionaries) {
  struct Case {
    const char* name;
    const char* language;
    const char* translation;
  };
  int checked = 0;
  // A package that is missing or not ready is skipped, and the whole test only when none is ready;
  // each ready one must find a capitalised "Dog" with the expected translation among all its
  // senses.
  for (const Case& c :
       {Case{"freedict-eng-spa", "Spanish", "perro"}, Case{"freedict-eng-fra", "French", "chien"},
        Case{"freedict-eng-deu", "German", "Hund"}, Case{"freedict-eng-pol", "Polish", "pies"},
        Case{"freedict-eng-jpn", "Japanese", "犬"}}) {
    FreedictDictionary dictionary(kDictdFolder, c.name, c.language);
    if (dictionary.Open() != DictionaryState::kReady) continue;
    ++checked;
    LookupResult result = dictionary.Lookup("Dog");
    ASSERT_EQ(result.status, LookupStatus::kFound) << c.name;
    std::string all;
    for (const DictionaryEntry& e : result.entries)
      for (const DictionarySense& s : e.senses) all += s.definition + "\n";
    EXPECT_NE(all.find(c.translation), std::string::npos) << c.name << ":\n" << all;
    EXPECT_EQ(dictionary.Lookup("qzxqzx").status, LookupStatus::kNotFound) << c.name;
  }
  if (checked == 0) GTEST_SKIP() << "no FreeDict package installed";
}

}  // namespace
}  // namespace sonorith

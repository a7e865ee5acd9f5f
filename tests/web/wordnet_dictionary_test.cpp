// The English dictionary read from WordNet's database files, on a small fixture
// database: senses by part of speech, base forms of inflected words, collocations,
// prefixes, and a clear result for a missing package or a damaged file.
#include "web/wordnet_dictionary.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "web/dictionary_fixtures.h"

namespace sonorith {
namespace {

using testing::TempDir;

// The word "dog" sits in two noun synsets and one verb synset, and "domestic_dog" sits in two noun
// synsets. The lookup, prefix and suggestion expectations below count on this. The two exception
// lines are the only way "ran" and "bigger" reach their base forms.
void WriteDatabase(const TempDir& dir) {
  testing::WordNetFixture db;
  db.AddSynset("noun", {"dog", "domestic_dog", "Canis_familiaris"},
               "a member of the genus Canis; occurs in many breeds; \"the dog barked all night\"");
  db.AddSynset("noun", {"frump", "dog"},
               "a dull unattractive unpleasant girl or woman; \"she got a reputation as a frump\"; \"she's a "
               "real dog\"");
  db.AddSynset("noun", {"domestic_dog"}, "a dog kept at home");
  db.AddSynset("noun", {"box"}, "a (usually rectangular) container; \"a box; a crate\"");
  db.AddSynset("noun", {"church"}, "a place for public worship");
  db.AddSynset("verb", {"dog", "chase"}, "go after with the intent to catch");
  db.AddSynset("verb", {"run"}, "move fast by using one's feet");
  db.AddSynset("verb", {"bake"}, "cook and make edible by putting in a hot oven");
  db.AddSynset("adj", {"galore(ip)", "plenty"}, "in great numbers");
  db.AddSynset("adj", {"big", "large"}, "above average in size");
  db.AddSynset("adv", {"quickly", "rapidly"}, "with rapid movements");
  db.AddException("verb", "ran run");
  db.AddException("adj", "bigger big");
  db.Write(dir);
}

// Keeps the result order, so comparing the vector checks both the number of entries and their
// order.
std::vector<std::string> Headwords(const LookupResult& result) {
  std::vector<std::string> words;
  for (const DictionaryEntry& e : result.entries) words.push_back(e.headword);
  return words;
}

std::vector<std::string> Parts(const DictionaryEntry& entry) {
  std::vector<std::string> parts;
  for (const DictionarySense& s : entry.senses) parts.push_back(s.part_of_speech);
  return parts;
}

// A single "dog" entry gathers all three synsets that contain the word. In each sense, the other
// words of the synset are shown with underscores turned into spaces. A gloss is split into a
// definition and its quoted examples: "…many breeds; \"the dog barked all night\"" gives the
// definition "a member of the genus Canis; occurs in many breeds" and one example.
TEST(WordNetDictionary, ShowsEverySenseOfAWord) {
  TempDir dir;
  WriteDatabase(dir);
  WordNetDictionary dictionary(dir.path());
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);
  EXPECT_EQ(dictionary.Title(), "WordNet 3.0");

  LookupResult result = dictionary.Lookup("dog");
  ASSERT_EQ(result.status, LookupStatus::kFound);
  EXPECT_EQ(result.language, "English");
  ASSERT_EQ(Headwords(result), std::vector<std::string>{"dog"});
  const DictionaryEntry& dog = result.entries[0];
  EXPECT_TRUE(dog.numbered);
  EXPECT_EQ(Parts(dog), (std::vector<std::string>{"noun", "noun", "verb"}));

  const DictionarySense& first = dog.senses[0];
  EXPECT_EQ(first.words, (std::vector<std::string>{"domestic dog", "Canis familiaris"}))
      << "the headword left out";
  EXPECT_EQ(first.definition, "a member of the genus Canis; occurs in many breeds");
  EXPECT_EQ(first.examples, std::vector<std::string>{"the dog barked all night"});
  EXPECT_EQ(dog.senses[1].examples,
            (std::vector<std::string>{"she got a reputation as a frump", "she's a real dog"}));
  EXPECT_EQ(dog.senses[2].words, std::vector<std::string>{"chase"});
}

TEST(WordNetDictionary, FindsBaseFormsCaseAndCollocations) {
  TempDir dir;
  WriteDatabase(dir);
  WordNetDictionary dictionary(dir.path());
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);
  struct Case {
    const char* word;
    std::vector<std::string> headwords;
  };
  // Each input must reach its headword. Spaces are trimmed and case folded, underscores and spaces
  // both join collocations, and quotes, commas and parentheses around the word are dropped.
  // Inflections are undone by suffix rules or by the exception lists.
  for (const Case& c : std::vector<Case>{
           {"DOG", {"dog"}},
           {" Dogs ", {"dog"}},       // rule: noun "s"
           {"boxes", {"box"}},        // rule: noun "xes"
           {"churches", {"church"}},  // rule: noun "ches"
           {"ran", {"run"}},          // verb exception list
           {"baking", {"bake"}},      // rule: verb "ing" -> "e"
           {"bigger", {"big"}},       // adjective exception list
           {"Domestic Dog", {"domestic dog"}},
           {"domestic_dog", {"domestic dog"}},
           {"galore", {"galore"}},  // adjective marker "(ip)" is not part of the word
           {"Quickly", {"quickly"}},
           {"\"dog,\"", {"dog"}},  // punctuation of running text
           {"(Domestic dog)", {"domestic dog"}},
       }) {
    LookupResult result = dictionary.Lookup(c.word);
    EXPECT_EQ(result.status, LookupStatus::kFound) << c.word;
    EXPECT_EQ(Headwords(result), c.headwords) << c.word;
  }
  // BaseForms works within one part of speech. "ran" is listed only as a verb exception, so asking
  // for it as a noun gives nothing, while "dog" is already a verb base form.
  EXPECT_EQ(dictionary.BaseForms("dogs", "noun"), std::vector<std::string>{"dog"});
  EXPECT_EQ(dictionary.BaseForms("dog", "verb"), std::vector<std::string>{"dog"});
  EXPECT_TRUE(dictionary.BaseForms("ran", "noun").empty());
}

TEST(WordNetDictionary, NotFoundPrefixAndOddWords) {
  TempDir dir;
  WriteDatabase(dir);
  WordNetDictionary dictionary(dir.path());
  ASSERT_EQ(dictionary.Open(), DictionaryState::kReady);

  // "domestix" has no entry, and the one suggestion expected is the collocation "domestic dog".
  LookupResult missing = dictionary.Lookup("domestix");
  EXPECT_EQ(missing.status, LookupStatus::kNotFound);
  EXPECT_EQ(missing.suggestions, std::vector<std::string>{"domestic dog"});

  // Prefix matching ignores case, and "dog" appears once although it is in both the noun and the
  // verb files. The count caps the result: "b" matches bake, big and box, and a limit of 2 keeps
  // bake and big. An empty prefix gives nothing.
  EXPECT_EQ(dictionary.WordsStartingWith("D", 10), (std::vector<std::string>{"dog", "domestic dog"}))
      << "once each, over all parts of speech";
  EXPECT_EQ(dictionary.WordsStartingWith("b", 2), (std::vector<std::string>{"bake", "big"}));
  EXPECT_TRUE(dictionary.WordsStartingWith("", 10).empty());

  // A 10000-character word, markup, non-ASCII bytes and a lone 0xff byte must all come back as
  // kNotFound. Only input made of whitespace gives kNoWord.
  std::string huge(10000, 'x');
  for (const char* word : {"dogged" /* no rule of detachment gives "dog" */, "<script>", "zzz",
                           "\xc3\xa9t\xc3\xa9", "\xff", huge.c_str()})
    EXPECT_EQ(dictionary.Lookup(word).status, LookupStatus::kNotFound) << word;
  EXPECT_EQ(dictionary.Lookup("  ").status, LookupStatus::kNoWord);
}

// With no database files, Open reports kNotInstalled. Lookup may still be called and returns the
// same state, with a message naming the package to install.
TEST(WordNetDictionary, MissingPackageIsNotInstalled) {
  TempDir dir;
  WordNetDictionary dictionary(dir.path());
  EXPECT_EQ(dictionary.Open(), DictionaryState::kNotInstalled);
  LookupResult result = dictionary.Lookup("dog");
  EXPECT_EQ(result.status, LookupStatus::kNotInstalled);
  EXPECT_NE(result.message.find("wordnet-base"), std::string::npos) << result.message;
}

// Each case damages one file of a fresh database. A missing data file already makes Open report
// kUnreadable. The other damages leave Open at kReady and show up only in the lookup of "dog",
// which must report kUnreadable with a "cannot be read" message.
TEST(WordNetDictionary, DamagedFilesCannotBeRead) {
  struct Case {
    const char* name;
    void (*apply)(const TempDir& dir);
    bool opens;
  };
  for (const Case& c : {
           // One leading newline moves every byte of data.noun by one, so the offsets in
           // index.noun no longer land on synset lines whose own offset matches.
           Case{"data_missing", [](const TempDir& d) { std::filesystem::remove(d / "data.verb"); }, false},
           Case{"data_shifted",
                [](const TempDir& d) { d.Write("data.noun", "\n" + testing::ReadFile(d / "data.noun")); },
                true},
           Case{"data_truncated",
                [](const TempDir& d) {
                  std::string data = testing::ReadFile(d / "data.noun");
                  d.Write("data.noun", data.substr(0, data.size() / 3));
                },
                true},
           Case{"index_pointer_count_huge",
                [](const TempDir& d) {
                  std::string index = testing::ReadFile(d / "index.noun");
                  // Replaces the nine characters "dog n 2 1" so that the index line claims a
                  // pointer count just below the 64-bit maximum.
                  size_t at = index.find("dog n 2 1");
                  index.replace(at, 9, "dog n 2 18446744073709551614");
                  d.Write("index.noun", index);
                },
                true},
           Case{"index_counts_wrong",
                [](const TempDir& d) {
                  std::string index = testing::ReadFile(d / "index.noun");
                  // Raises the synset count of "dog" from 2 to 9, so the index line promises more
                  // synset offsets than it lists.
                  size_t at = index.find("dog n 2");
                  index.replace(at, 7, "dog n 9");
                  d.Write("index.noun", index);
                },
                true},
       }) {
    TempDir dir;
    WriteDatabase(dir);
    c.apply(dir);
    WordNetDictionary dictionary(dir.path());
    EXPECT_EQ(dictionary.Open(), c.opens ? DictionaryState::kReady : DictionaryState::kUnreadable) << c.name;
    LookupResult result = dictionary.Lookup("dog");
    EXPECT_EQ(result.status, LookupStatus::kUnreadable) << c.name;
    EXPECT_NE(result.message.find("cannot be read"), std::string::npos) << c.name << ": " << result.message;
  }
}

// The line is read as offset, lexicographer file, type letter, hex word count, then each word with
// its lex id, a pointer count, and the gloss after "|". The "(a)" marker is stripped, "a" becomes
// "adjective", trailing spaces are dropped, and examples are split off at their quotes.
TEST(WordNetDictionary, ParsesSynsetLines) {
  DictionarySense sense;
  EXPECT_TRUE(
      ParseWordNetSynset("00001740 03 a 02 able 0 capable(a) 0 000 | (usually followed by `to') having the "
                         "necessary means; \"able to swim\"; \"she was able to program her computer\"  ",
                         1740, &sense));
  EXPECT_EQ(sense.part_of_speech, "adjective");
  EXPECT_EQ(sense.words, (std::vector<std::string>{"able", "capable"}));
  EXPECT_EQ(sense.definition, "(usually followed by `to') having the necessary means");
  EXPECT_EQ(sense.examples,
            (std::vector<std::string>{"able to swim", "she was able to program her computer"}));

  // Rejected lines: an empty line, an offset alone, an offset other than the expected 1740, the
  // unknown type letter "q", a word count of 5 with one word present, a non-hex count, and a hex
  // count of 2^63.
  for (const char* bad : {"", "00001740", "00001741 03 a 01 able 0 000 | x",
                          "00001740 03 q 01 able 0 000 | x", "00001740 03 a 05 able 0 000 | x",
                          "00001740 03 a zz able 0 000 | x", "00001740 03 a 8000000000000000 able 0 000 | x"})
    EXPECT_FALSE(ParseWordNetSynset(bad, 1740, &sense)) << bad;
}

// The Debian package, when installed.
TEST(WordNetDictionary, InstalledDebianDatabase) {
  WordNetDictionary dictionary;
  // The default constructor uses the system install location, and the test is skipped when that
  // database cannot be opened.
  if (dictionary.Open() != DictionaryState::kReady) GTEST_SKIP() << "wordnet-base is not installed";
  LookupResult result = dictionary.Lookup("Dogs");
  ASSERT_EQ(result.status, LookupStatus::kFound);
  ASSERT_FALSE(result.entries.empty());
  EXPECT_EQ(result.entries[0].headword, "dog");
  ASSERT_FALSE(result.entries[0].senses.empty());
  EXPECT_NE(result.entries[0].senses[0].definition.find("Canis"), std::string::npos);
  // at(0) throws if there is no entry, which fails the test instead of reading past an empty
  // vector.
  EXPECT_EQ(dictionary.Lookup("ran").entries.at(0).headword, "run");
}

}  // namespace
}  // namespace sonorith

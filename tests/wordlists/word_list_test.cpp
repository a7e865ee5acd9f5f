/*
 * Tests WordList through a fixture that gives each test a temporary folder, a recorder of shown
 * messages and a fresh list. Many tests write an index file of sound-file lines and list it with a
 * format. The lines use marks such as "[a]" or "(igh)", a leading "|" for hidden words and a
 * leading "~". The tests then check the display entries, the set-aside entries, the selection, the
 * messages and the lines written back. A display entry reads key, plain word, "_", the line, "-"
 * and any directory. Hiding, showing and SaveData each write the file, and several tests reload it
 * to check the round trip.
 */
#include "wordlists/word_list.h"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "word_list_fixture.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using testing::FileLines;
using testing::JoinLines;
using testing::MessageRecorder;
using testing::ReadFile;
using testing::TempDir;
using Lines = std::vector<std::string>;

// A list whose words all count as having a sound unless a test says otherwise.
class WordListTest : public ::testing::Test {
 protected:
  // Each line is written with a trailing line feed, because the index tests show that a last line
  // without one is not listed.
  std::string WriteIndex(const std::string& name, const Lines& lines) {
    return dir_.Write(name, JoinLines(lines));
  }
  // Only these sound files exist (existence check on).
  void KnownSounds(std::vector<std::string> names) {
    // The name list replaces the default where every word has a sound. Only with the existence
    // check on do words outside it count as having no sound and go to the set-aside entries.
    list_.SetWordsList(std::move(names));
    list_.CheckFileExist(true);
  }

  // The members are destroyed in reverse order, so the list goes first, then the recorder is
  // uninstalled, then the folder is removed. Messages raised while the list is destroyed are
  // therefore still recorded.
  TempDir dir_;
  // It is installed as the message sink for the whole test, which is why a test can expect that
  // nothing was shown.
  MessageRecorder messages_;
  WordList list_;
};

// Each case lists one line into a fresh list and compares both outputs. "c[a]ke.wav" grouped gives
// the key "[a]", the word "cake", "_", the line and "-". Ungrouped, the key becomes "^". Lines
// without marks stay as they are, and a hidden line is set aside unless hidden words are
// displayed.
TEST_F(WordListTest, AddWordBuildsTheDisplayEntry) {
  struct Case {
    const char* line;
    bool grouped;
    bool display_hidden;
    Lines items;
    Lines set_aside;
  };
  const Case cases[] = {
      {"c[a]ke.wav", true, false, {"[a]cake_c[a]ke.wav-"}, {}},
      {"c[a]ke.wav", false, false, {"^cake_c[a]ke.wav-"}, {}},
      {"cake.wav", true, false, {"cake.wav"}, {}},
      {"|m[ai]l.wav", true, false, {}, {"|[ai]mail_|m[ai]l.wav-"}},
      {"|m[ai]l.wav", true, true, {"|[ai]mail_|m[ai]l.wav-"}, {}},
      {"|mail.wav", true, true, {"|mail.wav"}, {}},
      {"~n(igh)t.wav", true, false, {"(igh)night_n(igh)t.wav-"}, {}},  // the sound is back
      {"p(ai)[a]n.wav", true, false, {"(ai)[a]paian_p(ai)[a]n.wav-"}, {}},
      {"mak{e}.wav", true, false, {"e}make_mak{e}.wav-"}, {}},
      {"{@h}our.wav", true, false, {"{@h}our.wav"}, {}},  // hidden letters are no pattern
      {"c$a%ke.wav", true, false, {"$a%cake_c$a%ke.wav-"}, {}},
      {"#a%go.wav", true, false, {"#a%go.wav"}, {}},  // "#" is closed by any closing mark
      {"r[ea]d+past.wav", true, false, {"[ea]read+past_r[ea]d+past.wav-"}, {}},
      {"b[a]t.wav=bet,bit", true, false, {"[a]bat_b[a]t.wav=bet,bit-"}, {}},
  };
  // A fresh list per case keeps the items of one case out of the next.
  for (const auto& c : cases) {
    WordList list;
    list.SetDisplayHiddenWords(c.display_hidden);
    EXPECT_TRUE(list.AddWord(c.line, "", false, c.grouped)) << c.line;
    EXPECT_EQ(list.Items(), c.items) << c.line;
    EXPECT_EQ(list.GetSetAsideEntries(), c.set_aside) << c.line;
  }
}

TEST_F(WordListTest, AddWordSetsAsideWordsWithoutSoundAndRefusesUnbalancedMarks) {
  // Only cake.wav exists, so every other marked word has no sound.
  KnownSounds({"cake.wav"});
  EXPECT_TRUE(list_.AddWord("c[a]ke.wav"));
  // A word without a sound is set aside, and the entry gains a leading "~" on both the plain word
  // and the line, as the expectation below shows.
  EXPECT_TRUE(list_.AddWord("n(igh)t.wav"));
  EXPECT_TRUE(list_.AddWord("~m[ai]l.wav"));
  // A hidden word is set aside with its "|" kept, whether or not its sound exists.
  EXPECT_TRUE(list_.AddWord("|b[a]t.wav"));
  // The directory argument would follow the "-" of a marked entry, but an unmarked line stays
  // exactly as written.
  EXPECT_TRUE(list_.AddWord("cake.wav", "/sounds"));
  // Unbalanced or out-of-order marks make AddWord return false and add nothing to either list.
  EXPECT_FALSE(list_.AddWord("c[a.wav"));
  EXPECT_FALSE(list_.AddWord("c]a[ke(.wav"));
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-", "cake.wav"}));
  EXPECT_EQ(list_.GetSetAsideEntries(),
            (Lines{"~(igh)night_~n(igh)t.wav-", "~[ai]mail_~m[ai]l.wav-", "|[a]bat_|b[a]t.wav-"}));

  // With sound matching off, the known-names list is ignored.
  list_.SetMatchSound(false);  // every word counts as having a sound
  EXPECT_TRUE(list_.AddWord("d[o]g.wav", "/sounds"));
  // Index 1 because entries sort as "[a]cake...", "[o]dog...", "cake.wav". The directory given is
  // appended after the "-".
  EXPECT_EQ(list_.ItemText(1), "[o]dog_d[o]g.wav-/sounds");
}

TEST_F(WordListTest, FilterWordsRestrictAddWordUnlessUnfiltered) {
  // Filter words match ignoring case, so "Cake" admits "c[a]ke.wav".
  list_.SetWords({"Cake", "read"});
  // "bat" is outside the filter, so it is skipped yet AddWord still reports true.
  EXPECT_TRUE(list_.AddWord("b[a]t.wav"));
  EXPECT_TRUE(list_.AddWord("c[a]ke.wav"));
  EXPECT_TRUE(list_.AddWord("r[ea]d+past.wav"));  // the note is no part of the word
  // The third argument bypasses the filter, so "pan" is added although it is not a filter word.
  EXPECT_TRUE(list_.AddWord("pan.wav", "/dir", true));
  // The filter is applied before the balance check, so an unbalanced line outside it returns true
  // instead of false.
  EXPECT_TRUE(list_.AddWord("c[a.wav"));  // outside the filter: not even checked
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-", "[ea]read+past_r[ea]d+past.wav-", "pan.wav"}));
}

TEST_F(WordListTest, ItemsAreSortedIgnoringCaseExceptInAnInsertionOrderedList) {
  // Sorting ignores case; "Bat.wav" was added before "bat.wav" and stays ahead of it.
  for (const char* w : {"cat.wav", "Bat.wav", "apple.wav", "bat.wav"}) list_.AddWord(w);
  EXPECT_EQ(list_.Items(), (Lines{"apple.wav", "Bat.wav", "bat.wav", "cat.wav"}));

  // With false passed to the constructor, items keep insertion order and the second "cat.wav" is
  // dropped as a duplicate.
  WordList similar(false);
  for (const char* w : {"cat.wav", "Bat.wav", "apple.wav", "cat.wav"}) similar.AddWord(w);
  EXPECT_EQ(similar.Items(), (Lines{"cat.wav", "Bat.wav", "apple.wav"}));
}

TEST_F(WordListTest, IndexFileLineRules) {
  std::string path = dir_.Write("rules.idx",
                                "c [a] ke.wav\r\n"      // blanks and CR dropped
                                "\x01m\x1b[ai]l.wav\n"  // control characters dropped
                                "\n   \n"               // empty lines carry no word
                                "n(igh)t.wav\n"
                                "b[a]t.wav");  // no line feed: not listed
  // Listing with an empty format shows every usable word.
  list_.ListWords(path, "");
  // "c [a] ke" reads as "c[a]ke" once blanks and the CR are gone, and "m[ai]l" once the control
  // bytes are gone. The unterminated "b[a]t.wav" is absent.
  EXPECT_EQ(list_.Items(), (Lines{"(igh)night_n(igh)t.wav-", "[a]cake_c[a]ke.wav-", "[ai]mail_m[ai]l.wav-"}));
  // Dropped characters and empty lines are not treated as bad lines, so nothing is reported.
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(WordListTest, DuplicateLinesGiveOneItemButHiddenDuplicatesStayWhenDisplayed) {
  std::string path = WriteIndex("dup.idx", {"c[a]ke.wav", "c[a]ke.wav", "|m[ai]l.wav", "|m[ai]l.wav"});
  list_.ListWords(path, "");
  // The two hidden lines are not displayed, and the two identical plain lines yield one item.
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-"}));
  list_.SetDisplayHiddenWords(true);
  // Relisting is needed because the setting only takes effect on the next listing.
  list_.ListWords(path, "");
  EXPECT_EQ(list_.Items(),
            (Lines{"[a]cake_c[a]ke.wav-", "|[ai]mail_|m[ai]l.wav-", "|[ai]mail_|m[ai]l.wav-"}));

  // A word whose sound is back is added without looking for its twin; a plain
  // line only when no identical item came before it.
  list_.ListWords(WriteIndex("twins.idx", {"~pan.wav", "pan.wav", "cat.wav", "~cat.wav"}), "");
  // "~pan.wav" is added first as "pan.wav", so the following "pan.wav" finds its twin and is
  // skipped. "cat.wav" goes in first and "~cat.wav" is added regardless, giving two "cat.wav"
  // items.
  EXPECT_EQ(list_.Items(), (Lines{"cat.wav", "cat.wav", "pan.wav"}));
}

TEST_F(WordListTest, WordLengthLimits) {
  std::string path = WriteIndex("len.idx", {"[o]x.wav", "pl[a]ne.wav", "b[a]nana.wav", "r[ea]d+past.wav",
                                            "~c[a]ke.wav", "|{@h}[ou]r.wav"});
  // max and min are word-length limits in characters; the expected words are sorted plain words.
  struct Case {
    int max, min;
    Lines words;
  };
  // The hidden "|{@h}[ou]r" line never appears because hidden words are not displayed here.
  const Case cases[] = {
      {0, 0, {"banana", "cake", "ox", "plane", "read+past"}},
      {5, 3, {"cake", "plane", "read+past"}},                  // the note and a "~" are not counted
      {2, 6, {"banana", "cake", "ox", "plane", "read+past"}},  // minimum above maximum: no limit
      {2, 2, {"ox"}},
      {4, 0, {"cake", "ox", "read+past"}},
  };
  for (const auto& c : cases) {
    WordList list;
    list.SetWordMaxMinLength(c.max, c.min);
    list.ListWords(path, "");
    Lines words;
    for (const auto& item : list.Items())
      words.push_back(item.substr(item.find(']') + 1, item.find('_') - item.find(']') - 1));
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, c.words) << c.min << ".." << c.max;
  }
}

TEST_F(WordListTest, FormatsAndTheSelectionRules) {
  testing::FakeAudioDevice audio;
  std::string a =
      WriteIndex("a.idx", {"c[a]ke.wav", "m[ai]l.wav", "b[a]t.wav", "n(igh)t.wav", "pl[a]ne.wav"});
  std::string b = WriteIndex("b.idx", {"b[e]d.wav", "p[e]t.wav"});

  // A new file with the format it last had (none): nothing selected.
  EXPECT_EQ(list_.ListWords(a, ""), "");
  EXPECT_EQ(list_.ItemCount(), 5);
  EXPECT_EQ(list_.SelectedIndex(), -1);

  // Another format of the same file: the first item.
  EXPECT_EQ(list_.ListWords(a, "*[a]*.wav"), "[a]bat_b[a]t.wav-");
  EXPECT_EQ(list_.Items(), (Lines{"[a]bat_b[a]t.wav-", "[a]cake_c[a]ke.wav-", "[a]plane_pl[a]ne.wav-"}));
  EXPECT_EQ(list_.GetCurrentFormat(), "*[a]*.wav");
  EXPECT_EQ(list_.GetLastFormat(), "");

  // Remembers index 2 ("plane") as this format's selection.
  list_.SetSelectedIndex(2);
  EXPECT_EQ(list_.ListWords(a, "*(igh)*.wav"), "(igh)night_n(igh)t.wav-");
  EXPECT_EQ(list_.GetLastFormat(), "*[a]*.wav");

  // Back to the last format: the selection it had is restored.
  EXPECT_EQ(list_.ShowLastFormat(), "*[a]*.wav");
  EXPECT_EQ(list_.SelectedText(), "[a]plane_pl[a]ne.wav-");
  EXPECT_EQ(list_.GetCurrentFormat(), "*[a]*.wav");
  EXPECT_EQ(list_.GetLastFormat(), "*(igh)*.wav");

  // "*" keeps the current format and selects nothing.
  EXPECT_EQ(list_.ListWords(a, "*"), "");
  EXPECT_EQ(list_.ItemCount(), 3);
  EXPECT_EQ(list_.GetCurrentFormat(), "*[a]*.wav");

  // Another file clears the current format, even with "*".
  EXPECT_EQ(list_.ListWords(b, "*"), "");
  EXPECT_EQ(list_.GetCurrentFormat(), "");
  EXPECT_EQ(list_.ItemCount(), 2);
  EXPECT_EQ(list_.GetLastIdxFile(), b);
  EXPECT_EQ(list_.GetCurrentIdxFile(), b);

  // Another file with a format it did not show last: nothing selected.
  list_.ListWords(a, "*[ai]*.wav");
  EXPECT_EQ(list_.SelectedIndex(), -1);
}

TEST_F(WordListTest, AnotherFileClearsTheCurrentAndTheLastFormat) {
  std::string a = WriteIndex("a.idx", {"c[a]ke.wav", "n(igh)t.wav"});
  std::string b = WriteIndex("b.idx", {"b[e]d.wav", "p[e]t.wav"});
  // Each format gets a fresh list so the swap history starts the same in every round.
  for (const std::string format : {"", "*", "*[e]*.wav"}) {
    WordList list;
    list.ListWords(a, "*[a]*.wav");
    list.ListWords(a, "*(igh)*.wav");
    ASSERT_EQ(list.GetLastFormat(), "*[a]*.wav");
    list.ListWords(b, format);
    // "*" on another file gives an empty current format; any other format is kept as given.
    EXPECT_EQ(list.GetCurrentFormat(), format == "*" ? "" : format);
    EXPECT_EQ(list.GetLastFormat(), "") << format;
    // Nothing of the other file's formats is shown again.
    EXPECT_EQ(list.ShowLastFormat(), "") << format;
    EXPECT_EQ(list.ItemCount(), 2) << format;
  }
}

TEST_F(WordListTest, SelectingAnItemWhileListingPlaysItsSoundFile) {
  FakeAudioDevice audio;
  TempDir sounds1, sounds2;
  // Names differ in case across directories, which lets the test see which directory is searched
  // first.
  sounds1.Write("Bat.wav", "RIFF");
  sounds2.Write("bat.wav", "RIFF");
  sounds2.Write("cake.wav", "RIFF");
  list_.SetSoundsDirectories({sounds1.path(), sounds2.path()});
  std::string path = WriteIndex("a.idx", {"c[a]ke.wav", "b[a]t.wav=bet,bit"});
  list_.ListWords(path, "");
  audio.ClearLog();

  // The third argument requests playback of the entry selected by the listing.
  list_.ListWords(path, "*[a]*.wav", true);
  EXPECT_EQ(list_.SelectedText(), "[a]bat_b[a]t.wav=bet,bit-");
  // The first directory holding the file wins; names are matched ignoring case.
  EXPECT_EQ(audio.Log(), (Lines{"SndPlaySound async " + sounds1.path() + "/Bat.wav"}));
  // PlayWord returns the text after "=" in the line, the similar words.
  EXPECT_EQ(list_.PlayWord(list_.SelectedText(), false), "bet,bit");  // the similar words
  EXPECT_EQ(list_.GetPlayedWordPath(), sounds1.path() + "/Bat.wav");

  audio.ClearLog();
  // Play off still selects the first item of the new format, but the device log stays empty.
  list_.ListWords(path, "*.wav", false);  // play off
  EXPECT_EQ(list_.SelectedIndex(), 0);
  EXPECT_TRUE(audio.Log().empty());
}

// Logs what the model tells its view.
class RecordingView : public WordListView {
 public:
  // The view keeps an ordered log of every call so the test can compare the exact sequence.
  void ItemsChanged() override { log.push_back("items"); }
  void SelectionChanged(int index) override { log.push_back("select " + std::to_string(index)); }
  void HighlightChanged(int index) override { log.push_back("highlight " + std::to_string(index)); }
  void Repaint() override { log.push_back("repaint"); }
  Lines log;
};

// The log traces as follows. The first listing gives items then select -1, and the format change
// gives items then select 0. Index 1 is selected, then the out-of-range 5 becomes select -1. The
// call with false logs nothing. The highlight and repaint follow, then AddWord gives items. The
// hidden word and the Repaint after the view is detached add nothing.
TEST_F(WordListTest, TheViewHearsOfItemsSelectionAndHighlight) {
  RecordingView view;
  list_.SetView(&view);
  std::string path = WriteIndex("v.idx", {"c[a]ke.wav", "b[a]t.wav"});
  list_.ListWords(path, "");
  list_.ListWords(path, "*[a]*.wav");
  list_.SetSelectedIndex(1);
  list_.SetSelectedIndex(5);
  list_.SetSelectedIndex(0, false);
  list_.SetHighlightIndex(1);
  list_.Repaint();
  list_.AddWord("m[ai]l.wav");
  list_.AddWord("|p[a]n.wav");  // set aside: nothing to show
  list_.SetView(nullptr);
  list_.Repaint();
  EXPECT_EQ(view.log, (Lines{"items", "select -1", "items", "select 0", "select 1", "select -1",
                             "highlight 1", "repaint", "items"}));
}

TEST_F(WordListTest, ObserversHearOfEveryListedFile) {
  WordsListObserver observer;
  list_.Attach(&observer);
  std::string a = WriteIndex("a.idx", {"c[a]ke.wav", "n(igh)t.wav"});
  std::string b = WriteIndex("b.idx", {"b[e]d.wav"});
  list_.ListWords(a, "*[a]*.wav");
  list_.ListWords(b, "");
  // An empty path skips notification, so b's recorded format stays "".
  list_.ListWords("", "*[e]*.wav");  // no file: no notification
  EXPECT_EQ(observer.GetFormat(a), "*[a]*.wav");
  EXPECT_EQ(observer.GetFormat(b), "");
  // The subject behind the list also reports b as the last file, untouched by the empty-path call.
  EXPECT_EQ(list_.GetSubject().GetLastIdxFile(), b);
  list_.ListWords(a, "*(igh)*.wav");
  // Listing a again overwrites the format recorded for a.
  EXPECT_EQ(observer.GetFormat(a), "*(igh)*.wav");
  list_.Detach(&observer);
}

TEST_F(WordListTest, UnbalancedLinesAreReportedAndSkippedButKeptInTheFile) {
  std::string path = WriteIndex("bad.idx", {"c[a]ke.wav", "m[ai.wav", "n(igh))t.wav", "b[a]t.wav"});
  list_.ListWords(path, "");
  EXPECT_EQ(list_.Items(), (Lines{"[a]bat_b[a]t.wav-", "[a]cake_c[a]ke.wav-"}));
  using Message = std::pair<std::string, std::string>;
  // Each bad line is shown under the title "Error" with its text, in file order.
  EXPECT_EQ(messages_.Messages(), (std::vector<Message>{{"Error", "m[ai.wav"}, {"Error", "n(igh))t.wav"}}));

  list_.SetSelectedIndex(0);
  list_.DeleteInsertWord();
  // After bat is hidden, the write order is items, set-aside entries, then the lines never listed,
  // so the bad lines survive at the end.
  EXPECT_EQ(FileLines(path), (Lines{"c[a]ke.wav", "|b[a]t.wav", "m[ai.wav", "n(igh))t.wav"}));
}

TEST_F(WordListTest, HostileFilesLoadWhatTheyCanWithoutFlooding) {
  // Many bad lines: a few messages, shortened; a 1 MB line loads.
  std::string huge(1 << 20, 'a');
  // Two items load, "c[a]ke" and the 1 MB word before "[a]". "b[" with the huge tail is unbalanced
  // and counts as the first bad line.
  Lines lines = {"c[a]ke.wav", "b[" + huge + ".wav", huge + "[a].wav"};
  for (int i = 0; i < 50; ++i) lines.push_back("x(" + std::to_string(i) + ".wav");
  list_.ListWords(WriteIndex("hostile.idx", lines), "");
  EXPECT_EQ(list_.ItemCount(), 2);
  auto shown = messages_.Messages();
  // Fifty-one bad lines exist, yet only kMaxReportedLines messages are shown.
  ASSERT_EQ(shown.size(), static_cast<size_t>(WordList::kMaxReportedLines));
  // The long line is cut to kMaxReportedLength - 2 characters of its start, huge tail included,
  // and then "...".
  EXPECT_EQ(shown[0].second, "b[" + huge.substr(0, WordList::kMaxReportedLength - 2) + "...");
  EXPECT_EQ(shown[1].second, "x(0.wav");

  // Carriage returns only: one unterminated line, nothing loads.
  list_.ListWords(dir_.Write("cr.idx", "c[a]ke.wav\rb[a]t.wav\r"), "");
  EXPECT_EQ(list_.ItemCount(), 0);

  // Binary junk: no crash, and nothing of it is lost when the list saves.
  std::mt19937 random(7);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(random() % 256);
  std::string junk_path = dir_.Write("junk.idx", junk);
  list_.ListWords(junk_path, "");
  // Enabling all words writes the file, and rereading it must list exactly the same items.
  list_.EnableAllWords();  // saves
  WordList reread;
  reread.ListWords(junk_path, "");
  EXPECT_EQ(reread.Items(), list_.Items());
}

TEST_F(WordListTest, AMissingFileLeavesTheListEmptyAndIsNotCreated) {
  list_.AddWord("c[a]ke.wav");
  std::string path = dir_ / "Vowels/missing.idx";
  // A missing file lists nothing and also drops the word added before.
  EXPECT_EQ(list_.ListWords(path, "*[a]*.wav"), "");
  EXPECT_EQ(list_.ItemCount(), 0);
  // Both calls would write the list, yet the missing file must not appear and no message is shown.
  list_.DisableAllWords();
  list_.DeleteInsertWord();
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(WordListTest, IndexFilesAreFoundIgnoringCase) {
  dir_.Write("Alice/American_English/Vowels/Long_A_Sound.IDX", "c[a]ke.wav\n");
  // Every path component differs in case from the stored file.
  std::string path = dir_ / "alice/american_english/vowels/long_a_sound.idx";
  list_.ListWords(path, "");
  EXPECT_EQ(list_.ItemCount(), 1);
  // The save goes to the file found ignoring case, so the lower-case path still does not exist
  // afterwards.
  list_.DisableAllWords();  // writes the existing file, not a second one
  EXPECT_EQ(ReadFile(dir_ / "Alice/American_English/Vowels/Long_A_Sound.IDX"), "|c[a]ke.wav\n");
  EXPECT_FALSE(FileExists(path));
}

TEST_F(WordListTest, HideSaveAndReloadRoundTrip) {
  const std::vector<std::string> known = {"bat.wav",   "cake.wav",  "mail.wav",
                                          "night.wav", "plane.wav", "ten-t.wav"};
  KnownSounds(known);
  std::string path =
      WriteIndex("long_a_sound.idx", {"c[a]ke.wav", "m[ai]l.wav=mall", "|b[e]d.wav", "b[a]t.wav",
                                      "~pl[a]ne.wav", "n(igh)t.wav", "gh[o]st.wav", "t[e]n-t.wav"});
  // Only words in known count as having a sound. "m[ai]l" and "n(igh)t" fall outside the format,
  // "gh[o]st" has no sound, and "~pl[a]ne" loses its "~" because plane.wav is known.
  list_.ListWords(path, "*[a]*.wav");
  ASSERT_EQ(list_.Items(), (Lines{"[a]bat_b[a]t.wav-", "[a]cake_c[a]ke.wav-", "[a]plane_pl[a]ne.wav-"}));

  // Hide bat (index 0), then plane (index 1 after bat went away).
  list_.SetSelectedIndex(0);
  list_.DeleteInsertWord();
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-", "[a]plane_pl[a]ne.wav-"}));
  // After bat is hidden, the index stays 0 and now points at cake.
  EXPECT_EQ(list_.SelectedIndex(), 0);
  list_.SetSelectedIndex(1);
  list_.DeleteInsertWord();
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-"}));
  // Hiding plane at index 1 leaves one item, so no index is selected.
  EXPECT_EQ(list_.SelectedIndex(), -1);

  // Items, set-aside entries, other lines, then lines the list does not use (no sound).
  EXPECT_EQ(FileLines(path), (Lines{"c[a]ke.wav", "|b[a]t.wav", "|pl[a]ne.wav", "m[ai]l.wav=mall",
                                    "n(igh)t.wav", "t[e]n-t.wav", "|b[e]d.wav", "gh[o]st.wav"}));

  WordList reloaded;
  reloaded.SetWordsList(known);
  reloaded.CheckFileExist(true);
  // An empty format lists every line that has a sound; bed, bat and plane are hidden and ghost has
  // no sound.
  reloaded.ListWords(path, "");
  EXPECT_EQ(reloaded.Items(), (Lines{"(igh)night_n(igh)t.wav-", "[a]cake_c[a]ke.wav-",
                                     "[ai]mail_m[ai]l.wav=mall-", "[e]ten-t_t[e]n-t.wav-"}));
  EXPECT_EQ(reloaded.GetSetAsideEntries(), (Lines{"|[a]bat_|b[a]t.wav-", "|[a]plane_|pl[a]ne.wav-",
                                                  "|[e]bed_|b[e]d.wav-", "~[o]ghost_~gh[o]st.wav-"}));
  reloaded.SetDisplayHiddenWords(true);
  // With hidden words displayed, the "|" entries sort after the plain "[a]cake" entry.
  reloaded.ListWords(path, "*[a]*.wav");
  EXPECT_EQ(reloaded.Items(),
            (Lines{"[a]cake_c[a]ke.wav-", "|[a]bat_|b[a]t.wav-", "|[a]plane_|pl[a]ne.wav-"}));

  // Showing a hidden word again, a hyphenated one hidden and back.
  reloaded.SetSelectedIndex(reloaded.FindWord("bat"));
  reloaded.DeleteInsertWord();
  reloaded.ListWords(path, "*[e]*.wav");
  reloaded.SetSelectedIndex(reloaded.FindWord("ten-t"));
  reloaded.DeleteInsertWord();
  // "b[e]d" is hidden and has no sound, so it stays set aside even with hidden words displayed.
  // Only the newly hidden ten-t is shown.
  EXPECT_EQ(reloaded.Items(), (Lines{"|[e]ten-t_|t[e]n-t.wav-"}));  // bed has no sound
  EXPECT_EQ(FileLines(path), (Lines{"|t[e]n-t.wav", "|b[e]d.wav", "b[a]t.wav", "c[a]ke.wav", "|pl[a]ne.wav",
                                    "m[ai]l.wav=mall", "n(igh)t.wav", "gh[o]st.wav"}));
}

TEST_F(WordListTest, SavingKeepsALastLineWithoutALineFeed) {
  // That line is not listed; every save writes it back as it was, last and
  // unterminated, so the file lists the same words after a save as before.
  const std::string tail = "m [ai] l.wav=mall\r";
  // The tail has blanks and a CR but no line feed, so it is kept apart rather than cleaned and
  // listed.
  std::string path = dir_.Write("tail.idx", "c[a]ke.wav\nb[a]t.wav\n" + tail);
  list_.ListWords(path, "");
  EXPECT_EQ(list_.Items(), (Lines{"[a]bat_b[a]t.wav-", "[a]cake_c[a]ke.wav-"}));
  list_.SetSelectedIndex(0);
  list_.DeleteInsertWord();
  // Hiding bat writes the file, and the tail follows unchanged.
  EXPECT_EQ(ReadFile(path), "c[a]ke.wav\n|b[a]t.wav\n" + tail);
  list_.DisableAllWords();
  // Hiding all writes the set-aside entries sorted, bat before cake, and the tail is still last.
  EXPECT_EQ(ReadFile(path), "|b[a]t.wav\n|c[a]ke.wav\n" + tail);

  // Another file without such a line leaves none behind.
  std::string other = WriteIndex("other.idx", {"p[e]t.wav"});
  list_.ListWords(other, "");
  list_.DisableAllWords();
  // The tail belongs to the file it came from, so listing another file drops it.
  EXPECT_EQ(ReadFile(other), "|p[e]t.wav\n");
}

TEST_F(WordListTest, SavingKeepsWordsOutsideTheLengthLimitsAndTheFilterWords) {
  std::string path = WriteIndex("keep.idx", {"c[a]ke.wav", "[o]x.wav", "b[a]nana.wav", "m[ai]l.wav"});
  // Limits of 5 and 3 exclude "ox" (2) and "banana" (6), and "mail" is no filter word, so only
  // cake is listed.
  list_.SetWordMaxMinLength(5, 3);
  list_.SetWords({"cake", "banana", "ox"});
  list_.ListWords(path, "");
  EXPECT_EQ(list_.Items(), (Lines{"[a]cake_c[a]ke.wav-"}));
  list_.DisableAllWords();
  // Lines left out by the limits or the filter are written back unchanged after the hidden cake.
  EXPECT_EQ(FileLines(path), (Lines{"|c[a]ke.wav", "[o]x.wav", "b[a]nana.wav", "m[ai]l.wav"}));
}

TEST_F(WordListTest, ShowAndHideAll) {
  std::string path = WriteIndex("all.idx", {"c[a]ke.wav", "|m[ai]l.wav", "pan.wav", "b[a]t.wav"});
  list_.ListWords(path, "");
  list_.DisableAllWords();
  // Hiding all leaves "pan.wav", an entry without a group key, untouched.
  EXPECT_EQ(list_.Items(), (Lines{"pan.wav"}));  // without a group key it stays as it is
  // The unkeyed item is written first, then the set-aside entries: the one already hidden, then
  // the newly hidden ones in list order.
  EXPECT_EQ(FileLines(path), (Lines{"pan.wav", "|m[ai]l.wav", "|b[a]t.wav", "|c[a]ke.wav"}));

  list_.SetDisplayHiddenWords(true);
  list_.ListWords(path, "");
  EXPECT_EQ(list_.ItemCount(), 4);
  // Showing all strips every "|" and rewrites the file in item order.
  list_.EnableAllWords();
  EXPECT_EQ(list_.Items(),
            (Lines{"[a]bat_b[a]t.wav-", "[a]cake_c[a]ke.wav-", "[ai]mail_m[ai]l.wav-", "pan.wav"}));
  EXPECT_EQ(FileLines(path), (Lines{"b[a]t.wav", "c[a]ke.wav", "m[ai]l.wav", "pan.wav"}));
}

TEST_F(WordListTest, AFailedSaveReportsNothingAndLeavesTheOldFile) {
  std::string path = WriteIndex("full.idx", {"c[a]ke.wav", "b[a]t.wav", "m[ai]l.wav"});
  const std::string before = ReadFile(path);
  list_.ListWords(path, "");
  // Both calls fail because the folder does not exist or the path is empty.
  EXPECT_FALSE(list_.SaveData(dir_ / "no/such/folder/x.idx"));
  EXPECT_FALSE(list_.SaveData(""));

  // A file size limit makes every write of the new content fail, even for root.
  struct rlimit old_limit {};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  // SIGXFSZ is ignored so that exceeding the size limit fails the write instead of ending the test
  // process.
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old_limit;
  // Eight bytes is smaller than the new content, so any write of it exceeds the limit.
  tiny.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  list_.SetSelectedIndex(0);
  // The hide's own save also runs under the limit, which is why the file must still match the
  // original below.
  list_.DeleteInsertWord();
  // The result is kept and the limit and handler are restored before any assertion, so gtest's own
  // output is written normally.
  const bool saved = list_.SaveData(path);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(path), before);
  // Only the index file remains in the folder after the failed saves.
  EXPECT_EQ(ListDirectory(dir_.path()).size(), 1u);  // no temporary file left behind
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(WordListTest, GroupingAndPatternSteps) {
  std::string path =
      WriteIndex("steps.idx", {"c[a]ke.wav", "m[ai]l.wav", "n(igh)t.wav", "b[a]t.wav", "pan.wav"});
  list_.ListWords(path, "");
  list_.SetDefaultPatterns();
  // Default patterns come from the items: "[a]", "[ai]", "(igh)". "pan.wav" adds no pattern.
  ASSERT_EQ(list_.GetDefaultPatterns(), (Lines{"*[a]*.wav", "*[ai]*.wav", "*(igh)*.wav"}));
  EXPECT_FALSE(list_.IsEmpty());

  // With all words shown there is no earlier group, so the list and format stay as they are.
  EXPECT_EQ(list_.PreGroup(), "");  // all words shown: nothing before
  EXPECT_EQ(list_.ItemCount(), 5);
  EXPECT_EQ(list_.NxtGroup(), "*[a]*.wav");
  // Step to "*[a]*.wav": cake and bat.
  EXPECT_EQ(list_.ItemCount(), 2);
  EXPECT_EQ(list_.NxtGroup(), "*[ai]*.wav");
  EXPECT_EQ(list_.NxtGroup(), "*(igh)*.wav");
  const Lines last = list_.Items();
  // Stepping past the last pattern returns "" yet keeps the items and the "(igh)" format.
  EXPECT_EQ(list_.NxtGroup(), "");  // past the end: nothing listed
  EXPECT_EQ(list_.Items(), last);
  EXPECT_EQ(list_.GetCurrentFormat(), "*(igh)*.wav");
  EXPECT_EQ(list_.PreGroup(), "*[ai]*.wav");
  EXPECT_EQ(list_.PreGroup(), "*[a]*.wav");
  // Stepping back before the first pattern returns "" and lists all words with an empty format.
  EXPECT_EQ(list_.PreGroup(), "");  // none left before: all words
  EXPECT_EQ(list_.GetCurrentFormat(), "");
  EXPECT_EQ(list_.ItemCount(), 5);

  // Ungrouped entries carry "^" as their key and run by word.
  list_.GroupWords(false);
  EXPECT_FALSE(list_.GetGrouped());
  // Ungrouped keys sort by plain word, and the unmarked "pan.wav" sorts after the "^" entries.
  EXPECT_EQ(list_.Items(), (Lines{"^bat_b[a]t.wav-", "^cake_c[a]ke.wav-", "^mail_m[ai]l.wav-",
                                  "^night_n(igh)t.wav-", "pan.wav"}));
  list_.GroupWords(true);
  // Grouped again, "(" sorts before "[", so the night entry comes first.
  EXPECT_EQ(list_.ItemText(0), "(igh)night_n(igh)t.wav-");
}

TEST_F(WordListTest, PatternsComeFromItemsAndOtherLines) {
  std::string path =
      WriteIndex("p.idx", {"c[a]ke.wav", "|m[ai]l.wav", "n(igh)t.wav", "mak{e}.wav", "b[e]d.wav"});
  list_.ListWords(path, "*[a]*.wav");
  // Other lines are the lines not shown under the format, in file order with hidden ones included.
  EXPECT_EQ(list_.GetOtherLines(), (Lines{"|m[ai]l.wav", "n(igh)t.wav", "mak{e}.wav", "b[e]d.wav"}));
  // Patterns come from items and other lines alike, sorted by bracket kind, "[ ]" then "( )" then
  // "{ }". The hidden "[ai]" counts only once hidden words are displayed.
  EXPECT_EQ(list_.ListPatterns(), (Lines{"*[a]*.wav", "*[e]*.wav", "*(igh)*.wav", "*{e}*.wav"}));
  list_.SetDisplayHiddenWords(true);
  EXPECT_EQ(list_.ListPatterns(),
            (Lines{"*[a]*.wav", "*[ai]*.wav", "*[e]*.wav", "*(igh)*.wav", "*{e}*.wav"}));
  list_.SetWords({"cake", "night"});
  // Filter words also restrict which lines give patterns.
  EXPECT_EQ(list_.ListPatterns(), (Lines{"*[a]*.wav", "*(igh)*.wav"}));
  // With both kinds in the format, the square-bracket part is returned, although "(ai)" comes
  // first.
  EXPECT_EQ(WordList::GetPatternType("*(ai)[a]*.wav"), "[a]");
}

TEST_F(WordListTest, FindWordAndFindSimilarWord) {
  std::string path =
      WriteIndex("f.idx", {"c[a]ke.wav", "|m[ai]l.wav", "n(igh)t.wav", "cake+s.wav", "pan.wav"});
  list_.SetDisplayHiddenWords(true);
  list_.ListWords(path, "");
  // Hidden words are displayed, so the "|" entry is listed and sorts last.
  ASSERT_EQ(list_.Items(), (Lines{"(igh)night_n(igh)t.wav-", "[a]cake_c[a]ke.wav-", "cake+s.wav", "pan.wav",
                                  "|[ai]mail_|m[ai]l.wav-"}));
  EXPECT_EQ(list_.FindWord("night"), 0);
  // FindWord compares plain words ignoring case and returns the item index.
  EXPECT_EQ(list_.FindWord("CAKE"), 1);
  // "cake+s" is an unmarked line and matches as a whole, separate from the marked "cake".
  EXPECT_EQ(list_.FindWord("cake+s"), 2);
  EXPECT_EQ(list_.FindWord("pan"), 3);
  EXPECT_EQ(list_.FindWord("mail"), 4);
  EXPECT_EQ(list_.FindWord("bat"), -1);
  // A "*" matches the removed letters, so "c*ke" finds the marked cake at index 1.
  EXPECT_EQ(list_.FindSimilarWord("c*ke"), 1);
  EXPECT_EQ(list_.FindSimilarWord("n*t"), 0);
  EXPECT_EQ(list_.FindSimilarWord("m*l"), 4);
  // Without "*", "cake" finds the unmarked "cake+s" line at 2, and "night" below finds nothing.
  EXPECT_EQ(list_.FindSimilarWord("cake"), 2);
  EXPECT_EQ(list_.FindSimilarWord("night"), -1);
}

TEST_F(WordListTest, ClearKeepsSetAsideEntriesAndRemembersTheSelection) {
  std::string path = WriteIndex("c.idx", {"c[a]ke.wav", "|m[ai]l.wav", "b[a]t.wav"});
  list_.ListWords(path, "");
  list_.SetSelectedIndex(1);
  // Clear empties items and selection but keeps the set-aside entries and the remembered selection
  // of this format.
  list_.Clear();
  EXPECT_EQ(list_.ItemCount(), 0);
  EXPECT_EQ(list_.SelectedIndex(), -1);
  EXPECT_EQ(list_.GetSetAsideEntries(), (Lines{"|[ai]mail_|m[ai]l.wav-"}));
  // The remembered selection is taken by the next listing of the same format.
  list_.ListWords(path, "");
  // Relisting with the same empty format restores the remembered index 1.
  EXPECT_EQ(list_.SelectedIndex(), 1);
}

TEST_F(WordListTest, SettersAndGetters) {
  // The first group of checks covers the defaults of a fresh list: grouped, sound matching on,
  // hidden words not displayed, no highlight.
  EXPECT_TRUE(list_.GetGrouped());
  EXPECT_TRUE(list_.GetMatchSound());
  EXPECT_FALSE(list_.GetDisplayHiddenWords());
  EXPECT_TRUE(list_.GetHighlightSearchPattern());
  EXPECT_TRUE(list_.GetDisplayPatterns());
  EXPECT_EQ(list_.GetListByType(), 0);
  EXPECT_TRUE(list_.IsEmpty());
  EXPECT_EQ(list_.GetHighlightIndex(), -1);
  list_.SetVowelConsonantSound("long_a_sound");
  list_.SetTypeListBox("vowel");
  list_.SetUserInformation("/opt/Sonorith", "alice");
  list_.SetUserPathInfo("/opt/Sonorith/alice");
  list_.SetHighlightSearchPattern(false);
  list_.SetDates(EncodeDate(2024, 1, 2), EncodeDate(2024, 1, 9));
  list_.SetHighlightIndex(3);
  EXPECT_EQ(list_.GetVowelConsonantSound(), "long_a_sound");
  EXPECT_EQ(list_.GetTypeListBox(), "vowel");
  EXPECT_EQ(list_.GetUserInformation(), std::make_pair(std::string("/opt/Sonorith"), std::string("alice")));
  EXPECT_EQ(list_.GetUserPathInfo(), "/opt/Sonorith/alice");
  EXPECT_FALSE(list_.GetHighlightSearchPattern());
  // Only the gap between the two encoded values is checked, so the result does not depend on how
  // they are encoded.
  EXPECT_EQ(list_.GetEndDate() - list_.GetStartDate(), 7);
  EXPECT_EQ(list_.GetHighlightIndex(), 3);
}

}  // namespace
}  // namespace sonorith

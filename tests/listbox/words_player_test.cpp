// Automatic playing against the recording audio device and sleeper: the order
// and repetition of sounds and words, restarts, parts, stops and replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "player_fixture.h"
#include "wordlists/play_parts.h"
#include "wordlists/play_words_thread.h"

namespace sonorith {
namespace {

using testing::PlayerFixture;
using Names = std::vector<std::string>;

// A fresh player is idle with one word repetition, no sound repetitions, no interval and parts
// off; negative settings are then stored as zero rather than kept.
TEST(WordsPlayer, StartsWithTheDocumentedSettings) {
  WordList list;
  WordsPlayer player(list);
  EXPECT_FALSE(player.IsPlayingWords());
  EXPECT_EQ(player.GetNumRepeating(), 1);
  EXPECT_EQ(player.GetNumSoundRepeating(), 0);
  EXPECT_EQ(player.GetInterval(), 0);
  EXPECT_FALSE(player.GetPlayParts());
  player.SetInterval(-3);
  player.SetNumRepeating(-1);
  EXPECT_EQ(player.GetInterval(), 0);
  EXPECT_EQ(player.GetNumRepeating(), 0);
}

TEST(WordsPlayer, IntervalZeroPlaysEveryWordInListOrderSelectingAndHighlightingIt) {
  PlayerFixture f;
  f.AddWords({"l[a]ke", "b[a]ke", "c[a]ke"});
  f.player.SetInterval(0);
  // Sleeps are counted from 0, so stopping at sleep 2 ends the run in the third interval, after
  // three words have played.
  f.StopAtSleep(2);
  f.PlayUntilStopped(WordsPlayer::kAllWords);

  // The list sorts its items, so play follows bake, cake, lake rather than the order they were
  // added; the observer gets each word without brackets or extension.
  EXPECT_EQ(f.PlayedNames(), (Names{"bake.wav", "cake.wav", "lake.wav"}));
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(f.observer.Words(), (Names{"bake", "cake", "lake"}));
  // The selection moves with each played word, so it rests on the last one, index 2.
  EXPECT_EQ(f.list.SelectedIndex(), 2);
  EXPECT_EQ(f.list.GetHighlightIndex(), -1);  // cleared by the stop
  EXPECT_FALSE(f.player.IsPlayingWords());
}

TEST(WordsPlayer, StartsAtTheSelectedItemAndLoops) {
  PlayerFixture f;
  f.AddWords({"b[a]ke", "c[a]ke", "l[a]ke"});
  // Play starts at the selected index 1 (cake), runs to the end, wraps to index 0 and reaches cake
  // again at the fourth play, where sleep 3 stops it; every interval is the 2 set here.
  f.list.SetSelectedIndex(1);
  f.player.SetInterval(2);
  f.StopAtSleep(3);
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  EXPECT_EQ(f.PlayedNames(), (Names{"cake.wav", "lake.wav", "bake.wav", "cake.wav"}));
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{2, 2, 2, 2}));
}

// One word with the list's sound: what one pass plays for each pair of repetitions.
TEST(WordsPlayer, SoundAndWordRepetitions) {
  // Each case gives the sound and word repetition counts and the exact files one pass plays,
  // sounds included.
  struct Case {
    int sounds, words;
    Names played;
  };
  const std::vector<Case> cases = {
      {0, 1, {"cake.wav"}},
      {1, 1, {"long_a_sound.wav", "cake.wav"}},
      {2, 2, {"long_a_sound.wav", "cake.wav", "long_a_sound.wav", "cake.wav"}},
      {2, 1, {"long_a_sound.wav", "long_a_sound.wav", "cake.wav"}},
      {1, 3, {"long_a_sound.wav", "cake.wav", "cake.wav", "cake.wav"}},
      {0, 2, {"cake.wav", "cake.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sounds) + " sounds, " + std::to_string(c.words) + " words");
    PlayerFixture f;
    f.AddWords({"c[a]ke"});
    // The list names its sound without extension and the player adds ".wav", so "long_a_sound"
    // plays long_a_sound.wav.
    f.Sound("long_a_sound.wav");
    f.list.SetVowelConsonantSound("long_a_sound");
    f.player.SetNumSoundRepeating(c.sounds);
    f.player.SetNumRepeating(c.words);
    // With {1, 3} four files play, so the stop comes at sleep 3, the interval after the last
    // cake.wav.
    f.StopAtSleep(static_cast<int>(c.played.size()) - 1);  // every play is followed by the interval
    f.PlayUntilStopped(WordsPlayer::kAllWords);
    EXPECT_EQ(f.PlayedNames(), c.played);
  }
}

TEST(WordsPlayer, SeveralSoundNamesGiveEachItemItsOwnSound) {
  PlayerFixture f;
  // Sorting is off so bet stays at index 0 and pairs with the first name, short_e_sound, and bat
  // with the second; the trailing comma adds an empty third name that neither of the two items
  // reaches.
  f.list.SetSorted(false);
  f.AddWords({"b[e]t", "b[a]t"});
  f.Sound("short_e_sound.wav");
  f.Sound("short_a_sound.wav");
  f.list.SetVowelConsonantSound("short_e_sound,short_a_sound,");
  f.player.SetNumSoundRepeating(1);
  f.StopAtSleep(3);
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  EXPECT_EQ(f.PlayedNames(), (Names{"short_e_sound.wav", "bet.wav", "short_a_sound.wav", "bat.wav"}));
}

TEST(WordsPlayer, ChangingThePatternRestartsFromTheFirstItemOfTheNewList) {
  PlayerFixture f;
  for (const char* name : {"bake.wav", "cake.wav", "light.wav", "night.wav"}) f.Sound(name);
  const std::string file = f.dir.Write("long_a.idx", "b[a]ke.wav\nc[a]ke.wav\nl(igh)t.wav\nn(igh)t.wav\n");
  f.list.ListWords(file, "", false);
  ASSERT_EQ(f.list.ItemCount(), 4);
  // Sleep 0 is the interval after light.wav and sleep 1 follows the first play from the refilled
  // list, so exactly two words are heard.
  f.sleeper.OnSleep([&](int i) {
    if (i == 0) f.list.ListWords(file, "*[a]*.wav", false);  // the learner picks a pattern
    if (i == 1) f.player.StopPlayingWords();
  });
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  // "(igh)" items sort first; after the change the first item of the new list follows, not the second.
  EXPECT_EQ(f.PlayedNames(), (Names{"light.wav", "bake.wav"}));
}

TEST(WordsPlayer, AListRefilledWithFewerItemsGoesOnWithinTheNewList) {
  PlayerFixture f;
  for (const char* name : {"bake.wav", "cake.wav", "lake.wav", "night.wav"}) f.Sound(name);
  const std::string three = f.dir.Write("three.idx", "b[a]ke.wav\nc[a]ke.wav\nl[a]ke.wav\n");
  const std::string one = f.dir.Write("one.idx", "n(igh)t.wav\n");
  f.list.ListWords(three, "", false);
  f.list.SetSelectedIndex(2);
  // The selection at index 2 plays lake first; during sleep 0 the list shrinks to one item, so the
  // next play lands on that item and the following pass wraps to it again, giving night twice
  // before sleep 2 stops the run.
  f.sleeper.OnSleep([&](int i) {
    if (i == 0) f.list.ListWords(one, "", false);
    if (i == 2) f.player.StopPlayingWords();
  });
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  EXPECT_EQ(f.PlayedNames(), (Names{"lake.wav", "night.wav", "night.wav"}));
}

// Nothing is added, so the list stays empty and has no selection.
TEST(WordsPlayer, AnEmptyListPlaysNothingAndStopsWhenTold) {
  PlayerFixture f;
  f.player.SetInterval(0);
  // Stopping at sleep 2 means three idle passes run before the stop, none of them touching the
  // audio device or the observer.
  f.StopAtSleep(2);
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  EXPECT_TRUE(f.audio.Log().empty());
  EXPECT_EQ(f.list.SelectedIndex(), -1);
  EXPECT_TRUE(f.observer.Words().empty());
  // Idle passes wait a second each instead of spinning.
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{1, 1, 1}));
}

// The selected-word type replays item 0 each pass until sleep 1 moves the selection to 1; the
// third play then picks up cake, and sleep 2 stops the run.
TEST(WordsPlayer, SelectedWordTypePicksUpANewSelection) {
  PlayerFixture f;
  f.AddWords({"b[a]ke", "c[a]ke"});
  f.list.SetSelectedIndex(0);
  f.player.SetInterval(1);
  f.sleeper.OnSleep([&](int i) {
    if (i == 1) f.list.SetSelectedIndex(1);
    if (i == 2) f.player.StopPlayingWords();
  });
  f.PlayUntilStopped(WordsPlayer::kSelectedWord);
  EXPECT_EQ(f.PlayedNames(), (Names{"bake.wav", "bake.wav", "cake.wav"}));
  EXPECT_EQ(f.list.SelectedIndex(), 1);  // this type never moves the selection
}

// With one sound name the list sound plays whatever is selected, even with no selection; with
// several names the selected item's index picks one, and with no selection nothing plays, yet
// every pass still waits the interval of 3.
TEST(WordsPlayer, SoundTypePlaysTheOneNameOrTheSelectedItemsName) {
  struct Case {
    std::string sound_text;
    int selected;
    Names played;
  };
  const std::vector<Case> cases = {
      {"long_a_sound", -1, {"long_a_sound.wav", "long_a_sound.wav"}},
      {"short_e_sound,short_a_sound,", 1, {"short_a_sound.wav", "short_a_sound.wav"}},
      {"short_e_sound,short_a_sound,", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound_text + " selected " + std::to_string(c.selected));
    PlayerFixture f;
    // Sorting is off so index 1 stays bat and picks the second name, short_a_sound.
    f.list.SetSorted(false);
    f.AddWords({"b[e]t", "b[a]t"});
    for (const char* name : {"long_a_sound.wav", "short_e_sound.wav", "short_a_sound.wav"}) f.Sound(name);
    f.list.SetVowelConsonantSound(c.sound_text);
    f.list.SetSelectedIndex(c.selected);
    f.player.SetInterval(3);
    f.StopAtSleep(1);
    f.PlayUntilStopped(WordsPlayer::kListSound);
    EXPECT_EQ(f.PlayedNames(), c.played);
    EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{3, 3}));
  }
}

// With no break file there are no segment plays: the device is only closed, opened on the word and
// set to a samples time format before the interval.
TEST(WordsPlayer, PartsWithoutABreakFilePlayNothingButStillWaitTheInterval) {
  PlayerFixture f;
  f.AddWords({"c[a]ke"});
  f.list.SetSelectedIndex(0);
  f.list.SetUserPathInfo(f.dir / "Ann");
  f.player.SetPlayParts(true);
  f.player.SetInterval(2);
  f.StopAtSleep(0);
  f.PlayUntilStopped(WordsPlayer::kSelectedWord);
  // The close comes first even on a fresh device, before the word's file is opened.
  EXPECT_EQ(f.Commands(), (Names{"close current_play", OpenCommand(f.SoundPath("cake.wav")),
                                 "set current_play time format samples"}));
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{2}));
  EXPECT_TRUE(f.PlayedNames().empty());  // stopped during the interval: the word is not played
}

// The segment commands for a break file, then the word itself.
TEST(WordsPlayer, PartsFollowTheBreakFile) {
  // Each case pairs two break positions with the segment commands they yield: the first segment
  // runs from 0, the last has no end, a zero or repeated break adds no segment, and with no
  // positive break nothing plays in parts, so "0 0" and "junk" give none and "-20 300" acts like
  // "0 300".
  struct Case {
    std::string content;
    Names plays;
  };
  const std::vector<Case> cases = {
      {"4410 9261",
       {"play current_play from 0 to 4410", "play current_play from 4410 to 9261",
        "play current_play from 9261"}},
      {"5000 5000", {"play current_play from 0 to 5000", "play current_play from 5000"}},
      {"0 7000", {"play current_play from 0 to 7000", "play current_play from 7000"}},
      {"0 0", {}},
      {"junk", {}},
      {"-20 300", {"play current_play from 0 to 300", "play current_play from 300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    PlayerFixture f;
    f.AddWords({"c[a]ke"});
    f.list.SetSelectedIndex(0);
    f.dir.Write("Ann/Cake.BRK", c.content);  // found whatever the case of its name
    f.list.SetUserPathInfo(f.dir / "Ann");
    f.player.SetPlayParts(true);
    f.player.SetInterval(2);
    // For "4410 9261" that is 3 + 2 = 5 sleeps, so the stop comes at sleep 4, in the interval
    // after the word.
    const int sleeps_per_pass = static_cast<int>(c.plays.size()) + 2;  // segments, interval, word's interval
    f.StopAtSleep(sleeps_per_pass - 1);
    f.PlayUntilStopped(WordsPlayer::kSelectedWord);

    Names expected = {"close current_play", OpenCommand(f.SoundPath("cake.wav")),
                      "set current_play time format samples"};
    expected.insert(expected.end(), c.plays.begin(), c.plays.end());
    EXPECT_EQ(f.Commands(), expected);
    // Each segment is followed by a pause of 1 regardless of the interval of 2, which then comes
    // twice: once after the parts and once after the word.
    std::vector<int> sleeps(c.plays.size(), 1);
    sleeps.push_back(2);
    sleeps.push_back(2);
    EXPECT_EQ(f.sleeper.Sleeps(), sleeps);
    // The parts go through the command device, so the word is still played once on its own after
    // them.
    EXPECT_EQ(f.PlayedNames(), (Names{"cake.wav"}));
  }
}

// The first sleep is the pause after the segment from 0 to 4410; stopping there leaves that play
// as the last command sent, never plays the word and allows no further sleep.
TEST(WordsPlayer, AStopDuringAPauseSendsNothingMore) {
  PlayerFixture f;
  f.AddWords({"c[a]ke"});
  f.list.SetSelectedIndex(0);
  f.dir.Write("Ann/cake.brk", "4410 9261");
  f.list.SetUserPathInfo(f.dir / "Ann");
  f.player.SetPlayParts(true);
  f.player.SetInterval(1);
  f.StopAtSleep(0);  // the pause after the first part
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  const Names commands = f.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back(), "play current_play from 0 to 4410");
  EXPECT_TRUE(f.PlayedNames().empty());
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{1}));
}

// The stop comes while the device is still opening the word's file, after the
// thread's last look at the playing flag: the word must not start.
TEST(WordsPlayer, AStopWhileTheWordIsBeingOpenedStartsNoWord) {
  PlayerFixture f;
  f.AddWords({"c[a]ke"});
  f.list.SetSelectedIndex(0);
  // The hook fires as the device is asked to play the word, so the stop arrives inside that call;
  // no word may then be recorded as played.
  f.audio.BeforeBlockingPlay([&](const std::string&) { f.player.StopPlayingWords(); });
  f.PlayUntilStopped(WordsPlayer::kSelectedWord);
  EXPECT_TRUE(f.PlayedNames().empty());
}

// Real pauses of an hour: only the stop can end them, and it does so at once.
TEST(WordsPlayer, AStopEndsThePauseInProgress) {
  struct Case {
    const char* name;
    bool parts;  // the pause after a part, else the interval after the word
  };
  // With parts the first real pause follows the first segment, so the word is never reached;
  // without parts the pause is the interval after the word, which has already played.
  for (const Case& c : {Case{"interval", false}, Case{"part", true}}) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    testing::RealPauses pauses;
    f.AddWords({"c[a]ke"});
    f.list.SetSelectedIndex(0);
    f.dir.Write("Ann/cake.brk", "4410 9261");
    f.list.SetUserPathInfo(f.dir / "Ann");
    f.player.SetPlayParts(c.parts);
    f.player.SetInterval(3600);
    f.player.StartPlayingWords(WordsPlayer::kSelectedWord);
    // WaitForPauses(1) returns once a real pause has begun, so the stop below always lands inside
    // one.
    pauses.WaitForPauses(1);
    f.player.StopPlayingWords();
    f.player.WaitForThread();
    EXPECT_EQ(f.PlayedNames(), c.parts ? Names{} : Names{"cake.wav"});
  }
}

// A stop lets the word in progress end by itself; a shutdown (closing, destroying the
// list) cuts it off, so nobody waits for it.
TEST(WordsPlayer, OnlyAShutdownCutsOffTheWordInProgress) {
  // Both runs hold the blocking play open; a stop leaves the sync play as the last device entry
  // until it is released, while a shutdown ends with StopSound, and in both the word counts as
  // played once.
  for (bool shutdown : {false, true}) {
    SCOPED_TRACE(shutdown ? "shutdown" : "stop");
    PlayerFixture f;
    f.AddWords({"c[a]ke"});
    f.list.SetSelectedIndex(0);
    f.audio.HoldBlockingPlays(true);  // the word sounds until it is cut off or released
    f.player.StartPlayingWords(WordsPlayer::kSelectedWord);
    f.audio.WaitUntilHeld();
    if (shutdown) {
      f.player.Shutdown();  // returns only once the thread has ended
    } else {
      f.player.StopPlayingWords();
      // Right after the stop no StopSound has been sent; the held play is still the latest entry.
      EXPECT_EQ(f.audio.Log().back(), "SndPlaySound sync " + f.SoundPath("cake.wav"));
      f.audio.ReleaseHeld();
      f.player.WaitForThread();
    }
    EXPECT_EQ(f.audio.Log().back(), shutdown ? "StopSound" : "SndPlaySound sync " + f.SoundPath("cake.wav"));
    EXPECT_EQ(f.PlayedNames(), (Names{"cake.wav"}));
  }
}

// PlayParts is called directly twice, first with parts off, then with parts on but no play
// started; neither call touches the device or the sleeper.
TEST(WordsPlayer, PlayPartsDoesNothingWhenPartsAreOffOrNothingPlays) {
  PlayerFixture f;
  f.AddWords({"c[a]ke"});
  f.dir.Write("Ann/cake.brk", "4410 9261");
  f.list.SetUserPathInfo(f.dir / "Ann");
  f.player.SetInterval(1);
  f.player.PlayParts("[a]cake_c[a]ke.wav-");  // parts off
  f.player.SetPlayParts(true);
  f.player.PlayParts("[a]cake_c[a]ke.wav-");  // not playing
  EXPECT_TRUE(f.audio.Log().empty());
  EXPECT_TRUE(f.sleeper.Sleeps().empty());
}

// A new start halts the running thread; the new one does nothing until the old
// one has ended, and the caller does not wait for it.
TEST(WordsPlayer, ANewThreadNeverPlaysAlongsideTheOneItReplaces) {
  // The old selected-word thread blocks in its first interval after cake.wav; meanwhile the
  // replacement starts, and the audio log must not grow until the old thread is released.
  PlayerFixture f;
  f.AddWords({"c[a]ke"});
  f.Sound("long_a_sound.wav");
  f.list.SetVowelConsonantSound("long_a_sound");
  f.list.SetSelectedIndex(0);
  std::mutex mutex;
  std::condition_variable changed;
  bool old_in_pause = false, release = false;
  // Sleep indexes count across both threads: 0 is the old thread's interval, 1 and 2 follow the
  // new thread's two list-sound plays, and 2 stops it.
  f.sleeper.OnSleep([&](int i) {
    if (i == 0) {
      std::unique_lock<std::mutex> lock(mutex);
      old_in_pause = true;
      changed.notify_all();
      changed.wait(lock, [&] { return release; });
    }
    if (i == 2) f.player.StopPlayingWords();
  });
  f.player.StartPlayingWords(WordsPlayer::kSelectedWord);
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return old_in_pause; });
  }
  const size_t before = f.audio.Log().size();
  // The play type changes at once even though the new thread has not begun to play.
  f.player.PlayWordsAutomatically(WordsPlayer::kListSound);  // returns while the old thread pauses
  EXPECT_EQ(f.player.GetPlayType(), WordsPlayer::kListSound);
  // The 100 ms wait gives the new thread time to play if it were free to; the log size must be
  // unchanged.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(f.audio.Log().size(), before);
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  changed.notify_all();
  f.player.WaitForThread();
  EXPECT_EQ(f.PlayedNames(), (Names{"cake.wav", "long_a_sound.wav", "long_a_sound.wav"}));
}

// Five words with a stop at sleep 9 give ten plays, two full passes, which are compared half
// against half.
TEST(WordsPlayer, RandomOrderPlaysEachWordOncePerPass) {
  PlayerFixture f;
  f.AddWords({"b[a]ke", "c[a]ke", "l[a]ke", "m[a]ke", "t[a]ke"});
  f.player.SetPlayingWordsRandomly(true);
  f.StopAtSleep(9);
  f.PlayUntilStopped(WordsPlayer::kAllWords);
  Names played = f.PlayedNames();
  ASSERT_EQ(played.size(), 10u);
  Names first(played.begin(), played.begin() + 5), second(played.begin() + 5, played.end());
  EXPECT_EQ(first, second);  // one order for the whole run
  // After sorting, the first pass must hold each word exactly once.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (Names{"bake.wav", "cake.wav", "lake.wav", "make.wav", "take.wav"}));
}

// For counts 0, 1, 2 and 9, PlayOrder returns each index from 0 to count - 1 exactly once; without
// random it is already ascending, and count 0 yields an empty order. The fixed seed 7 makes the
// shuffles repeatable.
TEST(WordsPlayer, PlayOrderIsAPermutation) {
  std::mt19937 generator(7);
  for (int count : {0, 1, 2, 9}) {
    for (bool random : {false, true}) {
      std::vector<int> order = TPlayWordsThread::PlayOrder(count, random, generator);
      ASSERT_EQ(static_cast<int>(order.size()), count);
      if (!random) {
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
      }
      std::sort(order.begin(), order.end());
      for (int i = 0; i < count; ++i) EXPECT_EQ(order[i], i);
    }
  }
}

// Splitting keeps empty pieces: an empty text gives one empty name and a trailing comma adds an
// empty last name.
TEST(WordsPlayer, SoundNamesSplitAtCommas) {
  EXPECT_EQ(TPlayWordsThread::SoundNames("long_a_sound"), (Names{"long_a_sound"}));
  EXPECT_EQ(TPlayWordsThread::SoundNames(""), (Names{""}));
  EXPECT_EQ(TPlayWordsThread::SoundNames("a,b,"), (Names{"a", "b", ""}));
}

// Match-sound is off so the item stays listed though its file is missing; each pass then sleeps
// the interval of 0 followed by an idle 1, giving 0, 1, 0, 1 up to the stop at sleep 3.
TEST(WordsPlayer, MissingSoundsNeverMakeTheThreadSpin) {
  PlayerFixture f;
  f.list.SetMatchSound(false);
  f.list.AddWord("gh[o]st.wav");  // no file anywhere
  f.list.SetSelectedIndex(0);
  f.player.SetInterval(0);
  f.StopAtSleep(3);
  f.PlayUntilStopped(WordsPlayer::kSelectedWord);
  EXPECT_TRUE(f.PlayedNames().empty());
  EXPECT_EQ(f.sleeper.Sleeps(), (std::vector<int>{0, 1, 0, 1}));
}

TEST(BreakFiles, NamesAndContents) {
  testing::TempDir dir;
  // The name keeps all but its last three characters and adds "brk"; "ca", shorter than three,
  // keeps both letters.
  EXPECT_EQ(BreakFileName("cake.wav"), "cake.brk");
  EXPECT_EQ(BreakFileName("ca"), "cabrk");
  struct Case {
    std::string content;
    BreakPositions breaks;
  };
  // Numbers are split by any whitespace; a missing second number reads as 0; a non-number stops
  // the reading, so "x 5" gives 0, 0; a negative reads as 0; a value beyond int range clamps to
  // 2147483647, the largest int; and raw bytes give 0, 0.
  const std::vector<Case> cases = {
      {"4410 9261", {4410, 9261}},
      {"  12\n34 ", {12, 34}},
      {"77", {77, 0}},
      {"", {0, 0}},
      {"x 5", {0, 0}},
      {"-5 9", {0, 9}},
      {"99999999999 1", {2147483647, 1}},
      {std::string("\0\x01\x02", 3), {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(ReadBreakFile(dir.Write("b.brk", c.content)), c.breaks);
  }
  // A missing file and an empty user path both give the 0, 0 pair.
  EXPECT_EQ(ReadBreakFile(dir / "missing.brk"), (BreakPositions{0, 0}));
  EXPECT_EQ(ReadBreaksOf("", "cake.wav"), (BreakPositions{0, 0}));
}

}  // namespace
}  // namespace sonorith

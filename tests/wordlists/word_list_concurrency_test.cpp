// The list is changed and read from several threads at once, as the GUI thread,
// a list-filling thread and an automatic-play thread do. Run under the sanitizer
// build, this shows the locking is sound; here it checks that no state is torn
// and no word of the file is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "utils/conversion.h"
#include "word_list_fixture.h"
#include "wordlists/word_list.h"

namespace sonorith {
namespace {

using Lines = std::vector<std::string>;

// A view that reads the model back from inside every call, as a control does.
class ReadingView : public WordListView {
 public:
  explicit ReadingView(const WordList& list) : list_(list) {}
  void ItemsChanged() override { Check(); }
  void SelectionChanged(int) override { Check(); }
  void HighlightChanged(int) override { Check(); }
  void Repaint() override { Check(); }
  std::atomic<int> calls{0};
  std::atomic<int> torn{0};

 private:
  void Check() {
    ++calls;
    WordList::Snapshot s = list_.GetSnapshot();
    if (s.selected < -1 || s.selected >= static_cast<int>(s.items.size())) ++torn;
    if (!std::is_sorted(s.items.begin(), s.items.end(), [](auto& a, auto& b) { return LessNoCase(a, b); }))
      ++torn;
  }
  const WordList& list_;
};

Lines WordsOf(const Lines& lines) {
  Lines words;
  for (std::string line : lines) {
    if (!line.empty() && line[0] == '|') line.erase(0, 1);
    words.push_back(line);
  }
  std::sort(words.begin(), words.end());
  return words;
}

TEST(WordListConcurrency, ListingHidingPlayingAndReadingAtOnce) {
  testing::TempDir dir;
  testing::FakeAudioDevice audio;
  testing::MessageRecorder messages;
  Lines lines;
  const char* patterns[] = {"c[a]ke", "m[ai]l", "n(igh)t", "b[e]d", "mak{e}"};
  for (int i = 0; i < 150; ++i) {
    std::string word = patterns[i % 5];
    word.insert(0, std::to_string(i));
    lines.push_back((i % 7 == 0 ? "|" : "") + word + ".wav");
    if (i % 10 == 0) dir.Write("sounds/" + WithoutSymbols(word) + ".wav", "RIFF");
  }
  lines.push_back("x[a.wav");  // a bad line, reported on each listing
  const std::string path = dir.Write("words.idx", testing::JoinLines(lines));

  WordList list;
  ReadingView view(list);
  WordsListObserver observer;
  list.SetView(&view);
  list.Attach(&observer);
  list.SetSoundsDirectories({dir / "sounds", dir / "more"});
  list.ListWords(path, "");
  list.SetDefaultPatterns();

  const int kRounds = 150;
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  threads.emplace_back([&] {  // the list-filling thread
    const char* formats[] = {"", "*[a]*.wav", "*(igh)*.wav", "*", "*{e}*.wav", "*.wav"};
    for (int i = 0; i < kRounds; ++i) {
      list.ListWords(path, formats[i % 6], i % 2 == 0, i % 3 != 0);
      if (i % 5 == 0) list.SetDefaultPatterns();
      if (i % 7 == 0) list.NxtGroup();
      if (i % 11 == 0) list.PreGroup();
    }
  });
  threads.emplace_back([&] {  // the GUI thread hiding and showing words
    for (int i = 0; i < kRounds; ++i) {
      list.SetSelectedIndex(i % std::max(1, list.ItemCount()));
      list.DeleteInsertWord();
      if (i % 25 == 0) list.DisableAllWords();
      if (i % 25 == 12) list.EnableAllWords();
      if (i % 9 == 0) list.SetDisplayHiddenWords(i % 2 == 0);
    }
  });
  threads.emplace_back([&] {  // the automatic-play thread
    for (int i = 0; i < kRounds * 4; ++i) {
      int index = i % std::max(1, list.ItemCount());
      std::string entry = list.ItemText(index);
      list.SetHighlightIndex(index);
      list.SetCurrentPlayedWord(entry);
      list.PlayWord(entry, false);
      list.Repaint();
    }
  });
  threads.emplace_back([&] {  // painting and look-ups
    for (int i = 0; i < kRounds * 4; ++i) {
      WordList::Snapshot s = list.GetSnapshot();
      if (s.selected >= static_cast<int>(s.items.size())) failed = true;
      list.FindWord("3cake");
      list.ListPatterns();
      list.SelectedText();
      list.GetCurrentFormat();
      observer.GetFormat(path);
    }
  });
  for (auto& t : threads) t.join();

  EXPECT_FALSE(failed);
  EXPECT_EQ(view.torn, 0);
  EXPECT_GT(view.calls, 0);
  // Every save wrote the whole file: each word is there exactly once.
  EXPECT_EQ(WordsOf(testing::FileLines(path)), WordsOf(lines));
  list.SetView(nullptr);
  list.Detach(&observer);
}

}  // namespace
}  // namespace sonorith

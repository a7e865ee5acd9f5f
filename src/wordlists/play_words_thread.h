#pragma once
// The thread that plays a word list automatically (see WordsPlayer).
//
// Type 0 plays every item in turn (or in a shuffled order): it selects the item,
// tells the list's observers the word, highlights it, then plays the list's sound
// and the word as often as the repetitions say, each followed by the interval,
// the word's parts before the word. When the list's format changes meanwhile it
// starts again from the first item of the new list; when the number of items
// changes the order is made afresh. Type 1 plays the selected word over and over,
// type 2 the list's sound. A pass that plays nothing and pauses for 0 seconds
// waits one second before the next, so an empty list or missing sounds never
// make the thread spin.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wordlists/words_player.h"

namespace sonorith {

class WordList;

class TPlayWordsThread {
 public:
  TPlayWordsThread(WordsPlayer& player, int type, bool random);
  // Waits for the thread to end.
  ~TPlayWordsThread();
  TPlayWordsThread(const TPlayWordsThread&) = delete;
  TPlayWordsThread& operator=(const TPlayWordsThread&) = delete;

  // Runs on a new thread of lower priority, after the previous thread (if any)
  // has ended. Call once.
  void Start(std::shared_ptr<TPlayWordsThread> previous);
  // The run, on the calling thread.
  void Execute();
  // Ends the run at its next check; nothing more is sent once this returns.
  void Halt();
  bool Halted() const { return token_.halted.load(); }
  bool Finished() const { return finished_.load(); }
  // Waits for the thread (a no-op when it was never started or already joined).
  void Join();

  int Type() const { return type_; }

  // The list's sound names: its sound text split at ",", or the one name.
  static std::vector<std::string> SoundNames(const std::string& sound_text);
  // The order of play for count items: 0 ... count-1, shuffled when random.
  template <class Random>
  static std::vector<int> PlayOrder(int count, bool random, Random& generator);

 private:
  bool KeepPlaying() const { return player_.KeepPlaying(&token_); }
  void PlayAllWords();
  void PlaySelectedWord();
  void PlayListSound();
  // Plays the entry to its end (when still playing); played is set when its
  // file exists. No pause.
  void PlayToEnd(const std::string& entry, bool& played);
  // Plays the entry to its end and pauses the interval; nothing for an empty name.
  void PlayAndPause(const std::string& entry, bool& played, int& slept);
  // One second when the pass played nothing and did not pause.
  void IdlePause(bool played, int slept);
  std::string SoundOfItem(int item) const;

  WordsPlayer& player_;
  WordList& list_;
  const int type_;
  const bool random_;
  PlayToken token_;
  int highlighted_ = -1;  // the item this thread highlighted last

  std::atomic<bool> finished_{false};
  std::mutex join_mutex_;
  std::thread thread_;
};

template <class Random>
std::vector<int> TPlayWordsThread::PlayOrder(int count, bool random, Random& generator) {
  std::vector<int> order(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) order[i] = i;
  if (random) {
    for (int k = 0; k + 1 < count; ++k) {
      const int j = static_cast<int>(generator() % static_cast<unsigned>(count - k)) + k;
      std::swap(order[k], order[j]);
    }
  }
  return order;
}

}  // namespace sonorith

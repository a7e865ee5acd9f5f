#pragma once
// Automatic playing of a word list: its settings (repetitions, interval, order,
// parts), the start and stop operations and the one player thread it runs.
//
// Play types: 0 every word in turn, 1 the selected word over and over, 2 the
// list's own sound over and over (TPlayWordsThread has the loops).
//
// Threads: every operation may be called from any thread. The playing flag and
// the settings are atomics read by the player thread at each check. A stop ends a
// pause at once (pauses wait on a condition variable) and lets the word in
// progress finish; Shutdown also cuts that word off. Starting a new thread halts
// the running one, and the new one waits until the old one has ended before it
// does anything, so two threads of a list never play at once and the caller never
// waits. Once StopPlayingWords (or a replacement) has returned, no further word
// starts and no further "current_play" command is sent for the old run: the
// check and the start are one step under the lock the stop takes.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sonorith {

class WordList;
class TPlayWordsThread;

// Set when a newer thread replaces the one that holds it.
struct PlayToken {
  std::atomic<bool> halted{false};
};

class WordsPlayer {
 public:
  enum PlayType : int { kAllWords = 0, kSelectedWord = 1, kListSound = 2 };

  explicit WordsPlayer(WordList& list);
  // Stops playing and waits for the thread to end.
  ~WordsPlayer();
  WordsPlayer(const WordsPlayer&) = delete;
  WordsPlayer& operator=(const WordsPlayer&) = delete;

  // Sets the playing flag, then PlayWordsAutomatically(type).
  void StartPlayingWords(int type);
  // Stores the type, halts and discards the running thread and starts a new one.
  void PlayWordsAutomatically(int type);
  // Highlight -1, playing flag down, repaint. The thread ends at its next check.
  void StopPlayingWords();
  bool IsPlayingWords() const { return playing_.load(); }
  int GetPlayType() const { return play_type_.load(); }

  // Times each word is played (initial 1) and the list's sound before it
  // (initial 0); negative counts are taken as 0.
  void SetNumRepeating(int times);
  int GetNumRepeating() const { return num_repeating_.load(); }
  void SetNumSoundRepeating(int times);
  int GetNumSoundRepeating() const { return num_sound_repeating_.load(); }
  // Pause after each sound or word, in whole seconds (initial 0).
  void SetInterval(int seconds);
  int GetInterval() const { return interval_.load(); }
  // Type 0 plays the words in a shuffled order (taken when a thread starts).
  void SetPlayingWordsRandomly(bool on) { random_.store(on); }
  bool GetPlayingWordsRandomly() const { return random_.load(); }
  // Play each word's parts (its break file) before the word.
  void SetPlayParts(bool on) { play_parts_.store(on); }
  bool GetPlayParts() const { return play_parts_.load(); }
  void SetPlayVowelConsonant(bool on) { play_vowel_consonant_.store(on); }
  bool PlayVowelConsonant() const { return play_vowel_consonant_.load(); }

  // Plays the entry's parts on the calling thread while the playing flag is set,
  // then pauses the interval. Does nothing when playing in parts is off.
  void PlayParts(const std::string& entry) { PlayPartsFor(entry, nullptr); }

  // Waits until the current thread (if any) has ended; it ends by itself once
  // the playing flag is down.
  void WaitForThread();
  // Stops playing, cuts off the word in progress and waits for the thread, which then
  // ends at once.
  void Shutdown();

  WordList& List() { return list_; }

  // ---- For the player thread (token: the thread's halt flag, or nullptr) ----
  // Whether playing should go on.
  bool KeepPlaying(const PlayToken* token) const;
  // Sends a "current_play" command unless playing has stopped; the check and the
  // send are one step, so nothing is sent once a stop has returned. False (and
  // nothing sent) when stopped.
  bool SendIfPlaying(const PlayToken* token, const std::string& command, int* result = nullptr);
  // Pauses unless playing has stopped; a stop ends the pause at once. Returns the
  // seconds of the pause begun (0 when none was).
  int PauseIfPlaying(const PlayToken* token, int seconds);
  // Plays the entry's sound to its end unless playing has stopped; the check and the
  // start are one step, so no word starts once a stop has returned. True when played.
  bool PlayWordIfPlaying(const PlayToken* token, const std::string& entry);
  // The parts of the entry, then the interval; returns the seconds slept.
  int PlayPartsFor(const std::string& entry, const PlayToken* token);
  // Marks a thread halted (under the same lock as SendIfPlaying) and ends its pause.
  void Halt(PlayToken& token);

 private:
  class Gate;
  // Lowers the playing flag under the stop lock and wakes every pause.
  void LowerPlayingFlag(bool cut_word);

  WordList& list_;
  std::atomic<bool> playing_{false};
  std::atomic<int> play_type_{kAllWords};
  std::atomic<int> num_repeating_{1};
  std::atomic<int> num_sound_repeating_{0};
  std::atomic<int> interval_{0};
  std::atomic<bool> random_{false};
  std::atomic<bool> play_parts_{false};
  std::atomic<bool> play_vowel_consonant_{false};

  std::mutex send_mutex_;         // a stop and a start (command or word) never overlap
  std::condition_variable wake_;  // ends pauses when playing stops
  bool sounding_ = false;         // a word of this player is playing (send_mutex_)
  std::mutex thread_mutex_;       // current_; taken before send_mutex_
  std::shared_ptr<TPlayWordsThread> current_;
};

}  // namespace sonorith

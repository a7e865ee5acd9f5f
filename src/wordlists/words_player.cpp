/*
 * Drives automatic playing of a word list. Each start replaces the running TPlayWordsThread. That
 * thread calls back into KeepPlaying, SendIfPlaying, PauseIfPlaying and PlayWordIfPlaying, which
 * test the playing flag and the thread's PlayToken, with the sends and word starts doing so under
 * send_mutex_. Stopping lowers the flag under that same mutex and notifies wake_, so a pause ends
 * at once and no command or word starts after the stop returns. thread_mutex_ guards current_.
 */
#include "wordlists/words_player.h"

#include <algorithm>

#include "audio/audio_device.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "utils/sleeper.h"
#include "wordlists/play_parts.h"
#include "wordlists/play_words_thread.h"
#include "wordlists/sound_lookup.h"
#include "wordlists/word_list.h"

namespace sonorith {

WordsPlayer::WordsPlayer(WordList& list) : list_(list) {}

WordsPlayer::~WordsPlayer() { Shutdown(); }

void WordsPlayer::StartPlayingWords(int type) {
  // The flag is raised before the thread is made so that its first KeepPlaying check passes;
  // PlayWordsAutomatically alone leaves the flag as it is.
  playing_.store(true);
  PlayWordsAutomatically(type);
}

void WordsPlayer::PlayWordsAutomatically(int type) {
  play_type_.store(type);
  std::lock_guard<std::mutex> lock(thread_mutex_);
  // The old thread is halted and handed to the new one's Start, which waits for it there, so this
  // call never joins.
  std::shared_ptr<TPlayWordsThread> previous = std::move(current_);
  if (previous) previous->Halt();
  // The random setting is read once here, so changing it later affects only the next thread.
  current_ = std::make_shared<TPlayWordsThread>(*this, type, random_.load());
  current_->Start(std::move(previous));
}

// Admits a word while the thread holding token (or, without one, the player) plays.
class WordsPlayer::Gate : public PlayGate {
 public:
  Gate(WordsPlayer& player, const PlayToken* token) : player_(player), token_(token) {}
  // The check and start() run under send_mutex_, so a stop that has returned blocks any new word;
  // sounding_ tells a later Shutdown that a sound of this player is there to cut.
  bool Admit(const std::function<void()>& start) override {
    std::lock_guard<std::mutex> lock(player_.send_mutex_);
    if (!player_.KeepPlaying(token_)) return false;
    start();
    player_.sounding_ = true;
    return true;
  }

 private:
  WordsPlayer& player_;
  const PlayToken* token_;
};

void WordsPlayer::LowerPlayingFlag(bool cut_word) {
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    playing_.store(false);
    // Under the lock: the word cut off is this player's, not a sound started after it.
    if (cut_word && sounding_) Audio().StopSound();
  }
  // Notified after the lock is released, so the woken pauses are not made to wait for send_mutex_
  // at once.
  wake_.notify_all();
}

void WordsPlayer::StopPlayingWords() {
  // StopPlayingWords lets the word in progress finish; only Shutdown passes true to cut it off.
  LowerPlayingFlag(false);
  list_.SetHighlightIndex(-1);
  list_.Repaint();
}

// Negative counts are clamped: SetNumRepeating(-3) stores 0.
void WordsPlayer::SetNumRepeating(int times) { num_repeating_.store(std::max(times, 0)); }
void WordsPlayer::SetNumSoundRepeating(int times) { num_sound_repeating_.store(std::max(times, 0)); }
void WordsPlayer::SetInterval(int seconds) { interval_.store(std::max(seconds, 0)); }

void WordsPlayer::WaitForThread() {
  std::shared_ptr<TPlayWordsThread> current;
  {
    std::lock_guard<std::mutex> lock(thread_mutex_);
    // current_ is copied under the lock and joined outside it, so a concurrent
    // PlayWordsAutomatically is not held up by the join.
    current = current_;
  }
  if (current) current->Join();
}

void WordsPlayer::Shutdown() {
  LowerPlayingFlag(true);
  std::shared_ptr<TPlayWordsThread> current;
  {
    std::lock_guard<std::mutex> lock(thread_mutex_);
    current = current_;
  }
  if (!current) return;
  // Halting as well as lowering the flag makes the thread end at its next check even if a new
  // start raised the flag again in between.
  current->Halt();
  current->Join();
}

bool WordsPlayer::KeepPlaying(const PlayToken* token) const {
  // A null token, as from PlayParts on the calling thread, depends on the flag alone.
  return playing_.load() && !(token && token->halted.load());
}

bool WordsPlayer::SendIfPlaying(const PlayToken* token, const std::string& command, int* result) {
  std::lock_guard<std::mutex> lock(send_mutex_);
  if (!KeepPlaying(token)) return false;
  const int r = Audio().SendString(command);
  if (result) *result = r;
  return true;
}

int WordsPlayer::PauseIfPlaying(const PlayToken* token, int seconds) {
  // Returns 0 without sleeping when already stopped; otherwise the full seconds are returned even
  // when a stop cut the pause short.
  if (!KeepPlaying(token)) return 0;
  Sleep().SleepSeconds(seconds,
                       StopCondition{send_mutex_, wake_, [this, token] { return !KeepPlaying(token); }});
  return seconds;
}

bool WordsPlayer::PlayWordIfPlaying(const PlayToken* token, const std::string& entry) {
  Gate gate(*this, token);
  const bool played = list_.Sounds().PlayWordIf(entry, gate);
  // sounding_ is cleared under the lock whether or not the word started, so a later Shutdown does
  // not stop a sound begun elsewhere.
  std::lock_guard<std::mutex> lock(send_mutex_);
  sounding_ = false;
  return played;
}

void WordsPlayer::Halt(PlayToken& token) {
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    // Set under send_mutex_, so any SendIfPlaying or Gate check has either finished before this or
    // sees the halt.
    token.halted.store(true);
  }
  wake_.notify_all();
}

int WordsPlayer::PlayPartsFor(const std::string& entry, const PlayToken* token) {
  // With parts off, nothing is played and no interval is paused.
  if (!GetPlayParts()) return 0;
  const std::string name = SoundFileNameOfEntry(entry);
  const BreakPositions breaks = ReadBreaksOf(list_.GetUserPathInfo(), name);
  int slept = 0;
  const std::string path = FindFileInFolders(list_.GetSoundsDirectories(), name);
  if (!path.empty()) {
    int opened = -1;
    // The chain stops at the first refused send; opened is filled only by the open command and
    // stays -1 when that was not sent.
    const bool sent = SendIfPlaying(token, "close current_play") &&
                      SendIfPlaying(token, OpenCommand(path), &opened) &&
                      SendIfPlaying(token, "set current_play time format samples");
    if (sent && opened == 0) {
      const std::string first = IntToStr(breaks.first), second = IntToStr(breaks.second);
      // Up to three segments, each followed by a one-second pause: breaks 500 and 500 play 0 to
      // 500 and then from 500; breaks 0 and 0 play no part at all.
      if (breaks.first != 0 && SendIfPlaying(token, "play current_play from 0 to " + first))
        slept += PauseIfPlaying(token, 1);
      if (breaks.first != breaks.second &&
          SendIfPlaying(token, "play current_play from " + first + " to " + second))
        slept += PauseIfPlaying(token, 1);
      if (breaks.second != 0 && SendIfPlaying(token, "play current_play from " + second))
        slept += PauseIfPlaying(token, 1);
    }
  }
  // The interval is paused even when no sound file was found.
  slept += PauseIfPlaying(token, GetInterval());
  return slept;
}

}  // namespace sonorith

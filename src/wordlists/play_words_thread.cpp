/*
 * Runs one automatic-play loop on its own thread: Start waits for the replaced thread, then
 * Execute picks the all-words, selected-word or list-sound loop by type_. Every loop asks the
 * player through this thread's token whether to go on, so Halt ends it at the next check, and
 * every pass ends in IdlePause. The list is read afresh each pass, so changes made meanwhile take
 * effect at the next item.
 */
#include "wordlists/play_words_thread.h"

#include <chrono>
#include <random>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "utils/sleeper.h"
#include "utils/thread_priority.h"
#include "wordlists/play_parts.h"
#include "wordlists/sound_lookup.h"
#include "wordlists/word_list.h"

namespace sonorith {

TPlayWordsThread::TPlayWordsThread(WordsPlayer& player, int type, bool random)
    : player_(player), list_(player.List()), type_(type), random_(random) {}

TPlayWordsThread::~TPlayWordsThread() {
  Join();
  // Released by its own run (a run that replaced itself): nothing is left to wait for.
  if (thread_.joinable()) thread_.detach();
}

void TPlayWordsThread::Start(std::shared_ptr<TPlayWordsThread> previous) {
  std::lock_guard<std::mutex> lock(join_mutex_);
  // The lambda owns the previous thread's shared pointer; resetting it after the join drops this
  // thread's hold on the old object once it has ended.
  thread_ = std::thread([this, previous = std::move(previous)]() mutable {
    LowerCurrentThreadPriority();
    if (previous) {
      previous->Join();  // never play alongside the thread this one replaces
      previous.reset();
    }
    Execute();
    finished_.store(true);
  });
}

void TPlayWordsThread::Halt() { player_.Halt(token_); }

void TPlayWordsThread::Join() {
  std::lock_guard<std::mutex> lock(join_mutex_);
  // std::thread cannot join itself, so a call from the run's own thread skips the join and the
  // destructor detaches instead.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

std::vector<std::string> TPlayWordsThread::SoundNames(const std::string& sound_text) {
  // Without a comma the whole text is the one name, even when it is empty.
  if (sound_text.find(',') == std::string::npos) return {sound_text};
  return Split(sound_text, ',');
}

void TPlayWordsThread::Execute() {
  switch (type_) {
    case WordsPlayer::kAllWords:
      PlayAllWords();
      break;
    case WordsPlayer::kSelectedWord:
      PlaySelectedWord();
      break;
    case WordsPlayer::kListSound:
      PlayListSound();
      break;
    default:
      break;
  }
  // Leave no highlight behind once this run is over.
  if (highlighted_ >= 0 && list_.GetHighlightIndex() == highlighted_) {
    list_.SetHighlightIndex(-1);
    list_.Repaint();
  }
}

std::string TPlayWordsThread::SoundOfItem(int item) const {
  const std::vector<std::string> names = SoundNames(list_.GetVowelConsonantSound());
  // One name serves every item; with several, item n plays name n, and an item past the end gets
  // an empty name, which the play helpers skip.
  if (names.size() == 1) return names[0];
  return item >= 0 && item < static_cast<int>(names.size()) ? names[item] : std::string();
}

void TPlayWordsThread::PlayToEnd(const std::string& entry, bool& played) {
  if (entry.empty() || !KeepPlaying()) return;
  if (player_.PlayWordIfPlaying(&token_, entry)) played = true;  // returns when the sound has ended
}

void TPlayWordsThread::PlayAndPause(const std::string& entry, bool& played, int& slept) {
  if (entry.empty() || !KeepPlaying()) return;
  PlayToEnd(entry, played);
  slept += player_.PauseIfPlaying(&token_, player_.GetInterval());
}

void TPlayWordsThread::IdlePause(bool played, int slept) {
  if (!played && slept == 0) player_.PauseIfPlaying(&token_, 1);
}

void TPlayWordsThread::PlayAllWords() {
  // Seeded from the clock so each run shuffles differently.
  std::mt19937 generator(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::vector<int> order = PlayOrder(list_.ItemCount(), random_, generator);
  const int selected = list_.SelectedIndex();
  // position indexes order, not the list; it starts at the selected index, or 0 when nothing is
  // selected.
  int position = selected > 0 ? selected : 0;

  while (KeepPlaying()) {
    bool played = false;
    int slept = 0;
    const int count = list_.ItemCount();
    // Example: an item added while playing makes count differ from the order's size, so an order
    // of the new count is built before position is checked.
    if (count != static_cast<int>(order.size())) order = PlayOrder(count, random_, generator);
    if (position < 0 || position >= count) position = 0;
    if (count == 0) {
      // An empty list plays nothing and sleeps nothing, so IdlePause waits one second before the
      // next check.
      IdlePause(played, slept);
      continue;
    }

    // The format at the start of this item; format_changed compares against it between the parts.
    const std::string format = list_.GetCurrentFormat();
    const int item = order[position];
    const std::string entry = list_.ItemText(item);
    list_.SetSelectedIndex(item);
    list_.SetCurrentPlayedWord(entry);
    list_.SetHighlightIndex(item);
    highlighted_ = item;
    list_.Repaint();

    const std::string sound = SoundOfItem(item);
    const int words = player_.GetNumRepeating();
    const int sounds = player_.GetNumSoundRepeating();
    auto format_changed = [&] { return list_.GetCurrentFormat() != format; };
    bool restart = false;
    // Equal counts interleave: each repetition plays the sound, the word's parts, then the word.
    // Otherwise all sound repetitions come first, then each word with its parts; sounds 1 and
    // words 2 give sound, parts, word, parts, word.
    if (sounds == words) {
      for (int r = 0; r < words && KeepPlaying(); ++r) {
        PlayAndPause(sound, played, slept);
        slept += player_.PlayPartsFor(entry, &token_);
        if (format_changed()) {
          restart = true;
          break;
        }
        PlayAndPause(entry, played, slept);
      }
    } else {
      for (int r = 0; r < sounds && KeepPlaying(); ++r) PlayAndPause(sound, played, slept);
      for (int r = 0; r < words && KeepPlaying(); ++r) {
        if (format_changed()) {
          restart = true;
          break;
        }
        slept += player_.PlayPartsFor(entry, &token_);
        PlayAndPause(entry, played, slept);
      }
    }
    // A new pattern shown: go on from the first item of the new list.
    if (restart || format_changed()) position = -1;
    ++position;
    if (position >= static_cast<int>(order.size())) position = 0;
    IdlePause(played, slept);
  }
}

void TPlayWordsThread::PlaySelectedWord() {
  while (KeepPlaying()) {
    bool played = false;
    int slept = 0;
    const std::string entry = list_.SelectedText();  // picks up a newly selected word each pass
    if (!entry.empty()) {
      slept += player_.PlayPartsFor(entry, &token_);
      PlayAndPause(entry, played, slept);
    }
    IdlePause(played, slept);
  }
}

void TPlayWordsThread::PlayListSound() {
  while (KeepPlaying()) {
    bool played = false;
    int slept = 0;
    const std::vector<std::string> names = SoundNames(list_.GetVowelConsonantSound());
    std::string sound;
    if (names.size() == 1) {
      sound = names[0];
    } else {
      const int selected = list_.SelectedIndex();
      if (selected >= 0 && selected < static_cast<int>(names.size())) sound = names[selected];
    }
    PlayToEnd(sound, played);
    slept += player_.PauseIfPlaying(&token_, player_.GetInterval());
    IdlePause(played, slept);
  }
}

}  // namespace sonorith

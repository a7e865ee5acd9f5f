#pragma once
// A word list with sound files in a temporary folder, played against the fake
// audio device and sleeper.
#include <mutex>
#include <string>
#include <vector>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "wordlists/observers.h"
#include "wordlists/word_list.h"
#include "wordlists/words_player.h"

namespace sonorith::testing {

// Records the words and refreshes a list's subject reports.
class RecordingObserver : public Observer {
 public:
  void Update(Subject* subject) override {
    auto* list = dynamic_cast<WordsListSubject*>(subject);
    if (!list) return;
    WordsListState state = list->GetState();
    std::lock_guard<std::mutex> lock(mutex_);
    if (state.refresh) ++refreshes_;
    if (state.event == WordsListEvent::kPlayedWord) words_.push_back(state.current_played_word);
  }
  std::vector<std::string> Words() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return words_;
  }
  int Refreshes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refreshes_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> words_;
  int refreshes_ = 0;
};

class PlayerFixture {
 public:
  PlayerFixture() : sounds(dir / "Sounds") {
    MakeDirectories(sounds);
    list.SetSoundsDirectories({sounds});
    list.Attach(&observer);
  }
  ~PlayerFixture() {
    player.Shutdown();
    list.Detach(&observer);
  }

  // A sound file in the sound folder (its content is never read by the fake device).
  std::string Sound(const std::string& name) { return dir.Write("Sounds/" + name, "RIFF"); }
  std::string SoundPath(const std::string& name) const { return sounds + "/" + name; }
  // Adds marked words ("c[a]ke") with their sound files.
  void AddWords(const std::vector<std::string>& words) {
    for (const auto& w : words) {
      std::string plain = WithoutMarks(w);
      Sound(plain + ".wav");
      list.AddWord(w + ".wav");
    }
  }
  static std::string WithoutMarks(std::string w) {
    std::string out;
    for (char c : w)
      if (std::string("[](){}$%#|@").find(c) == std::string::npos) out += c;
    return out;
  }
  // The blocking plays, as file names, in order.
  std::vector<std::string> PlayedNames() const {
    std::vector<std::string> names;
    const std::string prefix = "SndPlaySound sync ";
    for (const auto& entry : audio.Log())
      if (entry.rfind(prefix, 0) == 0) names.push_back(FileNameOfPath(entry.substr(prefix.size())));
    return names;
  }
  // The "current_play" commands, in order.
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& entry : audio.Log())
      if (entry.rfind("SndPlaySound", 0) != 0 && entry.rfind("PlaySound", 0) != 0 && entry != "StopSound")
        commands.push_back(entry);
    return commands;
  }
  // Stops playing at the sleep with this index (0 for the first).
  void StopAtSleep(int index) {
    sleeper.OnSleep([this, index](int i) {
      if (i == index) player.StopPlayingWords();
    });
  }
  // Plays the type until the player thread ends by itself.
  void PlayUntilStopped(int type) {
    player.StartPlayingWords(type);
    player.WaitForThread();
  }

  TempDir dir;
  std::string sounds;
  FakeAudioDevice audio;
  FakeSleeper sleeper;
  WordList list;
  RecordingObserver observer;
  WordsPlayer player{list};
};

}  // namespace sonorith::testing

/*
 * Turns entries into sound file names, looks them up in the ordered sound directories, answers
 * existence from a sorted, lower-cased copy of the known names, and plays words while recording
 * the played path and touching the similar-words map. One mutex guards every field; it is released
 * before directories are searched and before a sound plays, so a blocking play does not hold up
 * other threads.
 */
#include "wordlists/sound_lookup.h"

#include <algorithm>

#include "audio/audio_device.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/word_marks.h"

namespace sonorith {

std::string SoundFileNameOfEntry(const std::string& entry) {
  auto underscore = entry.find('_');
  auto dot = entry.find('.');
  // Example: "cake" becomes "cake.wav" and "cake.wav" stays as it is.
  if (underscore == std::string::npos || dot == std::string::npos)
    return Contains(entry, ".wav") ? entry : entry + ".wav";
  // A "." before the "_" leaves an empty word, giving ".wav".
  std::string word = dot > underscore ? entry.substr(underscore + 1, dot - underscore - 1) : std::string();
  RemoveSymbols(word);
  return word + ".wav";
}

void SoundLookup::SetSoundsDirectories(std::vector<std::string> directories) {
  std::lock_guard<std::mutex> lock(mutex_);
  directories_ = std::move(directories);
}

std::vector<std::string> SoundLookup::GetSoundsDirectories() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return directories_;
}

void SoundLookup::SetWordsList(std::vector<std::string> names) {
  std::vector<std::string> lower;
  lower.reserve(names.size());
  for (const auto& n : names) lower.push_back(ToLower(n));
  // Lower-casing and sorting happen before the lock is taken, so the lock covers only the swap.
  std::sort(lower.begin(), lower.end());
  std::lock_guard<std::mutex> lock(mutex_);
  known_ = std::move(names);
  known_lower_ = std::move(lower);
}

void SoundLookup::CheckFileExist(bool check) {
  std::lock_guard<std::mutex> lock(mutex_);
  check_file_exist_ = check;
}

bool SoundLookup::GetCheckFileExist() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return check_file_exist_;
}

void SoundLookup::ClearDirectoryListingFlag() {
  std::lock_guard<std::mutex> lock(mutex_);
  directory_listing_ = false;
}

bool SoundLookup::IsFileExist(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every name counts as present unless the check is on and the directory-listing flag is still
  // set.
  if (!(directory_listing_ && check_file_exist_)) return true;
  return std::binary_search(known_lower_.begin(), known_lower_.end(), ToLower(name));
}

std::string SoundLookup::FindInDirectories(const std::string& name) const {
  return FindFileInFolders(GetSoundsDirectories(), name);
}

std::string SoundLookup::GetSoundFileName(const std::string& entry) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared first so a failed lookup leaves no stale played path.
    played_path_.clear();
  }
  return FindInDirectories(SoundFileNameOfEntry(entry));
}

std::string SoundLookup::PlayWord(const std::string& entry, bool async) {
  std::string name = SoundFileNameOfEntry(entry);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    played_path_.clear();
  }
  std::string path = FindInDirectories(name);
  if (path.empty()) return {};
  std::string similar;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    similar = similar_[name];  // a missing key is added with an empty text
    played_path_ = path;
  }
  Audio().SndPlaySound(path, async);  // the blocking form blocks only this thread
  return similar;
}

namespace {
// Runs one more step with the start, inside the caller's gate.
class GateWithStep : public PlayGate {
 public:
  GateWithStep(PlayGate& gate, std::function<void()> step) : gate_(gate), step_(std::move(step)) {}
  bool Admit(const std::function<void()>& start) override {
    // The step runs only when the caller's gate admits the start, right after start and still
    // inside the gate.
    return gate_.Admit([&] {
      start();
      step_();
    });
  }

 private:
  PlayGate& gate_;
  std::function<void()> step_;
};
}  // namespace

bool SoundLookup::PlayWordIf(const std::string& entry, PlayGate& gate) {
  const std::string name = SoundFileNameOfEntry(entry);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    played_path_.clear();
  }
  const std::string path = FindInDirectories(name);
  if (path.empty()) return false;
  // The played path and the similar-words entry change only when the sound starts.
  GateWithStep recording(gate, [&] {
    std::lock_guard<std::mutex> lock(mutex_);
    // operator[] adds an empty text for a name not yet in the map, as PlayWord does.
    similar_[name];
    played_path_ = path;
  });
  return Audio().SndPlaySoundIf(path, recording);
}

std::string SoundLookup::GetPlayedWordPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return played_path_;
}

void SoundLookup::SetSimilarWords(const std::string& sound_name, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  similar_[sound_name] = text;
}

void SoundLookup::ClearSimilarWords() {
  std::lock_guard<std::mutex> lock(mutex_);
  similar_.clear();
}

}  // namespace sonorith

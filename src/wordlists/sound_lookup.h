#pragma once
// Finding the sound file of a word-list entry across the ordered sound
// directories, and playing single words. Every word-list model owns one.
// Safe to use from the GUI thread and worker threads at once.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sonorith {

class PlayGate;

// The sound file name of an entry: between the first "_" and the first "." with
// marks removed, plus ".wav" ("[a]cake_c[a]ke.wav-" -> "cake.wav"). Without "_" or
// "." the entry itself, with ".wav" appended unless it already contains it.
std::string SoundFileNameOfEntry(const std::string& entry);

class SoundLookup {
 public:
  // Replaces the ordered directory list (paths without a trailing "/").
  void SetSoundsDirectories(std::vector<std::string> directories);
  std::vector<std::string> GetSoundsDirectories() const;
  // Replaces the known-sound list (file names such as cake.wav, sorted).
  void SetWordsList(std::vector<std::string> names);
  // Existence check flag: when on (and no directory listing has run), IsFileExist
  // consults the known-sound list.
  void CheckFileExist(bool check);
  bool GetCheckFileExist() const;
  // Cleared for good by a directory listing: every entry then comes from a file that exists.
  void ClearDirectoryListingFlag();

  // Whether the sound counts as present. Names are compared ignoring case.
  bool IsFileExist(const std::string& name) const;
  // Full path of the first directory's file for the entry, or empty. Clears the played path.
  std::string GetSoundFileName(const std::string& entry);
  // Plays the entry's file (blocking unless async) and returns its similar-words text;
  // empty and silent when no directory holds the file.
  std::string PlayWord(const std::string& entry, bool async);
  // The blocking PlayWord of a player that can be stopped: the sound starts only if
  // the gate admits it (see PlayGate). True when the sound was played.
  bool PlayWordIf(const std::string& entry, PlayGate& gate);
  std::string GetPlayedWordPath() const;

  // Similar-words map: sound file name -> text after "=" on its index line.
  void SetSimilarWords(const std::string& sound_name, const std::string& text);
  void ClearSimilarWords();

 private:
  std::string FindInDirectories(const std::string& name) const;

  mutable std::mutex mutex_;
  std::vector<std::string> directories_;
  std::vector<std::string> known_;        // as given
  std::vector<std::string> known_lower_;  // lower-cased and sorted, for bisection
  bool check_file_exist_ = false;
  bool directory_listing_ = true;
  std::string played_path_;
  std::map<std::string, std::string> similar_;
};

}  // namespace sonorith

#pragma once
// The learner's learning list: word recordings copied into the user's Sounds
// folder, whose file dates drive the review schedule.
#include <string>
#include <vector>

namespace sonorith {

struct SoundSearch {
  std::string sound_dir_1;  // the Settings page's sound directory fields (may be empty)
  std::string sound_dir_2;
  std::string exe_directory;  // Sounds/Samples and Sounds below it
  std::string learning_dir;   // <data folder>/<user>/Sounds
  std::string download_dir = {};  // the data folder's Sounds/Samples when it is not the installation's
};

// True when name can only name a file directly inside the learning folder: not
// empty, no "/", "\" or "..", no NUL. Every other name is refused, so that no
// list item or typed word can reach a file outside the folder.
bool IsSafeLearningName(const std::string& name);

// The first existing file for name (word + ".wav") in: sound directory 1, sound
// directory 2, the downloads, Sounds/Samples, Sounds, the learning folder; empty when none.
std::string FindWordSoundFile(const std::string& name, const SoundSearch& where);

// Copies the word's recording into the learning folder (replacing an older copy)
// and dates it now, which restarts its review schedule. False when no recording
// exists or the copy cannot be written.
bool AddWordFileToLearningList(const std::string& name, const SoundSearch& where);
// Adds each name in turn; returns how many were added.
int AddWordFilesToLearningList(const std::vector<std::string>& names, const SoundSearch& where);

// Deletes the word's file (name = word + ".wav", found ignoring case) from the
// learning folder. False when the name is refused or there was nothing to delete.
bool RemoveWordFromLearningList(const std::string& name, const std::string& learning_dir);

// Where the current word stands, for the status label and the add/remove buttons.
enum class LearningStatus {
  kInList,       // "is in the learning list": the remove buttons apply
  kNotInList,    // "is not in the learning list": the add buttons apply
  kNoSoundFile,  // "the sound file is not found": neither
};
LearningStatus GetLearningStatus(const std::string& word, const SoundSearch& where);
const char* LearningStatusText(LearningStatus status);

}  // namespace sonorith

#pragma once
// The learner's learning list: word recordings copied into the user's Sounds
// folder, whose file dates drive the review schedule.
#include <string>

namespace sonorith {

struct SoundSearch {
  std::string sound_dir_1;  // the Settings page's sound directory fields (may be empty)
  std::string sound_dir_2;
  std::string exe_directory;  // Sounds/Samples and Sounds below it
  std::string learning_dir;   // <installation>/<user>/Sounds
};

// The first existing file for name (word + ".wav") in: sound directory 1, sound
// directory 2, Sounds/Samples, Sounds, the learning folder; empty when none.
std::string FindWordSoundFile(const std::string& name, const SoundSearch& where);

// Copies the word's recording into the learning folder (replacing an older copy)
// and dates it now, which restarts its review schedule. False when no recording
// exists or the copy cannot be written.
bool AddWordFileToLearningList(const std::string& name, const SoundSearch& where);

}  // namespace sonorith

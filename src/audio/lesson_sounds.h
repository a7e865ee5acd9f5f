#pragma once
// The fixed sounds of the lesson pages: a letter of the alphabet, a vowel sound and
// a consonant sound, each a file below the installation folder's "Sounds" folder.
// They are played on the system-sound channel without waiting, a new one replacing
// one still playing. A missing file plays nothing and shows nothing.
#include <string>

namespace sonorith {

// "m_pl_long_a_sound" -> "long_a_sound"; a name without the prefix is returned as is.
std::string SoundNameOfPanel(const std::string& panel_name);

// Paths below install_dir, resolved ignoring case; when no such file exists the path
// as built (so the call is still made and simply plays nothing).
std::string AlphabetSoundPath(const std::string& install_dir,
                              const std::string& letter);  // Sounds/Alpha_<L>_Sound.wav
std::string VowelSoundPath(const std::string& install_dir, const std::string& sound_name);  // Sounds/<V>.wav
std::string ConsonantSoundPath(const std::string& install_dir,
                               const std::string& sound_name);  // Sounds/Consonant_<C>.wav
// Any file below the installation folder, e.g. "Sounds/Schwa_Sound.wav".
std::string InstalledSoundPath(const std::string& install_dir, const std::string& relative);

// Play the sound through Audio().PlaySound. A name holding "/" names no lesson sound
// and plays nothing.
void PlayAlphabetSound(const std::string& install_dir, const std::string& letter);
void PlayVowelSound(const std::string& install_dir, const std::string& sound_name);
void PlayConsonantSound(const std::string& install_dir, const std::string& sound_name);

}  // namespace sonorith

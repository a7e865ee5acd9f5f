/*
 * Builds the paths of the lesson pages' fixed sounds below the installation folder and plays them
 * on the audio device's system-sound channel. A panel name loses its "m_pl_" prefix before it
 * becomes part of a file name. Each path is looked up ignoring case, falling back to the joined
 * path when no file matches. Before asking the device, playing checks the name as given, not the
 * built path.
 */
#include "audio/lesson_sounds.h"

#include "audio/audio_device.h"
#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// A name from outside (a panel, a command link) must stay inside the Sounds folder.
bool IsPlainName(const std::string& name) {
  // Example: "long_a" passes, while "", "x/y" and "x\y" play nothing.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

void PlayIfPlain(const std::string& name, const std::string& path) {
  if (IsPlainName(name)) Audio().PlaySound(path);
}

}  // namespace

std::string SoundNameOfPanel(const std::string& panel_name) {
  static const std::string kPrefix = "m_pl_";
  return StartsWith(panel_name, kPrefix) ? panel_name.substr(kPrefix.size()) : panel_name;
}

std::string InstalledSoundPath(const std::string& install_dir, const std::string& relative) {
  std::string found = ResolvePathNoCase(install_dir, relative);
  // An empty result from ResolvePathNoCase is taken as no match.
  return found.empty() ? JoinPath(install_dir, relative) : found;
}

std::string AlphabetSoundPath(const std::string& install_dir, const std::string& letter) {
  return InstalledSoundPath(install_dir, "Sounds/Alpha_" + letter + "_Sound.wav");
}

std::string VowelSoundPath(const std::string& install_dir, const std::string& sound_name) {
  return InstalledSoundPath(install_dir, "Sounds/" + SoundNameOfPanel(sound_name) + ".wav");
}

std::string ConsonantSoundPath(const std::string& install_dir, const std::string& sound_name) {
  return InstalledSoundPath(install_dir, "Sounds/Consonant_" + SoundNameOfPanel(sound_name) + ".wav");
}

void PlayAlphabetSound(const std::string& install_dir, const std::string& letter) {
  PlayIfPlain(letter, AlphabetSoundPath(install_dir, letter));
}

void PlayVowelSound(const std::string& install_dir, const std::string& sound_name) {
  PlayIfPlain(sound_name, VowelSoundPath(install_dir, sound_name));
}

void PlayConsonantSound(const std::string& install_dir, const std::string& sound_name) {
  PlayIfPlain(sound_name, ConsonantSoundPath(install_dir, sound_name));
}

}  // namespace sonorith

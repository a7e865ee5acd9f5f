#pragma once
// The ordered sound directories every word list searches, and the list of sound
// files they hold, built from the Settings page's sound directory choices.
#include <functional>
#include <string>
#include <vector>

namespace sonorith {

// The request list the Settings page hands over: each non-empty directory field,
// with "-false" appended when its box is unticked, then the user's own sound
// folder when "selected sounds" is ticked.
std::vector<std::string> SoundDirectoryRequests(const std::string& field_1, bool enabled_1,
                                                const std::string& field_2, bool enabled_2,
                                                bool selected_sounds, const std::string& user_sound_folder);

// Where sound discs are looked for: the entries of /media, /media/*, /run/media/* and /mnt.
std::vector<std::string> DefaultMountPoints();

struct SoundDiscs {
  std::string basic;     // <mount>/BasicWords holding DetectX1.wav
  std::string advanced;  // <mount>/AdvancedWords holding DetectX2.wav
};
SoundDiscs FindSoundDiscs(const std::vector<std::string>& mount_points);

struct SoundDirectoryList {
  std::vector<std::string> directories;   // in search order; never empty
  std::vector<std::string> known_sounds;  // *.wav names directly in them, byte-sorted, duplicates kept
  SoundDiscs found;                       // discs found for the empty fields (write them back)
};

// The directories alone, without listing them (known_sounds stays empty). Requests
// ending in "-false" and directories that do not exist are skipped. Only when no
// request gave a directory and this is the first detection after start-up are sound
// discs looked for (and only then are the mount points asked for). The installation's
// Sounds/Samples and Sounds close the list, preceded by the data folder's
// Sounds/Samples (the learner's downloads) when data_dir is another folder.
SoundDirectoryList ResolveSoundDirectories(const std::vector<std::string>& requests,
                                           const std::string& exe_dir, bool first_detection,
                                           const std::function<std::vector<std::string>()>& mount_points,
                                           const std::string& data_dir = {});
// The same, with every directory listed.
SoundDirectoryList BuildSoundDirectories(const std::vector<std::string>& requests, const std::string& exe_dir,
                                         bool first_detection, const std::vector<std::string>& mount_points,
                                         const std::string& data_dir = {});

}  // namespace sonorith

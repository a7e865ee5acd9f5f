#pragma once
// Finding the file a tip link plays. A link names a sound of the inventory or a
// word; its file is name + ".wav", looked for first anywhere below the
// installation's "Sounds/" folder and then in the learner's sound directories.
#include <string>
#include <vector>

namespace sonorith {

class SoundLookup;

// A file name without the pattern marks "[" "]" "(" ")" "@" "{" "}" "$" "%" "#"
// ("c[a]ke.wav" -> "cake.wav").
std::string FileNameWithoutMarks(const std::string& name);

// Depth-first search of folder and all its subfolders for the file whose name,
// marks removed, equals name + ".wav" ignoring case. The files of a folder are
// tried before its subfolders, each in the order the file system lists them; a
// folder reached twice (through a link) is searched once. "" when none matches.
std::string FindSoundBelow(const std::string& folder, const std::string& name);

// The file a tip link naming name plays: FindSoundBelow(<exe_directory>/Sounds),
// else name + ".wav" in the first of the sound directories that holds it (file
// names compared ignoring case). "" when there is none, or when name is empty or
// holds a "/".
std::string ResolveTipSound(const std::string& exe_directory, const std::string& name,
                            const std::vector<std::string>& sound_directories);
std::string ResolveTipSound(const std::string& exe_directory, const std::string& name,
                            const SoundLookup& lookup);

}  // namespace sonorith

#pragma once
// Where a learner's own files for a word live: the word recording "<word>.wav" and
// the break file "<word>.brk" in the user folder (installation/<user>), and the
// scratch recording "Sounds/TempSound.wav" of the installation.
//
// The word comes from lesson data, typed text and command links, so it is checked
// before it becomes part of a path: a word holding "/", "\", ".." or a control
// character would leave the user folder (or name a hidden or odd file) and gets no
// path at all.
#include <string>

namespace sonorith {

// True when the word can name a file in the user folder.
bool IsSafeFileWord(const std::string& word);

// installation/<user>/<word><extension> (extension with its dot), or "" when the
// word is empty or not safe.
std::string UserWordFilePath(const std::string& exe_dir, const std::string& user_name,
                             const std::string& word, const std::string& extension);
// installation/<user>/<word>.wav, or "".
std::string WordRecordingPath(const std::string& exe_dir, const std::string& user_name,
                              const std::string& word);
// installation/<user>/<word>.brk, or "".
std::string WordBreakFilePath(const std::string& exe_dir, const std::string& user_name,
                              const std::string& word);
// installation/Sounds/TempSound.wav
std::string ScratchRecordingPath(const std::string& exe_dir);

}  // namespace sonorith

/*
 * Adds word recordings to the learning folder and removes them from it, passing every name through
 * IsSafeLearningName first. FindWordSoundFile fixes the search order that adding and the status
 * check share, and GetLearningStatus looks in the learning folder first, ignoring case, before
 * searching every folder.
 */
#include "records/learning_list.h"

#include <unistd.h>

#include "utils/file_names.h"
#include "wordlists/copy_word_file.h"

namespace sonorith {

bool IsSafeLearningName(const std::string& name) {
  // The NUL is in the searched set only because the string is built with an explicit length of 3;
  // a plain literal would end at it.
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::string FindWordSoundFile(const std::string& name, const SoundSearch& where) {
  if (!IsSafeLearningName(name)) return {};
  std::string sounds = JoinPath(where.exe_directory, "Sounds");
  return FindFileInFolders({where.sound_dir_1, where.sound_dir_2, where.download_dir,
                            JoinPath(sounds, "Samples"), sounds, where.learning_dir},
                           name);
}

bool AddWordFileToLearningList(const std::string& name, const SoundSearch& where) {
  const std::string source = FindWordSoundFile(name, where);
  // A recording found elsewhere is still refused when the learning folder path is empty, since
  // there is nowhere to copy it.
  return !source.empty() && !where.learning_dir.empty() && CopyIntoLearningFolder(source, where.learning_dir);
}

int AddWordFilesToLearningList(const std::vector<std::string>& names, const SoundSearch& where) {
  int added = 0;
  // Each name is tried on its own, so one refused or missing word does not stop the rest from
  // being added.
  for (const auto& name : names) added += AddWordFileToLearningList(name, where) ? 1 : 0;
  return added;
}

bool RemoveWordFromLearningList(const std::string& name, const std::string& learning_dir) {
  if (!IsSafeLearningName(name) || learning_dir.empty()) return false;
  const std::string path = FindFileNoCase(learning_dir, name);
  return !path.empty() && FileExists(path) && ::unlink(path.c_str()) == 0;
}

LearningStatus GetLearningStatus(const std::string& word, const SoundSearch& where) {
  const std::string name = word + ".wav";
  if (!IsSafeLearningName(name)) return LearningStatus::kNoSoundFile;
  if (!where.learning_dir.empty() && FileExists(FindFileNoCase(where.learning_dir, name)))
    return LearningStatus::kInList;
  // A recording found in any searched folder means the word can be added: "cat" with cat.wav only
  // in Sounds/Samples gives kNotInList.
  return FindWordSoundFile(name, where).empty() ? LearningStatus::kNoSoundFile : LearningStatus::kNotInList;
}

const char* LearningStatusText(LearningStatus status) {
  switch (status) {
    case LearningStatus::kInList:
      return "is in the learning list";
    case LearningStatus::kNotInList:
      return "is not in the learning list";
    default:
      return "the sound file is not found";
  }
}

}  // namespace sonorith

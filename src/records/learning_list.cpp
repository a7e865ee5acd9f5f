#include "records/learning_list.h"

#include "utils/file_names.h"
#include "wordlists/copy_word_file.h"

namespace sonorith {

std::string FindWordSoundFile(const std::string& name, const SoundSearch& where) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::string sounds = JoinPath(where.exe_directory, "Sounds");
  return FindFileInFolders(
      {where.sound_dir_1, where.sound_dir_2, JoinPath(sounds, "Samples"), sounds, where.learning_dir}, name);
}

bool AddWordFileToLearningList(const std::string& name, const SoundSearch& where) {
  const std::string source = FindWordSoundFile(name, where);
  return !source.empty() && CopyIntoLearningFolder(source, where.learning_dir);
}

}  // namespace sonorith

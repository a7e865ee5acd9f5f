#include "records/learning_list.h"

#include <ctime>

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
  std::string source = FindWordSoundFile(name, where);
  if (source.empty() || !MakeDirectories(where.learning_dir)) return false;
  std::string target = JoinPath(where.learning_dir, name);
  std::string existing = FindFileNoCase(where.learning_dir, name);
  if (!existing.empty()) target = existing;
  if (source != target && !CopyFileAtomically(source, target)) return false;
  return SetFileModificationTime(target, std::time(nullptr));
}

}  // namespace sonorith

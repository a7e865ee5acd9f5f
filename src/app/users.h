#pragma once
// The users file, user folders and the exercise copy in each user's folder.
#include <string>
#include <vector>

#include "utils/read_status.h"

namespace sonorith {

// users.data: one name per line. Blank lines and carriage returns are ignored and a
// name listed twice is kept once. A file not read gives no users; status (when
// given) tells a missing file from one that could not be read, which must then
// not be written over.
std::vector<std::string> ReadUsers(const std::string& path, ReadStatus* status = nullptr);
// Writes first, then the others in order without repeating a name; atomically.
bool WriteUsers(const std::string& path, const std::string& first, const std::vector<std::string>& others);
// Every entry equal to name removed.
std::vector<std::string> RemoveUser(std::vector<std::string> users, const std::string& name);

// Empty when the name can be a folder below the installation; otherwise the
// message to show. Refuses names that would leave the installation folder or
// land on one of its own folders (Sounds, Skins, an exercise).
std::string UserNameProblem(const std::string& exe_dir, const std::string& name,
                            const std::vector<std::string>& exercise_names);

std::string UserFolder(const std::string& exe_dir, const std::string& user);
// Creates the user folder and its Sounds folder when missing.
bool PrepareUserFolder(const std::string& exe_dir, const std::string& user);

// "All" followed by the *.lst files of the exercise folder, in file system order.
std::vector<std::string> WordListChoices(const std::string& exe_dir, const std::string& exercise);

enum class ExerciseState {
  kMissing,       // the installation has no such exercise folder
  kNotInstalled,  // not yet copied into the user's folder
  kInstalled,
  kNewVersion,  // both hold a "version" file and they differ
};
ExerciseState CheckExercise(const std::string& exe_dir, const std::string& user, const std::string& exercise);
// Copies the whole exercise folder into the user's folder. The copy appears
// complete or not at all.
bool InstallExercise(const std::string& exe_dir, const std::string& user, const std::string& exercise);
// Moves the user's copy to Backups/<exercise>_Ver<old version> and installs the new one.
bool UpgradeExercise(const std::string& exe_dir, const std::string& user, const std::string& exercise);

}  // namespace sonorith

#pragma once
// The users file, user folders and the exercise copy in each user's folder.
#include <string>
#include <vector>

#include "app/installation_paths.h"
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

// Empty when the name can be a user's folder in the data folder; otherwise the
// message to show. Refuses names that would leave that folder or land on one of
// the installation's own folders or files (Sounds, Skins, an exercise, users.data),
// in the data folder or in the installation.
std::string UserNameProblem(const InstallationPaths& paths, const std::string& name,
                            const std::vector<std::string>& exercise_names);

// Creates the user folder and its Sounds folder when missing.
bool PrepareUserFolder(const InstallationPaths& paths, const std::string& user);

// "All" followed by the *.lst files of the exercise folder, in file system order,
// then those of the data folder's folder of that exercise (the learner's exported
// lists) that the exercise does not have.
std::vector<std::string> WordListChoices(const InstallationPaths& paths, const std::string& exercise);

enum class ExerciseState {
  kMissing,       // the installation has no such exercise folder
  kNotInstalled,  // not yet copied into the user's folder
  kInstalled,
  kNewVersion,  // both hold a "version" file and they differ
};
// The exercise folder is the installation's, the copy the user folder's.
ExerciseState CheckExercise(const InstallationPaths& paths, const std::string& user,
                            const std::string& exercise);
// Copies the whole exercise folder into the user's folder. The copy appears
// complete or not at all.
bool InstallExercise(const InstallationPaths& paths, const std::string& user, const std::string& exercise);
// Moves the user's copy to Backups/<exercise>_Ver<old version> and installs the new one.
bool UpgradeExercise(const InstallationPaths& paths, const std::string& user, const std::string& exercise);

}  // namespace sonorith

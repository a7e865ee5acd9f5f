/*
 * Checks a login choice step by step and prepares the learner's files, stopping at the first
 * failure with a message through the prompter. The start-up setting is saved first. Then the name
 * is checked and saved, the user folder made, the word list found and the exercise installed or
 * upgraded as needed. The users file is written last. The function returns true when the learner
 * may go on; a failed write of the users file only shows an error.
 */
#include "app/login.h"

#include "app/users.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "utils/save_failure_text.h"

namespace sonorith {
namespace {

// In the exercise folder of the installation or of the data folder, or as given.
bool WordListExists(const InstallationPaths& paths, const LoginChoice& choice) {
  // "All" names no file, so it always passes.
  if (choice.word_list_file == "All") return true;
  // Tries the installation first, then the data folder; when the two are one folder, the same
  // search runs twice.
  for (const std::string* root : {&paths.Folder(), &paths.DataFolder()}) {
    std::string exercise_folder = FindFileNoCase(*root, choice.exercise_name);
    std::string inside =
        exercise_folder.empty() ? std::string() : FindFileNoCase(exercise_folder, choice.word_list_file);
    if (!inside.empty() && FileExists(inside)) return true;
  }
  // Finally, the name is tried as a path of its own.
  return FileExists(choice.word_list_file);
}

}  // namespace

bool ConfirmLogin(const LoginContext& context, const LoginChoice& choice, const UserRegistry& registry,
                  LoginPrompter& prompter) {
  // Done before any check, so the start-up choice is saved even when the login fails.
  registry.SetStartWithDesktop(choice.start_up, context.program_path);

  const std::string& name = choice.user_name;
  if (Trim(name).empty()) {
    prompter.Message("Information", "Please enter your name or login name!");
    return false;
  }
  std::string problem = UserNameProblem(context.paths, name, context.exercise_names);
  if (!problem.empty()) {
    prompter.Message("Error", problem);
    return false;
  }

  // Written before the folder is prepared, so the name stays recorded even when a later step
  // fails.
  registry.WriteLoginName(name);

  std::string user_folder = context.paths.UserFolder(name);
  if (!PrepareUserFolder(context.paths, name)) {
    prompter.Message("Error", "\n\nYour folder can not be created in " + user_folder +
                                  ". Please check that the folder " + context.paths.DataFolder() +
                                  " is writable.");
    return false;
  }

  if (!WordListExists(context.paths, choice)) {
    prompter.Message("Error", "The word list file you selected does not exist.");
    return false;
  }

  // These two paths serve only the error messages below.
  std::string exercise_folder = JoinPath(context.paths.Folder(), choice.exercise_name);
  std::string installed_folder = JoinPath(user_folder, choice.exercise_name);
  switch (CheckExercise(context.paths, name, choice.exercise_name)) {
    case ExerciseState::kMissing:
      prompter.Message("Error", "This exercise is not installed properly in " + exercise_folder);
      return false;
    case ExerciseState::kNotInstalled:
      if (!InstallExercise(context.paths, name, choice.exercise_name)) {
        prompter.Message("Error", "This exercise can not be installed properly in " + installed_folder);
        return false;
      }
      break;
    case ExerciseState::kNewVersion:
      // Declining the upgrade still logs in with the installed version; only an upgrade that was
      // accepted and failed stops the login.
      if (prompter.AskYesNo("Information",
                            "A new version of the exercise is detected, would you like to upgrade?") &&
          !UpgradeExercise(context.paths, name, choice.exercise_name)) {
        prompter.Message("Error", "This exercise can not be installed properly in " + installed_folder);
        return false;
      }
      break;
    case ExerciseState::kInstalled:
      break;
  }

  const std::string users_file = context.paths.WritePath("users.data");
  // Skipped when the users file could not be read, so that file is never overwritten; the login
  // succeeds either way.
  if (!context.users_file_unreadable && !WriteUsers(users_file, name, context.users))
    prompter.Message("Error", NotSavedText("list of learners", users_file));
  return true;
}

}  // namespace sonorith

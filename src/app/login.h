#pragma once
// What the login dialog's OK does, in order: the autostart choice, the checks of
// name, word list and exercise (each with its message), the user's folders, the
// exercise copy or upgrade, and the users file.
#include <string>
#include <vector>

#include "app/installation_paths.h"
#include "app/user_registry.h"

namespace sonorith {

struct LoginChoice {
  std::string user_name;
  std::string exercise_name;
  int exercise_index = 0;
  std::string word_list_file = "All";
  bool apa = true;
  bool start_up = true;
  bool show_assistant = true;
};

// How the dialog talks to the learner.
class LoginPrompter {
 public:
  virtual ~LoginPrompter() = default;
  virtual void Message(const std::string& title, const std::string& text) = 0;
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
};

struct LoginContext {
  InstallationPaths paths;                  // exercises read from, users' folders written to
  std::string program_path;                 // for the autostart entry
  std::vector<std::string> exercise_names;  // offered at login
  std::vector<std::string> users;           // the dialog's user list
  bool users_file_unreadable = false;       // users.data exists but could not be read: left alone
};

// Runs the OK steps. True when the dialog may close; the users file then lists
// the user first. False after a message: the dialog stays open as it is.
bool ConfirmLogin(const LoginContext& context, const LoginChoice& choice, const UserRegistry& registry,
                  LoginPrompter& prompter);

}  // namespace sonorith

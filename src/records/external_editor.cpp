/*
 * Builds the program-and-arguments list from $VISUAL, else from $EDITOR behind a terminal
 * launcher, else xdg-open, always appending the path last as its own argument; values split at
 * whitespace only, so quotes inside them do not group words.
 */
#include "records/external_editor.h"

#include <sstream>

namespace sonorith {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::vector<std::string> ExternalEditorCommand(const std::string& path, const std::string& visual,
                                               const std::string& editor) {
  std::vector<std::string> command = Words(visual);
  if (command.empty()) {
    const std::vector<std::string> in_terminal = Words(editor);
    if (!in_terminal.empty()) {
      // Debian's name for the desktop's terminal; "-e" runs the rest as a command.
      command = {"x-terminal-emulator", "-e"};
      command.insert(command.end(), in_terminal.begin(), in_terminal.end());
    }
  }
  // Reached when both values are empty or only blanks: visual "" and editor "  " give {"xdg-open",
  // path}.
  if (command.empty()) command = {"xdg-open"};
  command.push_back(path);
  return command;
}

}  // namespace sonorith

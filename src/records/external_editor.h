#pragma once
// The command that opens a file in the learner's text editor: the editor named
// by $VISUAL, else the one named by $EDITOR inside a terminal window, else the
// desktop's handler for the file (xdg-open). The file's path is always passed as
// one argument of its own, whatever characters it holds.
#include <string>
#include <vector>

namespace sonorith {

// Program first, then its arguments. visual and editor are the variables'
// values (empty when unset); a value may carry options ("gvim -f").
std::vector<std::string> ExternalEditorCommand(const std::string& path, const std::string& visual,
                                               const std::string& editor);

}  // namespace sonorith

// Which command opens a word-list file in the learner's editor.
#include "records/external_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sonorith {
namespace {

using Command = std::vector<std::string>;

TEST(ExternalEditor, VisualThenEditorInATerminalThenTheDesktop) {
  const std::string path = "/home/ann/My Lists/Ann's list.lst";
  struct Case {
    std::string visual, editor;
    Command command;
  };
  // The command is taken from visual, then from editor inside a terminal, then from the desktop
  // opener. Each setting is split on spaces, and blank text counts as unset. The path stays one
  // argument despite its spaces and apostrophe.
  const Case cases[] = {
      {"gedit", "nano", {"gedit", path}},
      {"gvim -f", "", {"gvim", "-f", path}},
      {"", "nano", {"x-terminal-emulator", "-e", "nano", path}},
      {"  ", "vim -n", {"x-terminal-emulator", "-e", "vim", "-n", path}},
      {"", "", {"xdg-open", path}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExternalEditorCommand(path, c.visual, c.editor), c.command) << c.visual;
}

}  // namespace
}  // namespace sonorith

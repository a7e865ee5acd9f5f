#pragma once
// What the program does with its command line before any window opens: the
// options it answers itself (--help, --version), and the check that a graphical
// display is there to open a window on. Options meant for Qt (-platform, -style,
// ...) are left to Qt.
#include <string>
#include <vector>

namespace sonorith {

enum class CommandLineAction { kRun, kHelp, kVersion };
// The first of --help/-h and --version/-v wins; anything else runs the program.
CommandLineAction ParseCommandLine(const std::vector<std::string>& arguments);

// "Sonorith <version>" and a line on where the learner's files go.
std::string VersionText(const std::string& version);
std::string HelpText(const std::string& program_name);

// Why no window can be opened: empty when a display is named (DISPLAY or
// WAYLAND_DISPLAY) or Qt is told to use a platform other than X11 (QT_QPA_PLATFORM);
// otherwise one line for standard error.
std::string NoDisplayProblem(const std::string& display, const std::string& wayland_display,
                             const std::string& qpa_platform);

// "sonorith: " + the problem, on one line (line breaks become spaces).
std::string StartupErrorLine(const std::string& problem);

}  // namespace sonorith

/*
 * Turns the argument list into one of three actions, builds the help and version texts, decides
 * from display variables whether a window can open, and flattens an error to one line. The
 * functions take plain strings, so the caller reads the environment and chooses where to print.
 */
#include "app/command_line.h"

#include "utils/conversion.h"

namespace sonorith {

CommandLineAction ParseCommandLine(const std::vector<std::string>& arguments) {
  // Index 0 is the program name and is skipped.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Arguments after "--" are not looked at: {"prog", "--", "-h"} runs.
    if (a == "--") break;
    // The first match returns, so {"prog", "-v", "-h"} gives kVersion.
    if (a == "--help" || a == "-h" || a == "-help") return CommandLineAction::kHelp;
    if (a == "--version" || a == "-v") return CommandLineAction::kVersion;
  }
  return CommandLineAction::kRun;
}

std::string VersionText(const std::string& version) { return "Sonorith " + version + "\n"; }

std::string HelpText(const std::string& program_name) {
  return "Usage: " + program_name +
         " [OPTION]...\n"
         "Sonorith, a tutor of English pronunciation: lessons on letters, sounds and spelling rules,\n"
         "word lists with model recordings, a learning list and a voice recorder.\n"
         "\n"
         "  -h, --help      show this help and exit\n"
         "  -v, --version   show the version and exit\n"
         "\n"
         "Qt's own options (such as -platform or -style) are passed on to Qt.\n"
         "\n"
         "Sonorith reads its lessons and sounds from its installation folder. Each learner's\n"
         "files (users, settings, word lists, recordings, downloads) are kept in the installation\n"
         "folder when it is a folder of its own that can be written, and otherwise in\n"
         "$XDG_DATA_HOME/Sonorith (~/.local/share/Sonorith), laid out the same way.\n"
         "\n"
         "Environment:\n"
         "  SONORITH_HOME   the installation folder to use instead of the program's own\n"
         "  XDG_DATA_HOME   where the per-user data folder Sonorith is made\n";
}

std::string NoDisplayProblem(const std::string& display, const std::string& wayland_display,
                             const std::string& qpa_platform) {
  if (!display.empty() || !wayland_display.empty()) return {};
  // Platforms such as offscreen or vnc need no display; xcb (X11) does.
  if (!qpa_platform.empty() && qpa_platform.compare(0, 3, "xcb") != 0) return {};
  return "no graphical display to open a window on (DISPLAY is not set); start Sonorith from a desktop "
         "session, or on a virtual display with: xvfb-run -a sonorith";
}

std::string StartupErrorLine(const std::string& problem) {
  // Carriage returns are dropped and line feeds become blanks, so "a\r\nb" gives "a b".
  std::string line = Trim(ReplaceAll(ReplaceAll(problem, "\r", ""), "\n", " "));
  while (line.find("  ") != std::string::npos) line = ReplaceAll(line, "  ", " ");
  return "sonorith: " + line;
}

}  // namespace sonorith

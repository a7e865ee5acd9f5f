// Entry point: the options answered without a window, one Sonorith per data
// folder, the main window, the event loop. A start-up failure is told on standard
// error as one line, and in a dialog when a window can be shown; anything thrown
// out of start-up or the event loop is shown before the program ends with a
// failure code.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line.h"
#include "app/installation.h"
#include "app/installation_paths.h"
#include "app/instance_lock.h"
#include "app/main_form.h"
#include "app/startup_guard.h"
#include "app/user_registry.h"
#include "audio/qt_audio_device.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "utils/leftover_temporaries.h"
#include "web/site_scheme.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void TellStandardError(const std::string& problem) {
  std::fprintf(stderr, "%s\n", sonorith::StartupErrorLine(problem).c_str());
}

// How deep below the data folder the program saves files:
// <data folder>/<user>/<language>/<exercise>/words.idx.
constexpr int kSavedFolderDepth = 3;

// Where the lock file lives: the user's runtime folder, else the temporary folder.
std::string LockFolder() {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  return sonorith::S(runtime);
}

// False (after telling the learner why) when this copy may not run.
bool CheckSingleInstance(const sonorith::InstanceLock& lock) {
  switch (lock.GetState()) {
    case sonorith::InstanceLock::State::kAcquired:
      return true;
    case sonorith::InstanceLock::State::kHeldByAnother:
      TellStandardError("Sonorith is already running.");
      QMessageBox::information(
          nullptr, QStringLiteral("Sonorith"),
          QString::fromLatin1(sonorith::kStartupFailureMessage) +
              QStringLiteral("\n\nSonorith is already running. Please switch to its window."));
      return false;
    case sonorith::InstanceLock::State::kError:
      TellStandardError("cannot use the lock file " + lock.Path() + ": " + std::strerror(lock.Error()));
      QMessageBox::critical(nullptr, QStringLiteral("Error"),
                            QStringLiteral("\n\nSonorith cannot use its lock file ") +
                                sonorith::Q(lock.Path()) + QStringLiteral(": ") +
                                QString::fromLocal8Bit(std::strerror(lock.Error())) +
                                QStringLiteral(".\nPlease check that this folder can be written to."));
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> arguments(argv, argv + argc);
  switch (sonorith::ParseCommandLine(arguments)) {
    case sonorith::CommandLineAction::kHelp:
      std::fputs(sonorith::HelpText(argc > 0 ? sonorith::FileNameOfPath(argv[0]) : "sonorith").c_str(),
                 stdout);
      return 0;
    case sonorith::CommandLineAction::kVersion:
      std::fputs(sonorith::VersionText(SONORITH_VERSION).c_str(), stdout);
      return 0;
    case sonorith::CommandLineAction::kRun:
      break;
  }
  // Without a display Qt would abort with a core dump; say why instead.
  const std::string no_display = sonorith::NoDisplayProblem(
      Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"), Environment("QT_QPA_PLATFORM"));
  if (!no_display.empty()) {
    TellStandardError(no_display);
    return sonorith::kExitFailure;
  }

  sonorith::RegisterSiteScheme();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sonorith"));
  QApplication::setApplicationDisplayName(QStringLiteral("Sonorith"));
  QApplication::setApplicationVersion(QStringLiteral(SONORITH_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.sonorith.Sonorith"));  // the launcher's name
  return sonorith::RunGuarded(
      [] {
        const std::string program = sonorith::S(QCoreApplication::applicationFilePath());
        const sonorith::InstallationPlace place = sonorith::FindInstallation(program);
        const sonorith::DataFolderChoice data = sonorith::ChooseDataFolder(place);
        if (data.folder.empty()) {
          TellStandardError(data.problem);
          QMessageBox::critical(
              nullptr, QStringLiteral("Error"),
              QStringLiteral("\n\n") + QString::fromLocal8Bit(data.problem.c_str()) +
                  QStringLiteral("\nSonorith keeps your files there and cannot start without it."));
          return sonorith::kExitFailure;
        }
        const sonorith::InstallationPaths paths(place.folder, data.folder);
        // The desktop's icon theme has the icon of an installed Sonorith; a build folder its own copy.
        QApplication::setWindowIcon(
            QIcon::fromTheme(QStringLiteral("sonorith"),
                             QIcon(sonorith::Q(sonorith::JoinPath(paths.Folder(), "sonorith.png")))));
        // The learner's files are what two copies would overwrite for each other.
        sonorith::InstanceLock lock(LockFolder(), paths.DataFolder());
        if (!CheckSingleInstance(lock)) return sonorith::kExitFailure;
        // Saves of a copy killed mid-write leave temporaries in the learner's folders and
        // their exercise folders; no other copy writes there now.
        sonorith::RemoveLeftoverTemporaries(paths.DataFolder(), kSavedFolderDepth);
        // The registry folder is shared with copies installed elsewhere, which may be
        // saving right now: only temporaries a minute old are left over.
        sonorith::RemoveLeftoverTemporaries(sonorith::FolderOfPath(sonorith::UserRegistry().SettingsPath()),
                                            0, 60);
        sonorith::InstallSiteSchemeHandler(
            sonorith::Q(sonorith::JoinPath(paths.Folder(), "site")),
            sonorith::Q(sonorith::JoinPath(sonorith::JoinPath(paths.DataFolder(), "Sounds"), "Samples")));
        auto audio = sonorith::InstallQtAudioDevice();  // outlives the window that plays through it
        sonorith::TMainForm form(paths, program);
        form.show();
        return QApplication::exec();
      },
      [](const std::string& title, const std::string& text) {
        // The exception's own message is the line worth a terminal.
        if (text != sonorith::kStartupFailureMessage) TellStandardError(text);
        QMessageBox::critical(nullptr, sonorith::Q(title), QString::fromLocal8Bit(text.c_str()));
      });
}

// Entry point: one Sonorith per installation, the main window, the event loop.
// Anything thrown out of start-up or the event loop is shown before the program
// ends with a failure code.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstring>

#include "app/installation.h"
#include "app/instance_lock.h"
#include "app/main_form.h"
#include "app/startup_guard.h"
#include "audio/qt_audio_device.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "utils/leftover_temporaries.h"
#include "web/site_scheme.h"

namespace {

// How deep below the installation folder the program saves files:
// <installation>/<user>/<language>/<exercise>/words.idx.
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
      QMessageBox::information(
          nullptr, QStringLiteral("Sonorith"),
          QString::fromLatin1(sonorith::kStartupFailureMessage) +
              QStringLiteral("\n\nSonorith is already running. Please switch to its window."));
      return false;
    case sonorith::InstanceLock::State::kError:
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
  sonorith::RegisterSiteScheme();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sonorith"));
  QApplication::setApplicationDisplayName(QStringLiteral("Sonorith"));
  return sonorith::RunGuarded(
      [] {
        const std::string program = sonorith::S(QCoreApplication::applicationFilePath());
        const std::string exe_dir = sonorith::FindInstallationDirectory(program);
        sonorith::InstanceLock lock(LockFolder(), exe_dir);
        if (!CheckSingleInstance(lock)) return sonorith::kExitFailure;
        // Saves of a copy killed mid-write leave temporaries in the installation, the
        // user folders and their exercise folders; no other copy writes there now.
        sonorith::RemoveLeftoverTemporaries(exe_dir, kSavedFolderDepth);
        sonorith::InstallSiteSchemeHandler(sonorith::Q(sonorith::JoinPath(exe_dir, "site")));
        auto audio = sonorith::InstallQtAudioDevice();  // outlives the window that plays through it
        sonorith::TMainForm form(exe_dir, program);
        form.show();
        return QApplication::exec();
      },
      [](const std::string& title, const std::string& text) {
        QMessageBox::critical(nullptr, sonorith::Q(title), QString::fromLocal8Bit(text.c_str()));
      });
}

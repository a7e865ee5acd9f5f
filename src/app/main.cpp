// Entry point: one Sonorith per installation, the main window, the event loop.
// Anything thrown out of start-up or the event loop is shown before the program ends.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

#include <exception>

#include "app/installation.h"
#include "app/main_form.h"
#include "app/message_dialog.h"
#include "audio/qt_audio_device.h"
#include "utils/file_names.h"
#include "web/site_scheme.h"

namespace {

constexpr const char* kOnlyOne = "Only one Sonorith can be run at one time!";

void ShowFatal(const QString& detail) {
  QMessageBox::critical(nullptr, QStringLiteral("Error"),
                        QString::fromLatin1(kOnlyOne) + QStringLiteral("\n\n") + detail);
}

// A lock per installation folder, so a second copy on the same installation is refused.
QString LockPath(const std::string& exe_dir) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  QByteArray key = QByteArray::fromStdString(exe_dir).toHex().right(40);
  return runtime + QStringLiteral("/sonorith-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

}  // namespace

int main(int argc, char* argv[]) {
  sonorith::RegisterSiteScheme();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sonorith"));
  QApplication::setApplicationDisplayName(QStringLiteral("Sonorith"));
  try {
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    const std::string exe_dir = sonorith::FindInstallationDirectory(program);

    QLockFile lock(LockPath(exe_dir));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(100)) {
      QMessageBox::information(
          nullptr, QStringLiteral("Sonorith"),
          QString::fromLatin1(kOnlyOne) +
              QStringLiteral("\n\nSonorith is already running. Please switch to its window."));
      return 0;
    }
    sonorith::InstallSiteSchemeHandler(sonorith::Q(sonorith::JoinPath(exe_dir, "site")));
    auto audio = sonorith::InstallQtAudioDevice();  // outlives the window that plays through it
    sonorith::TMainForm form(exe_dir, program);
    form.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    ShowFatal(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowFatal(QStringLiteral("An unknown error stopped the program."));
  }
  return 0;
}

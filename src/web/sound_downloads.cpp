/*
 * Routes every download of the profile into the samples folder. Each request is checked first:
 * SoundDownloadName must accept the suggested name, and the folder must exist or be creatable. An
 * accepted download is written under a temporary name. When it finishes, the temporary file is
 * removed, or checked as a wave file and committed under the target name. The signals report saved
 * and refused files, and error dialogs appear over message_owner.
 */
#include "web/sound_downloads.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <cstdio>

#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/download_commit.h"
#include "web/pane_policy.h"

namespace sonorith {

SoundDownloads::SoundDownloads(QWebEngineProfile* profile, const QString& samples_folder,
                               QWidget* message_owner)
    : QObject(profile), samples_folder_(samples_folder), message_owner_(message_owner) {
  profile->setDownloadPath(samples_folder);
  connect(profile, &QWebEngineProfile::downloadRequested, this, &SoundDownloads::OnDownloadRequested);
}

void SoundDownloads::OnDownloadRequested(QWebEngineDownloadRequest* download) {
  const QString suggested = download->suggestedFileName();
  auto name = SoundDownloadName(S(suggested));
  // A refused name and a folder that cannot be made get the same message and the same
  // downloadRefused signal.
  if (!name || !MakeDirectories(S(samples_folder_))) {
    download->cancel();
    Q_EMIT downloadRefused(suggested);
    ShowMessageDialog(
        message_owner_, QStringLiteral("Error"),
        QStringLiteral("\n\nOnly sound files (.wav) can be downloaded into the folder of the sample "
                       "sounds; \"") +
            suggested + QStringLiteral("\" has not been saved."));
    return;
  }
  // The name carries the process id and a per-object counter, so parallel downloads or two running
  // copies never share a file. For example, pid 4120 and the third download give
  // ".download-4120-3.part".
  const QString temp =
      QStringLiteral(".download-%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++counter_);
  const QString target = Q(*name);
  download->setDownloadDirectory(samples_folder_);
  download->setDownloadFileName(temp);
  connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, temp, target] {
    // The handler runs only once the download has finished, whatever ended it.
    if (download->isFinished()) OnFinished(download, temp, target);
  });
  download->accept();
}

void SoundDownloads::OnFinished(QWebEngineDownloadRequest* download, const QString& temp_name,
                                const QString& target_name) {
  const std::string folder = S(samples_folder_);
  const std::string temp = JoinPath(folder, S(temp_name));
  const std::string target = JoinPath(folder, S(target_name));
  // A cancelled or interrupted download leaves nothing behind and raises no signal or dialog.
  if (download->state() != QWebEngineDownloadRequest::DownloadCompleted) {
    std::remove(temp.c_str());
    return;
  }
  // A ".wav" name is not enough: the downloaded bytes themselves must look like a wave file.
  if (!LooksLikeWaveFile(temp)) {
    std::remove(temp.c_str());
    Q_EMIT downloadRefused(target_name);
    ShowMessageDialog(message_owner_, QStringLiteral("Error"),
                      QStringLiteral("\n\nThe file \"") + target_name +
                          QStringLiteral("\" is not a sound file and has not been saved."));
    return;
  }
  // A failed commit shows a dialog but emits neither signal.
  if (!CommitDownloadedFile(temp, target)) {
    ShowMessageDialog(
        message_owner_, QStringLiteral("Error"),
        QStringLiteral("\n\nThe sound \"") + target_name + QStringLiteral("\" could not be saved."));
    return;
  }
  // soundSaved carries the full path of the saved file.
  Q_EMIT soundSaved(Q(target));
}

}  // namespace sonorith

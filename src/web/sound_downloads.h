#pragma once
// Downloads started in any web pane land in the installation's sample sounds
// (Sounds/Samples), the folder the download pages tell the learner to use. Only
// ".wav" files with a plain name are accepted; each is saved under a temporary
// name and put in place once complete and checked to be a wave file. Anything
// else is refused with a message.
#include <QObject>
#include <QString>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace sonorith {

class SoundDownloads : public QObject {
  Q_OBJECT
 public:
  // Messages are shown over message_owner.
  SoundDownloads(QWebEngineProfile* profile, const QString& samples_folder, QWidget* message_owner);

  QString SamplesFolder() const { return samples_folder_; }

 Q_SIGNALS:
  void soundSaved(const QString& path);
  void downloadRefused(const QString& suggested_name);

 private:
  void OnDownloadRequested(QWebEngineDownloadRequest* download);
  void OnFinished(QWebEngineDownloadRequest* download, const QString& temp_name, const QString& target_name);

  QString samples_folder_;
  QWidget* message_owner_;
  unsigned counter_ = 0;
};

}  // namespace sonorith

// The export of a word list as a playlist file: the hidden toolbar button writes
// "sample.xml" in the current folder; each word list's menu asks where.
#include <QDir>
#include <QToolBar>
#include <QToolButton>

#include "app/main_form.h"
#include "records/learning_list.h"
#include "records/playlist_export.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

namespace sonorith {

void TMainForm::ConnectPlaylistExport() {
  // The button is parented to the online resources tab and is never shown.
  SpeedButton1 = new QToolButton(m_tb_online_resources);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Export"));
  SpeedButton1->setToolTip(QStringLiteral("Export the word list as a playlist"));
  SpeedButton1->hide();  // on the toolbar but outside its layout, so nothing shows it
  connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
  // Every word list gets an export entry in its menu. Each lambda captures its own list.
  for (TWordsListBox* list : WordLists()) {
    list->SetPlaylistExport(true);
    connect(list, &TWordsListBox::exportPlaylistRequested, this, [this, list] { ExportPlaylistAs(list); });
  }
}

void TMainForm::SpeedButton1Click() {
  // Without a last list nothing happens. The file is written in the process's current folder, and
  // only a failure is reported.
  if (!last_list_) return;
  ExportPlaylist(last_list_, S(QDir::current().absoluteFilePath(QStringLiteral("sample.xml"))));
}

void TMainForm::ExportPlaylistAs(TWordsListBox* list) {
  std::string folder = UserDirectory();
  // Falls back to the data folder when there is no user name or the user folder does not exist.
  if (m_user_name.empty() || !DirectoryExists(folder)) folder = paths_.DataFolder();
  FileDialogRequest request;
  request.save = true;
  request.caption = QStringLiteral("Export as Playlist");
  request.directory = Q(folder);
  request.file_name = QStringLiteral("sample.xml");
  request.filter = QStringLiteral("Playlist (*.xml)");
  request.default_suffix = QStringLiteral("xml");
  const QString path = PickFile(this, request);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  if (ExportPlaylist(list, S(path)))
    ShowMessageDialog(this, QStringLiteral("Information"),
                      QStringLiteral("\nThe playlist has been saved to ") + path);
}

bool TMainForm::ExportPlaylist(TWordsListBox* list, const std::string& path) {
  // The sound search settings are read once and used for every item's sound file lookup.
  const SoundSearch where = CurrentSoundSearch();
  const bool saved = sonorith::ExportPlaylist(
      path, list->Items(), [&where](const std::string& name) { return FindWordSoundFile(name, where); });
  if (!saved)
    ShowMessageDialog(this, QStringLiteral("Error"),
                      QStringLiteral("\n\nThe playlist cannot be saved to ") + Q(path) +
                          QStringLiteral(". Please check that you may write into that folder."));
  return saved;
}

}  // namespace sonorith

/*
 * Shows a Qt file dialog for a save or open request and returns the chosen path. When an
 * interceptor has been set with SetFileDialogInterceptor, the request goes to it and no dialog is
 * shown.
 */
#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "ui/message_dialog.h"

namespace sonorith {
namespace {

FileDialogInterceptor g_interceptor;

}  // namespace

QString PickFile(QWidget* owner, const FileDialogRequest& request) {
  // The interceptor's answer is returned as is, empty for a cancel included.
  if (g_interceptor) return g_interceptor(request);
  QFileDialog dialog(owner, request.caption, request.directory, request.filter);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.default_suffix);
  dialog.setOption(QFileDialog::HideNameFilterDetails, request.hide_filter_details);
  // Offers the suggested file name inside the starting directory.
  dialog.selectFile(QDir(request.directory).filePath(request.file_name));
  if (ExecModal(owner, &dialog) != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with no selection still gives an empty path.
  return chosen.isEmpty() ? QString() : chosen.first();
}

void SetFileDialogInterceptor(FileDialogInterceptor interceptor) { g_interceptor = std::move(interceptor); }

}  // namespace sonorith

#pragma once
// Choosing a file to save or to open (the learner's word-list files). Tests put
// an interceptor in place of the dialog.
#include <QString>

#include <functional>

class QWidget;

namespace sonorith {

struct FileDialogRequest {
  bool save = false;  // a save dialog (asks before replacing) or an open dialog
  QString caption;
  QString directory;       // where the dialog starts
  QString file_name;       // the name offered
  QString filter;          // such as "Word List (*.lst)"
  QString default_suffix;  // added to a name typed without one, such as "lst"
  // Several filters are separated by ";;". With hide_filter_details the dialog shows
  // only each filter's caption, not the patterns in its last parentheses.
  bool hide_filter_details = false;
};

// The chosen path, or empty when the learner cancelled.
QString PickFile(QWidget* owner, const FileDialogRequest& request);

using FileDialogInterceptor = std::function<QString(const FileDialogRequest& request)>;
void SetFileDialogInterceptor(FileDialogInterceptor interceptor);

}  // namespace sonorith

#pragma once
// A dialog holding one web pane: downloads of missing sounds, dictionary pages
// and the farewell page.
#include <QDialog>

namespace sonorith {

class TCppWebBrowser;

class TDownloadingSoundForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDownloadingSoundForm(QWidget* parent = nullptr);
  // Big enough to read a page: the dialog is fitted to this before it opens, and a
  // web view alone would ask for very little.
  QSize sizeHint() const override;
  TCppWebBrowser* m_browser_sound_center;
};

}  // namespace sonorith

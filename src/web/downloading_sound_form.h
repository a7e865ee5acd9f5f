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
  TCppWebBrowser* m_browser_sound_center;
};

}  // namespace sonorith

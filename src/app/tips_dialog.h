#pragma once
// Tip of the day, shown at start-up.
#include <QDialog>

class QCheckBox;
class QLabel;

namespace sonorith {

class TTipsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TTipsDlg(QWidget* parent = nullptr);

  static int TipCount();
  static QString TipText(int index);

  void SetTipNumber(int index);  // any integer; wraps around
  int TipNumber() const { return index_; }
  // The tip to show next time: the current one + 1, modulo the number of tips.
  int NextTipIndex() const { return (index_ + 1) % TipCount(); }

  QCheckBox* m_cb_show_on_startup;
  QLabel* m_lb_tip;

 private:
  int index_ = 0;
};

}  // namespace sonorith

#pragma once
// TUpDown: a pair of arrows tied to an edit that holds whole seconds. A click on
// an arrow, or the Up or Down key in the edit, steps the number by one (never below
// 0) and reports the step, which the players treat as Enter in the edit.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace sonorith {

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(const QString& name, QLineEdit* associate, QWidget* parent = nullptr);

  // The edit's seconds (0 when it holds no number).
  int Position() const;
  // Writes seconds (kept within 0 and the most an edit holds) into the edit.
  void SetPosition(int seconds);
  QLineEdit* Associate() const { return edit_; }

 Q_SIGNALS:
  void stepped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(int delta);

  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace sonorith

#pragma once
// A menu item that shows a pattern caption with its letters coloured as the list
// draws them ("*[a]*.wav" with the "a" in the pattern colour). It lives in a
// QWidgetAction: a click or Enter triggers the action and closes the menus.
#include <QWidget>

#include <array>
#include <vector>

#include "wordlists/words_list_drawing.h"

class QAction;

namespace sonorith {

class PatternMenuItem : public QWidget {
 public:
  PatternMenuItem(const std::vector<TextRun>& runs, const std::array<QColor, kColorSlotCount>& colors,
                  QAction* action, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Activate();
  int TextWidth() const;

  std::vector<TextRun> runs_;
  std::array<QColor, kColorSlotCount> colors_;
  QAction* action_;
  bool hovered_ = false;
};

}  // namespace sonorith

#pragma once
// A clickable sound tile: a framed caption that reacts to the mouse and to
// Space/Enter, and shows whether it is the selected one.
#include <QFrame>
#include <QString>

namespace sonorith {

class TXiPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TXiPanel(const QString& name, QWidget* parent = nullptr);

  // The caption as stored (for sound panels the symbol-font string) and the text drawn.
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  void SetDisplayText(const QString& text);
  QString DisplayText() const { return display_; }
  void SetTextColor(const QColor& color);
  QColor TextColor() const { return text_color_; }
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  void clicked();
  void hovered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString caption_;
  QString display_;
  QColor text_color_{0, 0, 128};
  bool selected_ = false;
  bool hover_ = false;
};

// Position of a panel in a row of panels (letters, vowels, consonants), or -1.
template <typename Panels>
int PanelIndex(const Panels& panels, const TXiPanel* panel) {
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i] == panel) return static_cast<int>(i);
  return -1;
}

}  // namespace sonorith

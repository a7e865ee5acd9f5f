#pragma once
// A button showing a colour swatch; the colour is kept as a Windows colour value.
#include <QPushButton>

namespace sonorith {

class TColorButton : public QPushButton {
  Q_OBJECT
 public:
  TColorButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
  void SetWinColor(int value);
  int WinColor() const { return value_; }
  QColor Color() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int value_ = 0;
};

}  // namespace sonorith

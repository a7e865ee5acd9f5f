#pragma once
// The main window: owns every long-lived object of the program.
#include <QMainWindow>

namespace sonorith {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
};

}  // namespace sonorith

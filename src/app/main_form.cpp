#include "app/main_form.h"

namespace sonorith {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Sonorith Professional Version 4.2"));
  resize(1028, 780);
  setMinimumSize(812, 420);
}

}  // namespace sonorith

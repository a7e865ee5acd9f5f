// Entry point: creates the main window and runs the event loop.
#include <QApplication>
#include <QMessageBox>

#include <exception>

#include "app/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sonorith"));
  try {
    sonorith::TMainForm form;
    form.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
  }
  return 0;
}

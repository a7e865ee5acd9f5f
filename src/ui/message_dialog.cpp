/*
 * Message, question, color and directory dialogs, each of which checks its interceptor first and
 * returns that answer instead of showing anything. Modal dialogs are placed by CenterOverOwner
 * before they run. DialogMessageSink carries messages from the messages module to
 * ShowMessageDialog on the GUI thread, and InstallMessageSink puts it in place.
 */
#include "ui/message_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "app/dialog_placement.h"
#include "utils/messages.h"

namespace sonorith {
namespace {

// Each interceptor starts empty; while it is empty, the real dialog is shown.
MessageInterceptor g_message_interceptor;
QuestionInterceptor g_question_interceptor;
DialogInterceptor g_dialog_interceptor;
ColorInterceptor g_color_interceptor;
DirectoryInterceptor g_directory_interceptor;

class DialogMessageSink : public MessageSink {
 public:
  explicit DialogMessageSink(QWidget* owner) : owner_(owner) {}
  void ShowMessage(const std::string& title, const std::string& text) override {
    QString t = Q(title), m = Q(text);
    QPointer<QWidget> owner = owner_;
    // The lambda holds copies of the title and text and a guarded owner pointer, so it can run
    // from the event queue after ShowMessage has returned. If the owner has been deleted by then,
    // the pointer is null and the dialog has no owner.
    auto show = [owner, t, m] { ShowMessageDialog(owner, t, m); };
    // On the GUI thread the dialog is shown at once and blocks until it is closed. Other threads
    // queue it to the application object and return without waiting.
    if (QThread::currentThread() == qApp->thread())
      show();
    else
      QMetaObject::invokeMethod(qApp, show, Qt::QueuedConnection);
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

TFormMessage::TFormMessage(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TFormMessage"));
  auto* layout = new QVBoxLayout(this);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("m_message"));
  m_message->setWordWrap(true);
  m_message->setMinimumWidth(320);
  m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_message);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void CenterOverOwner(QWidget* owner, QWidget* dialog, bool use_owner) {
  if (!dialog) return;
  // Sizing first makes the width and height passed below the laid-out size rather than the default
  // one.
  dialog->adjustSize();
  // Without an owner the primary screen is used, and without any screen an area of 1024 by 768.
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  QRect frame = owner ? owner->frameGeometry() : QRect();
  Placement p = CenterOverOwnerArithmetic(use_owner, owner != nullptr, frame.left(), frame.top(),
                                          frame.width(), frame.height(), dialog->width(), dialog->height(),
                                          area.width(), area.height());
  dialog->move(p.left, p.top);
}

int ExecModal(QWidget* owner, QDialog* dialog) {
  CenterOverOwner(owner, dialog, true);
  // The dialog is placed even when intercepted, and the interceptor's number is returned as the
  // dialog's result, such as QDialog::Accepted.
  if (g_dialog_interceptor) return g_dialog_interceptor(dialog);
  return dialog->exec();
}

void ShowMessageDialog(QWidget* owner, const QString& title, const QString& text) {
  if (g_message_interceptor) {
    g_message_interceptor(title, text);
    return;
  }
  TFormMessage dialog(owner);
  dialog.setWindowTitle(QStringLiteral(" ") + title);
  dialog.m_message->setText(text);
  CenterOverOwner(owner, &dialog, true);
  dialog.exec();
}

bool ShowMessageDialogWithOptOut(QWidget* owner, const QString& title, const QString& text,
                                 const QString& opt_out) {
  if (g_message_interceptor) {
    g_message_interceptor(title, text);
    // An intercepted message counts as not opted out.
    return false;
  }
  TFormMessage dialog(owner);
  dialog.setWindowTitle(QStringLiteral(" ") + title);
  dialog.m_message->setText(text);
  auto* box = new QCheckBox(opt_out, &dialog);
  box->setObjectName(QStringLiteral("m_cb_opt_out"));
  // The layout holds the label at 0 and the buttons at 1, so index 1 puts the check box between
  // them.
  static_cast<QVBoxLayout*>(dialog.layout())->insertWidget(1, box);
  CenterOverOwner(owner, &dialog, true);
  dialog.exec();
  // The check box belongs to the dialog, which lives until the function returns, so its state can
  // still be read after exec.
  return box->isChecked();
}

void ShowMessageDialog(QWidget* owner, const std::string& title, const std::string& text) {
  ShowMessageDialog(owner, Q(title), Q(text));
}

bool AskYesNo(QWidget* owner, const QString& title, const QString& text) {
  if (g_question_interceptor) return g_question_interceptor(title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
  CenterOverOwner(owner, &box, true);
  // Any result other than Yes counts as no.
  return box.exec() == QMessageBox::Yes;
}

QColor PickColor(QWidget* owner, const QColor& initial) {
  if (g_color_interceptor) return g_color_interceptor(initial);
  // A cancelled color dialog gives an invalid QColor.
  return QColorDialog::getColor(initial, owner, QStringLiteral("Color"));
}

QString PickDirectory(QWidget* owner, const QString& start) {
  if (g_directory_interceptor) return g_directory_interceptor(start);
  // A cancelled directory dialog gives an empty string.
  return QFileDialog::getExistingDirectory(owner, QStringLiteral("Choose the sound directory"), start);
}

void SetColorInterceptor(ColorInterceptor interceptor) { g_color_interceptor = std::move(interceptor); }
void SetDirectoryInterceptor(DirectoryInterceptor interceptor) {
  g_directory_interceptor = std::move(interceptor);
}

void SetMessageInterceptor(MessageInterceptor interceptor) { g_message_interceptor = std::move(interceptor); }
void SetQuestionInterceptor(QuestionInterceptor interceptor) {
  g_question_interceptor = std::move(interceptor);
}
void SetDialogInterceptor(DialogInterceptor interceptor) { g_dialog_interceptor = std::move(interceptor); }

void InstallMessageSink(QWidget* owner) {
  // The installed sink stays for the life of the process: a late message never meets
  // a deleted one.
  static DialogMessageSink* installed = nullptr;
  // On the first call installed is null and the delete below does nothing.
  auto* sink = new DialogMessageSink(owner);
  SetMessageSink(sink);  // the new sink first: no message reaches the old one any more...
  delete installed;      // ...and none is inside it when SetMessageSink returns
  installed = sink;
}

}  // namespace sonorith

#pragma once
// The one way the program shows messages and asks questions, and where every
// dialog is placed. Tests replace the modal parts with interceptors so that no
// dialog waits for a click.
#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>
#include <string>

#include "ui/qt_text.h"

class QLabel;

namespace sonorith {

class TFormMessage : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMessage(QWidget* owner);
  QLabel* m_message;
};

// Places the dialog centred over the owner (or the screen) and inside the screen.
void CenterOverOwner(QWidget* owner, QWidget* dialog, bool use_owner = true);

// Caption " " + title, the text in the message label; modal.
void ShowMessageDialog(QWidget* owner, const QString& title, const QString& text);
void ShowMessageDialog(QWidget* owner, const std::string& title, const std::string& text);
// The same with a check box under the text (such as "Don't show this tip any more.");
// returns whether the learner ticked it.
bool ShowMessageDialogWithOptOut(QWidget* owner, const QString& title, const QString& text,
                                 const QString& opt_out);
// A Yes/No question; true for Yes.
bool AskYesNo(QWidget* owner, const QString& title, const QString& text);
// Lets the learner pick a colour; returns an invalid colour when cancelled.
QColor PickColor(QWidget* owner, const QColor& initial);
// Lets the learner pick a folder; empty when cancelled.
QString PickDirectory(QWidget* owner, const QString& start);
// Runs a dialog modally after centring it; returns its result code.
int ExecModal(QWidget* owner, QDialog* dialog);

// Test hooks: when set, they stand in for the modal dialogs.
using MessageInterceptor = std::function<void(const QString& title, const QString& text)>;
using QuestionInterceptor = std::function<bool(const QString& title, const QString& text)>;
using DialogInterceptor = std::function<int(QDialog* dialog)>;
using ColorInterceptor = std::function<QColor(const QColor& initial)>;
using DirectoryInterceptor = std::function<QString(const QString& start)>;
void SetColorInterceptor(ColorInterceptor interceptor);
void SetDirectoryInterceptor(DirectoryInterceptor interceptor);
void SetMessageInterceptor(MessageInterceptor interceptor);
void SetQuestionInterceptor(QuestionInterceptor interceptor);
void SetDialogInterceptor(DialogInterceptor interceptor);

// Routes the core's messages to ShowMessageDialog over the given window; messages
// raised on a worker thread are shown by the GUI thread.
void InstallMessageSink(QWidget* owner);

}  // namespace sonorith

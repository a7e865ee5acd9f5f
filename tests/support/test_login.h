#pragma once
// Stands in for the modal dialogs of the main window's start-up: the login dialog
// is filled with a name and the first exercise and confirmed (it stays "open", i.e.
// rejected, when its checks refuse); every other dialog is simply accepted.
#include <QComboBox>
#include <QString>

#include <functional>
#include <optional>

#include "app/login_dialog.h"
#include "ui/message_dialog.h"

namespace sonorith::testing {

// For interceptors that handle other dialogs too: fills in and confirms a login
// dialog and gives its result; nothing for any other dialog.
inline std::optional<int> AnswerLogin(QDialog* dialog, const QString& user) {
  auto* login = qobject_cast<TFormLogin*>(dialog);
  if (!login) return std::nullopt;
  login->m_ed_user_name->setEditText(user);
  login->m_cb_exercise_type->setCurrentIndex(0);
  login->OnClickOk();
  return login->result();
}

// name() is read at each login, so a test may change the name between starts;
// an empty name cancels the login.
inline void LogInWith(std::function<QString()> name) {
  SetDialogInterceptor([name = std::move(name)](QDialog* dialog) {
    if (!qobject_cast<TFormLogin*>(dialog)) return int(QDialog::Accepted);
    const QString user = name();
    if (user.isEmpty()) return int(QDialog::Rejected);
    return *AnswerLogin(dialog, user);
  });
}

inline void LogInWith(const QString& name) {
  LogInWith([name] { return name; });
}

}  // namespace sonorith::testing

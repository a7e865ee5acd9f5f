/*
 * Reports a failed save once per path: reported_ holds each failing path until a successful save
 * of that path erases it.
 */
#include "ui/save_failure_notice.h"

#include "ui/message_dialog.h"
#include "utils/save_failure_text.h"

namespace sonorith {

void SaveFailureNotice::Saved(QWidget* owner, const std::string& what, const std::string& path, bool saved) {
  if (saved) {
    reported_.erase(path);
  } else if (reported_.insert(path).second) {
    ShowMessageDialog(owner, QStringLiteral("Error"), Q(NotSavedText(what, path)));
  }
}

}  // namespace sonorith

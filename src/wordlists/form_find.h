#pragma once
// The word-search dialog of the lesson lists: a letter typed on a list opens it
// with that letter; OK looks the word up in the list.
#include <QDialog>

class QLineEdit;

namespace sonorith {

class TFormFind : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFind(QWidget* owner, const QString& text = QString());
  QLineEdit* m_ed_word;
  // The word typed, without surrounding blanks.
  QString Word() const;
};

}  // namespace sonorith

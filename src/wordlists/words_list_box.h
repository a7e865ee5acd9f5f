#pragma once
// The word-list control of every lesson and learner's list.
#include <QListWidget>

namespace sonorith {

class TWordsListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TWordsListBox(const QString& name, QWidget* parent = nullptr);
};

}  // namespace sonorith

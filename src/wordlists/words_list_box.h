#pragma once
// The word-list control of every lesson and learner's list: a list widget over
// the word-list model, whose operations it offers under their own names.
#include <QListWidget>

#include "wordlists/word_list.h"

namespace sonorith {

class TWordsListBox : public QListWidget, public WordList {
  Q_OBJECT
 public:
  explicit TWordsListBox(const QString& name, QWidget* parent = nullptr);

  // Automatic playing of the list's words.
  void StartPlayingWords(int type) { play_type_ = type; }
  void StopPlayingWords() {}
  bool IsPlayingWords() const { return false; }
  int GetPlayType() const { return play_type_; }

 private:
  int play_type_ = 0;
};

}  // namespace sonorith

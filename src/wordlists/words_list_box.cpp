#include "wordlists/words_list_box.h"

namespace sonorith {

TWordsListBox::TWordsListBox(const QString& name, QWidget* parent) : QListWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
}

}  // namespace sonorith

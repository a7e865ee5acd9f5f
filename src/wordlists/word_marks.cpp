/*
 * Removes every mark character in place, keeping the other characters in order.
 */
#include "wordlists/word_marks.h"

#include <algorithm>

namespace sonorith {

void RemoveSymbols(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), IsMarkCharacter), text.end());
}

}  // namespace sonorith

#pragma once
// A word-list item as a screen reader says it: the word, then the letters its
// colours pick out, named as the help window's legend names them and spelt one by
// one, then its note, and whether it is hidden. For example the item that draws
// "beach" with "ea" red is "beach, pattern letters e a".
#include <string>

namespace sonorith {

// item, search_mask and highlight_search as for LayoutItem (words_list_drawing.h).
std::string SpokenItemText(const std::string& item, const std::string& search_mask, bool highlight_search);

// The name of the letters a colour slot draws ("pattern letters", "silent letters",
// ...); empty for normal text and for slots that colour no letters.
const char* LetterKindName(int color_slot, bool search_highlight);

}  // namespace sonorith

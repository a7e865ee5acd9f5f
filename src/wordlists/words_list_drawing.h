#pragma once
// What a word-list item looks like, worked out on text alone: the background,
// the letters with the colour slot and style of each, and the note drawn at the
// right-hand edge. The control paints the result; nothing here draws.
//
// Colour slots of a list (the control keeps the colours):
//   0 normal text             1 letters in "$" ... "%"    2 letters in "{" ... "}"
//   3 letters in "[" ... "]"  4 letters in "(" ... ")"    5 selected or played item
//   6 not used                7 letters after "#"         8 background of a hidden word
#include <string>
#include <vector>

namespace sonorith {

enum ColorSlot : int {
  kNormalTextSlot = 0,
  kHintLettersSlot = 1,
  kSilentLettersSlot = 2,
  kPatternLettersSlot = 3,
  kExceptLettersSlot = 4,
  kHighlightSlot = 5,
  kUnusedSlot = 6,
  kSchwaLettersSlot = 7,
  kHiddenSlot = 8,
};
constexpr int kColorSlotCount = 9;
// The item background when it is neither selected, played nor hidden.
constexpr int kWhiteBackground = -1;

// Letters drawn in one style, in order.
struct TextRun {
  std::string text;
  int color = kNormalTextSlot;
  bool bold = false;
  bool underline = false;
  bool operator==(const TextRun& o) const {
    return text == o.text && color == o.color && bold == o.bold && underline == o.underline;
  }
};

struct ItemLayout {
  int background = kWhiteBackground;  // a colour slot, or kWhiteBackground
  std::vector<TextRun> runs;          // drawn from the left edge
  std::string note;                   // the text after "+", drawn at the right edge
};

// The layout of a list item. marked: the item is selected or is the item being
// played. search_mask: the mask of the last alphabet or directory listing; with
// highlight_search on and a mask (cut at its first ".") that is not empty, every
// letter is bold and the mask's second character, lower-cased, is picked out.
ItemLayout LayoutItem(const std::string& item, bool marked, const std::string& search_mask,
                      bool highlight_search);

// The text an item shows before styling: the line after the group key without
// its hidden mark and trailing "-", cut at the first "."; whether it is hidden.
std::string DisplayedTextOfItem(const std::string& item, bool* hidden = nullptr);

// Marked text (a pattern such as "*[a]*.wav", or the shown part of an item) as
// runs: marks switch colours and are not drawn. With stop_at_plus a "+" ends the
// letters and what follows goes to note.
std::vector<TextRun> StyleMarkedText(const std::string& text, bool stop_at_plus = false,
                                     std::string* note = nullptr);

}  // namespace sonorith

/*
 * Turns a word-list item's text into styled runs for a control to paint. DisplayedTextOfItem
 * strips the group key, the hidden mark, the last character and everything from the first '.'.
 * LayoutItem then picks a background and passes that text either to the search styler or to
 * StyleMarkedText. Both stylers walk the text one character at a time and feed Append, which
 * merges a character into the last run when colour, bold and underline all match. A run therefore
 * changes only where the style does, and on LayoutItem's path a '+' ends the drawn letters and the
 * rest becomes the note.
 */
#include "wordlists/words_list_drawing.h"

#include <cctype>

namespace sonorith {
namespace {

// Appends one character in the given style, joining it to the last run when alike.
void Append(std::vector<TextRun>& runs, char c, int color, bool bold, bool underline) {
  // Merging keeps one run per style change: "ab" in a single style gives one run "ab", not two
  // one-letter runs.
  if (!runs.empty() && runs.back().color == color && runs.back().bold == bold &&
      runs.back().underline == underline) {
    runs.back().text += c;
    return;
  }
  runs.push_back({std::string(1, c), color, bold, underline});
}

// Search-highlight drawing: all letters bold, the searched letter in the pattern colour.
std::vector<TextRun> StyleSearchText(const std::string& text, char searched, std::string* note) {
  std::vector<TextRun> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The '+' test comes before the searched test, so a searched '+' is never picked out; with a
    // null note the text after it is simply dropped.
    if (c == '+') {
      if (note) *note = text.substr(i + 1);
      break;
    }
    // A zero searched means no character is picked out: every letter is then bold, in the normal
    // colour and not underlined.
    if (searched != 0 && c == searched)
      Append(runs, c, kPatternLettersSlot, true, true);
    else
      Append(runs, c, kNormalTextSlot, true, false);
  }
  return runs;
}

}  // namespace

std::string DisplayedTextOfItem(const std::string& item, bool* hidden) {
  if (hidden) *hidden = false;
  std::string text = item;
  // Only an item holding '_' is stripped; an item without one is shown whole up to its first '.',
  // and hidden stays false.
  const size_t underscore = item.find('_');
  if (underscore != std::string::npos) {
    const bool is_hidden = !item.empty() && item[0] == '|';
    if (hidden) *hidden = is_hidden;
    // After the group key; the line's own "|" and the closing "-" (last character) go.
    const size_t from = underscore + 1 + (is_hidden ? 1 : 0);
    const size_t end = item.size() - 1;  // item is not empty: it holds the "_"
    // Example: "|k_|cake.wav-" has its underscore at 2, is hidden, so from is 4 and end is 12,
    // giving "cake.wav" and then "cake" after the cut; when from is not below end, as in "k_-",
    // the text is empty.
    text = from < end ? item.substr(from, end - from) : std::string();
  }
  // When there is no '.', find returns npos and substr keeps the whole text.
  return text.substr(0, text.find('.'));
}

std::vector<TextRun> StyleMarkedText(const std::string& text, bool stop_at_plus, std::string* note) {
  std::vector<TextRun> runs;
  // Style carries from one character to the next: an opening mark sets colour, bold and underline
  // for every letter up to a closing mark, and letters before any mark are normal and not bold.
  int color = kNormalTextSlot;
  bool bold = false, underline = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '[':
      case '(':
      case '$':
      case '#':
      case '{':
        color = c == '['   ? kPatternLettersSlot
                : c == '(' ? kExceptLettersSlot
                : c == '$' ? kHintLettersSlot
                : c == '#' ? kSchwaLettersSlot
                           : kSilentLettersSlot;
        bold = underline = true;
        // A '@' right after '{' is swallowed as well, so "{@" opens silent letters just as "{"
        // does.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '@') ++i;
        continue;
      case ']':
      case ')':
      case '}':
      case '%':
        // Any closer resets the colour whatever opened the group, but bold stays on: "c[a]ke"
        // gives "c" plain, "a" in the pattern slot bold and underlined, then "ke" normal and bold.
        color = kNormalTextSlot;
        bold = true;
        underline = false;
        continue;
      default:
        break;
    }
    // Marks are consumed before this test, so a '+' is drawn as a letter unless stop_at_plus is
    // set; note is left untouched when no '+' ends the text.
    if (c == '+' && stop_at_plus) {
      if (note) *note = text.substr(i + 1);
      break;
    }
    Append(runs, c, color, bold, underline);
  }
  return runs;
}

ItemLayout LayoutItem(const std::string& item, bool marked, const std::string& search_mask,
                      bool highlight_search) {
  ItemLayout layout;
  layout.background = marked ? kHighlightSlot : kWhiteBackground;
  bool hidden = false;
  const std::string shown = DisplayedTextOfItem(item, &hidden);
  // A hidden item takes the hidden background even when it is also marked.
  if (hidden) layout.background = kHiddenSlot;

  const std::string mask = search_mask.substr(0, search_mask.find('.'));
  if (highlight_search && !mask.empty()) {
    // Only a plain ASCII letter is picked out, so a multi-byte character is never split.
    char searched = 0;
    // A one-character mask or a second byte of 0x80 or above leaves searched at 0; a mask
    // "*E*.wav" is cut to "*E*" and gives 'e', which matches only lower-case letters in the text.
    if (mask.size() > 1 && static_cast<unsigned char>(mask[1]) < 0x80)
      searched = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[1])));
    layout.runs = StyleSearchText(shown, searched, &layout.note);
  } else {
    // Without search highlighting the item's own marks decide the styles, and stop_at_plus is true
    // so the note is filled.
    layout.runs = StyleMarkedText(shown, true, &layout.note);
  }
  return layout;
}

}  // namespace sonorith

/*
 * Builds the text spoken for a list item: the item's visible word, then each kind of coloured
 * letters with those letters spelt out, then any note and a hidden mark.
 */
#include "wordlists/spoken_item.h"

#include <utility>
#include <vector>

#include "wordlists/words_list_drawing.h"

namespace sonorith {
namespace {

// The letters of text one by one (UTF-8 sequences kept whole), separated by spaces.
std::string Spelt(const std::string& text) {
  std::string spelt;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The UTF-8 lead byte gives the sequence length; ASCII and stray continuation bytes count as
    // one.
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    const std::string letter = text.substr(i, length);
    i += length;
    // Example: "ai" becomes "a i"; spaces in the text are dropped rather than spelt.
    if (letter == " ") continue;
    if (!spelt.empty()) spelt += ' ';
    spelt += letter;
  }
  return spelt;
}

}  // namespace

const char* LetterKindName(int color_slot, bool search_highlight) {
  switch (color_slot) {
    case kPatternLettersSlot:
      return search_highlight ? "searched letters" : "pattern letters";
    case kExceptLettersSlot:
      return "exception letters";
    case kSilentLettersSlot:
      return "silent letters";
    case kHintLettersSlot:
      return "hint letters";
    case kSchwaLettersSlot:
      return "schwa letters";
    default:
      return "";
  }
}

std::string SpokenItemText(const std::string& item, const std::string& search_mask, bool highlight_search) {
  const ItemLayout layout = LayoutItem(item, false, search_mask, highlight_search);
  // Searching counts only when the mask has text before its first "."; a mask of ".wav" does not.
  const bool searching = highlight_search && !search_mask.substr(0, search_mask.find('.')).empty();
  std::string word;
  // Each kind of coloured letters once, in the order it first appears, with its runs.
  std::vector<std::pair<std::string, std::vector<std::string>>> kinds;
  for (const TextRun& run : layout.runs) {
    word += run.text;
    const std::string kind = LetterKindName(run.color, searching);
    if (kind.empty() || run.text.empty()) continue;
    auto at = kinds.begin();
    while (at != kinds.end() && at->first != kind) ++at;
    if (at == kinds.end()) at = kinds.insert(kinds.end(), {kind, {}});
    at->second.push_back(Spelt(run.text));
  }
  // Example: runs "c", "a" in the pattern slot and "ke" give "cake, pattern letters a"; two
  // pattern runs "ai" and "e" give "pattern letters a i and e".
  std::string spoken = word;
  for (const auto& [kind, runs] : kinds) {
    spoken += ", " + kind + " ";
    for (size_t i = 0; i < runs.size(); ++i) spoken += (i ? " and " : "") + runs[i];
  }
  if (!layout.note.empty()) spoken += ", " + layout.note;
  if (layout.background == kHiddenSlot) spoken += ", hidden";
  return spoken;
}

}  // namespace sonorith

/*
 * Collects the names in every filled row's links, except inventory sound names, lower-cased; the
 * std::set sorts them and drops duplicates.
 */
#include "content/tip_words.h"

#include <set>

#include "content/sound_inventory.h"
#include "utils/conversion.h"

namespace sonorith {

std::vector<std::string> TipWords(const ContentTables& tables) {
  std::set<std::string> words;
  for (const RowAddress& row : tables.FilledRows())
    for (const std::string& name : tables.Links(row))
      if (!IsInventorySoundName(name)) words.insert(ToLower(name));
  return {words.begin(), words.end()};
}

}  // namespace sonorith

#pragma once
// The words the tips' links play: every name of every link row that is not a
// sound of the inventory, in lower case, sorted and unique. The demo installation
// records a sound file for each of them.
#include <string>
#include <vector>

#include "content/content_tables.h"

namespace sonorith {

std::vector<std::string> TipWords(const ContentTables& tables);

}  // namespace sonorith

#pragma once
// The order of list items: ascending ignoring ASCII case, texts equal but for
// case by byte order.
#include <cstdint>
#include <string>

namespace sonorith {

// Negative, zero or positive as a sorts before, with or after b.
int CompareItemTexts(const std::string& a, const std::string& b);
inline bool ItemTextLess(const std::string& a, const std::string& b) { return CompareItemTexts(a, b) < 0; }

// The first eight lower-cased bytes, most significant first, zero-padded: two
// texts whose prefixes differ compare as their prefixes do, so a sort can
// decide most comparisons on these numbers alone.
uint64_t ItemSortPrefix(const std::string& text);

}  // namespace sonorith

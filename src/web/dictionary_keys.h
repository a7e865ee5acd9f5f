#pragma once
// The keys under which the dictionary indexes file their headwords, made from a word
// as a learner selects or types it.
#include <string>
#include <string_view>

namespace sonorith {

// dictd index key (as dictfmt writes it for UTF-8 databases): lower case, only letters,
// digits and single blanks, no blanks at the ends. "That's" -> "thats", "Ärger" -> "ärger".
std::string DictdKey(std::string_view word);

// WordNet index key: lower case, blanks at the ends removed, inner runs of blanks as one
// "_". "Domestic  dog" -> "domestic_dog".
std::string WordNetKey(std::string_view word);

// Lower case of UTF-8 text (every script the C library knows); bytes that are not
// UTF-8 are dropped.
std::string LowerUtf8(std::string_view text);

}  // namespace sonorith

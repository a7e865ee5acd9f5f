#pragma once
// The mark characters of word lines: "[" "]" "(" ")" "{" "}" "@" "$" "%" "#" and
// the leading hidden-word mark "|".
#include <string>

namespace sonorith {

constexpr const char* HIDDEN_SYM_STR = "|";

inline bool IsMarkCharacter(char c) {
  switch (c) {
    case '[': case ']': case '(': case ')': case '@':
    case '{': case '}': case '$': case '%': case '#': case '|':
      return true;
    default:
      return false;
  }
}

// Removes every mark character in place.
void RemoveSymbols(std::string& text);
inline std::string WithoutSymbols(std::string text) {
  RemoveSymbols(text);
  return text;
}

}  // namespace sonorith

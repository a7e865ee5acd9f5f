/*
 * Implements the word-line pattern language: finding text with "?" consonant wildcards, reducing
 * marked words to basic letters, and testing lines against formats. MatchFormat picks a matcher by
 * the format's shape: a single whole mark group between stars goes to MatchGroupForm, any other
 * marked format to MatchPiecesInOrder, and a plain one to MatchPlainForm. Both mark matchers see
 * the line lowercased with its "{@...}" groups removed, while the plain matcher sees it with every
 * mark stripped and its case kept.
 */
#include "wordlists/word_pattern.h"

#include <algorithm>
#include <vector>

#include "utils/conversion.h"

namespace sonorith {
namespace {

constexpr auto npos = std::string::npos;

bool Has(const std::string& s, char c) { return s.find(c) != npos; }

int ToPosition(size_t pos) { return pos == npos ? kPatternNotFound : static_cast<int>(pos); }

// The line in lower case with every hidden group "{@...}" removed; an unclosed
// hidden group runs to the end.
std::string WithoutHiddenGroups(const std::string& line) {
  // Lowercased first, so the whole result is lower case; "ab{@cd" has an unclosed hidden group and
  // yields "ab".
  std::string lower = ToLower(line);
  std::string out;
  out.reserve(lower.size());
  size_t i = 0;
  while (i < lower.size()) {
    if (lower[i] == '{' && i + 1 < lower.size() && lower[i + 1] == '@') {
      size_t close = lower.find('}', i + 2);
      if (close == npos) break;
      i = close + 1;
      continue;
    }
    out += lower[i++];
  }
  return out;
}

// One mark group and nothing else: "[a]", "(igh)", "{e}"; not "[b]*[b]" nor "[a][b]".
bool IsWholeGroup(const std::string& text) {
  // "[a][b]" passes the bracket check on its ends but fails on its inner "][" marks, and "[b]*[b]"
  // fails on its star.
  if (text.size() < 2 || !MatchBrackets(text.front(), text.back())) return false;
  return std::none_of(text.begin() + 1, text.end() - 1,
                      [](char c) { return c == '*' || IsMarkCharacter(c); });
}

// "*[a]*.wav": the line carries the group, and no group of a competing kind.
bool MatchGroupForm(const std::string& s, char open, char close, const std::string& group) {
  if (!Has(s, open) || !Has(s, close) || s.find(group) == npos || Has(s, '$')) return false;
  switch (open) {
    case '[':
      return !Has(s, '(') && !Has(s, '{');
    case '(':
      return !Has(s, '[') && !Has(s, '{');
    default:  // '{'
      return !Has(s, '[') && !Has(s, '(');
  }
}

// The pieces between successive "*" occur in s in order, none of them directly
// followed by a visible "{" group.
bool MatchPiecesInOrder(const std::string& s, const std::string& format) {
  // Only the pieces between two stars are checked, each searched after the end of the previous
  // one: "*[b]*[b]*.wav" checks "[b]" and then "[b]", ignoring ".wav"; a format with one star
  // always matches.
  std::vector<size_t> stars;
  for (size_t i = 0; i < format.size(); ++i)
    if (format[i] == '*') stars.push_back(i);
  size_t from = 0;
  for (size_t k = 0; k + 1 < stars.size(); ++k) {
    std::string piece = format.substr(stars[k] + 1, stars[k + 1] - stars[k] - 1);
    size_t found = s.find(piece, from);
    if (found == npos) return false;
    size_t after = found + piece.size();
    if (after < s.size() && s[after] == '{' && !(after + 1 < s.size() && s[after + 1] == '@')) return false;
    from = after;
  }
  return true;
}

// Plain forms on the unmarked line.
bool MatchPlainForm(const std::string& line, const std::string& format) {
  std::string t = WithoutSymbols(line);
  const int dot_in_t = ToPosition(t.find('.'));
  const size_t p = format.find('*');
  const size_t q = format.find('.');
  // Without a dot every line matches; "ai.wav", which has no star, needs "ai" in the plain word.
  if (p == npos || q == npos) {
    if (q == npos) return true;
    return FindPattern(t, format.substr(0, q)) != kPatternNotFound;
  }
  const size_t r = format.find('*', p + 1);
  if (p == 0 && r == npos) {
    // "*X.wav": X ends the plain word.
    std::string x = format.substr(1, q > p ? q - p - 1 : 0);
    // "*ake.wav" on "cake.wav": "ake" is found at 1 and the dot at 4, and 4 - 3 = 1, so it
    // matches; only the first occurrence is tried.
    return FindPattern(t, x) == dot_in_t - static_cast<int>(x.size());
  }
  if (q == p + 1) return FindPattern(t, format.substr(0, p)) == 0;  // "X*.wav": X starts it
  // "*X*.wav": X inside, neither at the start nor at the end of the word.
  std::string x = format.substr(p + 1, r == npos ? npos : r - p - 1);
  // "*a*.wav" fails on "ma.wav" because the "a" at 1 ends the word before the dot at 2, but it
  // matches "cake.wav", where the "a" at 1 is inside the word.
  const int found = FindPattern(t, x);
  const int x_len = static_cast<int>(x.size());
  return found != kPatternNotFound && found != 0 && found + 1 != static_cast<int>(t.size()) - x_len &&
         found != dot_in_t - x_len;
}

}  // namespace

bool IsConsonant(char c) {
  switch (c) {
    case 'b':
    case 'c':
    case 'd':
    case 'f':
    case 'g':
    case 'h':
    case 'j':
    case 'k':
    case 'l':
    case 'm':
    case 'n':
    case 'p':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'v':
    case 'w':
    case 'x':
    case 'z':
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'G':
    case 'H':
    case 'J':
    case 'K':
    case 'L':
    case 'M':
    case 'N':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'T':
    case 'V':
    case 'W':
    case 'X':
    case 'Z':
      return true;
    default:
      return false;
  }
}

bool MatchBrackets(char open, char close) {
  return (open == '[' && close == ']') || (open == '(' && close == ')') || (open == '{' && close == '}');
}

bool IsSimpleExpression(const std::string& text) {
  return std::none_of(text.begin(), text.end(), IsMarkCharacter);
}

int FindPattern(const std::string& text, const std::string& pattern) {
  if (!Has(pattern, '?')) return ToPosition(text.find(pattern));

  // Every "?" is stripped to form the core, wherever it stands; leading counts the "?" before the
  // first other character, and trailing counts all the rest.
  std::string core;
  for (char c : pattern)
    if (c != '?') core += c;
  const size_t b = text.find(core);
  if (b == npos) return kPatternNotFound;  // later occurrences are not tried

  const size_t leading =
      pattern.find_first_not_of('?') == npos ? pattern.size() : pattern.find_first_not_of('?');
  const size_t trailing = pattern.size() - leading - core.size();
  // "?at" in "cat.wav": the core "at" is at 1, and the one leading "?" is checked against "c", a
  // consonant, so the result is 0.
  if (b < leading || text.size() < pattern.size() + (b - leading)) return kPatternNotFound;
  for (size_t i = b - leading; i < b; ++i)
    if (!IsConsonant(text[i])) return kPatternNotFound;
  for (size_t i = b + core.size(); i < b + core.size() + trailing; ++i)
    if (!IsConsonant(text[i])) return kPatternNotFound;
  return static_cast<int>(b - leading);
}

void KeepBasicLetters(std::string& word) {
  // Cuts at the earlier of "." and "+"; min also works when either is missing, since npos is the
  // largest size_t.
  std::string w = word.substr(0, std::min(word.find('.'), word.find('+')));
  std::string out;
  out.reserve(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    // An unclosed "[" or "(" still adds "*" and ends the word, so "c[ake" gives "c*"; an unclosed
    // "{" just ends it.
    if (c == '[' || c == '(') {
      size_t close = w.find(c == '[' ? ']' : ')', i + 1);
      out += '*';
      if (close == npos) break;
      i = close;
    } else if (c == '{') {
      size_t close = w.find('}', i + 1);
      if (close == npos) break;
      i = close;
    } else if (c != '@' && c != '$' && c != '%' && c != '#' && c != '|') {
      out += c;
    }
  }
  word = std::move(out);
}

bool MatchFormat(const std::string& line, const std::string& format) {
  const size_t d = format.find('*');
  const size_t e = format.rfind('*');
  // Needs two distinct stars; the text between the first and the last is tested as one single
  // group.
  if (d != npos && e != npos && e > d) {
    const std::string group = format.substr(d + 1, e - d - 1);
    if (IsWholeGroup(group))
      return MatchGroupForm(WithoutHiddenGroups(line), group.front(), group.back(), group);
  }
  if (!IsSimpleExpression(format)) return MatchPiecesInOrder(WithoutHiddenGroups(line), format);
  if (EqualsNoCase(format, "*.wav")) return true;
  return MatchPlainForm(line, format);
}

std::string GetPatternType(const std::string& format) {
  // Square groups are searched before round ones whatever their position, so "*(igh)*[a]*.wav"
  // gives "[a]"; when the kind found first is unclosed, the result is empty and the other kinds
  // are not tried.
  for (auto [open, close] : {std::pair{'[', ']'}, std::pair{'(', ')'}}) {
    size_t o = format.find(open);
    if (o == npos) continue;
    size_t c = format.find(close, o + 1);
    return c == npos ? std::string() : format.substr(o, c - o + 1);
  }
  size_t o = format.find('{');
  if (o == npos) return {};
  size_t c = format.find('}', o + 1);
  return c == npos ? std::string() : format.substr(o, c - o + 1);
}

}  // namespace sonorith

#pragma once
// The pattern language of word lines: which letters of a word spell the sound
// being taught, and how a list is filtered by a format. Pure text functions on
// 8-bit strings; safe to call from any thread.
//
// Marks: "[" "]", "(" ")", "{" "}" (letters that are no basic letters), "{@" "}"
// (hidden group: ignored by matching), "$" "%", "#" (opens without a group of its
// own), a leading "|" (hidden word). See word_marks.h for the character set.
//
// Formats: "" or text with neither "*" nor "." -> every line; "*.wav" -> every
// line; X.wav -> plain word contains X; *X.wav -> ends with X; X*.wav -> starts
// with X; *X*.wav -> contains X neither at the start nor at the end; *G*.wav with
// G one whole mark group -> lines carrying G; other texts with marks, such as
// *[b]*[b]*.wav -> the pieces between successive "*" occur in order. In plain forms "?" stands for one
// consonant (never y).
#include <string>

#include "wordlists/word_marks.h"

namespace sonorith {

constexpr int kPatternNotFound = -1;

// b c d f g h j k l m n p q r s t v w x z, either case. Not y, not vowels.
bool IsConsonant(char c);
// True for the pairs "[" "]", "(" ")" and "{" "}" only.
bool MatchBrackets(char open, char close);
// True when the text holds none of the mark characters.
bool IsSimpleExpression(const std::string& text);

// Position of pattern in text, or kPatternNotFound. Each "?" of the pattern
// stands for a consonant; only the first occurrence of the rest of the pattern
// is tried (so "o?" is not found in "booth.wav").
int FindPattern(const std::string& text, const std::string& pattern);

// Cuts the word at "." and "+", turns each "[...]" and "(...)" group into one
// "*", drops "{...}" groups with their letters and the marks "@ $ % # |":
// c[a]ke -> c*ke, n(igh)t -> n*t, mak{e} -> mak.
void KeepBasicLetters(std::string& word);

// Whether the line belongs to the format (see the grammar above).
bool MatchFormat(const std::string& line, const std::string& format);

// The first bracket group of a format, marks included: "[a]" for *[a]*.wav; else
// the first "(...)", else the first "{...}"; empty when there is none.
std::string GetPatternType(const std::string& format);

}  // namespace sonorith

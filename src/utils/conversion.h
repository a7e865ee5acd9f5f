#pragma once
// Conversions between text and numbers and small text helpers on 8-bit strings.
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool ContainsNoCase(std::string_view text, std::string_view part);
// Orders a before b ignoring ASCII case (ties broken by byte order so sorting is stable).
bool LessNoCase(std::string_view a, std::string_view b);

std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
// Splits at every separator; empty pieces are kept.
std::vector<std::string> Split(std::string_view s, char separator);

std::string IntToStr(long long value);
// The leading decimal integer as the C library reads it: optional blanks and sign,
// digits up to the first other character; 0 when there is none. Clamped to int.
int StrToInt(std::string_view s);

}  // namespace sonorith

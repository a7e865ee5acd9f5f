#pragma once
// The pattern menu of a list: one format per kind of marked group found in the
// list's lines, such as *[a]*.wav for c[a]ke.wav.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sonorith {

// The format of one line's marks: "*", then each "[", "(", "{" or "$" group in
// lower case, "*" between groups that do not touch, "*" at the end, ".wav".
// Hidden groups "{@...}" count as a gap. The line is read up to its first "+".
// c[a]ke -> *[a]*.wav, p(ai)[a]n -> *(ai)[a]*.wav.
std::string PatternFormatOfLine(const std::string& line);

// Collects the formats of many lines, each once, by the kind of the format's
// first bracket group: first the "[" formats, then the "(" and the "{" ones,
// each kind sorted by its group's letters. Lines without a bracket group add nothing.
class PatternList {
 public:
  void AddPattern(const std::string& line);
  std::vector<std::string> Patterns() const;

 private:
  // (label + "-" + format, format) by "[", "(", "{"; the label is the group's text.
  std::vector<std::pair<std::string, std::string>> kinds_[3];
  std::set<std::string> seen_;
};

}  // namespace sonorith

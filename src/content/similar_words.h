#pragma once
// The automatic search for similar words of a lesson page: the words of every
// index file of a category ("Vowels" or "Consonants") that contain the clicked
// word or share its basic letters. The similar-words list shows the lines found
// and plays, for each, the sound of the file it came from.
#include <string>
#include <vector>

namespace sonorith {

struct SimilarWords {
  std::vector<std::string> lines;       // index lines as found (a leading "|" dropped), file by file
  std::string sounds;                   // per line found: its file's name without ".idx", then ","
  std::vector<std::string> unreadable;  // index files that could not be read (the others still count)
};

// Reads every "*.idx" file of folder, in name order. A line (cut at "+", else at
// ".") is found when the marked word (cut at "+" or ".") contains its word, or
// when its basic letters equal basic ignoring case (KeepBasicLetters).
SimilarWords FindSimilarWords(const std::string& folder, const std::string& basic, const std::string& marked);

}  // namespace sonorith

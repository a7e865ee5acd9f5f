#pragma once
// The record text of a word in the mistakes editor: seven flags, one per kind of
// mistake, each "1," or "0,", then the comment between double quotes, as in
//   1,0,0,0,0,1,0,"too long stress on first "
// The comment is the memo's lines, each followed by one blank; commas and quotes
// in it are kept as they are.
#include <array>
#include <string>
#include <vector>

namespace sonorith {

constexpr int kMistakeKinds = 7;
using MistakeFlags = std::array<bool, kMistakeKinds>;

// The record text of the flags and the memo's lines.
std::string BuildMistakeRecord(const MistakeFlags& flags, const std::vector<std::string>& comment_lines);

// The lines a memo holding text shows: split at line feeds (a carriage return
// before one is dropped); a line break at the very end starts no further line.
std::vector<std::string> MemoLines(const std::string& text);

// The flags of a record: its comma-separated tokens before the first double
// quote (empty ones skipped), the k-th setting flag k when it is exactly "1".
// Kinds without a token are unchecked; tokens past the seventh are ignored.
MistakeFlags ReadMistakeFlags(const std::string& record);

// The comment of a record: from the character after its first double quote up
// to, not including, its last character; empty when there is no quote or fewer
// than two characters from the quote on.
std::string ReadMistakeComment(const std::string& record);

// The word a list item or file name stands for in the mistake table: the text
// before its first "." (cat.wav and cat are the same entry).
std::string MistakeWordOf(const std::string& word_or_file);

// The command that mirrors a teacher's record of a word to the students.
std::string TeacherMistakesCommand(const std::string& word, const std::string& record);

}  // namespace sonorith

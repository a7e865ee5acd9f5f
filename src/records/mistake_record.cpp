/*
 * Builds and parses one record: seven flags, then a quoted comment. Parsing reads flags only
 * before the first double quote and takes the comment as everything between that quote and the
 * record's last character, so commas and quotes inside the comment survive a round trip.
 */
#include "records/mistake_record.h"

namespace sonorith {

std::string BuildMistakeRecord(const MistakeFlags& flags, const std::vector<std::string>& comment_lines) {
  std::string record;
  for (bool checked : flags) record += checked ? "1," : "0,";
  record += '"';
  // Every line gets a trailing blank, so lines {"a","b"} give "a b " between the quotes, and an
  // empty memo gives two bare quotes.
  for (const std::string& line : comment_lines) record += line + " ";
  record += '"';
  return record;
}

std::vector<std::string> MemoLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

MistakeFlags ReadMistakeFlags(const std::string& record) {
  MistakeFlags flags{};
  const std::string head = record.substr(0, record.find('"'));
  size_t kind = 0, start = 0;
  // Empty tokens consume no kind: head "1,,1," sets flags 0 and 1 and leaves the other five
  // unchecked.
  while (start <= head.size() && kind < flags.size()) {
    size_t comma = head.find(',', start);
    if (comma == std::string::npos) comma = head.size();
    if (comma > start) flags[kind++] = head.compare(start, comma - start, "1") == 0;
    start = comma + 1;
  }
  return flags;
}

std::string ReadMistakeComment(const std::string& record) {
  const size_t quote = record.find('"');
  if (quote == std::string::npos || record.size() - quote < 2) return {};
  return record.substr(quote + 1, record.size() - 1 - (quote + 1));
}

std::string MistakeWordOf(const std::string& word_or_file) {
  // Without a dot find gives npos and the whole text is the word.
  return word_or_file.substr(0, word_or_file.find('.'));
}

std::string TeacherMistakesCommand(const std::string& word, const std::string& record) {
  return "cmd.php?mrv_cmd/mistakes_edited_by_teacher/" + word + "/" + record + "/";
}

}  // namespace sonorith

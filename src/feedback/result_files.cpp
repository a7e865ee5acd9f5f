/*
 * Helpers shared by the results files: days are formatted and checked as YYYY-MM-DD, and counts
 * are parsed strictly. ReadResultRecords reads the whole file in one read, then splits it into
 * tab-separated fields, skipping lines it cannot use.
 */
#include "feedback/result_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace sonorith {

std::string DayText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[48];
  // The year is reduced modulo 10000 so a large year keeps four digits, e.g. 12024 prints as 2024.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

bool IsDayText(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  long year = 0, month = 0, day = 0;
  if (!ParseCount(text.substr(0, 4), 1, 9999, year) || !ParseCount(text.substr(5, 2), 1, 12, month) ||
      !ParseCount(text.substr(8, 2), 1, 31, day))
    return false;
  // February holds 29 here; the leap test below rejects 29 February outside leap years, so 1900
  // (divisible by 100, not 400) fails and 2000 passes.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] && !(month == 2 && day == 29 && !leap);
}

bool ReadResultRecords(const std::string& path, std::vector<std::vector<std::string>>& records) {
  records.clear();
  struct stat st {};
  // A missing file counts as success with no records; any other stat failure gives false.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxResultFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string content(static_cast<size_t>(st.st_size), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // A short read gives false rather than a partial set of records.
  if (static_cast<size_t>(in.gcount()) != content.size()) return false;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    // Only a trailing carriage return is removed, so CRLF files read like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line.size() > kMaxResultLine) continue;
    bool junk = false;
    for (unsigned char c : line) junk |= (c < 0x20 && c != '\t') || c == 0x7f;
    if (junk) continue;
    std::vector<std::string> fields;
    size_t field_start = 0;
    // Splitting keeps empty fields: "a\t\tb" gives three fields with an empty middle one, and a
    // line without tabs gives one field.
    while (true) {
      const size_t tab = line.find('\t', field_start);
      fields.push_back(
          line.substr(field_start, tab == std::string::npos ? std::string::npos : tab - field_start));
      if (tab == std::string::npos) break;
      field_start = tab + 1;
    }
    records.push_back(std::move(fields));
  }
  return true;
}

bool ParseCount(const std::string& text, long low, long high, long& value) {
  // Leading zeros are accepted, so "05" parses as 5; signs, spaces and an empty text are refused.
  if (text.empty() || text.size() > 12) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  value = v;
  return true;
}

bool IsRecordWord(const std::string& word) {
  if (word.empty() || word.size() > 200 || word[0] == '#') return false;
  // Tabs and line breaks are below 0x20, so this also keeps a word from splitting a field or a
  // line.
  for (unsigned char c : word)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace sonorith

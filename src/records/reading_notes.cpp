/*
 * Maps calendar days to note files and guards their rewriting: ReadReadingNote classifies a file
 * as missing, text or refused, and ReadingNoteBook keeps the path and text from Open so that Save
 * writes only an editable, changed memo back to that same day.
 */
#include "records/reading_notes.h"

#include <cstdio>
#include <fstream>

#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The caller checks month is 1 to 12 before this index; February gives 29 for 2000 and 2024, 28
  // for 1900.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string ReadingNoteFileName(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return {};
  char name[32];
  std::snprintf(name, sizeof name, "%02d_%02d_%04d.txt", month, day, year);
  return name;
}

ReadingNote ReadReadingNote(const std::string& path) {
  ReadingNote note;
  if (path.empty()) return note;
  if (!FileExists(path)) {
    // Something else by that name (a folder) is no note and must not be replaced.
    if (FileModificationTime(path) >= 0) note.kind = ReadingNote::kRefused;
    return note;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    note.kind = ReadingNote::kRefused;
    return note;
  }
  char buffer[64 * 1024];
  std::string text;
  while (in) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each chunk, so an oversized file is abandoned at most one chunk past the limit
    // instead of being read whole.
    if (text.size() > kMaxReadingNoteBytes) {
      note.kind = ReadingNote::kRefused;
      return note;
    }
  }
  // bad() separates a read error from the normal end of file, which sets only eof and fail.
  if (in.bad() || text.find('\0') != std::string::npos) {
    note.kind = ReadingNote::kRefused;
    return note;
  }
  note.kind = ReadingNote::kText;
  // The memo shows lines: a carriage return before a line feed is no part of the text.
  note.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) note.text.push_back(text[i]);
  return note;
}

ReadingNote ReadingNoteBook::Open(int year, int month, int day) {
  const std::string name = ReadingNoteFileName(year, month, day);
  path_ = name.empty() || user_dir_.empty() ? std::string() : JoinPath(user_dir_, name);
  ReadingNote note = path_.empty() ? ReadingNote{ReadingNote::kRefused, {}} : ReadReadingNote(path_);
  // A missing note stays editable, so the first save of a new day creates its file.
  editable_ = note.kind != ReadingNote::kRefused;
  loaded_ = note.text;
  return note;
}

ReadingNoteBook::SaveResult ReadingNoteBook::Save(const std::string& text) {
  if (!editable_ || path_.empty()) return SaveResult::kNotEditable;
  // Comparing with loaded_ keeps an untouched missing note from being written as an empty file.
  if (text == loaded_) return SaveResult::kUnchanged;
  if (!SaveFileAtomically(path_, text)) return SaveResult::kFailed;
  loaded_ = text;
  return SaveResult::kSaved;
}

}  // namespace sonorith

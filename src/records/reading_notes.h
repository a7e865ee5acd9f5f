#pragma once
// Reading notes: one plain text file per calendar day in the user's folder,
// named "mm_dd_yyyy.txt" (06_15_2008.txt for 15 June 2008).
//
// A note file is only ever replaced by a memo that was loaded from it: the
// notebook remembers which day's note the memo shows and what it held, and
// saving writes nothing for a day it did not load, for a file it could not read
// as text, or when the memo is unchanged.
#include <string>

namespace sonorith {

// The note file name of a day; empty for a date outside the years 1 to 9999 or
// an impossible month or day.
std::string ReadingNoteFileName(int year, int month, int day);

struct ReadingNote {
  enum Kind {
    kMissing,  // no note yet: an empty memo
    kText,     // the note's text, line ends as line feeds
    kRefused,  // a file that is not text (holds NUL bytes), too large or unreadable: left alone
  } kind = kMissing;
  std::string text;
};

// Notes larger than this are not loaded into the memo (and so never rewritten).
inline constexpr size_t kMaxReadingNoteBytes = 1 << 20;

// Reads a note file: the whole text, or why it is refused.
ReadingNote ReadReadingNote(const std::string& path);

class ReadingNoteBook {
 public:
  void SetUserDirectory(const std::string& user_dir) { user_dir_ = user_dir; }

  // Loads the day's note; the memo shows its text (empty unless kText).
  ReadingNote Open(int year, int month, int day);
  // The path of the day shown; empty before the first Open or for an impossible date.
  const std::string& Path() const { return path_; }
  // Whether the memo may be saved to the day shown (false for a refused file).
  bool Editable() const { return editable_; }
  // The memo cannot show the note faithfully (text the window cannot convert):
  // the note of the day shown is never written.
  void Refuse() { editable_ = false; }

  enum class SaveResult { kSaved, kUnchanged, kNotEditable, kFailed };
  // Writes the memo's text to the note of the day shown, atomically.
  SaveResult Save(const std::string& text);

 private:
  std::string user_dir_;
  std::string path_;
  std::string loaded_;  // what the memo was given; nothing is written while it is unchanged
  bool editable_ = false;
};

}  // namespace sonorith

// Reading notes: one file per day, never replaced by a memo that was not loaded from it.
#include "records/reading_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;
using Result = ReadingNoteBook::SaveResult;

TEST(ReadingNotes, FileNameOfADay) {
  struct Case {
    int year, month, day;
    const char* name;
  };
  const Case cases[] = {
      {2008, 6, 15, "06_15_2008.txt"},
      {2024, 12, 31, "12_31_2024.txt"},
      {1, 1, 1, "01_01_0001.txt"},
      {9999, 12, 31, "12_31_9999.txt"},
      {2024, 2, 29, "02_29_2024.txt"},
      // Dates no file may be named after.
      {0, 1, 1, ""},
      {10000, 1, 1, ""},
      {2023, 2, 29, ""},
      {2024, 13, 1, ""},
      {2024, 4, 31, ""},
      {2024, 0, 10, ""},
      {-5, 1, 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadingNoteFileName(c.year, c.month, c.day), c.name)
        << c.year << "-" << c.month << "-" << c.day;
}

TEST(ReadingNotes, ReadingWhatTheFolderHolds) {
  TempDir dir;
  struct Case {
    std::string content;
    ReadingNote::Kind kind;
    std::string text;
  };
  const Case cases[] = {
      {"first\nsecond", ReadingNote::kText, "first\nsecond"},
      {"first\r\nsecond\r\n", ReadingNote::kText, "first\nsecond\n"},
      {"lone\rreturn", ReadingNote::kText, "lone\rreturn"},
      {"", ReadingNote::kText, ""},
      {std::string("bin\0ary", 7), ReadingNote::kRefused, ""},
      {std::string(kMaxReadingNoteBytes + 1, 'x'), ReadingNote::kRefused, ""},
  };
  for (const auto& c : cases) {
    const ReadingNote note = ReadReadingNote(dir.Write("note.txt", c.content));
    EXPECT_EQ(note.kind, c.kind) << c.content.substr(0, 20);
    EXPECT_EQ(note.text, c.text);
  }
  EXPECT_EQ(ReadReadingNote(dir / "none.txt").kind, ReadingNote::kMissing);
  ASSERT_TRUE(MakeDirectory(dir / "folder.txt"));
  EXPECT_EQ(ReadReadingNote(dir / "folder.txt").kind, ReadingNote::kRefused);
}

TEST(ReadingNotes, SavesOnlyWhatWasLoadedAndChanged) {
  TempDir dir;
  const std::string june = dir.Write("06_15_2008.txt", "old note");
  ReadingNoteBook book;
  book.SetUserDirectory(dir.path());

  // Nothing was loaded yet: a memo full of text must not reach any file.
  EXPECT_EQ(book.Save("typed before any day was shown"), Result::kNotEditable);

  ReadingNote note = book.Open(2008, 6, 15);
  EXPECT_EQ(note.kind, ReadingNote::kText);
  EXPECT_EQ(note.text, "old note");
  EXPECT_EQ(book.Path(), june);
  EXPECT_EQ(book.Save("old note"), Result::kUnchanged);
  EXPECT_EQ(book.Save("old note, and more"), Result::kSaved);
  EXPECT_EQ(ReadFile(june), "old note, and more");
  EXPECT_EQ(ListFiles(dir.path(), "*").size(), 1u);  // no temporary file is left

  // A new day: an empty memo creates no file; typing does.
  EXPECT_EQ(book.Open(2008, 6, 16).kind, ReadingNote::kMissing);
  EXPECT_EQ(book.Save(""), Result::kUnchanged);
  EXPECT_FALSE(FileExists(dir / "06_16_2008.txt"));
  EXPECT_EQ(book.Save("next day"), Result::kSaved);
  EXPECT_EQ(ReadFile(dir / "06_16_2008.txt"), "next day");
}

TEST(ReadingNotes, ANoteThatIsNotTextIsNeverReplaced) {
  TempDir dir;
  const std::string binary(std::string("\x89PNG\0\0\0", 7) + std::string(100, '\1'));
  const std::string path = dir.Write("06_15_2008.txt", binary);
  ReadingNoteBook book;
  book.SetUserDirectory(dir.path());
  EXPECT_EQ(book.Open(2008, 6, 15).kind, ReadingNote::kRefused);
  EXPECT_FALSE(book.Editable());
  EXPECT_EQ(book.Save("typed over it"), Result::kNotEditable);
  EXPECT_EQ(ReadFile(path), binary);

  // The window may refuse a text note it cannot show as it is.
  dir.Write("06_16_2008.txt", "caf\xe9");
  EXPECT_EQ(book.Open(2008, 6, 16).kind, ReadingNote::kText);
  book.Refuse();
  EXPECT_EQ(book.Save("cafe"), Result::kNotEditable);
  EXPECT_EQ(ReadFile(dir / "06_16_2008.txt"), "caf\xe9");

  // An impossible date or no user folder: nothing to open or save.
  EXPECT_EQ(book.Open(2023, 2, 29).kind, ReadingNote::kRefused);
  EXPECT_EQ(book.Save("x"), Result::kNotEditable);
  ReadingNoteBook nobody;
  EXPECT_EQ(nobody.Open(2008, 6, 15).kind, ReadingNote::kRefused);
  EXPECT_EQ(nobody.Save("x"), Result::kNotEditable);
}

TEST(ReadingNotes, AFailedSaveKeepsTheOldNoteAndCanBeRetried) {
  TempDir dir;
  ReadingNoteBook book;
  book.SetUserDirectory(dir / "gone");  // the user's folder has disappeared
  EXPECT_EQ(book.Open(2008, 6, 15).kind, ReadingNote::kMissing);
  EXPECT_EQ(book.Save("text"), Result::kFailed);
  ASSERT_TRUE(MakeDirectory(dir / "gone"));
  EXPECT_EQ(book.Save("text"), Result::kSaved);
  EXPECT_EQ(ReadFile(dir / "gone/06_15_2008.txt"), "text");
}

}  // namespace
}  // namespace sonorith

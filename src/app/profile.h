#pragma once
// Settings files of named sections holding "name = value" lines.
//
// Profile holds a whole file in memory; ProfileSection a named list of items;
// ProfileItem one name/value pair. Sections and items keep insertion order and
// duplicates; names are compared without regard to case. Every operation
// reports failure as -1, never by an exception.
//
// Saving replaces the file atomically: a crash or a full disk leaves the old
// file intact, and a failed save returns -1. Save refuses (-1, nothing written)
// a profile holding a name or value that Load would read back differently, so
// what is saved is always what the next load reads.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "utils/read_status.h"

namespace sonorith {

class ProfileItem {
 public:
  ProfileItem() = default;
  ProfileItem(const char* name, const char* value);
  ProfileItem(const std::string& name, const std::string& value);

  void SetName(const char* name);
  void SetValue(const char* value);
  void SetName(const std::string& name) { SetName(name.c_str()); }
  void SetValue(const std::string& value) { SetValue(value.c_str()); }
  // A null name or value reads as the empty string.
  std::string GetName() const { return name_.value_or(std::string()); }
  std::string GetValue() const { return value_.value_or(std::string()); }
  bool HasValue() const { return value_.has_value(); }

  void SetBool(bool value);  // "true" / "false"
  // True when the value starts with T, Y (either case) or a digit 1 to 9.
  bool GetBool() const;
  void SetInt(int value);
  // The leading decimal integer of the value (0 when there is none or no value).
  int GetInt() const;

 private:
  std::optional<std::string> name_;
  std::optional<std::string> value_;
};

struct ProfileItemNode {
  ProfileItem item;
  ProfileItemNode* prev = nullptr;
  std::unique_ptr<ProfileItemNode> next;
};

class ProfileSection {
 public:
  static constexpr size_t kMaxNameLength = 80;

  ProfileSection() = default;
  explicit ProfileSection(const std::string& name) { SetName(name); }
  ProfileSection(const ProfileSection& other);
  ProfileSection& operator=(const ProfileSection& other);
  ~ProfileSection();

  void SetName(const std::string& name);  // cut to 80 characters
  const std::string& GetName() const { return name_; }
  void Clear();  // removes all items and empties the name

  void AppendItem(const ProfileItem& item);  // adds a copy, even when the name exists
  void SetItem(const ProfileItem& item);     // replaces the first of that name, or appends
  int GetItem(const std::string& name, ProfileItem& out) const;
  int FirstItem(ProfileItem& out);
  int NextItem(ProfileItem& out);

  // Conveniences over GetItem/SetItem.
  void SetItem(const std::string& name, const std::string& value) { SetItem(ProfileItem(name, value)); }
  void SetBool(const std::string& name, bool value);
  void SetInt(const std::string& name, int value);

  // Read-only walk over the items without touching the iteration cursor.
  const ProfileItemNode* FirstNode() const { return head_.get(); }

 private:
  std::string name_;
  std::unique_ptr<ProfileItemNode> head_;
  ProfileItemNode* tail_ = nullptr;
  ProfileItemNode* cursor_ = nullptr;
};

struct ProfileSectionNode {
  ProfileSection section;
  ProfileSectionNode* prev = nullptr;
  std::unique_ptr<ProfileSectionNode> next;
};

class Profile {
 public:
  static constexpr size_t kMaxLineLength = 239;

  Profile() = default;
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
  ~Profile();

  // Opens an existing file for loading; -1 for an empty path or a file that
  // cannot be opened. Any file already open is closed first.
  int OpenForReading(const std::string& path);
  // Prepares the file for saving; -1 when its folder cannot take a new file.
  // The old content stays until Save replaces it whole.
  int CreateForWriting(const std::string& path);
  void Close();

  // Parses the open file (after a Save, the file as saved); -1 when none is open
  // or reading fails (the profile is then empty).
  int Load();
  // Writes all sections; -1 when none is open, when a section does not round-trip,
  // or when the write fails.
  int Save();

  // True when Save writes the item so that Load reads back the same name and value:
  // no control characters or tabs, no blanks at either end of the name or value, no
  // "=" in the name, neither a comment (";") nor a section header, and the line
  // fits kMaxLineLength.
  static bool RoundTrips(const ProfileItem& item);
  // The section's name (non-empty, no control characters or tabs) and every item.
  static bool RoundTrips(const ProfileSection& section);

  void AddSection(const ProfileSection& section);  // appends a copy, even for an existing name
  int GetSection(const std::string& name, ProfileSection& out) const;
  int FirstSection(ProfileSection& out);
  int NextSection(ProfileSection& out);
  void Clear();

  // The exact bytes Save writes.
  std::string Serialize() const;
  // Parses bytes as Load does (used by Load and by tests).
  void Parse(const char* data, size_t size);

 private:
  enum class Mode { kNone, kRead, kWrite };
  Mode mode_ = Mode::kNone;
  std::FILE* file_ = nullptr;
  std::string path_;
  bool has_content_ = false;  // path_ holds content Load may read (opened, or saved)
  std::unique_ptr<ProfileSectionNode> head_;
  ProfileSectionNode* tail_ = nullptr;
  ProfileSectionNode* cursor_ = nullptr;
};

// Opens, loads and closes the file at path: kRead, kMissing (nothing there; the
// profile is empty) or kUnreadable (something there that could not be read).
ReadStatus LoadProfileFile(const std::string& path, Profile& profile);

}  // namespace sonorith

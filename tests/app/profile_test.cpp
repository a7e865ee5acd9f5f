/*
 * Checks the settings-file parser and writer through their public calls: text becomes ordered
 * sections of name/value items, values read as booleans and integers, names are found ignoring
 * case, and saved text is byte-exact and reads back the same. Dump flattens a whole profile into
 * one string, so each case compares its full result at once. File cases run in a temporary folder
 * and check that failed saves and reads leave the existing file as it was. Load and Save return -1
 * until OpenForReading or CreateForWriting has succeeded.
 */
#include "app/profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// "[name]k=v|k=v|" for every section in order.
std::string Dump(Profile& profile) {
  std::string out;
  ProfileSection section;
  // FirstSection and NextSection return 0 while they produce a section, and items work the same
  // way, so a section with no items shows only as its bracketed name, as in "[A][B]k=v|".
  for (int r = profile.FirstSection(section); r == 0; r = profile.NextSection(section)) {
    out += "[" + section.GetName() + "]";
    ProfileItem item;
    for (int i = section.FirstItem(item); i == 0; i = section.NextItem(item))
      out += item.GetName() + "=" + item.GetValue() + "|";
  }
  return out;
}

// The explicit length passes embedded zero bytes, as in the control-code case, to the parser
// instead of letting them end the text.
std::string ParseToDump(const std::string& text) {
  Profile profile;
  profile.Parse(text.data(), text.size());
  return Dump(profile);
}

TEST(Profile, ParsesTheFormatsCases) {
  struct Case {
    const char* name;
    std::string text;
    std::string dump;
  } cases[] = {
      {"plain", "[S]\r\nkey=value\r\n", "[S]key=value|"},
      {"blanks around equals", "[S]\rkey = value\r   key   =   value   \r", "[S]key=value|key=value|"},
      {"tabs count as blanks", "[S]\r\tkey\t=\tvalue\t\r", "[S]key=value|"},
      {"first equals splits", "[S]\rkey = a = b\r", "[S]key=a = b|"},
      {"comments and blank lines", "[S]\r; note\r\r   \rk=v\r", "[S]k=v|"},
      {"line without equals", "[S]\rjust text\rk=v\r", "[S]k=v|"},
      {"items before a section", "k=v\r[S]\rx=y\r", "[S]x=y|"},
      {"brackets only is no header", "[S]\r[]\rk=v\r", "[S]k=v|"},
      {"blanks inside a header stay", "[ A ]\rk=v\r", "[ A ]k=v|"},
      {"duplicates kept in order", "[S]\rk=1\rK=2\r[S]\rk=3\r", "[S]k=1|K=2|[S]k=3|"},
      {"line feeds alone do not end lines", "[S]\nk=v\nx=y\n", ""},
      {"control codes dropped", std::string("[S]\r\x01k\x1b=\x00v\r", 11), "[S]k=v|"},
      {"empty section", "[A]\r[B]\rk=v\r", "[A][B]k=v|"},
      {"empty value", "[S]\rk=\r", "[S]k=|"},
  };
  // Going by the cases, only a carriage return ends a line and line feeds are dropped. So
  // "[S]\nk=v\nx=y\n" becomes the single line "[S]k=vx=y", which is not a header and comes before
  // any section, giving an empty dump.
  for (const auto& c : cases) EXPECT_EQ(ParseToDump(c.text), c.dump) << c.name;
}

TEST(Profile, BreaksLinesAt239CharactersAndCutsLongSectionNames) {
  // Line feeds do not end lines, so a 300-character run continues on a new line.
  std::string text = "[S]\r" + std::string(238, 'a') + "=" + "tail=end\r";
  // A 238-character name plus '=' fills all 239 characters, so the line ends there with an empty
  // value, and "tail=end" is parsed as the next line.
  EXPECT_EQ(ParseToDump(text), "[S]" + std::string(238, 'a') + "=|tail=end|");

  std::string long_name(100, 'n');
  // The 100-character header name keeps only its first 80 characters.
  EXPECT_EQ(ParseToDump("[" + long_name + "]\rk=v\r"), "[" + std::string(80, 'n') + "]k=v|");
}

TEST(Profile, ValuesAsBooleansAndIntegers) {
  struct Case {
    const char* value;
    bool boolean;
    int integer;
  } cases[] = {{"Yes", true, 0},    {"yes", true, 0}, {"T", true, 0},         {"true", true, 0},
               {"1", true, 1},      {"7", true, 7},   {"0", false, 0},        {"No", false, 0},
               {"false", false, 0}, {"", false, 0},   {"-12abc", false, -12}, {"8388608", true, 8388608}};
  for (const auto& c : cases) {
    ProfileItem item("k", c.value);
    // GetBool is true for Yes, yes, T, true and nonzero numbers such as 7, yet false for "-12abc"
    // although GetInt reads -12 from it.
    EXPECT_EQ(item.GetBool(), c.boolean) << c.value;
    EXPECT_EQ(item.GetInt(), c.integer) << c.value;
  }
  // Null name and value must act as empty strings: false, 0 and "" instead of a crash.
  ProfileItem null_item(nullptr, nullptr);
  EXPECT_FALSE(null_item.GetBool());
  EXPECT_EQ(null_item.GetInt(), 0);
  EXPECT_EQ(null_item.GetName(), "");
  ProfileItem item("k", "");
  item.SetBool(true);
  EXPECT_EQ(item.GetValue(), "true");
  // The minimum int is spelled as -2147483647 - 1 because the literal 2147483648 does not fit in
  // int; SetInt must print its full magnitude.
  item.SetInt(-2147483647 - 1);
  EXPECT_EQ(item.GetValue(), "-2147483648");
}

TEST(Profile, LooksUpNamesIgnoringCase) {
  Profile profile;
  std::string text = "[COLOR SCHEMA]\rKeyWords = 255\rkeywords = 1\r[color schema]\rKeyWords = 2\r";
  profile.Parse(text.data(), text.size());
  ProfileSection section;
  ASSERT_EQ(profile.GetSection("Color Schema", section), 0);
  ProfileItem item;
  ASSERT_EQ(section.GetItem("Keywords", item), 0);
  EXPECT_EQ(item.GetInt(), 255);  // the first of that name, in the first such section
  EXPECT_EQ(section.GetItem("Missing", item), -1);
  EXPECT_EQ(profile.GetSection("Other", section), -1);

  // GetItem later returns "9", so SetItem overwrote the first item that matches "KEYWORDS"
  // ignoring case; "New" matches nothing and is added.
  section.SetItem(ProfileItem("KEYWORDS", "9"));
  section.SetItem(ProfileItem("New", "x"));
  EXPECT_EQ(section.GetItem("keywords", item), 0);
  EXPECT_EQ(item.GetValue(), "9");
  EXPECT_EQ(section.GetItem("new", item), 0);
}

TEST(Profile, SavesExactBytesAndReadsThemBack) {
  TempDir dir;
  const std::string text =
      "[DIRECTORY]\r\nSound_1_dir = /media/cd/BasicWords\r\nSound_1_enabled = true\r\n\r\n"
      "[Color Schema]\r\nKeyWords = 128\r\nkeywords = 255\r\nEmpty = \r\n\r\n"
      "[DIRECTORY]\r\nSound_1_dir = second\r\n\r\n"
      "[empty]\r\n\r\n";
  std::string path = dir.Write("dorvo.data", text);

  Profile in;
  ASSERT_EQ(in.OpenForReading(path), 0);
  ASSERT_EQ(in.Load(), 0);
  // The sections stay readable from the profile after Close, which the copying loop below relies
  // on.
  in.Close();

  Profile out;
  ProfileSection section;
  for (int r = in.FirstSection(section); r == 0; r = in.NextSection(section)) out.AddSection(section);
  std::string copy = dir / "copy.data";
  ASSERT_EQ(out.CreateForWriting(copy), 0);
  ASSERT_EQ(out.Save(), 0);
  out.Close();
  // The copy is built only from the sections read back, so byte equality shows the writer emits
  // "name = value" with CRLF, a blank line after each section, repeated sections and names in
  // order, and "Empty = " for an empty value.
  EXPECT_EQ(ReadFile(copy), text);
}

TEST(Profile, ReportsMissingFilesAndUnwritableFolders) {
  TempDir dir;
  Profile profile;
  EXPECT_EQ(profile.Load(), -1);  // nothing open
  EXPECT_EQ(profile.Save(), -1);
  EXPECT_EQ(profile.OpenForReading(""), -1);
  EXPECT_EQ(profile.OpenForReading(dir / "missing.data"), -1);
  EXPECT_EQ(profile.OpenForReading(dir.path()), -1);  // a folder is not a settings file
  // Creation fails for a missing folder, so nothing is open and the following Save returns -1 as
  // well.
  EXPECT_EQ(profile.CreateForWriting(dir / "no/such/folder.data"), -1);
  EXPECT_EQ(profile.Save(), -1);
}

TEST(Profile, AFailedSaveLeavesTheOldFile) {
  TempDir dir;
  std::string path = dir.Write("dorvo.data", "[S]\r\nk = old\r\n\r\n");
  Profile profile;
  ProfileSection section("S");
  section.SetItem("k", "new");
  profile.AddSection(section);
  ASSERT_EQ(profile.CreateForWriting(path), 0);
  // The folder vanishes between create and save: save fails, nothing half-written remains.
  std::filesystem::rename(dir.path(), dir.path() + ".moved");
  EXPECT_EQ(profile.Save(), -1);
  std::filesystem::rename(dir.path() + ".moved", dir.path());
  // The old text survives byte for byte, so the target file had not been truncated when
  // CreateForWriting succeeded.
  EXPECT_EQ(ReadFile(path), "[S]\r\nk = old\r\n\r\n");
}

TEST(Profile, SurvivesJunkAndHugeInput) {
  std::string junk;
  // Because 7919 is odd, each run of 256 consecutive i covers all 256 byte values, including zero,
  // carriage returns, brackets and equals signs.
  for (int i = 0; i < 200000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
  Profile profile;
  profile.Parse(junk.data(), junk.size());  // reads what it can, no crash

  // 50 MB without a carriage return: one long line broken every 239 characters.
  std::string big = "[S]\r";
  big.reserve(50u << 20);
  while (big.size() < (50u << 20)) big += "key=value\n";
  profile.Parse(big.data(), big.size());
  ProfileSection section;
  ASSERT_EQ(profile.GetSection("S", section), 0);
  ProfileItem item;
  ASSERT_EQ(section.FirstItem(item), 0);
  EXPECT_EQ(item.GetName(), "key");
  size_t count = 1;
  while (section.NextItem(item) == 0) ++count;
  // Each 10-byte "key=value\n" keeps 9 bytes once its line feed is dropped, after the 4-byte
  // "[S]\r". The kept run splits into 239-character lines, so there are kept/239 items, plus one
  // if a partial last line remains.
  size_t kept = (big.size() - 4) / 10 * 9;  // line feeds are dropped
  EXPECT_GE(count, kept / 239);
  EXPECT_LE(count, kept / 239 + 1);
}

TEST(Profile, SaveRefusesWhatLoadWouldReadDifferently) {
  const std::string long_value(Profile::kMaxLineLength - 3, 'v');  // "k = " + value is one too many
  struct Case {
    const char* what;
    std::string section, name, value;
  } refused[] = {
      {"line feed in a value", "S", "k", "a\nb"},
      {"carriage return in a value", "S", "k", "a\r[Other]\rx = y"},
      {"line feed in a name", "S", "k\nk", "v"},
      {"control code", "S", "k", std::string("a\x01") + "b"},
      {"tab", "S", "k", "a\tb"},
      {"blank before a value", "S", "k", " v"},
      {"blank after a value", "S", "k", "v "},
      {"blank before a name", "S", " k", "v"},
      {"blank after a name", "S", "k ", "v"},
      {"equals in a name", "S", "a=b", "v"},
      {"name read as a comment", "S", ";k", "v"},
      {"item read as a section header", "S", "[k", "v]"},
      {"line longer than a line", "S", "k", long_value},
      {"empty section name", "", "k", "v"},
      {"line feed in a section name", "S\nT", "k", "v"},
  };
  TempDir dir;
  const std::string old_text = "[S]\r\nk = old\r\n\r\n";
  // The old file is rewritten before each case, so a Save that wrote anything shows up as changed
  // text. Each refused item would read back differently: blanks are trimmed, a leading ';' makes a
  // comment, "[k = v]" reads as a header, line breaks split the item, and "k = " plus the value
  // goes one past the line limit.
  for (const auto& c : refused) {
    std::string path = dir.Write("refused.data", old_text);
    Profile profile;
    ProfileSection section(c.section);
    section.SetItem(ProfileItem(c.name, c.value));
    profile.AddSection(section);
    EXPECT_FALSE(Profile::RoundTrips(section)) << c.what;
    ASSERT_EQ(profile.CreateForWriting(path), 0) << c.what;
    EXPECT_EQ(profile.Save(), -1) << c.what;
    EXPECT_EQ(ReadFile(path), old_text) << c.what;  // nothing written
  }

  // What does round-trip is saved and read back as it was.
  const Case kept[] = {
      {"longest line", "S", "k", std::string(Profile::kMaxLineLength - 4, 'v')},
      {"equals in a value", "S", "k", "a = b"},
      {"blanks inside", " A ", "key name", "a  b"},
      {"empty name and value", "S", "", ""},
      {"brackets that are no header", "S", "[k", "v"},
      {"bytes above 127", "S", "k", "ke\xC9\xAAk"},
  };
  // These cases sit just inside the rules: "k = " plus kMaxLineLength-4 characters meets the limit
  // exactly, and "[k = v" lacks a closing bracket, so it is no header.
  for (const auto& c : kept) {
    Profile profile;
    ProfileSection section(c.section);
    section.SetItem(ProfileItem(c.name, c.value));
    profile.AddSection(section);
    EXPECT_TRUE(Profile::RoundTrips(section)) << c.what;
    std::string path = dir / "kept.data";
    ASSERT_EQ(profile.CreateForWriting(path), 0) << c.what;
    ASSERT_EQ(profile.Save(), 0) << c.what;
    std::string text = ReadFile(path);
    // The dump compares name and value exactly, so an empty name, the inner double blank and a
    // padded section name must all come back unchanged.
    EXPECT_EQ(ParseToDump(text), "[" + c.section + "]" + c.name + "=" + c.value + "|") << c.what;
  }
}

TEST(Profile, LoadAfterSaveReadsTheSavedFile) {
  TempDir dir;
  std::string path = dir.Write("dorvo.data", "[S]\r\nk = old\r\n\r\n");
  Profile profile;
  ASSERT_EQ(profile.OpenForReading(path), 0);
  ASSERT_EQ(profile.Load(), 0);
  ProfileSection section("T");
  section.SetItem("k", "new");
  profile.AddSection(section);
  ASSERT_EQ(profile.Save(), 0);
  ASSERT_EQ(profile.Load(), 0);
  // Only one [S] appears after the second Load, so Load replaces the sections in memory instead of
  // adding to what was there.
  EXPECT_EQ(Dump(profile), "[S]k=old|[T]k=new|");
  ASSERT_EQ(profile.Save(), 0);  // and again: the reopened file is replaced as well
  ASSERT_EQ(profile.Load(), 0);
  EXPECT_EQ(Dump(profile), "[S]k=old|[T]k=new|");

  Profile created;
  created.AddSection(section);
  ASSERT_EQ(created.CreateForWriting(dir / "new.data"), 0);
  ASSERT_EQ(created.Load(), 0);  // created, not yet saved: empty
  EXPECT_EQ(Dump(created), "");
  // The Load above emptied the profile, so the section is added again before saving.
  created.AddSection(section);
  ASSERT_EQ(created.Save(), 0);
  ASSERT_EQ(created.Load(), 0);
  EXPECT_EQ(Dump(created), "[T]k=new|");
}

TEST(Profile, TellsMissingFromUnreadableFiles) {
  TempDir dir;
  std::string readable = dir.Write("dorvo.data", "[S]\r\nk = v\r\n");
  std::filesystem::create_directory(dir / "folder.data");
  // Reading a process's memory at address 0 always fails: a read error on an open file.
  std::filesystem::create_symlink("/proc/self/mem", dir / "read_error.data");
  // A link to a nonexistent target is expected to be kUnreadable, not kMissing.
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.data");
  struct Case {
    std::string path;
    ReadStatus status;
  } cases[] = {
      {readable, ReadStatus::kRead},
      {dir / "missing.data", ReadStatus::kMissing},
      {dir / "no/such/folder/dorvo.data", ReadStatus::kMissing},
      {dir / "folder.data", ReadStatus::kUnreadable},
      {dir / "read_error.data", ReadStatus::kUnreadable},
      {dir / "dangling.data", ReadStatus::kUnreadable},
  };
  for (const auto& c : cases) {
    Profile profile;
    EXPECT_EQ(LoadProfileFile(c.path, profile), c.status) << c.path;
    // Only failed reads are required to leave the profile without sections.
    if (c.status != ReadStatus::kRead) {
      EXPECT_EQ(Dump(profile), "") << c.path;
    }
  }
  Profile profile;
  // Opening the memory link succeeds; the failure appears only when Load reads from it.
  ASSERT_EQ(profile.OpenForReading(dir / "read_error.data"), 0);
  EXPECT_EQ(profile.Load(), -1);
}

}  // namespace
}  // namespace sonorith

// Users file, user folders, exercise copies and the order of the login checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/login.h"
#include "app/users.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Records every message and question in order; answer is the reply to every question.
struct RecordingPrompter : LoginPrompter {
  std::vector<std::string> said;
  bool answer = true;
  void Message(const std::string& title, const std::string& text) override {
    said.push_back(title + ": " + text);
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    said.push_back(title + "? " + text);
    return answer;
  }
};

struct Installation {
  TempDir dir;
  TempDir config;
  // registry is built from config.path(), which works because config is declared above it.
  UserRegistry registry{config.path()};
  LoginContext context;
  Installation() {
    dir.Write("American_English/version", "1.0\n");
    dir.Write("American_English/Beginner.lst", "cake\n");
    dir.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    // A single folder: the installation is read from and written to alike.
    context.paths = InstallationPaths(dir.path());
    context.program_path = dir / "sonorith";
    context.exercise_names = {"American_English"};
  }
  LoginChoice Choice(const std::string& user) const {
    LoginChoice c;
    c.user_name = user;
    c.exercise_name = "American_English";
    return c;
  }
};

TEST(UsersFile, ReadsCleanlyAndWritesTheLastUserFirst) {
  TempDir dir;
  // The file mixes CRLF, blank and space-only lines, a repeated Ann and no final newline; reading
  // keeps each name once, at its first place.
  std::string path = dir.Write("users.data", "Ann\r\n\r\nBob\nAnn\n  \nCid");
  EXPECT_EQ(ReadUsers(path), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  // The current user is written first and the rest follow in their order, without a repeat.
  ASSERT_TRUE(WriteUsers(path, "Cid", {"Ann", "Bob", "Cid"}));
  EXPECT_EQ(ReadFile(path), "Cid\nAnn\nBob\n");
  // Every copy of the name is removed, not just the first.
  EXPECT_EQ(RemoveUser({"Ann", "Bob", "Ann", "Cid"}, "Ann"), (std::vector<std::string>{"Bob", "Cid"}));
}

TEST(UsersFile, RefusesNamesThatLeaveTheUserFolder) {
  TempDir dir;
  dir.Write("users.data", "");
  // "..", "." and names holding '/' or '\' would leave the folder; the others clash with a folder,
  // an exercise of any case, or the learners file.
  for (const char* bad :
       {"..", ".", "a/b", "/etc", "..\\up", "Sounds", "skins", "american_english", "users.data"})
    EXPECT_NE(UserNameProblem(InstallationPaths(dir.path()), bad, {"American_English"}), "") << bad;
  // Spaces and non-ASCII letters are allowed.
  for (const char* good : {"Ann", "Mei Lin", "José"})
    EXPECT_EQ(UserNameProblem(InstallationPaths(dir.path()), good, {"American_English"}), "") << good;
}

TEST(Login, NewUserGetsFoldersExerciseCopyAndUsersFile) {
  Installation inst;
  RecordingPrompter prompter;
  inst.context.users = {"Bob"};
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  EXPECT_TRUE(prompter.said.empty());
  EXPECT_TRUE(DirectoryExists(inst.dir / "Ann/Sounds"));
  EXPECT_EQ(ReadFile(inst.dir / "Ann/American_English/Vowels/long_a_sound.idx"), "c[a]ke.wav\n");
  // Ann is written first, before the learner already known.
  EXPECT_EQ(ReadFile(inst.dir / "users.data"), "Ann\nBob\n");
  std::string login;
  // The login name is read back from the registry's config folder.
  ASSERT_TRUE(inst.registry.ReadLoginName(login));  // read back where it was written
  EXPECT_EQ(login, "Ann");
  EXPECT_TRUE(inst.registry.StartsWithDesktop());
  // The autostart entry's Exec line holds the program path in quotes.
  EXPECT_NE(ReadFile(inst.registry.AutostartPath()).find("Exec=\"" + inst.dir / "sonorith\""),
            std::string::npos);
}

TEST(Login, ChecksStopWithTheirMessagesInOrder) {
  // Each check stops the login with one message, and an empty exercise gets the same message as an
  // unknown one.
  struct Case {
    const char* name;
    std::string user, exercise, word_list;
    std::string message;
  } cases[] = {
      {"empty name", "", "American_English", "All", "Information: Please enter your name or login name!"},
      {"word list missing", "Ann", "American_English", "Missing.lst",
       "Error: The word list file you selected does not exist."},
      {"exercise missing", "Ann", "British", "All", "Error: This exercise is not installed properly in "},
      {"no exercise chosen", "Ann", "", "All", "Error: This exercise is not installed properly in "},
  };
  for (const auto& c : cases) {
    Installation inst;
    RecordingPrompter prompter;
    LoginChoice choice = inst.Choice(c.user);
    choice.exercise_name = c.exercise;
    choice.word_list_file = c.word_list;
    EXPECT_FALSE(ConfirmLogin(inst.context, choice, inst.registry, prompter)) << c.name;
    ASSERT_EQ(prompter.said.size(), 1u) << c.name;
    EXPECT_EQ(prompter.said[0].rfind(c.message, 0), 0u) << c.name << ": " << prompter.said[0];
    // None of the failing checks writes the learners file.
    EXPECT_FALSE(FileExists(inst.dir / "users.data")) << c.name;
  }
}

TEST(Login, UpgradeKeepsABackupOfTheLearnersCopy) {
  Installation inst;
  RecordingPrompter prompter;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  // The learner hides a word in the copy, and then the installation's version and file change.
  inst.dir.Write("Ann/American_English/Vowels/long_a_sound.idx", "|c[a]ke.wav\n");  // learner hid a word
  inst.dir.Write("American_English/version", "2.0\n");
  inst.dir.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\nt[a]ble.wav\n");

  // Declining the upgrade still lets the login succeed.
  prompter.answer = false;  // declined: the learner's copy stays
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  EXPECT_EQ(ReadFile(inst.dir / "Ann/American_English/Vowels/long_a_sound.idx"), "|c[a]ke.wav\n");

  prompter.answer = true;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  EXPECT_EQ(ReadFile(inst.dir / "Ann/American_English/Vowels/long_a_sound.idx"), "c[a]ke.wav\nt[a]ble.wav\n");
  // Accepting replaces the copy with the new shipped file and keeps the old copy under Backups,
  // named after the exercise and the previous version "1.0".
  EXPECT_EQ(ReadFile(inst.dir / "Ann/Backups/American_English_Ver1.0/Vowels/long_a_sound.idx"),
            "|c[a]ke.wav\n");
  EXPECT_EQ(prompter.said.back(),
            "Information? A new version of the exercise is detected, would you like to upgrade?");
}

TEST(Login, UntickedReminderRemovesTheAutostartEntry) {
  Installation inst;
  RecordingPrompter prompter;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  LoginChoice choice = inst.Choice("Ann");
  // With start_up off, a later login removes the entry the first login made.
  choice.start_up = false;
  ASSERT_TRUE(ConfirmLogin(inst.context, choice, inst.registry, prompter));
  EXPECT_FALSE(inst.registry.StartsWithDesktop());
}

TEST(Login, AutostartEntryQuotesTheProgramPathOrRefusesIt) {
  TempDir dir;
  UserRegistry registry(dir.path());
  // In Exec a '%' is doubled, '"' and '$' get a backslash, and the whole path sits in double
  // quotes.
  ASSERT_TRUE(registry.SetStartWithDesktop(true, "/opt/100% \"new\" $HOME/sonorith"));
  EXPECT_NE(ReadFile(registry.AutostartPath()).find("\nExec=\"/opt/100%% \\\"new\\\" \\$HOME/sonorith\"\n"),
            std::string::npos);
  // A line break would add lines of its own to the entry.
  EXPECT_FALSE(registry.SetStartWithDesktop(true, "/opt/sonorith\nExec=/bin/false"));
  // The refused path wrote nothing of itself into the entry.
  EXPECT_EQ(ReadFile(registry.AutostartPath()).find("/bin/false"), std::string::npos);
}

TEST(Login, AUsersFileThatCannotBeReadIsLeftAlone) {
  Installation inst;
  // The link stands for a users file that exists but cannot be read.
  std::filesystem::create_symlink("/proc/self/mem", inst.dir / "users.data");  // reading it fails
  ReadStatus status = ReadStatus::kRead;
  inst.context.users = ReadUsers(inst.dir / "users.data", &status);
  EXPECT_EQ(status, ReadStatus::kUnreadable);
  EXPECT_TRUE(inst.context.users.empty());
  // With users_file_unreadable set, the login goes on but leaves the link in place instead of
  // writing a new list over it.
  inst.context.users_file_unreadable = true;
  RecordingPrompter prompter;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  EXPECT_TRUE(std::filesystem::is_symlink(inst.dir / "users.data"));

  ReadUsers(inst.dir / "missing.data", &status);
  EXPECT_EQ(status, ReadStatus::kMissing);
  // A folder in place of the file counts as unreadable, not as missing.
  ReadUsers(inst.dir.path(), &status);
  EXPECT_EQ(status, ReadStatus::kUnreadable);
}

TEST(Login, AUsersFileThatCannotBeWrittenIsReportedAndTheLoginGoesOn) {
  Installation inst;
  // A folder in the way makes the write fail: the failure is reported as an Error message, and the
  // login still succeeds with the learner's folders made.
  inst.dir.Write("users.data/in_the_way", "");  // a folder where the file goes
  RecordingPrompter prompter;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter));
  ASSERT_EQ(prompter.said.size(), 1u);
  EXPECT_EQ(prompter.said[0].rfind(
                "Error: \n\nThe list of learners could not be saved to " + inst.dir / "users.data", 0),
            0u)
      << prompter.said[0];
  EXPECT_TRUE(DirectoryExists(inst.dir / "Ann/Sounds"));
}

TEST(Login, WordListChoicesStartWithAll) {
  Installation inst;
  EXPECT_EQ(WordListChoices(inst.context.paths, "American_English"),
            (std::vector<std::string>{"All", "Beginner.lst"}));
  inst.dir.Write("Empty/readme.txt", "");
  // Only .lst files are offered, and "All" is offered even for an exercise that has no list.
  EXPECT_EQ(WordListChoices(inst.context.paths, "Empty"), (std::vector<std::string>{"All"}));
}

}  // namespace
}  // namespace sonorith

// Where the installation is, where the learner's files go, and the login into an
// installation that is read from one folder and written into another.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "app/command_line.h"
#include "app/installation.h"
#include "app/installation_paths.h"
#include "app/login.h"
#include "app/sound_directories.h"
#include "app/users.h"
#include "records/learning_list.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

// Every file below root with its size and modification time, to prove that nothing changed.
std::set<std::string> Snapshot(const std::string& root) {
  // A set ignores walk order; each entry joins path, size and nanosecond modification time, so
  // even a rewrite to the same size shows up.
  std::set<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // lstat does not follow links, so a link is recorded as itself rather than as its target.
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    entries.insert(e.path().string() + " " + std::to_string(st.st_size) + " " +
                   std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
  }
  return entries;
}

// Three layouts: a folder of its own, a bin folder with share/sonorith beside it under the same
// prefix, which counts as system, and a bin folder without one, which is taken as the folder
// itself.
TEST(Installation, FoundBesideTheProgramOrBelowItsPrefix) {
  // SONORITH_HOME is cleared first so that a value from the test's environment cannot decide the
  // cases.
  TempDir dir;
  ::unsetenv("SONORITH_HOME");
  fs::create_directories(dir / "build/Sonorith");
  fs::create_directories(dir / "usr/bin");
  fs::create_directories(dir / "usr/share/sonorith/Sounds");
  fs::create_directories(dir / "opt/bin");  // a "bin" folder without share/sonorith beside it

  struct Case {
    const char* name;
    std::string program;
    std::string folder;
    bool system;
  } cases[] = {
      {"build folder", dir / "build/Sonorith/sonorith", dir / "build/Sonorith", false},
      {"installed under a prefix", dir / "usr/bin/sonorith", dir / "usr/share/sonorith", true},
      {"a bin folder of its own", dir / "opt/bin/sonorith", dir / "opt/bin", false},
  };
  for (const auto& c : cases) {
    InstallationPlace place = FindInstallation(c.program);
    EXPECT_EQ(place.folder, c.folder) << c.name;
    EXPECT_EQ(place.system, c.system) << c.name;
  }

  ::setenv("SONORITH_HOME", (dir / "build/Sonorith/").c_str(), 1);
  // With SONORITH_HOME set it wins over the program path, its trailing '/' is dropped, and the
  // folder is not system although the program sits under usr/bin.
  InstallationPlace overridden = FindInstallation(dir / "usr/bin/sonorith");
  ::unsetenv("SONORITH_HOME");
  EXPECT_EQ(overridden.folder, dir / "build/Sonorith");
  EXPECT_FALSE(overridden.system);
}

TEST(Installation, UserDataFolderFollowsXdgDataHome) {
  // An absolute first argument is used with its trailing '/' dropped; a relative or empty one
  // falls back to the home folder's .local/share; with neither, the result is empty.
  EXPECT_EQ(UserDataFolder("/x/data/", "/home/ann"), "/x/data/Sonorith");
  EXPECT_EQ(UserDataFolder("relative/data", "/home/ann"), "/home/ann/.local/share/Sonorith");
  EXPECT_EQ(UserDataFolder("", "/home/ann/"), "/home/ann/.local/share/Sonorith");
  EXPECT_EQ(UserDataFolder("", ""), "");
}

TEST(Installation, DataFolderIsTheInstallationOnlyWhenItIsItsOwnAndWritable) {
  TempDir dir;
  fs::create_directories(dir / "Sonorith");
  fs::create_directories(dir / "share/sonorith");

  // A non-system installation that can be written is its own data folder, and the xdg folder is
  // not even created.
  DataFolderChoice own = ChooseDataFolder({dir / "Sonorith", false}, dir / "xdg", dir / "home");
  EXPECT_EQ(own.folder, dir / "Sonorith");
  EXPECT_FALSE(DirectoryExists(dir / "xdg"));

  // A system installation sends the data to xdg/Sonorith, which is made down to Sounds/Samples.
  DataFolderChoice system = ChooseDataFolder({dir / "share/sonorith", true}, dir / "xdg", dir / "home");
  EXPECT_EQ(system.folder, dir / "xdg/Sonorith");
  EXPECT_TRUE(system.problem.empty());
  EXPECT_TRUE(DirectoryExists(dir / "xdg/Sonorith/Sounds/Samples"));  // downloads land there

  // Without an xdg path, the home path's .local/share is used.
  DataFolderChoice home = ChooseDataFolder({dir / "share/sonorith", true}, "", dir / "home");
  EXPECT_EQ(home.folder, dir / "home/.local/share/Sonorith");

  // A folder that cannot be made: no data folder, and a reason on one line.
  dir.Write("file", "");
  // A folder cannot be made below a regular file, so folder is empty and problem names the target
  // path on a single line.
  DataFolderChoice none = ChooseDataFolder({dir / "share/sonorith", true}, dir / "file/data", "");
  EXPECT_EQ(none.folder, "");
  EXPECT_NE(none.problem.find(dir / "file/data/Sonorith"), std::string::npos) << none.problem;
  EXPECT_EQ(none.problem.find('\n'), std::string::npos);
  // With neither an xdg nor a home path there is no folder to choose, so problem is not empty.
  EXPECT_NE(ChooseDataFolder({dir / "share/sonorith", true}, "", "").problem, "");
}

TEST(Installation, APortableInstallationThatCannotBeWrittenUsesTheDataFolder) {
  TempDir dir;
  fs::create_directories(dir / "readonly");
  // Only read and execute remain for the owner, so an ordinary user cannot create anything inside.
  fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  // A user who can write regardless has no such folder to test, so the case is skipped.
  if (::access((dir / "readonly").c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
  // A non-system installation that cannot be written falls back to the xdg folder as a system one
  // does.
  EXPECT_EQ(ChooseDataFolder({dir / "readonly", false}, dir / "xdg", "").folder, dir / "xdg/Sonorith");
}

TEST(InstallationPaths, ReadsTheDataFolderFirstAndWritesOnlyThere) {
  TempDir install;
  TempDir data;
  install.Write("dorvo.data", "shipped");
  install.Write("IPA.data", "shipped");
  install.Write("Sounds/Samples/cake.wav", "");
  // The data folder has only "ipa.DATA", which stands for IPA.data because names are matched
  // ignoring case.
  data.Write("ipa.DATA", "changed");  // names ignore case
  InstallationPaths paths(install.path(), data.path());
  EXPECT_TRUE(paths.Separate());

  // Reading takes the data folder's file when one exists there, else the installation's;
  // users.data exists in neither and is read from data. Each case writes to data, keeping the case
  // of a name found there.
  struct Case {
    const char* relative;
    std::string read, write;
  } cases[] = {
      {"dorvo.data", install / "dorvo.data", data / "dorvo.data"},
      {"IPA.data", data / "ipa.DATA", data / "ipa.DATA"},
      {"users.data", data / "users.data", data / "users.data"},
      {"Sounds/Samples/cake.wav", install / "Sounds/Samples/cake.wav", data / "Sounds/Samples/cake.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paths.ReadPath(c.relative), c.read) << c.relative;
    EXPECT_EQ(paths.WritePath(c.relative), c.write) << c.relative;
  }
  EXPECT_EQ(paths.UserFolder("Ann"), data / "Ann");
  EXPECT_EQ(paths.DownloadFolder(), data / "Sounds/Samples");

  // With a single folder, reads, writes and user folders all go to the installation.
  InstallationPaths one(install.path());
  EXPECT_FALSE(one.Separate());
  EXPECT_EQ(one.ReadPath("dorvo.data"), install / "dorvo.data");
  EXPECT_EQ(one.WritePath("dorvo.data"), install / "dorvo.data");
  EXPECT_EQ(one.UserFolder("Ann"), install / "Ann");
}

// A read-only installation (as a package installs it) and an empty data folder.
struct SplitInstallation {
  TempDir install;
  TempDir data;
  TempDir config;
  // registry is built from config.path(), which works because config is declared above it and so
  // is built first.
  UserRegistry registry{config.path()};
  LoginContext context;
  SplitInstallation() {
    install.Write("American_English/version", "1.0\n");
    install.Write("American_English/Beginner.lst", "cake\n");
    install.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    install.Write("IPA.data", "cake~keIk\n");
    // Write bits are removed from everything below install, as a package leaves it;
    // recursive_directory_iterator skips install itself, so the top folder stays writable.
    for (const auto& e : fs::recursive_directory_iterator(install.path()))
      fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    context.paths = InstallationPaths(install.path(), data.path());
    context.program_path = "/usr/bin/sonorith";
    context.exercise_names = {"American_English"};
  }
  // Owner write is given back so that the temporary folders can be deleted.
  ~SplitInstallation() {  // so that the temporary folder can be removed
    for (const auto& e : fs::recursive_directory_iterator(install.path()))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
  }
  LoginChoice Choice(const std::string& user, const std::string& word_list = "All") const {
    LoginChoice c;
    c.user_name = user;
    c.exercise_name = "American_English";
    c.word_list_file = word_list;
    return c;
  }
};

struct QuietPrompter : LoginPrompter {
  std::vector<std::string> said;
  void Message(const std::string& title, const std::string& text) override {
    said.push_back(title + ": " + text);
  }
  // Every question is answered yes, so any upgrade offered is accepted.
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
};

TEST(SplitInstallation, LoginWritesTheLearnersFilesIntoTheDataFolderOnly) {
  SplitInstallation inst;
  // Taken before the login and compared after it, to prove that the installation was not touched.
  const auto before = Snapshot(inst.install.path());
  QuietPrompter prompter;
  ASSERT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann"), inst.registry, prompter)) << prompter.said[0];
  EXPECT_EQ(Snapshot(inst.install.path()), before);
  EXPECT_TRUE(DirectoryExists(inst.data / "Ann/Sounds"));
  // The learners file is made in the data folder and holds only the new learner.
  EXPECT_EQ(ReadFile(inst.data / "users.data"), "Ann\n");
  const std::string copy = inst.data / "Ann/American_English/Vowels/long_a_sound.idx";
  EXPECT_EQ(ReadFile(copy), "c[a]ke.wav\n");
  // The copy is the learner's to change, although the installation's files are not.
  struct stat st {};
  ASSERT_EQ(::stat(copy.c_str(), &st), 0);
  // The copy and its folder are writable by the owner although the installation's files are not,
  // so the read-only mode is not carried over.
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  ASSERT_EQ(::stat((inst.data / "Ann/American_English/Vowels").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(SplitInstallation, WordListsOfBothFoldersAreOfferedAndAccepted) {
  SplitInstallation inst;
  // Mine.lst exists only in the data folder, while Beginner.lst exists in both.
  inst.data.Write("American_English/Mine.lst", "cake\n");  // an exported learning list
  inst.data.Write("American_English/Beginner.lst", "cake\n");
  // Beginner.lst, present in both folders, is offered once.
  EXPECT_EQ(WordListChoices(inst.context.paths, "American_English"),
            (std::vector<std::string>{"All", "Beginner.lst", "Mine.lst"}));
  QuietPrompter prompter;
  EXPECT_TRUE(ConfirmLogin(inst.context, inst.Choice("Ann", "Mine.lst"), inst.registry, prompter));
  // No message was shown: a list found only in the data folder passes the word-list check.
  EXPECT_TRUE(prompter.said.empty());
}

TEST(SplitInstallation, UserNamesMayNotLandOnFilesOfEitherFolder) {
  SplitInstallation inst;
  inst.data.Write("users.data", "Ann\n");
  // Each name clashes with something in either folder, ignoring case: IPA.data from the
  // installation, users.data from the data folder, and the Sounds folder.
  for (const char* bad : {"IPA.data", "ipa.data", "users.data", "Sounds"})
    EXPECT_NE(UserNameProblem(inst.context.paths, bad, {"American_English"}), "") << bad;
  // Ann is already in users.data yet is accepted: a known learner is not a clash.
  EXPECT_EQ(UserNameProblem(inst.context.paths, "Ann", {"American_English"}), "");
}

TEST(SplitInstallation, DownloadsAreSearchedBeforeTheShippedSamples) {
  TempDir install;
  TempDir data;
  install.Write("Sounds/Samples/cake.wav", "");
  data.Write("Sounds/Samples/pie.wav", "");
  // Downloads are searched first, then the shipped samples, then the installation's Sounds;
  // known_sounds lists names from both sample folders.
  auto list = BuildSoundDirectories({}, install.path(), false, {}, data.path());
  EXPECT_EQ(list.directories, (std::vector<std::string>{data / "Sounds/Samples", install / "Sounds/Samples",
                                                        install / "Sounds"}));
  EXPECT_EQ(list.known_sounds, (std::vector<std::string>{"cake.wav", "pie.wav"}));
  // One folder for both: the list is as it always was.
  EXPECT_EQ(BuildSoundDirectories({}, install.path(), false, {}, install.path()).directories,
            (std::vector<std::string>{install / "Sounds/Samples", install / "Sounds"}));

  SoundSearch where{"", "", install.path(), data / "Ann/Sounds", data / "Sounds/Samples"};
  // pie.wav exists only among the downloads and cake.wav only among the shipped samples, so each
  // lookup shows one folder being searched.
  EXPECT_EQ(FindWordSoundFile("pie.wav", where), data / "Sounds/Samples/pie.wav");
  EXPECT_EQ(FindWordSoundFile("cake.wav", where), install / "Sounds/Samples/cake.wav");
}

TEST(CommandLine, AnswersHelpAndVersionAndLeavesTheRestToQt) {
  struct Case {
    std::vector<std::string> args;
    CommandLineAction action;
  } cases[] = {
      {{"sonorith"}, CommandLineAction::kRun},
      {{"sonorith", "--help"}, CommandLineAction::kHelp},
      {{"sonorith", "-h"}, CommandLineAction::kHelp},
      {{"sonorith", "--version"}, CommandLineAction::kVersion},
      {{"sonorith", "-platform", "offscreen", "-v"}, CommandLineAction::kVersion},
      {{"sonorith", "--version", "--help"}, CommandLineAction::kVersion},
      {{"sonorith", "-style", "fusion"}, CommandLineAction::kRun},
      {{"sonorith", "--", "--help"}, CommandLineAction::kRun},
  };
  // The last argument labels a failing case. Help and version are found among Qt options such as
  // "-platform offscreen", version wins when both are given, and nothing after "--" is taken as an
  // option.
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args), c.action) << c.args.back();
  EXPECT_EQ(VersionText("4.2"), "Sonorith 4.2\n");
  // rfind from position 0 returns 0 only when the help text starts with the usage line.
  EXPECT_EQ(HelpText("sonorith").rfind("Usage: sonorith [OPTION]...\n", 0), 0u);
}

TEST(CommandLine, NoDisplayIsToldOnOneLine) {
  // A non-empty first or second argument, or the platform "offscreen", counts as a display; "xcb"
  // with neither does not.
  EXPECT_EQ(NoDisplayProblem(":0", "", ""), "");
  EXPECT_EQ(NoDisplayProblem("", "wayland-0", ""), "");
  EXPECT_EQ(NoDisplayProblem("", "", "offscreen"), "");
  EXPECT_NE(NoDisplayProblem("", "", ""), "");
  EXPECT_NE(NoDisplayProblem("", "", "xcb"), "");
  // Leading line breaks are dropped, the doubled space is squeezed, and the program name is put in
  // front.
  EXPECT_EQ(StartupErrorLine("\n\nYour data folder  /x cannot be written.\n"),
            "sonorith: Your data folder /x cannot be written.");
}

}  // namespace
}  // namespace sonorith

// The small files read at start-up: word lists, resource buttons, transcriptions,
// the UserInfo section, and where dialogs are placed.
#include <gtest/gtest.h>

#include "app/dialog_placement.h"
#include "app/installation.h"
#include "app/restricted_words.h"
#include "app/transcription_map.h"
#include "app/user_info.h"
#include "app/web_resources.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Each token split off by spaces, tabs or line breaks is lowercased and cut at its '+', so
// "Cake+1" becomes "cake".
TEST(RestrictedWords, SplitsLowersAndCutsNotes) {
  TempDir dir;
  std::string path = dir.Write("list.lst", "Cake+1\n pie\tTea");
  EXPECT_EQ(ReadRestrictedWords(path), (std::vector<std::string>{"cake", "pie", "tea"}));
  // CRLF line ends, blank lines, notes and duplicates.
  path = dir.Write("crlf.lst", "Tomato+es\r\n\r\nBOAT\r\nboat\r\n");
  // The blank CRLF line adds nothing. Repeats are kept, so "BOAT" and "boat" both appear as "boat"
  // and three words come back.
  EXPECT_EQ(ReadRestrictedWords(path), (std::vector<std::string>{"tomato", "boat", "boat"}));
  // A list file that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ReadRestrictedWords(dir / "missing.lst").empty());
}

TEST(RestrictedWords, PrefersTheFileInsideTheExercise) {
  TempDir dir;
  dir.Write("Exercise/Travel.lst", "x");
  // The name is matched without regard to case: "travel.LST" finds "Travel.lst" in the exercise
  // folder, and the spelling on disk is returned.
  EXPECT_EQ(RestrictedWordListPath(dir / "Exercise", "travel.LST"), dir / "Exercise/Travel.lst");
  // An absolute name comes back unchanged, even though no file is there.
  EXPECT_EQ(RestrictedWordListPath(dir / "Exercise", "/elsewhere/a.lst"), "/elsewhere/a.lst");
}

TEST(WebResources, ReadsButtonsSkippingEmptyLinesUpToThirty) {
  TempDir dir;
  // The four non-blank lines become four buttons; the blank CRLF line is skipped.
  std::string path =
      dir.Write("DorvoWeb.img", "dict.png=Dictionary\r\n\r\nnews.png=\nplain.png\n=Caption only\n");
  auto buttons = ReadWebResourceButtons(path);
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].icon, "dict.png");
  EXPECT_EQ(buttons[0].caption, "Dictionary");
  // "news.png=" keeps its icon with an empty caption.
  EXPECT_EQ(buttons[1].caption, "");
  // A line with no '=' is taken whole as the icon.
  EXPECT_EQ(buttons[2].icon, "plain.png");
  // A leading '=' gives an empty icon and keeps the caption.
  EXPECT_EQ(buttons[3].icon, "");
  EXPECT_EQ(buttons[3].caption, "Caption only");

  std::string many;
  for (int i = 0; i < 40; ++i) many += "i" + std::to_string(i) + ".png=B" + std::to_string(i) + "\n";
  // Forty lines are written so that the thirty-button cap is what limits the count.
  EXPECT_EQ(ReadWebResourceButtons(dir.Write("many.img", many)).size(), 30u);
  EXPECT_TRUE(ReadWebResourceButtons(dir / "missing.img").empty());
}

TEST(WebResources, ReadsTemplatesWithHiddenAndReplacedEntries) {
  TempDir dir;
  std::string path =
      dir.Write("Dorvoweb.inf",
                "Dictionary=Links/dictionary.php?word=%word%;0;false;true;true\r\n"
                "no equals sign\n*Hidden=Page.php;0;false;true;true\nDictionary=Links/other.php\n");
  // The line with no '=' is skipped. The '*' name keeps its template under the name without the
  // '*' but is not listed. The second "Dictionary" line is not listed a second time.
  ResourceTemplates resources = ReadResourceTemplates(path);
  EXPECT_EQ(resources.listed, (std::vector<std::string>{"Dictionary"}));
  // The later duplicate replaces the earlier template.
  EXPECT_EQ(resources.templates["Dictionary"], "Links/other.php");
  // The whole text after '=' is kept, including its ';'-separated fields.
  EXPECT_EQ(resources.templates["Hidden"], "Page.php;0;false;true;true");
  EXPECT_TRUE(ReadResourceTemplates(dir / "missing.inf").listed.empty());
}

TEST(DialogPlacement, CentresAndKeepsDialogsOnScreen) {
  struct Case {
    const char* name;
    bool use_owner, has_owner;
    int ol, ot, ow, oh, dw, dh;
    int left, top;
  } cases[] = {
      {"over owner", true, true, 100, 50, 800, 600, 301, 200, 349, 250},
      {"odd halves truncate", true, true, 0, 0, 101, 101, 100, 100, 0, 0},
      {"screen when not using owner", false, true, 100, 50, 800, 600, 400, 300, 760, 362},
      {"screen when there is no owner", true, false, 0, 0, 0, 0, 400, 300, 760, 362},
      {"pushed back from the right", true, true, 1700, 0, 400, 300, 300, 200, 1620, 50},
      {"negative becomes zero", true, true, -500, -500, 100, 100, 300, 200, 0, 0},
      {"larger than the screen", false, false, 0, 0, 0, 0, 2000, 1200, 0, 0},
  };
  for (const auto& c : cases) {
    // Worked case "over owner": left = 100 + (800 - 301) / 2 = 349, with integer division dropping
    // the half, and top = 50 + (600 - 200) / 2 = 250. In "pushed back from the right" the centred
    // left 1750 plus width 300 passes the 1920-wide screen, so left becomes 1920 - 300 = 1620.
    // Screen centring gives (1920 - 400) / 2 = 760 and (1024 - 300) / 2 = 362. Negative results,
    // such as -600 or -40, become 0.
    Placement p =
        CenterOverOwnerArithmetic(c.use_owner, c.has_owner, c.ol, c.ot, c.ow, c.oh, c.dw, c.dh, 1920, 1024);
    EXPECT_EQ(p.left, c.left) << c.name;
    EXPECT_EQ(p.top, c.top) << c.name;
  }
}

TEST(Installation, ExeDirectoryFromProgramPath) {
  // The directory is the program path up to its last '/'. A bare name falls back to the given
  // working directory, and a program at the root gives "/".
  EXPECT_EQ(ExeDirectoryFromProgramPath("/opt/Sonorith/sonorith", "/cwd"), "/opt/Sonorith");
  EXPECT_EQ(ExeDirectoryFromProgramPath("sonorith", "/cwd"), "/cwd");
  EXPECT_EQ(ExeDirectoryFromProgramPath("/sonorith", "/cwd"), "/");
  EXPECT_EQ(SiteLinksBase("sonorith://site/"), "sonorith://site/Links/");
}

TEST(TranscriptionMap, RoundTripsAndSkipsBadLines) {
  TempDir dir;
  // "no tilde" is skipped. "cat~kæt~x" splits at its first '~', so the transcription keeps "~x".
  // The second "cake" line does not replace the first, which leaves two entries. The "\r" is
  // stripped from "keɪk".
  std::string path = dir.Write("IPA.data", "cake~keɪk\r\nno tilde\ncat~kæt~x\ncake~second\n");
  TranscriptionMap map;
  ASSERT_EQ(LoadTranscriptionMap(path, map), ReadStatus::kRead);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map["cake"], "keɪk");
  EXPECT_EQ(map["cat"], "kæt~x");
  ASSERT_TRUE(SaveTranscriptionMap(path, map));
  // Saving writes one "word~transcription" per line with plain "\n" endings, though the source
  // used CRLF.
  EXPECT_EQ(ReadFile(path), "cake~keɪk\ncat~kæt~x\n");
  // The load clears the two entries already in the map before reporting that the file is absent.
  EXPECT_EQ(LoadTranscriptionMap(dir / "missing.data", map), ReadStatus::kMissing);
  EXPECT_TRUE(map.empty());
}

TEST(UserInfoSection, PresentKeysApplyAndMissingOnesLeaveTheMember) {
  TempDir dir;
  std::string path =
      dir.Write("dorvo.data", "[UserInfo]\r\nType = American_English,Extra,dropped\r\nSymbolType = No\r\n");
  UserInfo info;
  info.login = "kept";
  info.apa = true;
  ASSERT_EQ(LoadUserInfo(path, info), ReadStatus::kRead);
  // Keys absent from the file leave the member as it was.
  EXPECT_EQ(info.login, "kept");
  EXPECT_FALSE(info.apa);
  EXPECT_EQ(info.exercise_names, (std::vector<std::string>{"American_English", "Extra"}));

  info.login = "ann";
  info.exercise_index = 1;
  // The saved file holds the login and exercise index, which a fresh UserInfo then reads back with
  // the names.
  ASSERT_TRUE(SaveUserInfo(path, info));
  UserInfo back;
  ASSERT_EQ(LoadUserInfo(path, back), ReadStatus::kRead);
  EXPECT_EQ(back.login, "ann");
  EXPECT_EQ(back.exercise_index, 1);
  EXPECT_EQ(back.exercise_names, info.exercise_names);
  EXPECT_EQ(LoadUserInfo(dir / "missing.data", back), ReadStatus::kMissing);
}

}  // namespace
}  // namespace sonorith

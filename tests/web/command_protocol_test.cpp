// The command protocol: recognition, the dispatch decision and the arguments.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/command_protocol.h"

namespace sonorith {
namespace {

using namespace std::string_literals;

// One row of the dispatch table: the link text, the kind it must parse to, whether the command is
// complete enough to run, its first argument and its optional second argument.
struct Case {
  const char* text;
  CommandKind kind;
  bool complete;
  const char* arg1;
  std::optional<std::string> arg2;
};

class DispatchTest : public ::testing::TestWithParam<Case> {};

// Every field of the parsed Command is compared with the row, so a row also pins the arguments of
// commands that are recognised but left incomplete.
TEST_P(DispatchTest, RecognisesTheFirstCommandWordAndItsArguments) {
  const Case& c = GetParam();
  Command command = ParseCommand(c.text);
  EXPECT_EQ(command.kind, c.kind);
  EXPECT_EQ(command.complete, c.complete);
  EXPECT_EQ(command.arg1, c.arg1);
  EXPECT_EQ(command.arg2, c.arg2);
}

using K = CommandKind;
// An alias so that rows can write none for an absent second argument; an empty optional compares
// equal to std::nullopt, while an empty string does not.
const std::nullopt_t none = std::nullopt;

// kNone means the link is not a command at all, whereas a kind with complete false means the
// command is consumed but does nothing. "play_word//x/" gives "/x" because the character after the
// separator always belongs to the argument, which then runs to the next "/". The word found first
// in the table wins over one found earlier in the text: list_words beats play_word and
// alphabet_letter beats vowels_page. For mistakes_edited_by_teacher, "cake/" followed by nothing
// yields an empty second argument, not none.
INSTANTIATE_TEST_SUITE_P(
    Commands, DispatchTest,
    ::testing::Values(
        // Not a command: the link is followed.
        Case{"http://example.com/vowels_page/", K::kNone, false, "", none},
        Case{"", K::kNone, false, "", none},
        // Keyword without a command word: consumed, nothing happens.
        Case{"cmd.php?mrv_cmd/", K::kUnknown, false, "", none},
        Case{"cmd.php?mrv_cmd/unknown_word/1/", K::kUnknown, false, "", none},
        // Pages take no argument.
        Case{"cmd.php?mrv_cmd/vowels_page/", K::kVowelsPage, true, "", none},
        Case{"cmd.php?mrv_cmd/vowels_page", K::kVowelsPage, true, "", none},
        Case{"mrv_cmd/tip_page/", K::kTipPage, true, "", none},
        Case{"mrv_cmd/study_English_online_page/", K::kStudyEnglishOnlinePage, true, "", none},
        Case{"mrv_cmd/sound_diagrams_page/", K::kSoundDiagramsPage, true, "", none},
        // The letter L, not the L of every letter panel's name.
        Case{"cmd.php?mrv_cmd/alphabet_letter/L/", K::kAlphabetLetter, true, "L", none},
        // A missing closing "/" leaves the command without effect, still consumed.
        Case{"cmd.php?mrv_cmd/list_keycmd/27", K::kListKeyCmd, false, "", none},
        Case{"cmd.php?mrv_cmd/list_keycmd/27/", K::kListKeyCmd, true, "27", none},
        Case{"cmd.php?mrv_cmd/list_keycmd/abc/", K::kListKeyCmd, false, "abc", none},
        Case{"cmd.php?mrv_cmd/list_keycmd/", K::kListKeyCmd, false, "", none},
        // An argument is at least one character: "//" reads the next field.
        Case{"cmd.php?mrv_cmd/play_word//x/", K::kPlayWord, true, "/x", none},
        Case{"cmd.php?mrv_cmd/play_word/cake/", K::kPlayWord, true, "cake", none},
        // The first word of the table wins wherever it stands.
        Case{"cmd.php?mrv_cmd/play_word/list_words/long/", K::kListWords, true, "long", none},
        Case{"cmd.php?mrv_cmd/vowels_page/alphabet_letter/A/", K::kAlphabetLetter, true, "A", none},
        // Sound names with folders are refused.
        Case{"cmd.php?mrv_cmd/play_sound/long_a_sound/", K::kPlaySound, true, "long_a_sound", none},
        Case{"cmd.php?mrv_cmd/play_sound/../../etc/passwd/", K::kPlaySound, false, "..", none},
        Case{"cmd.php?mrv_cmd/play_sound/a\\b/", K::kPlaySound, false, "a\\b", none},
        // check_cmd reads its value after the caption.
        Case{"cmd.php?mrv_cmd/check_cmd/Display Hidden Words/true/", K::kCheckCmd, true,
             "Display Hidden Words", "true"},
        Case{"cmd.php?mrv_cmd/check_cmd/Apply APA/", K::kCheckCmd, false, "Apply APA", none},
        // btn_cmd with and without a value.
        Case{"cmd.php?mrv_cmd/btn_cmd/add_word/cake/", K::kBtnCmd, true, "add_word", "cake"},
        Case{"cmd.php?mrv_cmd/btn_cmd/remove_word/", K::kBtnCmd, true, "remove_word", none},
        Case{"cmd.php?mrv_cmd/connect_to_server/teacher-pc/", K::kConnectToServer, true, "teacher-pc", none},
        Case{"cmd.php?mrv_cmd/client_ip_address/10.0.0.7/", K::kClientIpAddress, true, "10.0.0.7", none},
        Case{"cmd.php?mrv_cmd/disconnect_client/", K::kDisconnectClient, true, "", none},
        // The teacher's mistake text runs to the last character but one.
        Case{"cmd.php?mrv_cmd/mistakes_edited_by_teacher/cake/1,0,1/vowel/", K::kMistakesEditedByTeacher,
             true, "cake", "1,0,1/vowel"},
        Case{"cmd.php?mrv_cmd/mistakes_edited_by_teacher/cake/", K::kMistakesEditedByTeacher, true, "cake",
             ""},
        Case{"cmd.php?mrv_cmd/mistakes_edited_by_teacher/cake", K::kMistakesEditedByTeacher, false, "",
             none}));

// FirstArgument skips exactly one character after the command word, whatever that character is,
// and reads up to the next "/". NextArgument continues after a previous result. Both give an empty
// result when no terminated field follows or the word is absent.
TEST(CommandProtocolTest, ArgumentRuleSkipsTheSeparatorUnchecked) {
  // "list_keycmd/27/" and "list_keycmd:27/" both give 27.
  EXPECT_EQ(FirstArgument("list_keycmd/27/", "list_keycmd")->text, "27");
  EXPECT_EQ(FirstArgument("list_keycmd:27/", "list_keycmd")->text, "27");
  auto first = FirstArgument("btn_cmd/add_word/cake/", "btn_cmd");
  ASSERT_TRUE(first);
  // NextArgument takes the earlier argument rather than a position, so the two calls must run in
  // this order on the same text.
  EXPECT_EQ(NextArgument("btn_cmd/add_word/cake/", *first)->text, "cake");
  EXPECT_FALSE(FirstArgument("btn_cmd/", "btn_cmd"));
  EXPECT_FALSE(FirstArgument("nothing", "btn_cmd"));
}

// The key code is read as a number from the first argument; a value too large for the key code
// leaves the command incomplete instead of wrapping.
TEST(CommandProtocolTest, ListKeyCmdReadsTheKeyCode) {
  EXPECT_EQ(ParseCommand("cmd.php?mrv_cmd/list_keycmd/27/").key_code, 27);
  EXPECT_EQ(ParseCommand("cmd.php?mrv_cmd/list_keycmd/116/").key_code, 116);
  EXPECT_FALSE(ParseCommand("cmd.php?mrv_cmd/list_keycmd/99999999999/").complete);
}

// The no-browse keyword only sets a flag; the command word and its arguments are parsed just as
// under the plain keyword.
TEST(CommandProtocolTest, NoBrowseIsNotedBesideTheCommand) {
  Command command = ParseCommand("cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*.wav/");
  EXPECT_TRUE(command.no_browse);
  EXPECT_EQ(command.kind, CommandKind::kListWords);
  EXPECT_FALSE(ParseCommand("cmd.php?mrv_cmd/list_words/long_a_sound/*.wav/").no_browse);
}

// Only the exact codes "0", "2" and "5" map to a player action. "3", the zero-padded "02" and "x"
// still give kRealAudio, but with kNone as the action.
TEST(CommandProtocolTest, RealAudioCodes) {
  const std::pair<const char*, PlayerAction> cases[] = {
      {"0", PlayerAction::kStop}, {"2", PlayerAction::kPlay},  {"5", PlayerAction::kPause},
      {"3", PlayerAction::kNone}, {"02", PlayerAction::kNone}, {"x", PlayerAction::kNone}};
  for (const auto& [code, action] : cases) {
    Command command =
        ParseCommand(std::string("cmd.php?mrv_cmd/real_audio_studying_English_onine/") + code + "/");
    EXPECT_EQ(command.kind, CommandKind::kRealAudio) << code;
    EXPECT_EQ(command.player, action) << code;
  }
}

// Expected parts of a list_words request, written as "sound/format-sound2!word/".
struct ListCase {
  const char* text;
  const char* sound;
  bool has_segment;
  const char* format;
  const char* sound2;
  bool has_word;
  const char* word;
};

class ListWordsTest : public ::testing::TestWithParam<ListCase> {};

// Completeness is asserted first, so the field checks below always run on a parsed request.
TEST_P(ListWordsTest, ReadsSoundFormatSecondSoundAndWord) {
  const ListCase& c = GetParam();
  Command command = ParseCommand(c.text);
  ASSERT_EQ(command.kind, CommandKind::kListWords);
  ASSERT_TRUE(command.complete);
  const ListWordsRequest& r = command.list_words;
  EXPECT_EQ(r.sound, c.sound);
  EXPECT_EQ(r.has_segment, c.has_segment);
  EXPECT_EQ(r.format, c.format);
  EXPECT_EQ(r.sound2, c.sound2);
  EXPECT_EQ(r.has_word, c.has_word);
  EXPECT_EQ(r.word, c.word);
}

// The format runs up to "-" or "!". The second sound follows "-", and the word follows "!", where
// "-" is plain text, as in "well-known". An empty format is allowed before "!". With no segment,
// or a segment lacking its closing "/", has_segment is false, yet the command is still complete.
INSTANTIATE_TEST_SUITE_P(
    Forms, ListWordsTest,
    ::testing::Values(
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/*[a]*.wav/", "long_a_sound", true, "*[a]*.wav", "",
                 false, ""},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/group_words/", "long_a_sound", true, "group_words",
                 "", false, ""},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/*.wav-short_a_sound/", "long_a_sound", true,
                 "*.wav", "short_a_sound", false, ""},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/*.wav!cake/", "long_a_sound", true, "*.wav", "",
                 true, "cake"},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/*.wav-short_a_sound!well-known/", "long_a_sound",
                 true, "*.wav", "short_a_sound", true, "well-known"},
        ListCase{"cmd.php?mrv_cmd/list_words/similar_cwords/!bat/", "similar_cwords", true, "", "", true,
                 "bat"},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/", "long_a_sound", false, "", "", false, ""},
        ListCase{"cmd.php?mrv_cmd/list_words/long_a_sound/*.wav", "long_a_sound", false, "", "", false, ""}));

// A plain sound name must be non-empty and contain no "/", "\\", "..", tab or NUL. The "s" suffix
// keeps the embedded NUL, which a char pointer would cut off.
TEST(CommandProtocolTest, PlainSoundNames) {
  EXPECT_TRUE(IsPlainSoundName("long_a_sound"));
  EXPECT_TRUE(IsPlainSoundName("Alpha_A_Sound"));
  for (const char* bad : {"", "..", "a/b", "a\\b", "..x", "x..", "tab\there"})
    EXPECT_FALSE(IsPlainSoundName(bad)) << bad;
  EXPECT_FALSE(IsPlainSoundName("a\0b"s));
}

// These inputs are large or unusual: a 1 << 20 = 1048576-byte text without the keyword is no
// command. With the keyword but no closing "/", the kind is still found and left incomplete. A
// NUL, UTF-8 bytes and percent escapes all pass into the argument unchanged and undecoded.
TEST(CommandProtocolTest, HostileTextsParseWithoutHarm) {
  std::string big(1 << 20, 'x');
  EXPECT_EQ(ParseCommand(big).kind, CommandKind::kNone);
  std::string huge = "cmd.php?mrv_cmd/list_words/" + big;  // no closing "/"
  Command command = ParseCommand(huge);
  EXPECT_EQ(command.kind, CommandKind::kListWords);
  EXPECT_FALSE(command.complete);
  std::string nul = "cmd.php?mrv_cmd/play_word/ca\0ke/"s;
  EXPECT_EQ(ParseCommand(nul).arg1, "ca\0ke"s);
  EXPECT_EQ(ParseCommand("cmd.php?mrv_cmd/play_word/caf\xc3\xa9/").arg1, "caf\xc3\xa9");
  EXPECT_EQ(ParseCommand("cmd.php?mrv_cmd/play_word/%2e%2e/").arg1, "%2e%2e");
}

// CommandWord maps a kind back to its word as spelled in links; kNone has the empty word.
TEST(CommandProtocolTest, CommandWordsOfKinds) {
  EXPECT_EQ(CommandWord(CommandKind::kRealAudio), "real_audio_studying_English_onine");
  EXPECT_EQ(CommandWord(CommandKind::kNone), "");
}

}  // namespace
}  // namespace sonorith

#pragma once
// The command-link protocol: a text holding the keyword "mrv_cmd" is a command
// (from a link in a web pane or from a teacher's server). This part recognises
// the command word, reads its arguments and decides what the window is to do;
// the window then carries it out over its own handlers.
//
// Argument rule: the argument of a word starts one character after the word (the
// separator is skipped unchecked) and ends before the next "/" searched from one
// character later still, so an argument is at least one character long. A
// missing closing "/" means the command does nothing (it is still consumed).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

inline constexpr std::string_view kCommandKeyword = "mrv_cmd";
inline constexpr std::string_view kNoBrowseKeyword = "mrv_cmd_no_browse";

// The command words in the order they are tested; the first one found anywhere
// in the text wins.
enum class CommandKind {
  kNone,     // no keyword: not a command
  kUnknown,  // keyword but no command word: consumed, nothing happens
  kAlphabetLetter,
  kListWords,
  kPlayWord,
  kPlaySound,
  kListKeyCmd,
  kAlphabetPage,
  kVowelsPage,
  kRulesPage,
  kConsonantsPage,
  kFindPage,
  kSettingsPage,
  kAboutPage,
  kTipPage,
  kMistakesEditorPage,
  kListMenuHelperPage,
  kOnlineTutorialPage,
  kStudyEnglishOnlinePage,
  kVideoPlayerPage,
  kText2SpeechPage,
  kOnlineResourcesPage,
  kSoundDiagramsPage,
  kCheckCmd,
  kBtnCmd,
  kConnectToServer,
  kClientIpAddress,
  kDisconnectClient,
  kRealAudio,
  kMistakesEditedByTeacher,
};

// The word a kind is recognised by ("" for kNone and kUnknown).
std::string_view CommandWord(CommandKind kind);

// One argument and the position of its closing "/".
struct CommandArgument {
  std::string text;
  size_t end = 0;
};
// The argument after the first occurrence of word; none when the word is absent
// or the closing "/" is missing.
std::optional<CommandArgument> FirstArgument(std::string_view text, std::string_view word);
// The argument that starts right after previous's closing "/".
std::optional<CommandArgument> NextArgument(std::string_view text, const CommandArgument& previous);

// "list_words/" + sound + "/" + format ["-" sound2] ["!" word] + "/".
struct ListWordsRequest {
  std::string sound;
  bool has_segment = false;  // the second segment and its closing "/" are there
  std::string format;
  std::string sound2;  // empty: none
  bool has_word = false;
  std::string word;
};

enum class PlayerAction { kNone, kStop, kPlay, kPause };

struct Command {
  CommandKind kind = CommandKind::kNone;
  bool no_browse = false;  // "mrv_cmd_no_browse": the lesson action must not move a web pane
  // False when an argument the command needs is missing or refused: the command
  // is consumed and does nothing.
  bool complete = false;
  std::string arg1;
  std::optional<std::string> arg2;  // second argument where the command has one
  ListWordsRequest list_words;
  int key_code = 0;                           // list_keycmd
  PlayerAction player = PlayerAction::kNone;  // real_audio_studying_English_onine
};

bool IsCommandText(std::string_view text);
// Recognises the command and reads its arguments.
Command ParseCommand(std::string_view text);

// A sound name a command may play from the installation's Sounds folder: a plain
// name, no folder separators, no "..", no control characters.
bool IsPlainSoundName(std::string_view name);

}  // namespace sonorith

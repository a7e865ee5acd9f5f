/*
 * Turns command-link text into a Command. ParseCommand checks for the keyword, takes the first
 * dispatch-table word found anywhere in the text, then reads the arguments that kind needs.
 * Arguments come from ArgumentAt, either after a word's first occurrence (FirstArgument) or after
 * the previous argument's closing slash (NextArgument), so multi-argument commands chain from one
 * CommandArgument's end. A kind whose needed argument is missing or refused is left with complete
 * false.
 */
#include "web/command_protocol.h"

#include <array>
#include <utility>

namespace sonorith {
namespace {

struct WordOfKind {
  std::string_view word;
  CommandKind kind;
};

// Order matters. ParseCommand takes the first entry whose word occurs anywhere in the text, and
// CommandWord returns the word of the first entry with a kind.
constexpr std::array<WordOfKind, 28> kDispatchTable = {{
    {"alphabet_letter", CommandKind::kAlphabetLetter},
    {"list_words", CommandKind::kListWords},
    {"play_word", CommandKind::kPlayWord},
    {"play_sound", CommandKind::kPlaySound},
    {"list_keycmd", CommandKind::kListKeyCmd},
    {"alphabet_page", CommandKind::kAlphabetPage},
    {"vowels_page", CommandKind::kVowelsPage},
    {"rules_page", CommandKind::kRulesPage},
    {"consonants_page", CommandKind::kConsonantsPage},
    {"find_page", CommandKind::kFindPage},
    {"settings_page", CommandKind::kSettingsPage},
    {"about_page", CommandKind::kAboutPage},
    {"tip_page", CommandKind::kTipPage},
    {"mistakes_editor_page", CommandKind::kMistakesEditorPage},
    {"list_menu_helper_page", CommandKind::kListMenuHelperPage},
    {"online_tutorial_page", CommandKind::kOnlineTutorialPage},
    {"study_English_online_page", CommandKind::kStudyEnglishOnlinePage},
    {"video_player_page", CommandKind::kVideoPlayerPage},
    {"text_2_speech_page", CommandKind::kText2SpeechPage},
    {"online_resources_page", CommandKind::kOnlineResourcesPage},
    {"sound_diagrams_page", CommandKind::kSoundDiagramsPage},
    {"check_cmd", CommandKind::kCheckCmd},
    {"btn_cmd", CommandKind::kBtnCmd},
    {"connect_to_server", CommandKind::kConnectToServer},
    {"client_ip_address", CommandKind::kClientIpAddress},
    {"disconnect_client", CommandKind::kDisconnectClient},
    {"real_audio_studying_English_onine", CommandKind::kRealAudio},
    {"mistakes_edited_by_teacher", CommandKind::kMistakesEditedByTeacher},
}};

// The argument that starts at start: up to the next "/" found from start + 1.
std::optional<CommandArgument> ArgumentAt(std::string_view text, size_t start) {
  if (start >= text.size()) return std::nullopt;
  // Searching from start + 1 keeps the character at start even when it is itself a slash, so an
  // argument is never empty.
  size_t end = text.find('/', start + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return CommandArgument{std::string(text.substr(start, end - start)), end};
}

// A decimal key code: digits only, a few of them.
std::optional<int> KeyCode(std::string_view s) {
  // At most five digits keeps the value below 100000, so the int cannot overflow.
  if (s.empty() || s.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The second segment is optional; when present it is split into format, sound2 and word.
ListWordsRequest ParseListWords(std::string_view text, const CommandArgument& sound) {
  ListWordsRequest request;
  request.sound = sound.text;
  auto segment = NextArgument(text, sound);
  // Without a second segment only the sound is set, and has_segment stays false.
  if (!segment) return request;
  request.has_segment = true;
  std::string format = segment->text;
  // The word is cut off at the first '!' before the dash is looked for, so a '-' inside the word
  // stays in it. For example, "x-y!a-b" gives word "a-b", sound2 "y" and format "x".
  if (auto bang = format.find('!'); bang != std::string::npos) {
    request.has_word = true;
    request.word = format.substr(bang + 1);
    format.erase(bang);
  }
  if (auto dash = format.find('-'); dash != std::string::npos) {
    request.sound2 = format.substr(dash + 1);
    format.erase(dash);
  }
  request.format = std::move(format);
  return request;
}

PlayerAction PlayerActionOfCode(std::string_view code) {
  if (code == "0") return PlayerAction::kStop;
  if (code == "2") return PlayerAction::kPlay;
  if (code == "5") return PlayerAction::kPause;
  return PlayerAction::kNone;
}

}  // namespace

// Linear scan; kNone and kUnknown have no entry, so they get the empty view.
std::string_view CommandWord(CommandKind kind) {
  for (const auto& entry : kDispatchTable)
    if (entry.kind == kind) return entry.word;
  return {};
}

std::optional<CommandArgument> FirstArgument(std::string_view text, std::string_view word) {
  size_t at = text.find(word);
  if (at == std::string_view::npos) return std::nullopt;
  // The +1 skips the separator after the word without checking what it is. Example: in
  // "mrv_cmd/play_word/cat/", "play_word" is at 8, so start is 18 ('c'). The next '/' from 19 is
  // at 21, giving "cat" with end 21.
  return ArgumentAt(text, at + word.size() + 1);
}

std::optional<CommandArgument> NextArgument(std::string_view text, const CommandArgument& previous) {
  return ArgumentAt(text, previous.end + 1);
}

bool IsCommandText(std::string_view text) { return text.find(kCommandKeyword) != std::string_view::npos; }

Command ParseCommand(std::string_view text) {
  Command command;
  if (!IsCommandText(text)) return command;
  // kNoBrowseKeyword contains kCommandKeyword, so such texts always pass the test above.
  command.no_browse = text.find(kNoBrowseKeyword) != std::string_view::npos;
  command.kind = CommandKind::kUnknown;
  // Any occurrence counts, including one inside an argument, and table order decides between
  // several words.
  for (const auto& entry : kDispatchTable) {
    if (text.find(entry.word) != std::string_view::npos) {
      command.kind = entry.kind;
      break;
    }
  }
  const std::string_view word = CommandWord(command.kind);
  // FirstArgument searches for the word again, so the argument always follows the word's first
  // occurrence.
  std::optional<CommandArgument> first = word.empty() ? std::nullopt : FirstArgument(text, word);
  if (first) command.arg1 = first->text;

  switch (command.kind) {
    case CommandKind::kNone:
    case CommandKind::kUnknown:
      break;
    case CommandKind::kAlphabetLetter:
    case CommandKind::kPlayWord:
    case CommandKind::kConnectToServer:
    case CommandKind::kClientIpAddress:
      command.complete = first.has_value();
      break;
    case CommandKind::kListWords:
      if (first) {
        command.list_words = ParseListWords(text, *first);
        command.complete = true;
      }
      break;
    case CommandKind::kPlaySound:
      // A name with a folder separator, "..", or a control character leaves the command
      // incomplete.
      command.complete = first && IsPlainSoundName(first->text);
      break;
    case CommandKind::kListKeyCmd:
      if (first) {
        auto code = KeyCode(first->text);
        command.complete = code.has_value();
        // A refused code leaves key_code at 0.
        command.key_code = code.value_or(0);
      }
      break;
    case CommandKind::kCheckCmd:
      // The value follows the caption's own occurrence in the text.
      if (first) {
        // The caption is searched for as if it were a word. For "mrv_cmd/check_cmd/Loop/1/",
        // "Loop" is found at its own place and arg2 becomes "1". A caption that also occurs
        // earlier in the text is matched there instead.
        auto value = FirstArgument(text, first->text);
        if (value) command.arg2 = value->text;
        command.complete = value.has_value();
      }
      break;
    case CommandKind::kBtnCmd:
      if (first) {
        // The second argument is optional here: the command is complete with only its first.
        if (auto value = NextArgument(text, *first)) command.arg2 = value->text;
        command.complete = true;
      }
      break;
    case CommandKind::kRealAudio:
      if (first) {
        command.player = PlayerActionOfCode(first->text);
        command.complete = true;
      }
      break;
    case CommandKind::kMistakesEditedByTeacher:
      // The mistake text is everything after the word's "/" but the text's last character.
      if (first) {
        // The mistake text is everything from just after the first argument's closing '/' up to,
        // but not including, the text's last character. For "…/mistakes_edited_by_teacher/x/abc."
        // arg2 is "abc". With one or no characters after that slash, arg2 is empty.
        size_t from = first->end + 1;
        size_t last = text.size() - 1;
        command.arg2 = from < last ? std::string(text.substr(from, last - from)) : std::string();
        command.complete = true;
      }
      break;
    default:  // the pages: no arguments
      command.complete = true;
      break;
  }
  return command;
}

// Rejects empty names, any "..", both slash kinds, and bytes below 0x20 or equal to 0x7f. Because
// c is unsigned, bytes above 0x7f pass.
bool IsPlainSoundName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace sonorith

// Arbitrary bytes as a command text (from a link or from a teacher's server):
// recognition, arguments, the dispatch decision, the sound-name check, and the
// other readings of an address a pane makes (media link, scheme, download name).
// Checks: a text is a command exactly when it holds the keyword; every argument
// read is a piece of the text and holds no "/" after its first character; a
// sound name that passes the check names no folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/command_protocol.h"
#include "web/locate_sound.h"
#include "web/media_link.h"
#include "web/navigation_descriptor.h"
#include "web/pane_policy.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// An argument: taken from the text, and "/" only as its first character.
void CheckArgument(std::string_view text, const std::string& argument) {
  if (argument.empty()) return;
  Check(text.find(argument) != std::string_view::npos);
  Check(argument.find('/', 1) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sonorith::Command command = sonorith::ParseCommand(text);
  using sonorith::CommandKind;
  Check((command.kind == CommandKind::kNone) == !sonorith::IsCommandText(text));
  Check(command.kind != CommandKind::kNone || (!command.complete && !command.no_browse));
  if (command.kind != CommandKind::kMistakesEditedByTeacher) {
    CheckArgument(text, command.arg1);
    if (command.arg2) CheckArgument(text, *command.arg2);
  }
  if (command.kind == CommandKind::kListWords && command.complete) {
    const auto& r = command.list_words;
    Check(!r.sound.empty());
    CheckArgument(text, r.sound);
    Check(r.format.find('!') == std::string::npos && r.format.find('-') == std::string::npos);
    Check(r.has_word || r.word.empty());
  }
  if (command.kind == CommandKind::kPlaySound && command.complete) {
    Check(sonorith::IsPlainSoundName(command.arg1));
    Check(command.arg1.find('/') == std::string::npos && command.arg1.find("..") == std::string::npos);
  }
  if (command.kind == CommandKind::kListKeyCmd && command.complete)
    Check(command.key_code >= 0 && command.key_code <= 99999);

  static const sonorith::LessonNames names = [] {
    sonorith::LessonNames n;
    n.vowel_panels = {"m_pl_long_a_sound", "m_pl_ar_sound", "m_pl_schwa_sound"};
    n.consonant_panels = {"m_pl_b_sound", "m_pl_th_sound"};
    n.double_items = {"Double Consonants", "Double ...BB..."};
    n.two_vowel_items = {"Two Vowels", "...AI..."};
    n.ending_items = {"Ending with -ED", "T-sound"};
    return n;
  }();
  const sonorith::SoundLocation at = sonorith::LocateSound(command.list_words.sound, names);
  Check((at.page == sonorith::LessonPage::kNone) == (at.index < 0));

  if (auto source = sonorith::MediaLinkSource(text)) Check(source->find(' ') == std::string::npos);
  sonorith::PaneMayNavigate(text, sonorith::NavigationOrigin::kPage);
  Check(sonorith::CommandTextOfAddress(text).find("%20") == std::string::npos);
  if (auto name = sonorith::SoundDownloadName(text))
    Check(name->find('/') == std::string::npos && name->find('\\') == std::string::npos);
  return 0;
}

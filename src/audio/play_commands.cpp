/*
 * Parses the "current_play" command strings and drives a SegmentBackend under one mutex, so
 * commands from several threads run one at a time. Send splits off the verb, and each verb's
 * handler splits its arguments into blank-separated words and checks them before touching the
 * backend or the state. The state is whether a file is open, its length in frames, its rate and
 * the time format. Play uses that state to check positions against the length and to turn them
 * into frames.
 */
#include "audio/play_commands.h"

#include <vector>

#include "audio/audio_errors.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// A plain decimal number (no sign, at most 18 digits); false otherwise.
bool ParsePosition(const std::string& text, int64_t* value) {
  // Eighteen digits stay below 10^18, which fits in int64_t, so the sum cannot overflow; signs,
  // points and empty text are refused.
  if (text.empty() || text.size() > 18) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

bool IsAlias(const std::string& word) { return EqualsNoCase(word, PlayCommandInterpreter::kAlias); }

}  // namespace

bool PlayCommandInterpreter::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

int PlayCommandInterpreter::Send(const std::string& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t start = 0;
  while (start < command.size() && IsBlank(command[start])) ++start;
  size_t end = start;
  while (end < command.size() && !IsBlank(command[end])) ++end;
  // The verb is matched ignoring case; an empty or blank command gives an empty verb and so an
  // unknown command.
  const std::string verb = ToLower(command.substr(start, end - start));
  const std::string arguments = command.substr(end);
  if (verb == "open") return Open(arguments);
  if (verb == "close") return Close(arguments);
  if (verb == "set") return Set(arguments);
  if (verb == "play") return Play(arguments);
  return kAudioErrUnknownCommand;
}

int PlayCommandInterpreter::Close(const std::string& arguments) {
  auto words = Words(arguments);
  // Example: "close" alone is a missing parameter, "close current_play now" is unsupported and
  // "close other" is not open.
  if (words.size() != 1) return words.empty() ? kAudioErrMissingParameter : kAudioErrUnsupported;
  if (!IsAlias(words[0])) return kAudioErrNotOpen;
  if (open_) backend_.Close();
  open_ = false;
  return kAudioOk;
}

int PlayCommandInterpreter::Open(const std::string& arguments) {
  // The path is quoted and may hold blanks (and even quotes: it runs to the last one).
  size_t i = 0;
  while (i < arguments.size() && IsBlank(arguments[i])) ++i;
  std::string path, rest;
  if (i < arguments.size() && arguments[i] == '"') {
    // Example: "my word.wav" type waveaudio alias current_play gives the path between the first
    // and last quote, with the key and value words after it.
    size_t close = arguments.rfind('"');
    if (close == i) return kAudioErrMissingParameter;
    path = arguments.substr(i + 1, close - i - 1);
    rest = arguments.substr(close + 1);
  } else {
    size_t end = i;
    while (end < arguments.size() && !IsBlank(arguments[end])) ++end;
    path = arguments.substr(i, end - i);
    rest = arguments.substr(end);
  }
  if (path.empty()) return kAudioErrMissingParameter;

  bool have_type = false, have_alias = false;
  auto words = Words(rest);
  for (size_t w = 0; w < words.size(); w += 2) {
    if (w + 1 >= words.size()) return kAudioErrMissingParameter;
    const std::string key = ToLower(words[w]);
    if (key == "type") {
      if (!EqualsNoCase(words[w + 1], "waveaudio")) return kAudioErrUnsupported;
      have_type = true;
    } else if (key == "alias") {
      if (!IsAlias(words[w + 1])) return kAudioErrUnsupported;  // only the one shared device
      have_alias = true;
    } else {
      return kAudioErrUnsupported;
    }
  }
  if (!have_type || !have_alias) return kAudioErrMissingParameter;
  // Syntax errors are reported ahead of kAudioErrAliasInUse, and a failed backend open leaves the
  // state as it was.
  if (open_) return kAudioErrAliasInUse;

  int64_t frames = 0;
  int rate = 0;
  int error = backend_.Open(path, &frames, &rate);
  if (error != kAudioOk) return error;
  open_ = true;
  samples_ = false;  // a newly opened device counts in milliseconds
  length_ = frames;
  rate_ = rate;
  return kAudioOk;
}

int PlayCommandInterpreter::Set(const std::string& arguments) {
  auto words = Words(arguments);
  if (words.empty()) return kAudioErrMissingParameter;
  if (!IsAlias(words[0]) || !open_) return kAudioErrNotOpen;
  // Only "time format <format>" is accepted: fewer than four words is a missing parameter, and
  // more words or other keywords are unsupported.
  if (words.size() != 4 || !EqualsNoCase(words[1], "time") || !EqualsNoCase(words[2], "format"))
    return words.size() < 4 ? kAudioErrMissingParameter : kAudioErrUnsupported;
  const std::string format = ToLower(words[3]);
  if (format == "samples")
    samples_ = true;
  else if (format == "milliseconds" || format == "ms")
    samples_ = false;
  else
    return kAudioErrBadTimeFormat;
  return kAudioOk;
}

int64_t PlayCommandInterpreter::ToFrames(int64_t position) const {
  // Example: 1500 ms at 44100 frames per second is 1500 x 44100 / 1000 = 66150 frames, truncated
  // toward zero.
  if (samples_) return position;
  // Milliseconds (already checked against the length, so the product stays small).
  return rate_ > 0 ? static_cast<int64_t>(static_cast<long double>(position) * rate_ / 1000) : 0;
}

int PlayCommandInterpreter::Play(const std::string& arguments) {
  auto words = Words(arguments);
  if (words.empty()) return kAudioErrMissingParameter;
  if (!IsAlias(words[0]) || !open_) return kAudioErrNotOpen;
  int64_t from = -1, to = -1;
  // Words after the alias come in key and value pairs, from and to in either order; a repeated key
  // keeps its last value.
  for (size_t w = 1; w < words.size(); w += 2) {
    if (w + 1 >= words.size()) return kAudioErrMissingParameter;
    const std::string key = ToLower(words[w]);
    int64_t value = 0;
    if (key != "from" && key != "to") return kAudioErrUnsupported;
    if (!ParsePosition(words[w + 1], &value)) return kAudioErrBadInteger;
    (key == "from" ? from : to) = value;
  }
  // Only from is required; without to, the backend gets -1 and plays to the end.
  if (from < 0) return kAudioErrMissingParameter;
  // The length is in the current unit: 88200 frames at 44100 is 2000 ms. from may equal it, and to
  // may equal from.
  const int64_t length = samples_ ? length_ : (rate_ > 0 ? length_ * 1000 / rate_ : 0);
  if (from > length || (to >= 0 && (to > length || to < from))) return kAudioErrOutOfRange;
  const int64_t first = ToFrames(from);
  const int64_t last = to < 0 ? -1 : ToFrames(to);
  return backend_.Play(first, last);
}

}  // namespace sonorith

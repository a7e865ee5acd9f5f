#pragma once
// Error numbers of the sound layer. The "current_play" commands return 0 on
// success and one of these otherwise; callers only ever test for non-zero.
namespace sonorith {

enum AudioError : int {
  kAudioOk = 0,
  kAudioErrUnknownCommand = 261,      // not a command of the shared device
  kAudioErrNotOpen = 263,             // the alias is not open, or another alias was named
  kAudioErrBadInteger = 270,          // a position is not a plain decimal number
  kAudioErrMissingParameter = 273,    // a keyword lacks its value, or no file was given
  kAudioErrUnsupported = 274,         // a device type or option the device does not have
  kAudioErrFileNotFound = 275,        // no regular file at the path
  kAudioErrOutOfRange = 282,          // a position beyond the sound, or from after to
  kAudioErrAliasInUse = 289,          // "open" while the alias is already open
  kAudioErrBadTimeFormat = 293,       // a time format other than samples or milliseconds
  kAudioErrInvalidFile = 296,         // not a readable WAV file (text, truncated, empty...)
  kAudioErrUnsupportedEncoding = 297  // a WAV file whose encoding or channel count is not played
};

}  // namespace sonorith

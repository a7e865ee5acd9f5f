#pragma once
// The built-in voice: text to speech with the eSpeak NG library, in-process, American
// English. The library keeps global state and is not reentrant, so every call into it
// is serialised here; a long text is spoken in chunks of a few sentences, each taking
// the lock on its own, so a single word never waits behind a whole book and a
// cancellation is seen within a fraction of a second. Safe to call from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

struct SpeechVoice {
  const char* name;     // eSpeak NG voice with an optional variant: "en-us", "en-us+f2"
  const char* caption;  // what a voice choice box shows
};

struct SpeechOptions {
  std::string voice = "en-us";
  int words_per_minute = 175;  // clamped to kMinSpeechRate..kMaxSpeechRate
  bool phoneme_input = false;  // text inside "[[ ]]" is eSpeak phoneme code ("[[eI]]")
};

constexpr int kMinSpeechRate = 80;
constexpr int kMaxSpeechRate = 450;

enum class SpeechStatus {
  kOk,
  kNoText,       // nothing to say (empty or blank text)
  kCancelled,    // the cancel flag was set, or the sink asked to stop
  kTooLong,      // the sound would pass the length allowed for a file
  kBadVoice,     // no such voice
  kUnavailable,  // the eSpeak NG data is not installed
  kNotSaved,     // the file could not be written; an old file is left as it was
};

// A piece of 16-bit mono PCM at SampleRate(); return false to stop.
using PcmSink = std::function<bool(const int16_t* samples, size_t count)>;

class SpeechSynthesizer {
 public:
  explicit SpeechSynthesizer(SpeechOptions options = {});

  // Frames per second of the PCM (22 050 for eSpeak NG); 0 when it is unavailable.
  static int SampleRate();
  // The voices offered: American English, men's and women's.
  static const std::vector<SpeechVoice>& Voices();

  // Speaks text (UTF-8) into sink, chunk by chunk. cancel may be set from any thread.
  SpeechStatus Synthesize(std::string_view text, const PcmSink& sink,
                          const std::atomic<bool>* cancel = nullptr) const;
  // The whole sound in memory; kTooLong (and no samples) past max_seconds.
  SpeechStatus SynthesizeToPcm(std::string_view text, std::vector<int16_t>* pcm,
                               const std::atomic<bool>* cancel = nullptr, double max_seconds = 900) const;
  // A 16-bit mono WAV file, saved atomically: on any failure an existing file stays.
  SpeechStatus SynthesizeToWavFile(std::string_view text, const std::string& path,
                                   const std::atomic<bool>* cancel = nullptr, double max_seconds = 900) const;

  const SpeechOptions& options() const { return options_; }

 private:
  SpeechOptions options_;
};

// The pieces a text is spoken in: each at most max_bytes, ending after a sentence end
// or a line break when there is one in reach, else after a blank, else at a character
// boundary. Together they are exactly the text.
std::vector<std::string_view> SplitSpeechText(std::string_view text, size_t max_bytes);

// Text the library can take: invalid UTF-8 bytes and control characters become blanks.
std::string CleanSpeechText(std::string_view text);

// 16-bit mono PCM as the bytes of a WAV file; empty on failure.
std::string EncodeWav16(const std::vector<int16_t>& pcm, int sample_rate);

}  // namespace sonorith

/*
 * Turns text into 16-bit speech samples with eSpeak NG and can wrap them as a WAV file. Text is
 * cleaned of control characters and bad UTF-8, then split at sentence or word breaks into pieces
 * of at most kChunkBytes. Each piece is synthesized under the Engine mutex, and the library hands
 * samples to Deliver, which forwards them to the job's PcmSink and stops the job on cancel or
 * refusal. SynthesizeToPcm collects samples up to a time limit, and SynthesizeToWavFile encodes
 * them in memory through libsndfile's virtual I/O before saving atomically.
 */
#include "audio/speech_synthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <locale.h>
#include <sndfile.h>
#include <wchar.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "utils/atomic_file.h"

namespace sonorith {
namespace {

// Text per call into the library: a few sentences, a fraction of a second of work.
constexpr size_t kChunkBytes = 600;

// The library's state and the job it is working on. Everything here is used only
// with the mutex held; the library calls Deliver on the same thread, inside Synth.
struct Engine {
  std::mutex mutex;
  // Set on the first start attempt; a failed initialization is never retried and sample_rate stays
  // 0.
  bool tried = false;
  int sample_rate = 0;
  std::string voice;  // last voice set, so a run of chunks does not reload it
  int rate = 0;

  const PcmSink* sink = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  bool stopped = false;
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

int Deliver(short* wav, int count, espeak_EVENT*) {
  Engine& engine = TheEngine();
  // Once stopped, every later callback of the same Synth call also returns 1, which asks the
  // library to abort.
  if (engine.stopped || Cancelled(engine.cancel)) {
    engine.stopped = true;
    return 1;
  }
  // A sink returning false ends the job the same way as a cancel.
  if (wav && count > 0 && engine.sink && !(*engine.sink)(wav, static_cast<size_t>(count))) {
    engine.stopped = true;
    return 1;
  }
  return 0;
}

// With the mutex held: starts the library once.
bool EnsureStarted(Engine& engine) {
  if (!engine.tried) {
    engine.tried = true;
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
      espeak_SetSynthCallback(&Deliver);
      engine.sample_rate = rate;
    }
  }
  return engine.sample_rate > 0;
}

// Voice names reach the library's file lookup: letters, digits, "-", "_", "+" only.
bool IsPlainVoiceName(const std::string& name) {
  // Accepts 1 to 63 characters.
  return !name.empty() && name.size() < 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '+';
  });
}

bool IsSentenceEnd(std::string_view text, size_t i) {
  char c = text[i];
  if (c == '\n') return true;
  // Punctuation counts only before a space, a newline or the end, so "3.5" does not split.
  return (c == '.' || c == '!' || c == '?' || c == ';' || c == ':') &&
         (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n');
}

// Memory that libsndfile writes a WAV file into.
struct MemoryFile {
  std::string bytes;
  sf_count_t position = 0;
};

sf_count_t MemLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_CUR   ? file->position
                    : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                         : 0;
  // Positions before the start are refused; past the end is allowed, and a later write fills the
  // gap with zeros.
  if (base + offset < 0) return -1;
  file->position = base + offset;
  return file->position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  // Reads at or past the end return 0.
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - file->position));
  if (n > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

sf_count_t MemWrite(const void* data, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  size_t end = static_cast<size_t>(file->position + count);
  if (end > file->bytes.size()) file->bytes.resize(end);
  std::memcpy(file->bytes.data() + file->position, data, static_cast<size_t>(count));
  file->position += count;
  return count;
}

sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

std::vector<std::string_view> SplitSpeechText(std::string_view text, size_t max_bytes) {
  std::vector<std::string_view> pieces;
  max_bytes = std::max<size_t>(max_bytes, 4);  // room for any UTF-8 character
  while (!text.empty()) {
    size_t cut = text.size();
    if (cut > max_bytes) {
      size_t sentence = 0, blank = 0;
      for (size_t i = 0; i < max_bytes; ++i) {
        // The last break inside the window wins and a sentence end beats a blank; one following
        // space stays in the earlier piece. Example, max_bytes 10 on "Hi. How are you": pieces
        // "Hi. ", "How are ", "you".
        if (IsSentenceEnd(text, i)) sentence = (i + 1 < max_bytes && text[i + 1] == ' ') ? i + 2 : i + 1;
        if (text[i] == ' ' || text[i] == '\t') blank = i + 1;
      }
      cut = sentence ? sentence : blank;
      if (cut == 0) {
        cut = max_bytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        if (cut == 0) cut = max_bytes;
      }
    }
    pieces.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  return pieces;
}

std::string CleanSpeechText(std::string_view text) {
  static const locale_t kUtf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::string clean;
  clean.reserve(text.size());
  // mbrtowc follows the thread's locale, so C.UTF-8 is set for this thread only and restored at
  // the end; without it every non-ASCII byte becomes a space.
  locale_t previous = kUtf8 ? uselocale(kUtf8) : static_cast<locale_t>(nullptr);
  mbstate_t state{};
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      // Control bytes other than newline, and DEL, become spaces.
      clean += (byte < 0x20 && byte != '\n') || byte == 0x7f ? ' ' : static_cast<char>(byte);
      ++i;
      continue;
    }
    wchar_t wide = 0;
    size_t n = kUtf8 ? mbrtowc(&wide, text.data() + i, text.size() - i, &state) : static_cast<size_t>(-1);
    // A bad or truncated sequence replaces only its first byte with a space and resets the state,
    // so decoding resumes at the next byte.
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
      state = mbstate_t{};
      clean += ' ';
      ++i;
      continue;
    }
    clean.append(text.substr(i, n));
    i += n;
  }
  if (previous) uselocale(previous);
  return clean;
}

std::string EncodeWav16(const std::vector<int16_t>& pcm, int sample_rate) {
  MemoryFile memory;
  SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!file) return std::string();
  const auto frames = static_cast<sf_count_t>(pcm.size());
  bool ok = sf_write_short(file, pcm.data(), frames) == frames;
  // Closing can fail too; any failure yields an empty string.
  ok = sf_close(file) == 0 && ok;
  return ok ? memory.bytes : std::string();
}

SpeechSynthesizer::SpeechSynthesizer(SpeechOptions options) : options_(std::move(options)) {
  options_.words_per_minute = std::clamp(options_.words_per_minute, kMinSpeechRate, kMaxSpeechRate);
}

int SpeechSynthesizer::SampleRate() {
  Engine& engine = TheEngine();
  std::lock_guard<std::mutex> lock(engine.mutex);
  return EnsureStarted(engine) ? engine.sample_rate : 0;
}

const std::vector<SpeechVoice>& SpeechSynthesizer::Voices() {
  static const std::vector<SpeechVoice> kVoices = {
      {"en-us", "American English, man"},
      {"en-us+m3", "American English, man (deeper)"},
      {"en-us+f2", "American English, woman"},
      {"en-us+f4", "American English, woman (softer)"},
  };
  return kVoices;
}

SpeechStatus SpeechSynthesizer::Synthesize(std::string_view text, const PcmSink& sink,
                                           const std::atomic<bool>* cancel) const {
  const std::string clean = CleanSpeechText(text);
  if (clean.find_first_not_of(" \n") == std::string::npos) return SpeechStatus::kNoText;
  if (!IsPlainVoiceName(options_.voice)) return SpeechStatus::kBadVoice;
  unsigned int flags = espeakCHARS_UTF8 | espeakENDPAUSE | (options_.phoneme_input ? espeakPHONEMES : 0);

  Engine& engine = TheEngine();
  std::string chunk;
  for (std::string_view piece : SplitSpeechText(clean, kChunkBytes)) {
    if (Cancelled(cancel)) return SpeechStatus::kCancelled;
    if (piece.find_first_not_of(" \n") == std::string_view::npos) continue;
    chunk.assign(piece);
    // The mutex is held per piece only, so another job may run between pieces; voice and rate are
    // therefore checked each time.
    std::lock_guard<std::mutex> lock(engine.mutex);
    if (!EnsureStarted(engine)) return SpeechStatus::kUnavailable;
    if (engine.voice != options_.voice) {
      // Cleared first so a failed switch forces a new attempt on the next piece.
      engine.voice.clear();
      if (espeak_SetVoiceByName(options_.voice.c_str()) != EE_OK) return SpeechStatus::kBadVoice;
      engine.voice = options_.voice;
      engine.rate = 0;  // a new voice starts at its own rate
    }
    if (engine.rate != options_.words_per_minute) {
      espeak_SetParameter(espeakRATE, options_.words_per_minute, 0);
      engine.rate = options_.words_per_minute;
    }
    engine.sink = &sink;
    engine.cancel = cancel;
    engine.stopped = false;
    espeak_ERROR error =
        espeak_Synth(chunk.c_str(), chunk.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr);
    // A stop takes precedence over the library's error; the pointers are cleared so no later
    // callback reaches this job's objects.
    const bool stopped = engine.stopped;
    engine.sink = nullptr;
    engine.cancel = nullptr;
    if (stopped) return SpeechStatus::kCancelled;
    if (error != EE_OK) return SpeechStatus::kUnavailable;
  }
  // A cancel raised during the last piece still counts.
  return Cancelled(cancel) ? SpeechStatus::kCancelled : SpeechStatus::kOk;
}

SpeechStatus SpeechSynthesizer::SynthesizeToPcm(std::string_view text, std::vector<int16_t>* pcm,
                                                const std::atomic<bool>* cancel, double max_seconds) const {
  pcm->clear();
  const int rate = SampleRate();
  if (rate <= 0) return SpeechStatus::kUnavailable;
  // Limit in samples: at 22050 Hz, 2 seconds allow 44100; a delivery that would pass it is refused
  // whole.
  const double limit = std::max(0.0, max_seconds) * rate;
  bool too_long = false;
  SpeechStatus status = Synthesize(
      text,
      [&](const int16_t* samples, size_t count) {
        if (static_cast<double>(pcm->size() + count) > limit) {
          too_long = true;
          return false;
        }
        pcm->insert(pcm->end(), samples, samples + count);
        return true;
      },
      cancel);
  // The sink's refusal makes Synthesize report kCancelled, so kTooLong replaces it here; any
  // failure leaves pcm empty.
  if (too_long) status = SpeechStatus::kTooLong;
  if (status != SpeechStatus::kOk) pcm->clear();
  return status;
}

SpeechStatus SpeechSynthesizer::SynthesizeToWavFile(std::string_view text, const std::string& path,
                                                    const std::atomic<bool>* cancel,
                                                    double max_seconds) const {
  std::vector<int16_t> pcm;
  SpeechStatus status = SynthesizeToPcm(text, &pcm, cancel, max_seconds);
  if (status != SpeechStatus::kOk) return status;
  // The library is started once, so this returns the rate SynthesizeToPcm already used.
  const std::string wav = EncodeWav16(pcm, SampleRate());
  if (wav.empty() || !SaveFileAtomically(path, wav)) return SpeechStatus::kNotSaved;
  return SpeechStatus::kOk;
}

}  // namespace sonorith

#include "feedback/evaluation/espeak_speaker.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace sonorith::evaluation {
namespace {

std::mutex g_mutex;
int g_rate = 0;  // 0 before the library is started, -1 when it cannot be
SpokenWord* g_target = nullptr;

int Collect(short* wav, int count, espeak_EVENT* events) {
  if (!g_target) return 1;
  for (int i = 0; wav && i < count; ++i) g_target->samples.push_back(static_cast<float>(wav[i]) / 32768.0f);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_PHONEME) continue;
    const int64_t sample = static_cast<int64_t>(e->audio_position) * g_rate / 1000;
    g_target->phonemes.push_back({e->id.string, sample});
  }
  return 0;
}

bool Start() {
  if (g_rate == 0) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                       espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    g_rate = rate > 0 ? rate : -1;
    if (g_rate > 0) espeak_SetSynthCallback(Collect);
  }
  return g_rate > 0;
}

}  // namespace

std::string VoiceSetting::Name() const {
  return voice + "_p" + std::to_string(pitch) + "_s" + std::to_string(speed);
}

std::string SpeakerVersion() {
  const char* path = nullptr;
  const char* version = espeak_Info(&path);
  return version ? version : "";
}

bool SpeakWord(const std::string& word, const VoiceSetting& voice, SpokenWord& out) {
  std::lock_guard<std::mutex> lock(g_mutex);
  out = SpokenWord();
  if (!Start()) return false;
  if (espeak_SetVoiceByName(voice.voice.c_str()) != EE_OK) return false;
  espeak_SetParameter(espeakRATE, voice.speed, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  out.rate = g_rate;
  g_target = &out;
  const espeak_ERROR error =
      espeak_Synth(word.c_str(), word.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
  espeak_Synchronize();
  g_target = nullptr;
  // The closing pause marks are not phonemes of the word.
  while (!out.phonemes.empty() && out.phonemes.back().phoneme.rfind('_', 0) == 0) out.phonemes.pop_back();
  return error == EE_OK && !out.samples.empty();
}

}  // namespace sonorith::evaluation

/*
 * Speaks a word with eSpeak NG inside this process and writes the result as the phoneme and WAV
 * files that ReadSpokenWord reads. eSpeak hands audio and phoneme events to Collect, so the target
 * word and the sample rate live in two file-level globals. SpeakInProcess sets these before each
 * synthesis and clears them after, so calls must not overlap. Each file is written under a ".part"
 * name and renamed into place.
 */
#include "feedback/evaluation/espeak_synthesis.h"

#include <espeak-ng/speak_lib.h>
#include <sndfile.h>
#include <stdio.h>

#include <fstream>
#include <sstream>

namespace sonorith::evaluation {
namespace {

SpokenWord* g_target = nullptr;
// This is 0 before the first call, then the library's sample rate, or -1 when initialising failed,
// so initialising is tried only once.
int g_rate = 0;

int Collect(short* wav, int count, espeak_EVENT* events) {
  // A nonzero return asks eSpeak to stop; with no target there is nothing to collect into.
  if (!g_target) return 1;
  // 16-bit samples are scaled to -1..1 by dividing by 32768.
  for (int i = 0; wav && i < count; ++i) g_target->samples.push_back(static_cast<float>(wav[i]) / 32768.0f);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_PHONEME) continue;
    // audio_position is in milliseconds; at 22050 Hz, a phoneme at 250 ms starts at sample 5512.
    g_target->phonemes.push_back({e->id.string, static_cast<int64_t>(e->audio_position) * g_rate / 1000});
  }
  return 0;
}

bool WriteWavAtomically(const std::string& path, const SpokenWord& word) {
  const std::string temp = path + ".part";
  SF_INFO info{};
  info.samplerate = word.rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = static_cast<sf_count_t>(word.samples.size());
  const bool written = sf_writef_float(file, word.samples.data(), frames) == frames;
  sf_close(file);
  // On any failure the temporary file is removed and nothing is renamed into place.
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool SpeakInProcess(const std::string& word, const VoiceSetting& voice, SpokenWord& out) {
  out = SpokenWord();
  if (g_rate == 0) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                       espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    g_rate = rate > 0 ? rate : -1;
    if (g_rate > 0) espeak_SetSynthCallback(Collect);
  }
  if (g_rate <= 0 || espeak_SetVoiceByName(voice.voice.c_str()) != EE_OK) return false;
  espeak_SetParameter(espeakRATE, voice.speed, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  out.rate = g_rate;
  g_target = &out;
  const espeak_ERROR error =
      espeak_Synth(word.c_str(), word.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
  espeak_Synchronize();
  // Cleared so that a later callback cannot write into out after this returns.
  g_target = nullptr;
  // The closing pause marks are not phonemes of the word.
  while (!out.phonemes.empty() && out.phonemes.back().phoneme.rfind('_', 0) == 0) out.phonemes.pop_back();
  return error == EE_OK && !out.samples.empty() && !out.phonemes.empty();
}

bool WriteSpokenWord(const std::string& base, const SpokenWord& word) {
  const std::string phonemes = base + ".phn", temp = phonemes + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const PhonemeStart& p : word.phonemes) out << p.sample << ' ' << p.phoneme << '\n';
    // The inner scope closes the stream before the rename.
    if (!out.flush()) return false;
  }
  if (::rename(temp.c_str(), phonemes.c_str()) != 0) {
    ::remove(temp.c_str());
    return false;
  }
  return WriteWavAtomically(base + ".wav", word);
}

}  // namespace sonorith::evaluation

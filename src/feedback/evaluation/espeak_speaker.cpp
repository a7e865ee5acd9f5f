/*
 * Runs the speaking helper as a child process for each word and reads back the WAV and phoneme
 * files it writes. SpeakWord wraps both steps around a fresh temporary folder, which it empties
 * and removes afterwards. ReadSpokenWord requires both a non-empty phoneme list and mono samples,
 * so a cache with only one of its files reads as missing.
 */
#include "feedback/evaluation/espeak_speaker.h"

#include <espeak-ng/speak_lib.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "audio/wav_reader.h"

// The current environment, which posix_spawn passes on to the helper.
extern char** environ;

namespace sonorith::evaluation {

std::string VoiceSetting::Name() const {
  return voice + "_p" + std::to_string(pitch) + "_s" + std::to_string(speed);
}

std::string SpeakerVersion() {
  const char* path = nullptr;
  const char* version = espeak_Info(&path);
  return version ? version : "";
}

bool ReadSpokenWord(const std::string& base, SpokenWord& out) {
  out = SpokenWord();
  std::ifstream in(base + ".phn");
  PhonemeStart p;
  while (in >> p.sample >> p.phoneme) out.phonemes.push_back(p);
  WavReader reader;
  // On false, out may still hold the phonemes read so far.
  if (out.phonemes.empty() || reader.Open(base + ".wav") != 0 || reader.info().channels != 1) return false;
  out.rate = reader.info().rate;
  out.samples.resize(static_cast<size_t>(reader.info().frames));
  // Shrinks the buffer to the frames actually read, so a short read leaves no zero padding.
  out.samples.resize(static_cast<size_t>(reader.Read(out.samples.data(), reader.info().frames)));
  return !out.samples.empty();
}

bool SpeakWordToFiles(const std::string& word, const VoiceSetting& voice, const std::string& base,
                      std::string& error) {
  const std::string pitch = std::to_string(voice.pitch), speed = std::to_string(voice.speed);
  // Each value is one argument with no shell in between, so a word with spaces or quotes reaches
  // the helper unchanged.
  const char* argv[] = {SONORITH_SPEAK_WORD_PROGRAM,
                        voice.voice.c_str(),
                        pitch.c_str(),
                        speed.c_str(),
                        word.c_str(),
                        base.c_str(),
                        nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    error = std::string("cannot start ") + argv[0];
    return false;
  }
  int status = 0;
  pid_t waited = 0;
  // The wait is retried when a signal interrupts it; any end other than a normal exit with status
  // 0 is a failure.
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "eSpeak NG cannot say \"" + word + "\" with " + voice.Name() + " into " + base;
    return false;
  }
  return true;
}

bool SpeakWord(const std::string& word, const VoiceSetting& voice, SpokenWord& out) {
  out = SpokenWord();
  char folder[] = "/tmp/sonorith-speak-XXXXXX";
  if (!mkdtemp(folder)) return false;
  const std::string base = std::string(folder) + "/word";
  std::string error;
  const bool spoken = SpeakWordToFiles(word, voice, base, error) && ReadSpokenWord(base, out);
  ::remove((base + ".wav").c_str());
  ::remove((base + ".phn").c_str());
  ::rmdir(folder);
  return spoken;
}

}  // namespace sonorith::evaluation

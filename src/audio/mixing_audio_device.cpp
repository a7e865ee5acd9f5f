/*
 * Implements the audio device on a PlaybackEngine with two channels: the system channel for single
 * sounds and the segment channel behind the "current_play" commands. Each sound is opened as a
 * SoundStream, readied with Prepare and then started, and the start hook runs after each start.
 * SendString hands commands to a PlayCommandInterpreter, which drives the SegmentPlayer.
 */
#include "audio/mixing_audio_device.h"

#include "audio/audio_errors.h"
#include "audio/wav_reader.h"

namespace sonorith {

MixingAudioDevice::MixingAudioDevice(PlaybackEngine& engine)
    : engine_(engine), segments_(engine, start_hook_), commands_(segments_) {}

bool MixingAudioDevice::PlaySound(const std::string& path) { return SndPlaySound(path, true); }

bool MixingAudioDevice::SndPlaySound(const std::string& path, bool async) {
  if (path.empty()) {
    StopSound();
    return true;
  }
  std::unique_ptr<SoundStream> stream = OpenPrepared(path);
  if (!stream) {
    StopSound();  // a new sound replaces the old one even when it cannot be played
    return false;
  }
  PlaybackEngine::Ticket ticket = engine_.Start(PlaybackEngine::kSystemChannel, std::move(stream));
  if (start_hook_) start_hook_();
  if (!async) engine_.WaitForEnd(ticket);
  return true;
}

bool MixingAudioDevice::SndPlaySoundIf(const std::string& path, PlayGate& gate) {
  std::unique_ptr<SoundStream> stream = path.empty() ? nullptr : OpenPrepared(path);
  PlaybackEngine::Ticket ticket = 0;
  const bool admitted = gate.Admit([&] {
    if (stream)
      ticket = engine_.Start(PlaybackEngine::kSystemChannel, std::move(stream));
    else
      StopSound();  // as an unplayable file does in SndPlaySound
  });
  // A ticket of 0 means nothing was started: the gate refused, or the path was empty or could not
  // be played.
  if (!admitted || ticket == 0) return false;
  if (start_hook_) start_hook_();
  engine_.WaitForEnd(ticket);
  return true;
}

std::unique_ptr<SoundStream> MixingAudioDevice::OpenPrepared(const std::string& path) {
  std::unique_ptr<SoundStream> stream;
  if (SoundStream::Open(path, 0, -1, &stream) != kAudioOk) return nullptr;
  engine_.Prepare(*stream);
  return stream;
}

void MixingAudioDevice::StopSound() { engine_.Stop(PlaybackEngine::kSystemChannel); }

int MixingAudioDevice::SendString(const std::string& command) { return commands_.Send(command); }

int MixingAudioDevice::SegmentPlayer::Open(const std::string& path, int64_t* frames, int* rate) {
  WavReader reader;
  int error = reader.Open(path);
  if (error != kAudioOk) return error;
  *frames = reader.info().frames;
  *rate = reader.info().rate;
  // Only the path is kept, and each Play opens the file again for its range.
  path_ = path;
  return kAudioOk;
}

int MixingAudioDevice::SegmentPlayer::Play(int64_t from, int64_t to) {
  std::unique_ptr<SoundStream> stream;
  int error = SoundStream::Open(path_, from, to, &stream);
  // A failed play still stops the segment channel, so the previous range does not keep playing.
  if (error != kAudioOk) {
    engine_.Stop(PlaybackEngine::kSegmentChannel);
    return error;
  }
  engine_.Prepare(*stream);
  engine_.Start(PlaybackEngine::kSegmentChannel, std::move(stream));
  if (hook_) hook_();
  return kAudioOk;
}

void MixingAudioDevice::SegmentPlayer::Close() {
  engine_.Stop(PlaybackEngine::kSegmentChannel);
  path_.clear();
}

}  // namespace sonorith

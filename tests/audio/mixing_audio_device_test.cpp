// The device behind the real output, driven by hand: the test renders the mix the
// way the sound card would and says how far the listener has heard.
#include "audio/mixing_audio_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "audio/audio_errors.h"
#include "audio/playback_engine.h"
#include "audio/wav_fixtures.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using std::chrono::milliseconds;
using testing::TempDir;

constexpr int kRate = 22050;

class MixingAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ramp_ = dir_ / "ramp.wav";  // frame f holds (f % 1000) / 1000
    ASSERT_TRUE(testing::WriteWav(ramp_, kRate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, testing::Ramp(5000)));
    tone_ = dir_ / "tone.wav";
    ASSERT_TRUE(testing::WriteTone(tone_, kRate, 1, 2000, 1000.0, 0.25));
  }

  // Renders frames of mono output at the file rate (no conversion, so samples compare exactly).
  std::vector<float> Render(int64_t frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    engine_.Render(out.data(), frames);
    return out;
  }
  // Renders and lets the listener hear everything rendered.
  std::vector<float> RenderHeard(int64_t frames) {
    auto out = Render(frames);
    engine_.SetHeardFrames(engine_.written_frames());
    return out;
  }
  static int64_t Nonzero(const std::vector<float>& v) {
    return std::count_if(v.begin(), v.end(), [](float x) { return std::fabs(x) > 1e-6f; });
  }
  int Send(const std::string& c) { return device_.SendString(c); }
  void OpenRamp() {
    ASSERT_EQ(Send("close current_play"), kAudioOk);
    ASSERT_EQ(Send("open \"" + ramp_ + "\" type waveaudio alias current_play"), kAudioOk);
    ASSERT_EQ(Send("set current_play time format samples"), kAudioOk);
  }

  TempDir dir_;
  std::string ramp_, tone_;
  PlaybackEngine engine_{OutputFormat{kRate, 1}};
  MixingAudioDevice device_{engine_};
};

TEST_F(MixingAudioDeviceTest, PlaysExactlyTheRequestedRange) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  OpenRamp();
  ASSERT_EQ(Send("play current_play from 1500 to 2700"), kAudioOk);
  auto out = Render(4000);
  // Frames 1500.. of the ramp, 1200 of them, then silence.
  for (int i = 0; i < 1200; ++i) ASSERT_NEAR(out[i], ((1500 + i) % 1000) / 1000.0, 1e-4) << i;
  for (int i = 1200; i < 4000; ++i) ASSERT_EQ(out[i], 0.0f) << i;

  ASSERT_EQ(Send("play current_play from 4990"), kAudioOk);
  out = Render(100);
  EXPECT_EQ(Nonzero(out), 10);  // frames 4990..4999, then the end of the file
}

TEST_F(MixingAudioDeviceTest, ANewPlayOrACloseCutsOffTheOldOne) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  OpenRamp();
  ASSERT_EQ(Send("play current_play from 0"), kAudioOk);
  Render(300);
  ASSERT_EQ(Send("play current_play from 2100 to 2200"), kAudioOk);
  auto out = Render(500);
  EXPECT_NEAR(out[0], 0.1, 1e-4);  // the new range starts at once
  EXPECT_EQ(Nonzero(out), 100);    // frames 2100..2199: frame 2200 is not played
  ASSERT_EQ(Send("play current_play from 0"), kAudioOk);
  Render(10);
  ASSERT_EQ(Send("close current_play"), kAudioOk);
  EXPECT_EQ(Nonzero(RenderHeard(1000)), 0);
  EXPECT_FALSE(engine_.IsPlaying(PlaybackEngine::kSegmentChannel));
}

TEST_F(MixingAudioDeviceTest, SystemSoundsReplaceEachOtherAndMixWithSegments) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  ASSERT_TRUE(device_.PlaySound(tone_));
  Render(100);
  ASSERT_TRUE(device_.SndPlaySound(ramp_, true));  // replaces the tone
  auto out = Render(10);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], i / 1000.0, 1e-4);

  OpenRamp();
  ASSERT_EQ(Send("play current_play from 0"), kAudioOk);
  out = Render(10);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], (10 + i) / 1000.0 + i / 1000.0, 1e-4);  // both channels

  // A file that cannot be played still stops the system sound, and says so.
  EXPECT_FALSE(device_.PlaySound(dir_.Write("text.wav", "not a sound")));
  engine_.SetHeardFrames(engine_.written_frames());  // the cut-off sound is over once heard
  EXPECT_FALSE(engine_.IsPlaying(PlaybackEngine::kSystemChannel));
  EXPECT_TRUE(engine_.IsPlaying(PlaybackEngine::kSegmentChannel));
  ASSERT_TRUE(device_.PlaySound(tone_));
  RenderHeard(10);
  EXPECT_TRUE(device_.SndPlaySound("", true));  // no file: stop
  EXPECT_EQ(Nonzero(RenderHeard(10)), 10);      // only the segment is left
  EXPECT_FALSE(engine_.IsPlaying(PlaybackEngine::kSystemChannel));
}

TEST_F(MixingAudioDeviceTest, OpenFailuresAreErrorNumbers) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  struct Case {
    std::string path;
    int error;
  } cases[] = {{dir_ / "missing.wav", kAudioErrFileNotFound},
               {dir_.Write("text.wav", "hello"), kAudioErrInvalidFile},
               {dir_.Write("empty.wav", ""), kAudioErrInvalidFile}};
  for (const auto& c : cases) {
    Send("close current_play");
    EXPECT_EQ(Send("open \"" + c.path + "\" type waveaudio alias current_play"), c.error) << c.path;
    EXPECT_EQ(Send("play current_play from 0"), kAudioErrNotOpen);
  }
}

TEST_F(MixingAudioDeviceTest, BlockingPlayReturnsOnlyOnceTheListenerHeardTheEnd) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  std::atomic<bool> returned{false};
  auto worker = std::async(std::launch::async, [&] {
    bool ok = device_.SndPlaySound(tone_, false);  // 2000 frames
    returned = true;
    return ok;
  });
  while (!engine_.IsPlaying(PlaybackEngine::kSystemChannel)) std::this_thread::sleep_for(milliseconds(1));
  Render(2500);                  // all of it handed to the output...
  engine_.SetHeardFrames(1999);  // ...but not yet all heard
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_FALSE(returned);
  engine_.SetHeardFrames(2000);
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(worker.get());
}

TEST_F(MixingAudioDeviceTest, BlockingPlayEndsWhenCutOff) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  struct Cut {
    const char* name;
    std::function<void(MixingAudioDevice&, PlaybackEngine&, const std::string&)> cut;
  } cuts[] = {
      {"StopSound", [](MixingAudioDevice& d, PlaybackEngine&, const std::string&) { d.StopSound(); }},
      {"another sound", [](MixingAudioDevice& d, PlaybackEngine&, const std::string& p) { d.PlaySound(p); }},
      {"a file that cannot play",
       [](MixingAudioDevice& d, PlaybackEngine&, const std::string&) { d.PlaySound("/nonexistent.wav"); }},
      {"shutdown", [](MixingAudioDevice&, PlaybackEngine& e, const std::string&) { e.Shutdown(); }},
  };
  for (const auto& c : cuts) {
    auto worker = std::async(std::launch::async, [&] { return device_.SndPlaySound(tone_, false); });
    while (!engine_.IsPlaying(PlaybackEngine::kSystemChannel)) std::this_thread::sleep_for(milliseconds(1));
    RenderHeard(100);
    c.cut(device_, engine_, ramp_);
    RenderHeard(100);  // what was queued at the cut is heard
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.name;
    EXPECT_TRUE(worker.get());
    RenderHeard(10000);
  }
}

// A sound whose decoding waits until the test releases it: a file on a slow disc.
class SlowStream : public SoundStream {
 public:
  struct Disc {
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false, released = false;
  };
  SlowStream(std::unique_ptr<WavReader> reader, Disc& disc) : SoundStream(std::move(reader)), disc_(disc) {}
  int64_t Render(float* out, int64_t frames) override {
    std::unique_lock<std::mutex> lock(disc_.mutex);
    disc_.reading = true;
    disc_.changed.notify_all();
    disc_.changed.wait(lock, [this] { return disc_.released; });
    lock.unlock();
    return SoundStream::Render(out, frames);
  }

 private:
  Disc& disc_;
};

// While the output decodes a sound from a slow disc, a click (a new sound, a stop, a
// question whether something plays) goes through at once; the sound cut off meanwhile
// is not mixed in.
TEST_F(MixingAudioDeviceTest, DecodingFromASlowDiscHoldsUpNoCaller) {
  engine_.AttachOutput(OutputFormat{kRate, 1});
  SlowStream::Disc disc;
  auto reader = std::make_unique<WavReader>();
  ASSERT_EQ(reader->Open(ramp_), kAudioOk);
  engine_.Start(PlaybackEngine::kSystemChannel, std::make_unique<SlowStream>(std::move(reader), disc));
  std::vector<float> out;
  std::thread output([&] { out = Render(100); });
  {
    std::unique_lock<std::mutex> lock(disc.mutex);
    disc.changed.wait(lock, [&] { return disc.reading; });
  }
  EXPECT_TRUE(device_.PlaySound(tone_));  // replaces the sound being decoded
  EXPECT_TRUE(engine_.IsPlaying(PlaybackEngine::kSystemChannel));
  device_.StopSound();
  EXPECT_EQ(Send("close current_play"), kAudioOk);
  {
    std::lock_guard<std::mutex> lock(disc.mutex);
    disc.released = true;
  }
  disc.changed.notify_all();
  output.join();
  EXPECT_EQ(Nonzero(out), 0);
  engine_.SetHeardFrames(engine_.written_frames());
  EXPECT_FALSE(engine_.IsPlaying(PlaybackEngine::kSystemChannel));
}

TEST_F(MixingAudioDeviceTest, WithoutOutputSoundsLastTheirLengthSilently) {
  // No output attached: nothing renders, but a blocking play still paces its caller.
  std::string half_second = dir_ / "half.wav";
  ASSERT_TRUE(testing::WriteTone(half_second, kRate, 1, kRate / 2));
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(device_.SndPlaySound(half_second, false));
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, milliseconds(450));
  EXPECT_LT(elapsed, milliseconds(450) + PlaybackEngine::kOutputSlack);

  // An asynchronous play and the segment device answer as usual.
  EXPECT_TRUE(device_.PlaySound(half_second));
  OpenRamp();
  EXPECT_EQ(Send("play current_play from 0 to 100"), kAudioOk);
}

TEST_F(MixingAudioDeviceTest, LosingTheOutputMidSoundFinishesByTheClock) {
  std::string long_tone = dir_ / "long.wav";
  ASSERT_TRUE(testing::WriteTone(long_tone, kRate, 1, kRate * 30));  // 30 s
  engine_.AttachOutput(OutputFormat{kRate, 1});
  auto worker = std::async(std::launch::async, [&] { return device_.SndPlaySound(tone_, false); });
  while (!engine_.IsPlaying(PlaybackEngine::kSystemChannel)) std::this_thread::sleep_for(milliseconds(1));
  RenderHeard(1000);
  engine_.DetachOutput();  // the sound server went away: 1000 frames (45 ms) were left
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(2)), std::future_status::ready);

  // A sound started on a new output plays there.
  engine_.AttachOutput(OutputFormat{kRate, 1});
  ASSERT_TRUE(device_.PlaySound(long_tone));
  EXPECT_GT(Nonzero(Render(1000)), 900);
}

TEST_F(MixingAudioDeviceTest, ConvertsToTheOutputFormat) {
  engine_.AttachOutput(OutputFormat{44100, 2});
  ASSERT_TRUE(device_.PlaySound(tone_));  // 2000 frames at 22050 Hz, mono
  std::vector<float> out(2 * 8000);
  engine_.Render(out.data(), 8000);
  int64_t last = -1;
  for (int64_t f = 0; f < 8000; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], out[2 * f + 1]);
    if (std::fabs(out[2 * f]) > 1e-3f) last = f;
  }
  EXPECT_NEAR(last, 4000, 40);  // twice as many frames at twice the rate
}

}  // namespace
}  // namespace sonorith

// A list's own sounds played one after another: what a stop, a new request and the
// end of the list leave unplayed.
#include "wordlists/sound_sequence.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_audio_device.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using Log = std::vector<std::string>;

TEST(SoundSequence, PlaysSeveralSoundsInTurnAndStartsASingleOne) {
  FakeAudioDevice audio;
  SoundSequence sequence;
  sequence.Play({"/s/a.wav", "/s/b.wav"});
  sequence.Wait();
  sequence.Play({"/s/c.wav"});
  EXPECT_EQ(audio.Log(),
            (Log{"SndPlaySound sync /s/a.wav", "SndPlaySound sync /s/b.wav", "PlaySound /s/c.wav"}));
}

// The stop comes while the device opens the second sound, after the sequence's last
// look at it: that sound must not start.
TEST(SoundSequence, AStopWhileASoundIsBeingOpenedStartsNothingMore) {
  FakeAudioDevice audio;
  SoundSequence sequence;
  audio.BeforeBlockingPlay([&](const std::string& path) {
    if (path == "/s/b.wav") sequence.Stop();
  });
  sequence.Play({"/s/a.wav", "/s/b.wav", "/s/c.wav"});
  sequence.Wait();
  EXPECT_EQ(audio.Log(), (Log{"SndPlaySound sync /s/a.wav"}));
}

// Destroying the sequence (its list goes) cuts off the sound playing instead of
// waiting for it, and drops the rest.
TEST(SoundSequence, DestructionCutsOffTheSoundPlaying) {
  FakeAudioDevice audio;
  audio.HoldBlockingPlays(true);  // a sound lasts until it is cut off
  auto sequence = std::make_unique<SoundSequence>();
  sequence->Play({"/s/a.wav", "/s/b.wav"});
  audio.WaitUntilHeld();
  sequence.reset();
  EXPECT_EQ(audio.Log(), (Log{"SndPlaySound sync /s/a.wav", "StopSound"}));
}

}  // namespace
}  // namespace sonorith

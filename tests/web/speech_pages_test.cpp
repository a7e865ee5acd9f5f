// The pages of the built-in voice: the text-to-speech page's sounds, and the word-sound
// page, which makes an audible WAV file for a word, never replaces a recording already
// there, and refuses what cannot name a sound file.
#include "web/speech_pages.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "audio/speech_synthesizer.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "web/offline_site.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Frames and loudness of a WAV file read with libsndfile.
struct Measured {
  sf_count_t frames = 0;
  int rate = 0;
  double rms = 0;
};

Measured MeasureWav(const std::string& path) {
  Measured m;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return m;
  std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
  m.frames = sf_readf_short(file, samples.data(), info.frames);
  m.rate = info.samplerate;
  double sum = 0;
  for (short s : samples) sum += static_cast<double>(s) * s;
  m.rms = samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
  sf_close(file);
  return m;
}

class SpeechPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SpeechSynthesizer::SampleRate() <= 0) GTEST_SKIP() << "eSpeak NG data is not installed";
  }
  TempDir site_, samples_;
  OfflineSite site{{site_.path(), "", samples_ / "Sounds/Samples"}};
};

TEST_F(SpeechPagesTest, TheTextToSpeechPageSpeaksPieces) {
  const SiteReply sound =
      site.Serve("TTS/speak.wav", "voice=en-us%2Bf2&rate=220&text=" + PercentEncode("Good morning, Kate."));
  ASSERT_TRUE(sound.ok);
  EXPECT_EQ(sound.mime, "audio/wav");
  const std::string path = samples_ / "piece.wav";
  { std::ofstream(path, std::ios::binary) << sound.body; }
  const Measured m = MeasureWav(path);
  EXPECT_EQ(m.rate, SpeechSynthesizer::SampleRate());
  EXPECT_GT(m.frames, m.rate / 2);
  EXPECT_GT(m.rms, 300.0);

  // Nothing to say, too much at once, a cancelled request: no sound.
  EXPECT_FALSE(site.Serve("TTS/speak.wav", "text=%20%20").ok);
  EXPECT_FALSE(site.Serve("TTS/speak.wav", "text=" + std::string(kMaxSpokenTextBytes + 1, 'a')).ok);
  std::atomic<bool> cancelled{true};
  EXPECT_FALSE(site.Serve("TTS/speak.wav", "text=hello", &cancelled).ok);
  // An unknown voice or speed falls back to the default voice.
  EXPECT_TRUE(SpeakText("hello", "klingon", "99999", nullptr).ok);
  // A megabyte of text is refused at once rather than spoken into memory.
  EXPECT_FALSE(SpeakText(std::string(1 << 20, 'a'), "en-us", "175", nullptr).ok);
}

TEST_F(SpeechPagesTest, MakesTheSoundOfAWord) {
  const std::string folder = samples_ / "Sounds/Samples";
  const SiteReply offer = site.Serve("Links/DownloadSoundFile.php", "word=zebra");
  EXPECT_NE(offer.body.find("Make this word&#39;s sound with the built-in voice"), std::string::npos);
  EXPECT_FALSE(FileExists(folder + "/zebra.wav"));  // an offer only

  const SiteReply made = site.Serve("Links/DownloadSoundFile.php", "make=1&word=zebra");
  EXPECT_NE(made.body.find("Made <b>zebra.wav</b>"), std::string::npos) << made.body;
  const Measured m = MeasureWav(folder + "/zebra.wav");
  EXPECT_GT(m.frames, m.rate / 5);
  EXPECT_GT(m.rms, 300.0);

  // Asked again (a reload): the file is there, nothing is made.
  const std::string before = testing::ReadFile(folder + "/zebra.wav");
  EXPECT_NE(site.Serve("Links/DownloadSoundFile.php", "make=1&word=zebra").body.find("is in the folder"),
            std::string::npos);
  EXPECT_EQ(testing::ReadFile(folder + "/zebra.wav"), before);

  // A recording of the learner's own is never replaced, whatever the case of its name.
  samples_.Write("Sounds/Samples/Apple.wav", "my own recording");
  site.Serve("Links/DownloadSoundFile.php", "make=1&word=apple");
  EXPECT_EQ(testing::ReadFile(folder + "/Apple.wav"), "my own recording");
  EXPECT_FALSE(FileExists(folder + "/apple.wav"));

  // Words of other alphabets and with apostrophes and blanks are fine.
  for (const char* word : {"caf%C3%A9", "don%27t", "ice%20cream"})
    EXPECT_NE(site.Serve("Links/DownloadSoundFile.php", std::string("make=1&word=") + word).body.find("Made"),
              std::string::npos)
        << word;
  EXPECT_TRUE(FileExists(folder + "/caf\xC3\xA9.wav"));
  EXPECT_TRUE(FileExists(folder + "/ice cream.wav"));
}

TEST_F(SpeechPagesTest, RefusesWhatCannotNameASoundFile) {
  const std::string folder = samples_ / "Sounds/Samples";
  const std::pair<std::string, const char*> cases[] = {
      {"", "Type a word first."},
      {"zz*", "search pattern"},
      {"%3Fat", "search pattern"},
      {"..%2F..%2Fetc%2Fpasswd", "holds only letters"},
      {"a%2Fb", "holds only letters"},
      {"%3Cscript%3E", "holds only letters"},
      {"two%20%20blanks", "no blanks"},
      {"%FF%FE", "letters Sonorith can read"},
      {"%C0%AF", "letters Sonorith can read"},
      {std::string(kMaxSoundWordBytes + 1, 'a'), "too long"},
  };
  for (const auto& [word, message] : cases) {
    const std::string body = site.Serve("Links/DownloadSoundFile.php", "make=1&word=" + word).body;
    EXPECT_NE(body.find(message), std::string::npos) << word << "\n" << body;
    EXPECT_EQ(body.find("make=1"), std::string::npos) << word;  // nothing offered
  }
  EXPECT_TRUE(ListFiles(folder, "*").empty());
}

TEST_F(SpeechPagesTest, AFolderThatCannotBeWritten) {
  TempDir other;
  other.Write("Samples", "a file where the folder should be");
  OfflineSite blocked({site_.path(), "", other / "Samples"});
  const std::string body = blocked.Serve("Links/DownloadSoundFile.php", "make=1&word=zebra").body;
  EXPECT_NE(body.find("could not be saved"), std::string::npos) << body;
  EXPECT_EQ(testing::ReadFile(other / "Samples"), "a file where the folder should be");
}

}  // namespace
}  // namespace sonorith

// The built-in voice: words become audible 16-bit PCM and WAV files saved atomically,
// speed and voice choices take effect, long texts go in chunks that a cancel flag
// stops, and calls from several threads at once give the same sound as one by one.
#include "audio/speech_synthesizer.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <thread>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Squares are summed in double because a single 16-bit sample squared reaches about 1.07e9, and
// thousands of them would overflow an int. An empty vector gives 0 rather than a division by zero.
// For example, {3, -4} gives sqrt((9 + 16) / 2) ≈ 3.54.
double Rms(const std::vector<int16_t>& pcm) {
  double sum = 0;
  for (int16_t s : pcm) sum += static_cast<double>(s) * s;
  return pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
}

// The tests of this fixture need the engine. The plain TEST cases at the end use no fixture, so
// they still run without eSpeak NG data.
class SpeechSynthesizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A sample rate of zero or less skips every fixture test instead of failing it.
    if (SpeechSynthesizer::SampleRate() <= 0) GTEST_SKIP() << "eSpeak NG data is not installed";
  }
};

TEST_F(SpeechSynthesizerTest, SaysAWord) {
  std::vector<int16_t> pcm;
  ASSERT_EQ(SpeechSynthesizer().SynthesizeToPcm("hello", &pcm), SpeechStatus::kOk);
  // The duration is the sample count over the rate. For example, 11025 samples at 22050 Hz is 0.5
  // s, which falls inside the accepted range of 0.2 to 2 s.
  const double seconds = static_cast<double>(pcm.size()) / SpeechSynthesizer::SampleRate();
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 2.0);
  EXPECT_GT(Rms(pcm), 300.0) << "audible, not silence";
}

TEST_F(SpeechSynthesizerTest, SpeedAndVoiceTakeEffect) {
  // The lambda returns the PCM itself, not its size, so callers can compare either the length or
  // the samples.
  auto length = [](const SpeechOptions& options) {
    std::vector<int16_t> pcm;
    EXPECT_EQ(SpeechSynthesizer(options).SynthesizeToPcm("one two three four five six", &pcm),
              SpeechStatus::kOk);
    return pcm;
  };
  SpeechOptions slow, fast;
  slow.words_per_minute = 100;
  fast.words_per_minute = 300;
  // Three times the rate should give roughly three times the length, but only more than 1.5 times
  // is required. If fast gives 10000 samples, slow must give over 15000.
  EXPECT_GT(length(slow).size(), length(fast).size() * 3 / 2);

  SpeechOptions too_fast;
  too_fast.words_per_minute = 100000;
  // An out-of-range rate is clamped to kMaxSpeechRate, and the clamped value is visible through
  // options().
  EXPECT_EQ(SpeechSynthesizer(too_fast).options().words_per_minute, kMaxSpeechRate);

  // Default options give the reference sound. Every listed voice must be audible, and every voice
  // but en-us must differ from the reference in at least one sample.
  std::vector<int16_t> man = length(SpeechOptions{});
  for (const SpeechVoice& voice : SpeechSynthesizer::Voices()) {
    SpeechOptions options;
    options.voice = voice.name;
    std::vector<int16_t> pcm = length(options);
    EXPECT_GT(Rms(pcm), 300.0) << voice.name;
    if (options.voice != "en-us") {
      EXPECT_NE(pcm, man) << voice.name << " sounds different";
    }
  }
}

TEST_F(SpeechSynthesizerTest, RefusesWhatItCannotSay) {
  struct Case {
    std::string voice;
    std::string text;
    SpeechStatus status;
  };
  // Empty text and text of only whitespace and control bytes give kNoText. Unknown names, a
  // path-like name and an empty name give kBadVoice. Markup, bytes that are not valid UTF-8,
  // brackets and accented letters are still spoken.
  for (const Case& c : std::vector<Case>{{"en-us", "", SpeechStatus::kNoText},
                                         {"en-us", " \n\t\x01 ", SpeechStatus::kNoText},
                                         {"no-such-voice", "hello", SpeechStatus::kBadVoice},
                                         {"../../etc/passwd", "hello", SpeechStatus::kBadVoice},
                                         {"", "hello", SpeechStatus::kBadVoice},
                                         {"en-us", "<speak>\xff\xfe [[a]] café", SpeechStatus::kOk}}) {
    SpeechOptions options;
    options.voice = c.voice;
    std::vector<int16_t> pcm;
    EXPECT_EQ(SpeechSynthesizer(options).SynthesizeToPcm(c.text, &pcm), c.status) << c.voice << " " << c.text;
  }
  // A bad voice leaves the engine working for the next caller.
  std::vector<int16_t> pcm;
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToPcm("hello", &pcm), SpeechStatus::kOk);
}

TEST_F(SpeechSynthesizerTest, WritesAWavFileAtomically) {
  TempDir dir;
  const std::string path = dir / "hello.wav";
  ASSERT_EQ(SpeechSynthesizer().SynthesizeToWavFile("hello", path), SpeechStatus::kOk);
  // The struct is zero-initialised because libsndfile expects the format field to be 0 when a WAV
  // file is opened for reading.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.samplerate, SpeechSynthesizer::SampleRate());
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // The file is mono, so the frame count equals the sample count.
  std::vector<int16_t> pcm(static_cast<size_t>(info.frames));
  EXPECT_EQ(sf_read_short(file, pcm.data(), info.frames), info.frames);
  sf_close(file);
  EXPECT_GT(Rms(pcm), 300.0);
  std::vector<int16_t> direct;  // eSpeak NG varies its noise a little from call to call
  ASSERT_EQ(SpeechSynthesizer().SynthesizeToPcm("hello", &direct), SpeechStatus::kOk);
  // A 3% tolerance on the length: 20000 direct samples accept anything from 19400 to 20600.
  EXPECT_NEAR(static_cast<double>(pcm.size()), static_cast<double>(direct.size()), direct.size() * 0.03);

  // Failures leave the old file as it was and no temporary file behind.
  const std::string old = testing::ReadFile(path);
  // The flag is already set, so synthesis stops before any sound is written.
  std::atomic<bool> cancel{true};
  SpeechOptions bad;
  bad.voice = "nonexistent";
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToWavFile("goodbye", path, &cancel), SpeechStatus::kCancelled);
  EXPECT_EQ(SpeechSynthesizer(bad).SynthesizeToWavFile("goodbye", path), SpeechStatus::kBadVoice);
  // A limit of 0.1 is passed, which the four-word text exceeds, so the result is kTooLong.
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToWavFile("goodbye to you all", path, nullptr, 0.1),
            SpeechStatus::kTooLong);
  // The parent folder does not exist, so nothing can be saved.
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToWavFile("goodbye", dir / "missing/folder.wav"),
            SpeechStatus::kNotSaved);
  EXPECT_EQ(testing::ReadFile(path), old);
  // After four failures the folder must hold exactly one entry, hello.wav.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(SpeechSynthesizerTest, LongTextIsCancellable) {
  // A megabyte of text would speak for hours: it must stream in chunks and stop on request.
  std::string text;
  while (text.size() < (1 << 20)) text += "The quick brown fox jumps over the lazy dog. ";
  std::atomic<bool> cancel{false};
  size_t samples = 0;
  int pieces = 0;
  const size_t one_second = static_cast<size_t>(SpeechSynthesizer::SampleRate());
  // The sink gets each chunk's samples and count, and returning true lets synthesis go on.
  SpeechStatus status = SpeechSynthesizer().Synthesize(
      text,
      [&](const int16_t*, size_t count) {
        samples += count;
        ++pieces;
        // The sink keeps returning true here, so only the flag can stop the run.
        if (samples >= 3 * one_second) cancel = true;  // as a Stop button would, from any thread
        return true;
      },
      &cancel);
  EXPECT_EQ(status, SpeechStatus::kCancelled);
  EXPECT_GE(samples, 3 * one_second);
  // At 22050 Hz these bounds are 66150 to 88199 samples: less than one second may follow the flag.
  EXPECT_LT(samples, 4 * one_second) << "stopped within a short buffer";
  EXPECT_GT(pieces, 1) << "delivered piece by piece";

  // The sink may stop it too; the next call starts afresh.
  samples = 0;
  // No cancel flag is passed. The sink returns false once a second's samples have arrived, and
  // that alone must give kCancelled.
  EXPECT_EQ(SpeechSynthesizer().Synthesize(
                text, [&](const int16_t*, size_t count) { return (samples += count) < one_second; }),
            SpeechStatus::kCancelled);
  std::vector<int16_t> pcm;
  // A 2-second limit on a text of hours gives kTooLong and leaves the vector empty. The same
  // vector then takes "hello" normally.
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToPcm(text, &pcm, nullptr, 2.0), SpeechStatus::kTooLong);
  EXPECT_TRUE(pcm.empty());
  EXPECT_EQ(SpeechSynthesizer().SynthesizeToPcm("hello", &pcm), SpeechStatus::kOk);
}

TEST_F(SpeechSynthesizerTest, ThreadsAtOnceSoundAsOneByOne) {
  // The same words at very different speeds and voices: a job that got another job's
  // settings, or lost part of its sound, would come out far off its length alone.
  // (eSpeak NG varies its noise slightly between calls, so lengths are compared.)
  const std::vector<std::pair<std::string, int>> jobs = {
      {"en-us", 90}, {"en-us+f2", 160}, {"en-us", 260}, {"en-us+m3", 400}};
  const std::string words = "one two three four five six seven";
  auto say = [&](const std::pair<std::string, int>& job) {
    SpeechOptions options;
    options.voice = job.first;
    options.words_per_minute = job.second;
    std::vector<int16_t> pcm;
    EXPECT_EQ(SpeechSynthesizer(options).SynthesizeToPcm(words, &pcm), SpeechStatus::kOk);
    return pcm.size();
  };
  std::vector<size_t> alone;
  for (const auto& job : jobs) alone.push_back(say(job));
  // Each job must be over 1.25 times as long as the next. With 40000 samples for one, the next
  // must stay under 32000. Otherwise the concurrency check below could not tell the jobs apart, so
  // the test stops here.
  for (size_t i = 1; i < jobs.size(); ++i) ASSERT_GT(alone[i - 1], alone[i] * 5 / 4) << "distinct lengths";

  // Each thread writes only its own slot, chosen by job index.
  std::vector<size_t> together(jobs.size());
  std::vector<std::thread> threads;
  // Three rounds of four simultaneous jobs run. Each round joins all threads before its results
  // are compared with the solo lengths, again within 3%.
  for (int round = 0; round < 3; ++round) {
    // Capturing i by value gives each thread its own index while the loop moves on.
    for (size_t i = 0; i < jobs.size(); ++i) threads.emplace_back([&, i] { together[i] = say(jobs[i]); });
    for (std::thread& t : threads) t.join();
    threads.clear();
    for (size_t i = 0; i < jobs.size(); ++i)
      EXPECT_NEAR(static_cast<double>(together[i]), static_cast<double>(alone[i]), alone[i] * 0.03)
          << jobs[i].first << " at " << jobs[i].second;
  }
}

TEST(SplitSpeechText, PiecesCoverTheTextAndEndWell) {
  struct Case {
    std::string text;
    size_t max;
    std::vector<std::string> pieces;
  };
  // Pieces break after a sentence end, a space or a newline and keep that separator. A word with
  // no break is cut at max bytes. 犬 takes 3 bytes in UTF-8, so two (6 bytes) never fit in 5. The
  // dot in 3.14 is not treated as a sentence end.
  for (const Case& c : std::vector<Case>{
           {"", 10, {}},
           {"short", 10, {"short"}},
           {"One. Two three. Four", 12, {"One. ", "Two three. ", "Four"}},
           {"no sentence end here at all", 10, {"no ", "sentence ", "end here ", "at all"}},
           {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
           {"犬犬犬", 5, {"犬", "犬", "犬"}},  // never half a character
           {"line one\nline two", 12, {"line one\n", "line two"}},
           {"3.14 is pi", 6, {"3.14 ", "is pi"}},
       }) {
    std::vector<std::string> got;
    for (std::string_view piece : SplitSpeechText(c.text, c.max)) got.emplace_back(piece);
    EXPECT_EQ(got, c.pieces) << c.text;
  }
  std::string big;
  while (big.size() < (1 << 20)) big += "Word after word, sentence after sentence. ";
  std::string joined;
  size_t longest = 0;
  // Joined back together, the pieces must rebuild the megabyte text exactly, and none may exceed
  // 600 bytes.
  for (std::string_view piece : SplitSpeechText(big, 600)) {
    joined += piece;
    longest = std::max(longest, piece.size());
  }
  EXPECT_EQ(joined, big);
  EXPECT_LE(longest, 600u);
}

TEST(CleanSpeechText, KeepsUtf8AndReplacesJunk) {
  EXPECT_EQ(CleanSpeechText("café 犬"), "café 犬");
  // The length 6 is explicit because the literal holds a NUL byte that would otherwise end the
  // string. NUL and 0x01 become spaces, and the newline stays.
  EXPECT_EQ(CleanSpeechText(std::string("a\0b\x01"
                                        "c\n",
                                        6)),
            "a b c\n");
  // Each invalid byte becomes one space: the stray 0xff, the lead byte 0xc3 followed by 'y', and
  // the two bytes of a truncated three-byte sequence.
  EXPECT_EQ(CleanSpeechText("x\xff\xc3y\xe7\x8a"), "x  y  ");
}

TEST(EncodeWav16, HeaderAndSamples) {
  std::string wav = EncodeWav16({0, 1000, -1000, 32767}, 22050);
  // A 44-byte header plus 4 samples of 2 bytes each gives 52 bytes.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  // 32767 is 0x7fff, written little-endian as ff 7f at the end.
  EXPECT_EQ(wav.substr(wav.size() - 2), "\xff\x7f");
}

}  // namespace
}  // namespace sonorith

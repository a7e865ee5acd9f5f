// What the progress view draws: scores per word and per sound over the days, drill
// accuracy per contrast, and the reviews due on the coming days.
#include "feedback/progress_data.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>

#include "support/temp_dir.h"
#include "wordlists/date_time.h"

namespace sonorith {
namespace {

using testing::TempDir;

ScoreHistory History() {
  ScoreHistory h;
  h.Add("2024-05-01", "ship", 50);
  h.Add("2024-05-01", "ship", 70);
  h.Add("2024-05-01", "sheep", 90);
  h.Add("2024-05-03", "ship", 80);
  h.Add("2024-05-02", "cat", 40);
  return h;
}

TEST(ProgressData, ScoresPerWordOverTheDays) {
  const ScoreHistory h = History();
  EXPECT_EQ(ScoredWords(h), (std::vector<std::string>{"ship", "cat", "sheep"}));
  const std::vector<DayScore> ship = WordProgress(h, "ship");
  ASSERT_EQ(ship.size(), 2u);
  EXPECT_EQ(ship[0].day, "2024-05-01");
  EXPECT_EQ(ship[0].best, 70);
  EXPECT_DOUBLE_EQ(ship[0].mean, 60.0);
  EXPECT_EQ(ship[0].attempts, 2);
  EXPECT_EQ(ship[1].best, 80);
  EXPECT_TRUE(WordProgress(h, "dog").empty());
}

TEST(ProgressData, ScoresPerSoundFromTheLessonLists) {
  TempDir exercise;
  exercise.Write("Vowels/short_i_sound.idx", "sh[i]p.wav=sheep\n|h[i]d.wav\n");
  exercise.Write("Vowels/long_e_sound.idx", "sh[ee]p.wav=ship\n");
  exercise.Write("Vowels/short_a_sound.idx", "c[a]t.wav+noun\n");
  exercise.Write("Consonants/Consonant_sh_sound.idx", "[sh]ip.wav\n[Sh]eep.wav\n");
  const WordSounds sounds = WordSoundsOfExercise(exercise.path());
  EXPECT_EQ(sounds.at("ship"), (std::set<std::string>{"short_i_sound", "sh_sound"}));
  EXPECT_EQ(sounds.at("sheep"), (std::set<std::string>{"long_e_sound", "sh_sound"}));
  EXPECT_EQ(sounds.at("cat"), (std::set<std::string>{"short_a_sound"}));
  EXPECT_EQ(sounds.count("hid"), 1u);  // hidden words are lesson words too

  const ScoreHistory h = History();
  // Lesson order: vowels as the Vowels page shows them, then consonants.
  EXPECT_EQ(ScoredSounds(h, sounds),
            (std::vector<std::string>{"short_a_sound", "long_e_sound", "short_i_sound", "sh_sound"}));
  const std::vector<DayScore> sh = SoundProgress(h, sounds, "sh_sound");
  ASSERT_EQ(sh.size(), 2u);
  EXPECT_EQ(sh[0].attempts, 3);  // ship twice and sheep once on the first day
  EXPECT_EQ(sh[0].best, 90);
  EXPECT_DOUBLE_EQ(sh[0].mean, 70.0);
  EXPECT_EQ(sh[1].day, "2024-05-03");
}

TEST(ProgressData, SoundLabelsNameTheSoundAndItsSymbol) {
  EXPECT_EQ(SoundLabel("short_i_sound").rfind("short i /", 0), 0u);
  EXPECT_EQ(SoundLabel("sh_sound").rfind("sh /", 0), 0u);
  EXPECT_EQ(SoundLabel("consonant_b_sound"), SoundLabel("b_sound"));
  EXPECT_EQ(SoundLabel("mystery"), "mystery");
}

TEST(ProgressData, DrillAccuracyLeastAccurateFirst) {
  DrillResults results;
  const MinimalPair ship{"ship", "sheep", "short_i_sound", true};
  const MinimalPair bat{"bat", "bet", "short_a_sound", true};
  const MinimalPair thin{"thin", "tin", "th_sound", false};
  for (int i = 0; i < 3; ++i) results.Record(ship, true, "2024-05-01");
  results.Record(ship, false, "2024-05-01");
  results.Record(bat, false, "2024-05-01");
  results.Record(bat, true, "2024-05-01");
  for (int i = 0; i < 8; ++i) results.Record(thin, i >= 2, "2024-05-01");
  const std::vector<ContrastAccuracy> contrasts = DrillAccuracy(results);
  ASSERT_EQ(contrasts.size(), 3u);
  EXPECT_EQ(contrasts[0].sound, "short_a_sound");
  EXPECT_DOUBLE_EQ(contrasts[0].Share(), 0.5);
  // Equal shares: the pair answered more often first.
  EXPECT_EQ(contrasts[1].first, "thin");
  EXPECT_EQ(contrasts[1].Answers(), 8);
  EXPECT_DOUBLE_EQ(contrasts[1].Share(), 0.75);
  EXPECT_EQ(contrasts[2].Answers(), 4);
  EXPECT_DOUBLE_EQ(contrasts[2].Share(), 0.75);
}

TEST(ProgressData, ReviewsDueOnTheComingDays) {
  // Added today, yesterday and 59 days ago (due again tomorrow, its last review).
  const long today = 45000;
  const std::vector<int> due = WordsDuePerDay({today, today - 1, today - 59, today + 3}, today, 60);
  ASSERT_EQ(due.size(), 60u);
  EXPECT_EQ(due[0], 2);  // today's word (day 0) and yesterday's (day 1)
  EXPECT_EQ(due[1], 3);  // today's (1), yesterday's (2), the old one (60)
  EXPECT_EQ(due[2], 1);
  EXPECT_EQ(due[3], 1);   // added "in three days" by a clock put back: its day 0
  EXPECT_EQ(due[4], 2);   // yesterday's (5), the future one's (1)
  EXPECT_EQ(due[59], 1);  // yesterday's day 60
  int total = 0;
  for (int d : due) total += d;
  EXPECT_EQ(total,
            6 + 6 + 1 + 6);  // today's and the future one's day 60 lie beyond; the old one has one left
  EXPECT_TRUE(WordsDuePerDay({today}, today, 0).empty());
}

TEST(ProgressData, AddedDaysComeFromTheLearningFolder) {
  TempDir folder;
  const std::time_t now = NowTime();
  for (const char* name : {"ship.wav", "detectx1.wav", "notes.txt"}) {
    const std::string path = folder.Write(name, "RIFF");
    utimbuf times{now - 3 * 86400, now - 3 * 86400};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
  }
  const std::vector<long> days = LearningListAddedDays(folder.path());
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0], WholeDays(DateTimeFromTime(now - 3 * 86400)));
}

}  // namespace
}  // namespace sonorith

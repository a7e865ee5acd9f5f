// Texts of the media players: the play-state codes and their mirror command, the
// times of the control panels, the messages naming a source, and the load
// dialogs' filters built from what the back end can open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "media/media_messages.h"
#include "media/media_time.h"
#include "media/open_filters.h"
#include "media/play_state.h"

namespace sonorith {
namespace {

// Each state has one numeric code, and the command text carries that code between slashes. The
// loop checks the round trip state → code → state through the decimal text of the code.
TEST(PlayStateTest, CodesAndCommands) {
  const struct {
    PlayState state;
    int code;
    const char* command;
  } cases[] = {
      {PlayState::kStopped, 0, "cmd.php?mrv_cmd/real_audio_studying_English_onine/0/"},
      {PlayState::kPlaying, 2, "cmd.php?mrv_cmd/real_audio_studying_English_onine/2/"},
      {PlayState::kPaused, 5, "cmd.php?mrv_cmd/real_audio_studying_English_onine/5/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayStateCode(c.state), c.code);
    EXPECT_EQ(PlayStateCommand(PlayStateCode(c.state)), c.command);
    EXPECT_EQ(PlayStateOfCode(std::to_string(c.code)), c.state);
  }
  // PlayStateOfCode accepts only the exact texts "0", "2" and "5". Unused codes, leading zeros,
  // surrounding spaces, a sign and other characters all give std::nullopt, so the parse is strict,
  // not lenient like atoi.
  for (const char* other : {"", "1", "3", "4", "6", "02", " 2", "2 ", "-0", "x"})
    EXPECT_EQ(PlayStateOfCode(other), std::nullopt) << '"' << other << '"';
}

TEST(MediaTimeTest, MinutesAndHours) {
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {
      {0, "0:00"},          {999, "0:00"},
      {1000, "0:01"},       {61000, "1:01"},
      {3599999, "59:59"},   {3600000, "1:00:00"},
      {7200000, "2:00:00"}, {7000000, "1:56:40"},
      {-5, "0:00"},         {360000000, "100:00:00"},
  };
  // Fractions of a second are dropped (999 ms shows 0:00), and hours appear from 3600000 ms.
  // Negative times show 0:00, and hours are not capped: 360000000 ms shows 100:00:00. Worked case:
  // 7000000 ms is 7000 s, which is 1 h 56 min 40 s and shows as 1:56:40.
  for (const auto& c : cases) EXPECT_EQ(FormatMediaTime(c.ms), c.text) << c.ms;
  EXPECT_EQ(FormatMediaProgress(61000, 7200000), "1:01 / 2:00:00");
  // A zero length counts as unknown, so the total shows --:-- instead of 0:00.
  EXPECT_EQ(FormatMediaProgress(0, 0), "0:00 / --:--");
}

TEST(MediaMessagesTest, NameTheSource) {
  MediaLocation file{MediaLocation::Kind::kFile, "/home/ann/notes.mp3"};
  MediaLocation address{MediaLocation::Kind::kAddress, "http://127.0.0.1:9/lesson.mp3"};
  // The location's kind picks "file" or "address", and its value is quoted as it stands.
  EXPECT_EQ(MissingMediaMessage(file), "\n\nThe file \"/home/ann/notes.mp3\" cannot be found.");
  EXPECT_EQ(UnplayableMediaMessage(file, "Could not determine type of stream."),
            "\n\nThe file \"/home/ann/notes.mp3\" cannot be played:\nCould not determine type of stream.");
  // The back end's reason is trimmed and ends with a full stop. An empty reason drops the colon
  // and the second line.
  EXPECT_EQ(UnplayableMediaMessage(address, " Connection refused "),
            "\n\nThe address \"http://127.0.0.1:9/lesson.mp3\" cannot be played:\nConnection refused.");
  EXPECT_EQ(UnplayableMediaMessage(file, ""), "\n\nThe file \"/home/ann/notes.mp3\" cannot be played.");
}

TEST(OpenFiltersTest, OnlyWhatTheBackEndOpens) {
  const std::set<std::string> playable = {"wav",  "mp3",  "ogg", "flac", "m4a", "aac", "au",
                                          "aiff", "webm", "mkv", "avi",  "mp4", "mov", "mpg"};
  // Each group keeps its label and lists only its playable extensions, in the group's own order.
  // The first entry gathers the kept extensions of every group, and "All files (*)" comes last.
  std::vector<std::string> audio = OpenDialogFilters(AudioFilterGroups(), playable);
  EXPECT_EQ(audio, (std::vector<std::string>{
                       "All Support Format (*.mp3 *.wav *.aac *.m4a *.ogg *.flac *.au *.aiff)",
                       "MP3 (*.mp3) (*.mp3)",
                       "Wav (*.wav) (*.wav)",
                       "AAC (*.acc, *.m4a, *.m4p) (*.aac *.m4a)",
                       "Ogg Vorbis and FLAC (*.ogg, *.oga, *.flac) (*.ogg *.flac)",
                       "Others (*.mp2, *,mp1, *.au, *.aif, *.aiff, *.mid, *.midi, *.rmi) (*.au *.aiff)",
                       "All files (*)",
                   }));
  // The playable set does not separate audio from video, so ogg appears in both dialogs.
  std::vector<std::string> video = OpenDialogFilters(VideoFilterGroups(), playable);
  EXPECT_EQ(video, (std::vector<std::string>{
                       "All Support Format (*.mpg *.avi *.mp4 *.mov *.webm *.mkv *.ogg)",
                       "MPEG and AVI video (*.mpg *.avi *.mp4)",
                       "QuickTime Video (*.mov)",
                       "WebM and Matroska video (*.webm *.mkv)",
                       "Ogg video (*.ogg)",
                       "All files (*)",
                   }));
  // A back end that opens nothing still lets the learner pick any file.
  EXPECT_EQ(OpenDialogFilters(AudioFilterGroups(), {}), std::vector<std::string>{"All files (*)"});
}

}  // namespace
}  // namespace sonorith

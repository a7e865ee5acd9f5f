// The Sound Diagrams tab through the real main window: the waveform of the word
// played, cuts made with the mouse and kept in break files, the parts played from
// the header bars (checked on the recording audio device), the sources, removing
// the breaks, and automatic play in parts.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "app/header_control.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/wav_fixtures.h"
#include "audio/waveform_view.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"
#include "wordlists/words_player.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::FakeSleeper;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;

namespace {

// Samples per pixel of the test sounds, so that every pixel column is a round sample.
constexpr int kSamplesPerPixel = 100;

std::vector<int> SectionWidths(const THeaderControl* header, int count) {
  std::vector<int> widths;
  for (int i = 0; i < count; ++i) widths.push_back(header->SectionWidth(i));
  return widths;
}

// The pointer moves with the left button held (sent to the widget, not through the real pointer).
void DragTo(QWidget* widget, const QPoint& pos) {
  const QPointF local(pos);
  QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

bool Contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

class SoundDiagramsTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QStringList messages_;
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;
  int width_ = 0;  // of the waveform
  int64_t length_ = 0;

  std::string Sample(const std::string& word) const { return install_ / ("Sounds/Samples/" + word + ".wav"); }
  std::string UserFile(const std::string& name) const { return install_ / ("Learner/" + name); }

  // Plays a word of the short a list, as a click on it does.
  void PlayShortA(const char* word) {
    TWordsListBox* list = form_->m_lb_vwords_1;
    int index = list->FindWord(word);
    QVERIFY2(index >= 0, word);
    list->SetSelectedIndex(index);
    form_->PlayWord(list);
    QCOMPARE(form_->CurrentWord(), std::string(word));
  }

  void WaitForEnvelope() { QTRY_VERIFY(form_->DGWaveEdit1->IsSummaryReady()); }

  QPoint WaveAt(int x) const { return {x, form_->DGWaveEdit1->height() / 2}; }

 private Q_SLOTS:
  void initTestCase() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/short_a_sound.idx",
                   "c[a]t.wav\nh[a]t.wav\nb[a]t.wav\nf[a]t.wav\n");
    install_.Write("Sounds/short_a_sound.wav", "RIFF");
    for (const char* word : {"cat", "hat", "bat", "fat"})
      install_.Write(std::string("Sounds/Samples/") + word + ".wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QTRY_VERIFY(form_->m_legend_form);
    // The sound folders are built off the window's thread: the lists play once they have them.
    form_->SoundScanner()->Wait();
    QTRY_VERIFY(!form_->m_lb_vwords_1->GetSoundsDirectories().empty());
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_wave_form);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();
    width_ = form_->DGWaveEdit1->width();
    QVERIFY(width_ > 100);
    QCOMPARE(form_->m_hc_wave_1->width(), width_);

    // The model recordings: a tone whose length is a whole number of samples per pixel;
    // a file that is no sound; one without samples; a stereo 8-bit one.
    length_ = int64_t{width_} * kSamplesPerPixel;
    QVERIFY(testing::WriteTone(Sample("cat"), 44100, 1, static_cast<long>(length_)));
    QVERIFY(testing::WriteWav(Sample("bat"), 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}));
    QVERIFY(testing::WriteTone(Sample("fat"), 22050, 2, 22050, 300, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_U8));

    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[1], Qt::LeftButton);  // short a
    QVERIFY(form_->m_lb_vwords_1->FindWord("cat") >= 0);
  }

  void cleanupTestCase() {
    form_.reset();
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  // Playing a word with the tab showing draws its diagram as one part.
  void aPlayedWordShowsItsDiagram() {
    QVERIFY(!form_->m_pl_top_wave_form->isEnabled());
    PlayShortA("cat");
    QCOMPARE(form_->PrerecordedPath(), Sample("cat"));
    QVERIFY(form_->m_pl_top_wave_form->isEnabled());
    QCOMPARE(form_->DGWaveEdit1->ViewEnd(), length_);
    QCOMPARE(form_->DGWaveEdit1->Channels(), 1);
    QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), (std::vector<int>{width_, 0, 0}));
    QCOMPARE(form_->m_hc_play_whole_word->SectionWidth(0), std::min(300, width_ - 100));
    WaitForEnvelope();
  }

  // A click at sample 5000 cuts the word in two; a selection from 2000 to 7000 in three,
  // and "Second" plays exactly that stretch.
  void theMouseCutsTheWordAndTheHeaderPlaysThePart() {
    PlayShortA("cat");
    QTest::mouseClick(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(5000 / kSamplesPerPixel));
    QCOMPARE(form_->DGWaveEdit1->CursorPos(), int64_t{5000});
    QCOMPARE(ReadFile(UserFile("cat.brk")), std::string("5000 5000"));
    QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), (std::vector<int>{50, width_ - 50, 0}));

    QTest::mousePress(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(20));
    DragTo(form_->DGWaveEdit1, WaveAt(45));
    QTest::mouseRelease(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(70));
    QCOMPARE(form_->DGWaveEdit1->SelectBegin(), int64_t{2000});
    QCOMPARE(form_->DGWaveEdit1->SelectEnd(), int64_t{7000});
    QCOMPARE(ReadFile(UserFile("cat.brk")), std::string("2000 7000"));
    QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), (std::vector<int>{20, 50, width_ - 70}));

    audio_->ClearLog();
    QTest::mouseClick(form_->m_hc_wave_1->viewport(), Qt::LeftButton, {},
                      form_->m_hc_wave_1->SectionCentre(1));
    QCOMPARE(audio_->Commands(),
             (std::vector<std::string>{
                 "close current_play", "open \"" + Sample("cat") + "\" type waveaudio alias current_play",
                 "set current_play time format samples", "play current_play from 2000 to 7000"}));
    audio_->ClearLog();
    QTest::mouseClick(form_->m_hc_wave_1->viewport(), Qt::LeftButton, {},
                      form_->m_hc_wave_1->SectionCentre(2));
    QCOMPARE(audio_->Commands().back(), std::string("play current_play from 7000"));

    // Played again later, the word shows the parts its break file keeps.
    PlayShortA("hat");
    PlayShortA("cat");
    QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), (std::vector<int>{20, 50, width_ - 70}));
  }

  // "Play" plays the parts with the break delay between them, then the whole word.
  void playPlaysThePartsThenTheWord() {
    FakeSleeper sleeper;
    PlayShortA("cat");
    form_->m_ud_break_delay->setValue(2);
    audio_->ClearLog();
    QTest::mouseClick(form_->m_hc_play_whole_word->viewport(), Qt::LeftButton, {},
                      form_->m_hc_play_whole_word->SectionCentre(0));
    auto thread = form_->DiagramPlayThread();
    QVERIFY(thread);
    thread->Join();
    QCOMPARE(audio_->Commands(),
             (std::vector<std::string>{
                 "close current_play", "open \"" + Sample("cat") + "\" type waveaudio alias current_play",
                 "set current_play time format samples", "play current_play from 0 to 2000",
                 "play current_play from 2000 to 7000", "play current_play from 7000",
                 "play current_play from 0"}));
    QCOMPARE(sleeper.Sleeps(), (std::vector<int>{2, 2, 2}));
    QCOMPARE(thread->total_length(), static_cast<int32_t>(length_));
    form_->m_ud_break_delay->setValue(1);
  }

  // A break file from elsewhere: "0 7000" is one part, junk is no break, a number past
  // the end is the end.
  void breakFilesAreReadTolerantly() {
    const struct {
      const char* text;
      std::vector<int> widths;
    } cases[] = {
        {"0 7000", {width_, 0, 0}},
        {"garbage\x01\x02", {width_, 0, 0}},
        {"-300 4000", {width_, 0, 0}},
        {"3000 3000", {30, width_ - 30, 0}},
        {"3000 99999999999", {30, width_ - 30, 0}},
    };
    for (const auto& c : cases) {
      install_.Write("Learner/cat.brk", c.text);
      PlayShortA("cat");
      QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), c.widths);
    }
  }

  // A sound that cannot be drawn disables the diagram and says why; removing the breaks
  // still writes "0 0".
  void soundsThatCannotBeShown() {
    PlayShortA("hat");
    QVERIFY(!form_->m_pl_top_wave_form->isEnabled());
    QVERIFY(form_->m_lb_wave_status->text().contains(QStringLiteral("hat.wav")));
    install_.Write("Learner/hat.brk", "100 200");
    form_->m_sb_erase_break_info->click();
    QCOMPARE(ReadFile(UserFile("hat.brk")), std::string("0 0"));
    QVERIFY(!form_->m_pl_top_wave_form->isEnabled());

    PlayShortA("bat");  // no samples
    QVERIFY(!form_->m_pl_top_wave_form->isEnabled());
    QVERIFY(form_->m_lb_wave_status->text().contains(QStringLiteral("no samples")));

    PlayShortA("fat");  // stereo, 8-bit, 22 050 Hz: shown mixed
    QVERIFY(form_->m_pl_top_wave_form->isEnabled());
    QCOMPARE(form_->DGWaveEdit1->ViewEnd(), int64_t{22050});
    WaitForEnvelope();
    form_->grab().save(QStringLiteral("sound_diagrams_stereo.png"));

    // Removing the breaks of a word that loads shows one part again.
    PlayShortA("cat");
    QTest::mouseClick(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(30));
    form_->m_sb_erase_break_info->click();
    QCOMPARE(ReadFile(UserFile("cat.brk")), std::string("0 0"));
    QCOMPARE(SectionWidths(form_->m_hc_wave_1, 3), (std::vector<int>{width_, 0, 0}));
  }

  // "My recording" before recording the word falls back to "Prerecorded"; once there
  // is a recording it is shown.
  void myRecordingNeedsARecording() {
    PlayShortA("cat");
    messages_.clear();
    form_->m_cb_wave_form_source->setCurrentIndex(1);
    form_->m_cb_wave_form_sourceChange();
    QCOMPARE(messages_, QStringList{QStringLiteral("Error: \n\nPlease record the word first.")});
    QCOMPARE(form_->m_cb_wave_form_source->currentIndex(), 0);

    QVERIFY(testing::WriteTone(UserFile("cat.wav"), 44100, 1, 30000, 220));
    form_->m_cb_wave_form_source->setCurrentIndex(1);
    form_->m_cb_wave_form_sourceChange();
    QCOMPARE(form_->DGWaveEdit1->FileName(), QString::fromStdString(UserFile("cat.wav")));
    QCOMPARE(form_->DGWaveEdit1->ViewEnd(), int64_t{30000});
    // Playing a word that has no recording with "My recording" chosen says so too.
    messages_.clear();
    PlayShortA("fat");
    QCOMPARE(messages_, QStringList{QStringLiteral("Error: \n\nPlease record the word first.")});
    QCOMPARE(form_->m_cb_wave_form_source->currentIndex(), 0);
    QCOMPARE(form_->DGWaveEdit1->FileName(), QString::fromStdString(Sample("fat")));
    std::filesystem::remove(UserFile("cat.wav"));
  }

  // Automatic play with "Play the words in parts" plays the parts the break file keeps.
  void automaticPlayInPartsUsesTheBreakFile() {
    FakeSleeper sleeper;
    install_.Write("Learner/cat.brk", "2000 7000");
    TWordsListBox* list = form_->m_lb_vwords_1;
    if (!form_->m_cb_play_parts->isChecked()) form_->m_cb_play_parts->click();
    form_->m_ud_interval->setValue(0);
    list->SetSelectedIndex(list->FindWord("cat"));
    audio_->ClearLog();
    list->StartPlayingWords(1);
    QTRY_VERIFY_WITH_TIMEOUT(Contains(audio_->Log(), "play current_play from 2000 to 7000"), 20000);
    list->StopPlayingWords();
    list->Player().WaitForThread();
    const auto log = audio_->Commands();
    QVERIFY(Contains(log, "open \"" + Sample("cat") + "\" type waveaudio alias current_play"));
    QVERIFY(Contains(log, "play current_play from 0 to 2000"));
    form_->m_cb_play_parts->click();
    form_->m_ud_interval->setValue(1);
  }

  void screenshot() {
    PlayShortA("cat");
    QTest::mousePress(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(width_ / 4));
    QTest::mouseRelease(form_->DGWaveEdit1, Qt::LeftButton, {}, WaveAt(width_ / 2));
    WaitForEnvelope();
    form_->grab().save(QStringLiteral("sound_diagrams.png"));
  }
};

QTEST_MAIN(SoundDiagramsTest)
#include "sound_diagrams_test.moc"

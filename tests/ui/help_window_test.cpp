// The help window through the real main window: the recorder's buttons and keys in
// both windows (with a stand-in microphone), where recordings are saved and what
// the learner is told, the save check boxes and dialog, the two sounds, the
// resource list and its choice, and a recording running when the program ends.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <filesystem>

#include "app/clickable_label.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/voice_recorder.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

// Delivers the same short take every time; counts the sessions.
class StandInMicrophone : public CaptureDevice {
 public:
  explicit StandInMicrophone(int* sessions) : sessions_(sessions) {}
  bool Create() override {
    ++*sessions_;
    return true;
  }
  bool SetFormat(std::string*) override { return true; }
  bool CanRecord() override { return true; }
  void StartRecording() override {}
  std::vector<int16_t> StopRecording() override { return std::vector<int16_t>(4410, 1000); }
  void Close() override {}

 private:
  int* sessions_;
};

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  TempDir elsewhere_;
  QStringList messages_;
  QString save_as_;  // what SaveDialog1 answers; empty: cancelled
  int save_dialogs_ = 0;
  int sessions_ = 0;
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  TLegendForm* Legend() const { return form_->m_legend_form; }
  std::string UserFile(const std::string& name) const { return install_ / ("Learner/" + name); }
  std::string Scratch() const { return install_ / "Sounds/TempSound.wav"; }

  // Buttons of both windows: record, stop, play.
  void ExpectButtons(bool record, bool stop, bool play) {
    QCOMPARE(Legend()->m_btn_record->isEnabled(), record);
    QCOMPARE(Legend()->m_btn_stop->isEnabled(), stop);
    QCOMPARE(Legend()->m_btn_play->isEnabled(), play);
    QCOMPARE(form_->m_sb_record->isEnabled(), record);
    QCOMPARE(form_->m_sb_stop->isEnabled(), stop);
    QCOMPARE(form_->m_sb_play->isEnabled(), play);
    QCOMPARE(Legend()->m_img_enable_microphone->isVisibleTo(Legend()), !record && !play);
    QCOMPARE(Legend()->m_img_disable_microphone->isVisibleTo(Legend()), record || play);
  }

  void PlayCat() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[1], Qt::LeftButton);  // short a
    TWordsListBox* list = form_->m_lb_vwords_1;
    list->SetSelectedIndex(list->FindWord("cat"));
    form_->PlayWord(list);
    QCOMPARE(form_->CurrentWord(), std::string("cat"));
  }

  void SetSaveBoxes(bool as_the_word, bool to_a_file) {
    Legend()->m_cb_save_as_the_word->setChecked(as_the_word);
    Legend()->m_cb_save_voice->setChecked(to_a_file);
  }

 private Q_SLOTS:
  void initTestCase() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/short_a_sound.idx", "c[a]t.wav\nh[a]t.wav\n");
    install_.Write("Sounds/short_a_sound.wav", "RIFF");
    install_.Write("Sounds/Schwa_Sound.wav", "RIFF");
    install_.Write("Sounds/Samples/cat.wav", "RIFF");
    install_.Write("Sounds/Samples/hat.wav", "RIFF");
    install_.Write("Sounds/Samples/ago.wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    install_.Write("Dorvoweb.inf",
                   "Dictionary=Profession/index.php?word=%word%;0;false;true;true\n"
                   "*Hidden=Page.php;0;false;true;true\n"
                   "no equals sign here\n");
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    SetFileDialogInterceptor([this](const FileDialogRequest& request) {
      ++save_dialogs_;
      if (!request.save || request.filter != QStringLiteral("Sound file (*.wav)")) return QString();
      return save_as_;
    });
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->SetCaptureDevice(std::make_unique<StandInMicrophone>(&sessions_));
    form_->show();
    QTRY_VERIFY(form_->m_legend_form);
    // The sound folders are built off the window's thread: the lists play once they have them.
    form_->SoundScanner()->Wait();
    QTRY_VERIFY(!form_->m_lb_vwords_1->GetSoundsDirectories().empty());
    QVERIFY(form_->Recorder());
  }

  void cleanupTestCase() {
    form_.reset();
    SetDialogInterceptor(nullptr);
    SetFileDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  // F2, F3 and F4 from the main window, the toolbar and the help window all drive the
  // one recorder; each acts only while its button is enabled.
  void theKeysAndButtonsOfBothWindowsDriveTheRecorder() {
    ExpectButtons(true, true, true);
    audio_->ClearLog();
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    QCOMPARE(audio_->Log().front(), std::string("close current_play"));
    ExpectButtons(false, true, false);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);  // record is disabled now
    form_->m_sb_record->click();
    QCOMPARE(sessions_, 1);

    messages_.clear();
    form_->m_sb_stop->click();  // the toolbar's F3
    ExpectButtons(true, false, true);
    QVERIFY(FileExists(Scratch()));  // no current word yet
    QCOMPARE(messages_, QStringList{QStringLiteral("Information: \nYour record has been saved as ") +
                                    QString::fromStdString(Scratch())});

    audio_->ClearLog();
    QTest::keyClick(Legend(), Qt::Key_F4);  // the help window's own key
    ExpectButtons(true, true, true);
    QCOMPARE(audio_->Log(), std::vector<std::string>{"SndPlaySound async " + Scratch()});

    // F3 while idle only stops a sound.
    audio_->ClearLog();
    QTest::mouseClick(Legend()->m_btn_stop, Qt::LeftButton);
    QCOMPARE(audio_->Log(), std::vector<std::string>{"StopSound"});
    ExpectButtons(true, false, true);
    QCOMPARE(sessions_, 1);
  }

  // With a current word the recording is the word's, in the user folder.
  void aRecordingIsSavedAsTheCurrentWord() {
    PlayCat();
    QCOMPARE(Legend()->m_cb_save_as_the_word->text(), QStringLiteral("Save as cat"));
    SetSaveBoxes(true, false);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F3);
    QVERIFY(FileExists(UserFile("cat.wav")));
    QCOMPARE(messages_.last(), QStringLiteral("Information: \nYour record has been saved as ") +
                                   QString::fromStdString(UserFile("cat.wav")));
    audio_->ClearLog();
    QTest::keyClick(form_->MainPageControl, Qt::Key_F4);
    QCOMPARE(audio_->Log(), std::vector<std::string>{"SndPlaySound async " + UserFile("cat.wav")});
    QCOMPARE(form_->MyRecordingPath(), UserFile("cat.wav"));

    // Without the saving message nothing is said.
    form_->m_cb_show_saving_dialog->setChecked(false);
    const auto said = messages_.size();
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F3);
    QCOMPARE(messages_.size(), said);
    form_->m_cb_show_saving_dialog->setChecked(true);
  }

  // At most one of the two save boxes is ticked; "Save to a file" asks where.
  void theSaveBoxesAndTheSaveDialog() {
    SetSaveBoxes(true, false);
    QTest::mouseClick(Legend()->m_cb_save_voice, Qt::LeftButton);
    QVERIFY(Legend()->m_cb_save_voice->isChecked());
    QVERIFY(!Legend()->m_cb_save_as_the_word->isChecked());
    QTest::mouseClick(Legend()->m_cb_save_as_the_word, Qt::LeftButton);
    QVERIFY(!Legend()->m_cb_save_voice->isChecked());
    QTest::mouseClick(Legend()->m_cb_save_as_the_word, Qt::LeftButton);
    QVERIFY(!Legend()->m_cb_save_voice->isChecked() && !Legend()->m_cb_save_as_the_word->isChecked());

    SetSaveBoxes(false, true);
    save_as_ = QString::fromStdString(elsewhere_ / "mine");  // the dialog adds the extension
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F3);
    QCOMPARE(save_dialogs_, 1);
    QVERIFY(FileExists(elsewhere_ / "mine.wav"));

    std::filesystem::remove(Scratch());
    save_as_.clear();  // cancelled: the scratch recording
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    QTest::keyClick(form_->MainPageControl, Qt::Key_F3);
    QCOMPARE(save_dialogs_, 2);
    QVERIFY(FileExists(Scratch()));
    SetSaveBoxes(true, false);
  }

  void theSchwaAndAgoLabelsPlayTheirSounds() {
    audio_->ClearLog();
    QTest::mouseClick(Legend()->m_lb_schwa_letters, Qt::LeftButton);
    QTest::mouseClick(Legend()->m_lb_ago, Qt::LeftButton);
    QCOMPARE(audio_->Log(),
             (std::vector<std::string>{"SndPlaySound async " + (install_ / "Sounds/Schwa_Sound.wav"),
                                       "SndPlaySound async " + (install_ / "Sounds/Samples/ago.wav")}));
  }

  // The resource list: "None" first, hidden entries usable by name but not listed; a
  // choice opens its page for the current word in the Online Resources pane.
  void theResourceChoiceOpensItsPage() {
    QComboBox* list = Legend()->m_cb_pic_type;
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QStringLiteral("None"));
    QCOMPARE(list->itemText(1), QStringLiteral("Dictionary"));
    QCOMPARE(Legend()->ResourceTemplates().at("Hidden"), std::string("Page.php;0;false;true;true"));
    QCOMPARE(form_->m_resource_page, std::string("Profession/demo4.php?word=%word%;0;false;true;true"));
    PlayCat();

    list->setCurrentIndex(1);
    Q_EMIT list->activated(1);
    QCOMPARE(form_->m_resource_page, std::string("Profession/index.php?word=%word%;0;false;true;true"));
    QCOMPARE(form_->m_pg_web_browsers->currentWidget(), form_->m_ts_online_resources);
    const QUrl page = form_->m_web_browser->LocationURL();
    QVERIFY2(page.toString().endsWith(QStringLiteral("Links/Profession/index.php?word=cat")),
             qPrintable(page.toString()));

    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    QCOMPARE(form_->m_pg_web_browsers->currentWidget(), form_->m_ts_online_tutorial);
    QCOMPARE(form_->m_resource_page, std::string("Profession/demo4.php?word=%word%;0;false;true;true"));
  }

  // F1 in the help window hides it and unticks "Display Help Window".
  void f1InTheHelpWindowHidesIt() {
    QTest::keyClick(form_->MainPageControl, Qt::Key_F1);
    QVERIFY(Legend()->isVisible());
    QTest::keyClick(Legend(), Qt::Key_F1);
    QVERIFY(!Legend()->isVisible());
    QVERIFY(!form_->m_cb_display_legends->isChecked());
  }

  // A recording still running when the program ends is stopped and saved.
  void aRunningRecordingIsSavedAtTheEnd() {
    PlayCat();
    std::filesystem::remove(UserFile("cat.wav"));
    QTest::keyClick(form_->MainPageControl, Qt::Key_F2);
    form_->close();
    QVERIFY(FileExists(UserFile("cat.wav")));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"

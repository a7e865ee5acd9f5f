// Playlists exported from the demo installation, read back with a real XML
// property-list parser (Python's plistlib, tests/records/check_playlist.py): a
// lesson list, and a learning list whose file names hold characters that XML and
// URLs must escape.
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <filesystem>

#include "app/main_form.h"
#include "app/xi_panel.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

class PlaylistDemoTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  TempDir out_;
  QString previous_folder_;
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  const std::vector<std::string> kOddNames{"rock&roll", "a<b>", "say \"hi\"", "caf\xC3\xA9 au lait"};

  // Runs the checker on the file; its findings become the failure message.
  void Check(const std::string& playlist, int min_tracks) {
    QProcess checker;
    checker.setProcessChannelMode(QProcess::MergedChannels);
    checker.start(
        QStringLiteral(SONORITH_PYTHON),
        {QStringLiteral("-B"), QStringLiteral(SONORITH_PLAYLIST_CHECK), QString::fromStdString(playlist),
         QStringLiteral("--min-tracks"), QString::number(min_tracks)});
    QVERIFY(checker.waitForFinished(60000));
    QVERIFY2(checker.exitStatus() == QProcess::NormalExit && checker.exitCode() == 0,
             checker.readAll().constData());
  }

 private Q_SLOTS:
  void initTestCase() {
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(install_ / "Learner/Sounds");
    for (const std::string& name : kOddNames)
      std::filesystem::copy_file(install_ / "Sounds/Samples/bet.wav",
                                 install_ / ("Learner/Sounds/" + name + ".wav"));
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([](const QString&, const QString&) {});
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    previous_folder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(out_.path()));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    // The sound folders (the tracks' files) and the learning list are listed off the window's thread.
    form_->WaitForSoundDirectories();
    form_->WaitForLearnerRecords();
  }

  void cleanupTestCase() {
    form_.reset();
    QDir::setCurrent(previous_folder_);
    SetMessageInterceptor(nullptr);
    SetDialogInterceptor(nullptr);
  }

  void aLessonListParsesAndNamesItsRecordings() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[0], Qt::LeftButton);
    TWordsListBox* list = form_->LastList();
    QVERIFY(list);
    const int items = list->ItemCount();
    QVERIFY(items >= 20);
    form_->SpeedButton1Click();
    QVERIFY(FileExists(out_ / "sample.xml"));
    Check(out_ / "sample.xml", items);  // every word of a lesson list has its recording
  }

  void oddFileNamesAreEscaped() {
    TWordsListBox* learning = form_->m_lwb_selected_words;
    QCOMPARE(learning->ItemCount(), int(kOddNames.size()));
    QVERIFY(form_->ExportPlaylist(learning, out_ / "learning.xml"));
    Check(out_ / "learning.xml", int(kOddNames.size()));
  }
};

QTEST_MAIN(PlaylistDemoTest)
#include "playlist_demo_test.moc"

// The main window over an installation it may not write (installed under a prefix):
// the learner logs in, plays a word, records it as the word and as the scratch take,
// adds it to the learning list and closes; every file goes into the data folder, laid
// out as the installation is, and nothing below the installation changes.
#include <sys/stat.h>
#include <QCheckBox>
#include <QtTest>

#include <filesystem>
#include <set>

#include "app/installation_paths.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/voice_recorder.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::TempDir;

namespace {

// Every path below root with its size and modification time.
std::set<std::string> Snapshot(const std::string& root) {
  std::set<std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    entries.insert(e.path().string() + " " + std::to_string(st.st_size) + " " +
                   std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
  }
  return entries;
}

// A take of a tenth of a second, every time.
class StandInMicrophone : public CaptureDevice {
 public:
  bool Create() override { return true; }
  bool SetFormat(std::string*) override { return true; }
  bool CanRecord() override { return true; }
  void StartRecording() override {}
  std::vector<int16_t> StopRecording() override { return std::vector<int16_t>(4410, 1000); }
  void Close() override {}
};

}  // namespace

class SplitInstallationTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir data_;
  TempDir config_;
  QStringList messages_;
  QString save_dialog_folder_;

 private Q_SLOTS:
  void learnersFilesGoIntoTheDataFolderOnly() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/short_a_sound.idx", "c[a]t.wav\nh[a]t.wav\n");
    install_.Write("Sounds/short_a_sound.wav", "RIFF");
    install_.Write("Sounds/Samples/cat.wav", "RIFF");
    install_.Write("Sounds/Samples/hat.wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    std::filesystem::create_directories(data_ / "Sounds/Samples");  // as the start-up makes it
    const std::set<std::string> before = Snapshot(install_.path());

    sonorith::testing::FakeAudioDevice audio;
    SetMessageInterceptor([this](const QString& title, const QString& text) { messages_ << title + text; });
    SetFileDialogInterceptor([this](const FileDialogRequest& request) {
      save_dialog_folder_ = request.directory;
      return QString();  // cancelled: the take stays the scratch recording
    });
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    {
      TMainForm form(InstallationPaths(install_.path(), data_.path()), install_ / "sonorith");
      form.SetRegistry(UserRegistry(config_.path()));
      form.SetCaptureDevice(std::make_unique<StandInMicrophone>());
      form.show();
      for (int i = 0; i < 1000 && !form.m_legend_form; ++i) QTest::qWait(10);
      QVERIFY(form.m_legend_form);
      form.WaitForSoundDirectories();
      QVERIFY(FileExists(data_ / "Learner/American_English/Vowels/short_a_sound.idx"));

      // The word, from the learner's copy of the exercise and the installation's sounds.
      form.MainPageControl->setCurrentWidget(form.m_tb_vowels);
      QTest::mouseClick(form.m_vowel_panels[1], Qt::LeftButton);  // short a
      TWordsListBox* list = form.m_lb_vwords_1;
      list->WaitForListBoxThread();
      QCoreApplication::sendPostedEvents();
      list->SetSelectedIndex(list->FindWord("cat"));
      form.PlayWord(list);
      QCOMPARE(form.CurrentWord(), std::string("cat"));

      // Recorded as the word, then as a take offered to be saved elsewhere.
      TLegendForm* legend = form.m_legend_form;
      legend->m_cb_save_as_the_word->setChecked(true);
      legend->m_cb_save_voice->setChecked(false);
      QTest::keyClick(form.MainPageControl, Qt::Key_F2);
      QTest::keyClick(form.MainPageControl, Qt::Key_F3);
      legend->m_cb_save_as_the_word->setChecked(false);
      legend->m_cb_save_voice->setChecked(true);
      QTest::keyClick(form.MainPageControl, Qt::Key_F2);
      QTest::keyClick(form.MainPageControl, Qt::Key_F3);
      QCOMPARE(save_dialog_folder_, QString::fromStdString(data_ / "Learner"));

      // Into the learning list.
      QTest::keyClick(form.MainPageControl, Qt::Key_Right, Qt::ControlModifier);
      form.WaitForLearnerRecords();
      form.close();
    }
    // Told where the recording went, warned of nothing.
    const QString said = messages_.join(QLatin1Char('\n'));
    QVERIFY2(said.contains(QString::fromStdString(data_ / "Learner/cat.wav")), qPrintable(said));
    QVERIFY2(!said.contains(QString::fromStdString(install_.path())), qPrintable(said));
    for (const QString& message : messages_)
      QVERIFY2(!message.startsWith(QStringLiteral("Error")) && !message.startsWith(QStringLiteral("Warning")),
               qPrintable(message));
    for (const char* written :
         {"users.data", "Learner/cat.wav", "Sounds/TempSound.wav", "Learner/Sounds/cat.wav"})
      QVERIFY2(FileExists(data_ / written), written);
    QCOMPARE(Snapshot(install_.path()), before);
  }
};

QTEST_MAIN(SplitInstallationTest)
#include "split_installation_test.moc"

// The Settings page and the per-user settings file on a temporary installation.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "app/color_button.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/user_settings.h"
#include "content/rich_view.h"
#include "support/fake_sound_disk.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;

// Qt Test cases for the Settings page and the per-user settings file, each run on a fresh
// temporary installation that init builds before every test. StartForm creates a TMainForm on that
// installation, runs the optional before_activation_ hook before the window is shown, and waits
// for start-up. Intercepted messages pile up in messages_, and tests filter them for the "Warning:
// " and "Error: " titles. The registry folder config_ is created once, so registry state carries
// over from one test to the next, while install_ and the hook are reset each time.
class SettingsPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> install_;
  TempDir config_;
  QStringList messages_;
  std::function<void(TMainForm&)> before_activation_;

  // Ann's settings file in the current installation; install_ is only set once init has run.
  std::string UserFile() const { return *install_ / "Ann/dorvo.data"; }

  // The first folder the lists search for sounds (empty before they have any).
  static std::string FirstSoundDirectory(const TMainForm& form) {
    // The first vowel word list stands in for all lists: its search folders are the ones the form
    // handed out.
    auto dirs = form.m_lb_vwords_1->GetSoundsDirectories();
    return dirs.empty() ? std::string() : dirs.front();
  }

  // Polls in 10 ms steps, up to 1000 times (about 10 s), until the help window exists or the form
  // is closing; the form is returned either way, so callers check which happened.
  std::unique_ptr<TMainForm> StartForm() {
    auto form = std::make_unique<TMainForm>(install_->path(), *install_ / "sonorith");
    form->SetRegistry(UserRegistry(config_.path()));
    if (before_activation_) before_activation_(*form);
    form->show();
    for (int i = 0; i < 1000 && !form->m_legend_form && !form->m_closing; ++i) QTest::qWait(10);
    return form;
  }

 private Q_SLOTS:
  // The installation holds one language with one vowel index naming c[a]ke.wav, two skins and an
  // empty cake.wav among the sample sounds; logging in as Ann makes Ann/ the user folder.
  void init() {
    install_ = std::make_unique<TempDir>();
    install_->Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_->Write("American_English/version", "1.0\n");
    install_->Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    install_->Write("Skins/default.skn", "QWidget { }\n");
    install_->Write("Skins/other.skn", "QLabel { font-weight: bold; }\n");
    install_->Write("Sounds/Samples/cake.wav", "");
    // Cleared so a hook set by an earlier test does not run on this test's form.
    before_activation_ = nullptr;
    messages_.clear();
    // Recording the messages also keeps any dialog from blocking the test.
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
    sonorith::testing::LogInWith(QStringLiteral("Ann"));
  }

  // With no Ann file at start, the form writes one holding the default for every colour key; the
  // key-word value 128 shows as QColor(128, 0, 0), so red sits in the low byte.
  void firstStartWritesDefaults() {
    auto form = StartForm();
    QVERIFY(FileExists(UserFile()));
    UserSettings st;
    QVERIFY(ReadUserSettings(UserFile(), st) == ReadStatus::kRead);
    for (int k = 0; k < kColourCount; ++k) QCOMPARE(*st.colours[size_t(k)], DefaultColour(ColourKey(k)));
    QCOMPARE(form->m_btn_key_words->WinColor(), 128);
    QCOMPARE(form->m_rv_tip->Style()->Color(3), QColor(128, 0, 0));
  }

  // A file that exists but cannot be read keeps its place: one message, defaults
  // on screen, nothing written over it, however often the window reloads.
  void unreadableSettingsAreLeftAloneWithOneMessage_data() {
    // Each row names the file to spoil, relative to the installation, and whether a folder takes
    // its place.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folder");
    QTest::newRow("settings: a folder in its place") << QStringLiteral("Ann/dorvo.data") << true;
    QTest::newRow("settings: a read error") << QStringLiteral("Ann/dorvo.data") << false;
    QTest::newRow("pattern settings: a read error") << QStringLiteral("Ann/Alldorvo.data") << false;
  }
  void unreadableSettingsAreLeftAloneWithOneMessage() {
    QFETCH(QString, file);
    QFETCH(bool, folder);
    const std::string path = *install_ / file.toStdString();
    // The user's sound folder exists even though the settings file cannot be read.
    std::filesystem::create_directories(*install_ / "Ann/Sounds");
    if (folder)
      std::filesystem::create_directory(path);
    else
      std::filesystem::create_symlink("/proc/self/mem", path);  // reading it always fails
    // An empty folder or a symlink still in place shows that no save wrote over the path.
    auto is_untouched = [&] {
      return folder ? std::filesystem::is_directory(path) && std::filesystem::is_empty(path)
                    : std::filesystem::is_symlink(path);
    };
    // Counts only warnings about an unreadable file; other messages are ignored.
    auto warnings = [this] {
      return messages_.filter(QStringLiteral("cannot be read")).filter(QStringLiteral("Warning: ")).size();
    };
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    // QTRY because the warning can arrive after StartForm returns.
    QTRY_COMPARE(warnings(), 1);
    QVERIFY(messages_.filter(QStringLiteral("cannot be read")).first().contains(file));
    QCOMPARE(form->m_btn_key_words->WinColor(), 128);  // the defaults are on screen
    form->m_ud_font_size->setValue(15);                // saves the settings
    form->FormActivate();                              // reads them again
    QCoreApplication::processEvents();
    QCOMPARE(form->m_ud_font_size->value(), 15);
    form->close();
    form.reset();
    // Neither the save, the reload nor the close added a second warning.
    QCOMPARE(warnings(), 1);
    QVERIFY(is_untouched());
  }

  // A disk that takes no more: the old file stays and the learner hears of it once,
  // not at every change, and again after a save in between has worked.
  void failedSavesKeepTheOldFileAndAreReportedOnce() {
    auto form = StartForm();
    QVERIFY(FileExists(UserFile()));
    const std::string before = ReadFile(UserFile());
    auto errors = [this] { return messages_.filter(QStringLiteral("Error: ")); };
    // The current file-size limit is kept so disk_full(false) can restore it.
    struct rlimit old_limit {};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    auto disk_full = [&](bool full) {
      struct rlimit limit = old_limit;
      // Eight bytes is less than the saved settings need, so any save fails part way.
      if (full) limit.rlim_cur = 8;
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    };

    disk_full(true);
    form->m_ud_font_size->setValue(15);  // each change saves the settings
    form->m_ud_font_size->setValue(16);
    disk_full(false);
    // Two failed saves in a row give a single error naming the file.
    QCOMPARE(errors().size(), 1);
    QVERIFY(errors().first().contains(QStringLiteral("settings could not be saved to ") +
                                      QString::fromStdString(UserFile())));
    QCOMPARE(ReadFile(UserFile()), before);

    // A save that works resets the reporting, so the next failure is reported again and the count
    // reaches 2.
    form->m_ud_font_size->setValue(17);  // saved
    QVERIFY(ReadFile(UserFile()) != before);
    disk_full(true);
    form->m_ud_font_size->setValue(18);
    disk_full(false);
    ::signal(SIGXFSZ, old_handler);
    QCOMPARE(errors().size(), 2);
    form->close();
  }

  // Only the key-word colour is given: 255 shows as pure red, and sample words keep 8388608
  // (0x800000), the value they had before any reading.
  void keywordColourFromAFileWithOnlyThatKey() {
    install_->Write("Ann/dorvo.data", "[COLOR SCHEMA]\r\nKeyWords = 255\r\n");
    auto form = StartForm();
    QCOMPARE(form->m_btn_key_words->WinColor(), 255);
    QCOMPARE(form->m_rv_tip->Style()->Color(3), QColor(255, 0, 0));
    QCOMPARE(form->m_btn_sample_words->WinColor(), 8388608);  // no key: the colour it started with
  }

  // The file holds 1, 3 and 5, while the hook sets the repetition counter to 4 and the lesson
  // counter to 2 before the first activation.
  void countersAndLessonFollowTheirRules() {
    install_->Write("Ann/dorvo.data",
                    "[OTHER SETTINGS]\r\nNumOfWordRepeated = 1\r\nNumOfSoundRepeated = 3\r\nLesson = 5\r\n");
    before_activation_ = [](TMainForm& form) {
      form.m_ud_repetition->setValue(4);
      form.m_ud_lesson_num->setValue(2);
    };
    auto form = StartForm();
    QCOMPARE(form->m_ud_repetition->value(), 4);  // 1 in the file leaves the counter
    QCOMPARE(form->m_ud_vowel_repetition->value(), 3);
    QCOMPARE(form->m_ud_lesson_num->value(), 2);  // only applied while the counter shows 0
    form->SaveSettings();
    UserSettings st;
    QVERIFY(ReadUserSettings(UserFile(), st) == ReadStatus::kRead);
    // Traced: the lesson counter shows 2, the file said 5, and max(2, 5) = 5 is saved.
    QCOMPARE(*st.lesson, 5);  // the larger of the counter and the lesson read
  }

  // A ticked secondary folder is searched first; unticking it drops it from the search while the
  // file keeps its path with the tick cleared.
  void untickedDirectoryIsNotSearched() {
    TempDir disc;
    disc.Write("cake.wav", "");
    auto form = StartForm();
    form->m_ed_sec_sound_dir_1->setText(QString::fromStdString(disc.path()));
    form->m_cb_sound_1->setChecked(true);
    form->OnSoundSource1Exit();
    form->WaitForSoundDirectories();  // the folders are listed off the window's thread
    QCOMPARE(FirstSoundDirectory(*form), disc.path());
    form->m_cb_sound_1->click();  // untick
    QVERIFY(!form->m_cb_sound_1->isChecked());
    form->WaitForSoundDirectories();
    // The two left are the installation's Sounds/Samples and Sounds folders.
    QCOMPARE(form->m_lb_vwords_1->GetSoundsDirectories().size(), size_t(2));  // Samples and Sounds
    auto dirs = form->m_lb_vwords_1->GetSoundsDirectories();
    QVERIFY(std::find(dirs.begin(), dirs.end(), disc.path()) == dirs.end());
    UserSettings st;
    QVERIFY(ReadUserSettings(UserFile(), st) == ReadStatus::kRead);
    QCOMPARE(*st.sound_1_dir, disc.path());
    QCOMPARE(*st.sound_1_enabled, false);

    // A folder that does not exist is refused with a message, and its field is emptied.
    form->m_ed_sec_sound_dir_2->setText(QStringLiteral("/no/such/folder"));
    form->OnSoundSource2Exit();
    QVERIFY(messages_.last().contains(QStringLiteral("The path for sound 2 does not exist")));
    QVERIFY(form->m_ed_sec_sound_dir_2->text().isEmpty());
  }

  // Start-up completes while the sound folders are still being listed (the window
  // never waits for them); later activations list nothing unless a folder or the
  // settings changed.
  void soundFoldersAreListedOffTheWindowThreadAndOnlyWhenChanged() {
    // The state object is shared with the fake disk handed to the form; Hold makes every listing
    // wait until Release.
    sonorith::testing::FakeSoundDisk::State disk;
    disk.Hold();
    before_activation_ = [&](TMainForm& form) {
      form.SetSoundDisk(std::make_unique<sonorith::testing::FakeSoundDisk>(disk));
    };
    auto form = StartForm();
    auto release = qScopeGuard([&] { disk.Release(); });  // before the form waits for its scanner
    QVERIFY(form->m_legend_form);                         // start-up finished while the listing is held
    // Waits until the scanner is really blocked, so the empty list below is caused by the hold.
    disk.WaitUntilHeld();
    QVERIFY(form->m_lb_vwords_1->GetSoundsDirectories().empty());
    disk.Release();
    form->WaitForSoundDirectories();
    QCOMPARE(form->m_lb_vwords_1->GetSoundsDirectories().size(), size_t(2));
    QCOMPARE(form->m_lb_vwords_1->GetSoundsDirectories().front(), *install_ / "Sounds/Samples");
    // The count after start-up is the baseline that later activations must not raise.
    const int listed = disk.TotalListings();

    for (int i = 0; i < 3; ++i) {
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(form.get(), &activate);
      QCoreApplication::processEvents();  // the activation runs from a zero timer
    }
    // Waiting on the scanner ensures a listing started by an activation would already be counted.
    form->SoundScanner()->Wait();
    QCOMPARE(disk.TotalListings(), listed);

    TempDir disc;
    disc.Write("bake.wav", "");
    form->m_ed_sec_sound_dir_1->setText(QString::fromStdString(disc.path()));
    form->m_cb_sound_1->setChecked(true);
    form->OnSoundSource1Exit();
    form->WaitForSoundDirectories();
    // One more listing for the new folder: the folders listed before are not listed again.
    QCOMPARE(disk.TotalListings(), listed + 1);  // only the new folder
    QCOMPARE(disk.Listings(disc.path()), 1);
    QCOMPARE(FirstSoundDirectory(*form), disc.path());
  }

  // A search made while the first sound folders are still being listed finds nothing
  // then; it runs again when they arrive.
  void aSearchBeforeTheFirstSoundFoldersRunsAgainWhenTheyArrive() {
    sonorith::testing::FakeSoundDisk::State disk;
    disk.Hold();
    before_activation_ = [&](TMainForm& form) {
      form.SetSoundDisk(std::make_unique<sonorith::testing::FakeSoundDisk>(disk));
    };
    auto form = StartForm();
    auto release = qScopeGuard([&] { disk.Release(); });  // before the form waits for its scanner
    disk.WaitUntilHeld();
    form->m_ed_words_pattern->setText(QStringLiteral("cak*"));
    form->OnSearchWordsClick();
    form->WaitForLearnerRecords();
    // While the folders are held, the search has nowhere to look and finds nothing.
    QCOMPARE(form->m_lwb_all_words->ItemCount(), 0);
    disk.Release();
    form->WaitForSoundDirectories();
    // Once the folders arrive the search runs again and finds the sample cake.wav.
    QCOMPARE(form->m_lwb_all_words->Items(), std::vector<std::string>{"cake.wav"});
  }

  void colourChangeShowsAtOnceAndSurvivesARestart() {
    {
      auto form = StartForm();
      // The interceptor answers the colour dialog with green, so no dialog opens.
      SetColorInterceptor([](const QColor&) { return QColor(0, 128, 0); });
      form->m_btn_key_words->click();
      SetColorInterceptor(nullptr);
      QCOMPARE(form->m_rv_tip->Style()->Color(3), QColor(0, 128, 0));
      form->m_ud_font_size->setValue(13);
      form->m_cb_display_hidden_words->click();
      form->m_ud_interval->setValue(3);
      form->close();
    }
    auto form = StartForm();
    QCOMPARE(form->m_rv_tip->Style()->Color(3), QColor(0, 128, 0));
    // Green is stored as 0x008000, the middle byte, as the tip's QColor(0, 128, 0) shows.
    QCOMPARE(form->m_btn_key_words->WinColor(), 0x008000);
    QCOMPARE(form->m_ud_font_size->value(), 13);
    QVERIFY(form->m_cb_display_hidden_words->isChecked());
    QCOMPARE(form->m_ud_interval->value(), 3);
  }

  void skinChangeAndMissingSkinFallBack() {
    auto form = StartForm();
    form->MainPageControl->setCurrentWidget(form->m_tb_settings);
    auto items = form->m_lb_skin_data->findItems(QStringLiteral("other.skn"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    form->m_lb_skin_data->setCurrentItem(items.first());
    form->OnSkinChangeClick();
    QCOMPARE(form->m_skin_file, std::string("other.skn"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("font-weight")));
    // Changing the skin ends with a message whose title is "Recommendation".
    QVERIFY(messages_.last().startsWith(QStringLiteral("Recommendation: ")));
    // A skin that does not exist falls back to default.skn.
    form->LoadSkin("missing.skn");
    QCOMPARE(form->m_skin_file, std::string("default.skn"));
    // The explicit length keeps the embedded NUL bytes, so the file is binary data rather than a
    // style sheet.
    install_->Write("Skins/broken.skn", std::string("\x89PNG\0\0 not a style sheet", 24));
    form->LoadSkin("broken.skn");
    QCOMPARE(form->m_skin_file, std::string("default.skn"));
    // None of the broken file reached the application's style sheet.
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("PNG")));
  }
};

// QTEST_MAIN builds the application and runs every private slot, calling init before each test.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"

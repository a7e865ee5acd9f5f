// The main window's web panes with the real web engine: command links run
// without loading, ordinary links load, foreign schemes are refused, the study
// pane's address box, media links and selection menu, new windows, downloads,
// the tab rules and context help. Sound goes to a recording fake.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/site_scheme.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

// The helpers poll in 50 ms steps, so this limit allows 1200 tries, or 6000 for the 10 ms steps of
// Js.
constexpr int kLoadTimeoutMs = 60000;
// This is 16 given bytes plus 28 zero bytes, 44 in all. Every sound file gets these same bytes, so
// the tests identify sounds by the file names in the audio log.
const std::string kWave = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0');

// Matching is by substring, so a file name matches whatever folder precedes it in the log line.
bool LogHas(const std::vector<std::string>& log, const std::string& part) {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Each link has an id that Click looks up. The page holds command links with and without
// no_browse, a check command with %20 in it, a relative link, file and ftp links, a media link
// whose quoted name has a space, and a word for selection.
const char* const kLinksPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">\n"
    "<p><a id=\"lesson\" href=\"cmd.php?mrv_cmd/list_words/long_a_sound/*.wav/\">long a</a></p>\n"
    "<p><a id=\"quiet\" href=\"cmd.php?mrv_cmd_no_browse/list_words/short_a_sound/*.wav/\">short a</a></p>\n"
    "<p><a id=\"hidden\" href=\"cmd.php?mrv_cmd/check_cmd/Display%20Hidden%20Words/true/\">hidden "
    "words</a></p>\n"
    "<p><a id=\"plain\" href=\"other.html\">other page</a></p>\n"
    "<p><a id=\"file\" href=\"file:///etc/hostname\">a local file</a></p>\n"
    "<p><a id=\"ftp\" href=\"ftp://example.com/file.txt\">a file server</a></p>\n"
    "<p><a id=\"media\" href=\"play.php?file='my talk.rm'\">a talk</a></p>\n"
    "<p id=\"text\"><span id=\"word\">Reading</span> aloud every day helps.</p>\n"
    "</body></html>";

}  // namespace

// Qt Test runs the private slots in declaration order on one shared window. Options, tabs and pane
// pages left by one test are the starting state of the next, so reordering the tests can change
// their results.
class WebPanesTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // This folder holds the user registry given to the form.
  TempDir config_;
  // This collects every intercepted message as "title: text". Tests clear it before the step they
  // check.
  QStringList messages_;
  // The fake is created before the form. Tests clear its log before a step and look in the log for
  // played file names.
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  static QUrl Site(const QString& page) { return QUrl(QStringLiteral("sonorith://site/Links/") + page); }

  // Navigates the pane and waits until that navigation's page has loaded.
  bool Load(TCppWebBrowser* pane, const QUrl& url) {
    pane->View();
    // The spy is attached before Navigate, so a completion that fires quickly is not missed.
    QSignalSpy done(pane, &TCppWebBrowser::documentComplete);
    pane->Navigate(url);
    return WaitForSignal(done, url);
  }

  static bool WaitForSignal(QSignalSpy& done, const QUrl& url) {
    // Every recorded completion is rechecked each round, and only one for exactly this URL ends
    // the wait. Completions for other pages are ignored.
    for (int i = 0; i < kLoadTimeoutMs / 50; ++i) {
      for (const auto& args : done)
        if (args.at(0).toUrl() == url) return true;
      done.wait(50);
    }
    return false;
  }

  // Waits until the pane shows the page, loaded (it may have been loaded already).
  bool WaitForPage(TCppWebBrowser* pane, const QUrl& url) {
    QSignalSpy done(pane, &TCppWebBrowser::documentComplete);
    for (int i = 0; i < kLoadTimeoutMs / 50; ++i) {
      for (const auto& args : done)
        if (args.at(0).toUrl() == url) return true;
      // This also succeeds when the load finished before the spy existed.
      if (pane->View()->url() == url && !pane->View()->page()->isLoading()) return true;
      done.wait(50);
    }
    return false;
  }

  // Runs a script in the page and waits for its result: also a round trip through
  // the page's renderer, after which earlier input has been handled.
  QVariant Js(TCppWebBrowser* pane, const QString& script) {
    // The answer may come after this returns (or never, for a page going away).
    auto answer = std::make_shared<std::optional<QVariant>>();
    // The shared pointer keeps the result slot alive for a callback that arrives after a timeout
    // has returned.
    pane->View()->page()->runJavaScript(script, [answer](const QVariant& v) { *answer = v; });
    // This polls every 10 ms. On timeout an empty QVariant is returned.
    for (int i = 0; i < kLoadTimeoutMs / 10 && !*answer; ++i) QTest::qWait(10);
    return answer->value_or(QVariant());
  }

  // Clicks an element of the page as the mouse would (once the page shows it).
  bool Click(TCppWebBrowser* pane, const char* id, Qt::MouseButton button = Qt::LeftButton,
             bool twice = false) {
    // The script gives the element's centre in viewport coordinates, or null while the element is
    // absent.
    const QString where =
        QStringLiteral(
            "(function(){var e=document.getElementById('%1'); if (!e) return null;"
            "var r=e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];})()")
            .arg(QLatin1String(id));
    QVariantList at;
    // The loop retries while the page has not yet rendered the element.
    for (int i = 0; i < kLoadTimeoutMs / 50 && at.size() != 2; ++i) {
      at = Js(pane, where).toList();
      if (at.size() != 2) QTest::qWait(50);
    }
    // Mouse events go to the view's focus proxy, the widget that receives input for a
    // QWebEngineView.
    QWidget* target = pane->View()->focusProxy();
    if (at.size() != 2 || !target) {
      qWarning() << "cannot click" << id << "in" << pane->objectName() << pane->LocationURL();
      return false;
    }
    // Fractional centres are truncated, so 52.5 becomes 52.
    const QPoint point(at[0].toInt(), at[1].toInt());
    if (twice)
      QTest::mouseDClick(target, button, Qt::NoModifier, point);
    else
      QTest::mouseClick(target, button, Qt::NoModifier, point);
    return true;
  }

  void MakeInstallation() {
    // The installation is minimal: one language, two vowel index files and one consonant index
    // file. The leading '|' in long_a_sound.idx marks the hidden word that the hidden-words test
    // looks for.
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Beginner.lst", "cake\n");
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\nm[a]de.wav\n|t[a]ble.wav\n");
    install_.Write("American_English/Vowels/short_a_sound.idx", "c[a]t.wav\nh[a]t.wav\n");
    install_.Write("American_English/Consonants/Consonant_b_sound.idx", "[b]at.wav\n");
    // Lesson sounds and the sounds of letters A and L share the kWave bytes, so only file names
    // tell them apart.
    for (const char* sound :
         {"long_a_sound", "short_a_sound", "Consonant_b_sound", "Alpha_A_Sound", "Alpha_L_Sound"})
      install_.Write(std::string("Sounds/") + sound + ".wav", kWave);
    for (const char* word : {"cake", "made", "table", "cat", "hat", "bat", "pat"})
      install_.Write(std::string("Sounds/Samples/") + word + ".wav", kWave);
    install_.Write("Skins/default.skn", "QWidget { }\n");
    install_.Write("site/style.css", "body { font: 14px sans-serif; }\n");
    install_.Write("site/Links/start_page.html", "<html><body><h1>Start</h1></body></html>");
    install_.Write("site/Links/how_to_study_online.html", "<html><body><h1>Study</h1></body></html>");
    install_.Write("site/Links/Resources.php", "<html><body><h1>Resources</h1></body></html>");
    install_.Write("site/Links/test_links.html", kLinksPage);
    install_.Write("site/Links/other.html", "<html><body><h1>Other</h1></body></html>");
    // A thousand windows as the page loads; one on a click.
    auto windows = [](int n) {
      // windows(1) opens only 'other.html?0', the URL the popup test expects.
      return "for (var i = 0; i < " + std::to_string(n) + "; ++i) window.open('other.html?' + i);";
    };
    // The click handler returns false, so the link's "#" is never followed and only the
    // window.open call acts.
    install_.Write("site/Links/popups.html", "<html><body><p><a id=\"open\" href=\"#\" onclick=\"" +
                                                 windows(1) + " return false;\">open</a></p><script>" +
                                                 windows(1000) + "</script></body></html>");
    install_.Write("site/Links/sound.wav", kWave);
    // Both files fail the download check: notes.txt by its name, and fake.wav by its contents.
    install_.Write("site/Links/notes.txt", "not a sound");
    install_.Write("site/Links/fake.wav", "<html>not a sound either</html>");
  }

 private Q_SLOTS:
  void initTestCase() {
    MakeInstallation();
    // Site pages are served from install_/site, the folder that Site's URLs map into.
    InstallSiteSchemeHandler(Q(install_ / "site"));
    // Interceptors keep dialogs from blocking the run. Messages are recorded, and every question
    // is answered yes.
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    SetQuestionInterceptor([](const QString&, const QString&) { return true; });
    sonorith::testing::LogInWith(QStringLiteral("Ann"));
    audio_ = std::make_unique<FakeAudioDevice>();
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Tests reach the legend form's controls, so setup waits for it to exist.
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_legend_form != nullptr, 20000);
    TCppWebBrowser* tutorial = form_->m_browser_tutorial_online;
    // The tutorial pane's first page must finish loading before any test loads another.
    QVERIFY(WaitForPage(tutorial, tutorial->LocationURL()));
  }

  void cleanupTestCase() {
    // The form is closed and destroyed here, while the QApplication in main still exists.
    form_->close();
    form_.reset();
  }

  void commandLinksRunWithoutLoading() {
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    // The spy starts after the first load, so it records only loads caused by the clicks.
    QSignalSpy loads(pane, &TCppWebBrowser::documentComplete);

    // A command link that does not move the pane: the page switches, the sound plays.
    audio_->ClearLog();
    QVERIFY(Click(pane, "quiet"));
    QTRY_VERIFY_WITH_TIMEOUT(LogHas(audio_->Log(), "short_a_sound.wav"), 20000);
    QCOMPARE(form_->MainPageControl->currentWidget(), form_->m_tb_vowels);
    QVERIFY(form_->m_lb_vwords_1->ItemCount() > 0);
    // The script round trip lets any navigation from the click begin before the location is read.
    Js(pane, QStringLiteral("1"));
    QCOMPARE(pane->LocationURL(), Site(QStringLiteral("test_links.html")));
    QCOMPARE(form_->m_browse_with_lessons, std::string("true"));  // restored after the command
    // No load may ever reach a cmd.php URL, because command links run in the form instead.
    for (const auto& args : loads)
      QVERIFY(!args.at(0).toUrl().toString().contains(QStringLiteral("cmd.php")));

    // An ordinary command link: the tutorial follows the lesson, but never loads the link itself.
    audio_->ClearLog();
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    QVERIFY(Click(pane, "lesson"));
    QTRY_VERIFY_WITH_TIMEOUT(LogHas(audio_->Log(), "long_a_sound.wav"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        pane->LocationURL().toString().contains(QStringLiteral("demo4.php?word=long_a_sound")), 20000);
    for (const auto& args : loads)
      QVERIFY(!args.at(0).toUrl().toString().contains(QStringLiteral("cmd.php")));
    // Either mirrored form is accepted.
    QVERIFY(form_->LastMirroredCommand().find("mrv_flags=") != std::string::npos ||
            form_->LastMirroredCommand().find("mrv_cmd/list_words/") != std::string::npos);
  }

  void ordinaryLinksLoadAndForeignSchemesAreRefused() {
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    QSignalSpy loads(pane, &TCppWebBrowser::documentComplete);
    // A scheme the engine would follow is refused by the pane.
    QSignalSpy refused(pane, &TCppWebBrowser::navigationRefused);
    QVERIFY(Click(pane, "ftp"));
    QVERIFY(refused.wait(20000));
    // The refused URL is reported with its scheme intact.
    QCOMPARE(refused.first().at(0).toUrl().scheme(), QStringLiteral("ftp"));
    // A local file never shows; the ordinary link after it loads.
    QVERIFY(Click(pane, "file"));
    // If the file link had loaded, its file: URL would appear among the loads that the loop below
    // requires to be sonorith.
    QVERIFY(Click(pane, "plain"));
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("other.html"))));
    for (const auto& args : loads) {
      const QString scheme = args.at(0).toUrl().scheme();
      QVERIFY2(scheme == QStringLiteral("sonorith"), qPrintable(args.at(0).toUrl().toString()));
    }
    // Ordinary links are mirrored with the page name, the flags and an empty target frame.
    QVERIFY(form_->LastMirroredCommand().find("other.html;mrv_flags=0;mrv_target_frame=;") !=
            std::string::npos);
  }

  void checkCommandFromAPaneShowsHiddenWords() {
    form_->RunCommand("cmd.php?mrv_cmd/list_words/long_a_sound/*.wav/");
    // The command may have filled either vowel list, so the test takes the one showing
    // long_a_sound.
    TWordsListBox* list = form_->m_lb_vwords_1->GetVowelConsonantSound() == "long_a_sound"
                              ? form_->m_lb_vwords_1
                              : form_->m_lb_vwords_2;
    // Hidden words are the items beginning with '|', as written in long_a_sound.idx.
    auto hidden_shown = [list] {
      auto items = list->Items();
      return std::any_of(items.begin(), items.end(),
                         [](const std::string& i) { return !i.empty() && i[0] == '|'; });
    };
    QVERIFY(!form_->m_cb_display_hidden_words->isChecked());
    QVERIFY(!hidden_shown());
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    QVERIFY(Click(pane, "hidden"));
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_cb_display_hidden_words->isChecked(), 20000);
    QVERIFY(hidden_shown());
    // The %20 in the link's href arrives as spaces.
    QCOMPARE(form_->LastMirroredCommand(),
             std::string("cmd.php?mrv_cmd/check_cmd/Display Hidden Words/true/"));
    // A lower-case name and "FALSE" also work, so matching ignores letter case.
    form_->RunCommand("cmd.php?mrv_cmd/check_cmd/display hidden words/FALSE/");
    QVERIFY(!form_->m_cb_display_hidden_words->isChecked());
    QVERIFY(!hidden_shown());
  }

  void similarConsonantWordPlaysInTheSimilarList() {
    TWordsListBox* similar = form_->m_lb_similar_cwords;
    similar->Clear();
    // The list is preset so that "!pat" finds a word in it.
    similar->AddWord("[b]at.wav");
    similar->AddWord("[p]at.wav");
    audio_->ClearLog();
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/list_words/similar_cwords/!pat/"));
    QCOMPARE(form_->MainPageControl->currentWidget(), form_->m_tb_consonants);
    QCOMPARE(form_->LastList(), similar);
    QCOMPARE(form_->CurrentWord(), std::string("pat"));
    QVERIFY(LogHas(audio_->Log(), "/pat.wav"));
    // A word the list lacks: the recommendation.
    messages_.clear();
    form_->RunCommand("cmd.php?mrv_cmd/list_words/similar_cwords/!zebra/");
    // An unknown word plays nothing and gives a message starting with "Recommendation: ".
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Recommendation: ")));
  }

  void commandEdgeCases() {
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/vowels_page/"));
    QCOMPARE(form_->MainPageControl->currentWidget(), form_->m_tb_vowels);
    // Only cmd.php URLs are taken as commands.
    QVERIFY(!form_->RunCommand("http://example.com/vowels_page/"));

    // The letter L, not A.
    audio_->ClearLog();
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/alphabet_letter/L/"));
    QCOMPARE(form_->MainPageControl->currentWidget(), form_->m_tb_alphabets);
    QVERIFY(LogHas(audio_->Log(), "Alpha_L_Sound.wav"));
    QVERIFY(!LogHas(audio_->Log(), "Alpha_A_Sound.wav"));

    // No closing "/": consumed, nothing happens.
    messages_.clear();
    audio_->ClearLog();
    // Without the closing "/" the call still returns true, but no message and no sound follow.
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/list_keycmd/27"));
    QVERIFY(messages_.isEmpty());
    QVERIFY(audio_->Log().empty());

    // no_browse: no pane moves, the option is what it was afterwards.
    form_->m_browse_with_lessons = "true";
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    QVERIFY(Load(pane, Site(QStringLiteral("other.html"))));
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd_no_browse/list_words/short_a_sound/*.wav/"));
    QCOMPARE(form_->m_browse_with_lessons, std::string("true"));
    QCOMPARE(pane->LocationURL(), Site(QStringLiteral("other.html")));

    // Sound names leading out of the sound folder are not played.
    audio_->ClearLog();
    form_->RunCommand("cmd.php?mrv_cmd/play_sound/../Sounds/long_a_sound/");
    form_->RunCommand("cmd.php?mrv_cmd/play_sound/long_a_sound/");
    // The ".." name adds no log entry. Only the plain name plays, from the Sounds folder of the
    // installation.
    QCOMPARE(audio_->Log(), std::vector<std::string>{"PlaySound " + install_ / "Sounds/long_a_sound.wav"});

    // The command's own messages.
    messages_.clear();
    form_->RunCommand("cmd.php?mrv_cmd/client_ip_address/10.0.0.7/");
    QCOMPARE(form_->m_client_ip_text, std::string("10.0.0.7"));
    QCOMPARE(messages_.value(0), QStringLiteral("Help: 10.0.0.7"));
  }

  void navigationStringsChooseAndSkip() {
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
    QCOMPARE(form_->m_legend_form->m_cb_pic_type->currentIndex(), 0);
    // The 7 in the string becomes m_scroll_top, and a "false" in it becomes m_allow_new_windows.
    form_->NavigateSitePage("other.html;7;false;true;true", nullptr);
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("other.html"))));
    QCOMPARE(form_->m_scroll_top, 7);
    QCOMPARE(form_->m_allow_new_windows, std::string("false"));
    // The same page again is not reloaded.
    QSignalSpy started(pane, &TCppWebBrowser::downloadBegin);
    form_->NavigateSitePage("other.html", nullptr);
    // The round trip gives a reload the chance to start before the count is read.
    Js(pane, QStringLiteral("1"));
    QCOMPARE(started.count(), 0);
    QCOMPARE(form_->m_allow_new_windows, std::string("true"));  // no semicolon: every option "true"

    // Resource "None" with the resource tab showing: a lesson click opens nothing anywhere.
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_resources);
    const QUrl tutorial = pane->LocationURL();
    const QUrl resources = form_->m_web_browser->LocationURL();
    // Signals are blocked so that setting the index changes only the value and runs none of the
    // combo's handlers.
    form_->m_legend_form->m_cb_pic_type->blockSignals(true);
    form_->m_legend_form->m_cb_pic_type->setCurrentIndex(0);
    form_->m_legend_form->m_cb_pic_type->blockSignals(false);
    // With "None" and the resources tab showing, neither pane may move.
    form_->FollowLesson("long_a_sound");
    QCOMPARE(pane->LocationURL(), tutorial);
    QCOMPARE(form_->m_web_browser->LocationURL(), resources);
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
  }

  void studyPaneAddressBoxAndHistory() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    TCppWebBrowser* pane = form_->m_browser_study_online;
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("how_to_study_online.html"))));
    form_->m_IEAddress->setText(Site(QStringLiteral("other.html")).toString());
    // Return in the address box navigates the study pane.
    QTest::keyClick(form_->m_IEAddress, Qt::Key_Return);
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("other.html"))));
    // Navigating from the study pane leaves browsing with lessons off.
    QCOMPARE(form_->m_browse_with_lessons, std::string("false"));
    // The URL enters the history combo, possibly after the load, hence the polling check.
    QTRY_VERIFY(form_->m_hb_URL->findText(Site(QStringLiteral("other.html")).toString()) >= 0);
    form_->m_IEAddress->setText(Site(QStringLiteral("test_links.html")).toString());
    form_->m_sb_go->click();
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("test_links.html"))));
    // The back and forward actions move through the study pane's history.
    form_->m_sp_pre_page->trigger();
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("other.html"))));
    form_->m_sb_next_page->trigger();
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("test_links.html"))));
    QCOMPARE(form_->m_IEAddress->text(), Site(QStringLiteral("test_links.html")).toString());
  }

  void studyPaneMediaLinksGoToThePlayer() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    TCppWebBrowser* pane = form_->m_browser_study_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    QVERIFY(Click(pane, "media"));
    // The quotes are dropped and the space is percent-encoded, while the pane stays on its page.
    QTRY_COMPARE_WITH_TIMEOUT(form_->StudyMedia(), std::string("my%20talk.rm"), 20000);
    Js(pane, QStringLiteral("1"));
    QCOMPARE(pane->LocationURL(), Site(QStringLiteral("test_links.html")));
  }

  void aSelectionInTheStudyPaneOffersTheWord() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    TCppWebBrowser* pane = form_->m_browser_study_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    // The learner selects a word in the pane (which then has the focus).
    form_->activateWindow();
    pane->View()->setFocus();
    QTRY_VERIFY(form_->TutorialHasFocus() == false && pane->View()->hasFocus());
    // The script selects the span's text and ends with 1, so Js gets an answer.
    Js(pane,
       QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('word'));"
                      "window.getSelection().removeAllRanges(); window.getSelection().addRange(r); 1"));
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_pm_say_the_word->isVisible(), 20000);
    QCOMPARE(form_->m_ed_word->text(), QStringLiteral("Reading"));
    // Only items 0, 1, 4 and 11 are checked.
    const QList<QAction*> items = form_->m_pm_say_the_word->actions();
    QCOMPARE(items[0]->text(), QStringLiteral("Say Reading"));
    QCOMPARE(items[1]->text(), QStringLiteral("Say Reading and Add to the Learning List"));
    QCOMPARE(items[4]->text(), QStringLiteral("Define Reading in English"));
    QCOMPARE(items[11]->text(), QStringLiteral("Search Web for Reading"));
    form_->m_pm_say_the_word->hide();
    // Hiding the menu must clear the pane's selection.
    QTRY_VERIFY_WITH_TIMEOUT(pane->SelectionText().isEmpty(), 20000);
  }

  void aPageOpeningAThousandWindows() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_resources);
    TCppWebBrowser* pane = form_->m_web_browser;
    // A thousand windows as the page loads open nothing; a window on a click is
    // refused while the resource page forbids new windows.
    form_->m_allow_new_windows = "false";
    QVERIFY(Load(pane, Site(QStringLiteral("popups.html"))));
    // The spy starts after the load, so its first refusal is the click's window, not one of the
    // thousand opened while loading.
    QSignalSpy refused(pane, &TCppWebBrowser::navigationRefused);
    QVERIFY(Click(pane, "open"));
    QVERIFY(refused.wait(kLoadTimeoutMs));
    QCOMPARE(refused.first().at(0).toUrl(), Site(QStringLiteral("other.html?0")));
    QCOMPARE(pane->LocationURL(), Site(QStringLiteral("popups.html")));
    // Allowed: the window's page opens in the pane itself.
    form_->m_allow_new_windows = "true";
    // Once allowed, the window's page opens in this pane, and the main window stays shown.
    QVERIFY(Click(pane, "open"));
    QVERIFY(WaitForPage(pane, Site(QStringLiteral("other.html?0"))));
    QVERIFY(form_->isVisible());
  }

  void downloadsLandAmongTheSamplesOrAreRefused() {
    QWebEnginePage* page = form_->m_web_browser->View()->page();
    const std::string samples = install_ / "Sounds/Samples";
    // Downloads are started straight from the page, with no link click.
    page->download(Site(QStringLiteral("sound.wav")));
    QTRY_VERIFY_WITH_TIMEOUT(FileExists(samples + "/sound.wav"), 30000);
    // A sound lands in Sounds/Samples with unchanged bytes.
    QCOMPARE(testing::ReadFile(samples + "/sound.wav"), kWave);
    messages_.clear();
    page->download(Site(QStringLiteral("notes.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(!messages_.isEmpty(), 30000);
    QVERIFY(messages_.first().startsWith(QStringLiteral("Error: ")));
    messages_.clear();
    page->download(Site(QStringLiteral("fake.wav")));
    QTRY_VERIFY_WITH_TIMEOUT(!messages_.isEmpty(), 30000);
    QVERIFY(messages_.first().contains(QStringLiteral("is not a sound file")));
    QVERIFY(!FileExists(samples + "/fake.wav"));
    // No ".part" file may remain in the samples folder after a download is refused.
    for (const std::string& name : ListFiles(samples, "*"))
      QVERIFY2(name.find(".part") == std::string::npos, name.c_str());
  }

  void tabChangesCollapseAndRestoreTheLessonPane() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
    // The top pane of the splitter is open on the tutorial tab.
    QVERIFY(form_->m_sp_top_down->sizes().value(0) > 1);
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    QCOMPARE(form_->LastMirroredCommand(), std::string("mrv_cmd/study_English_online_page/"));
    // The study tab collapses that pane to zero and mirrors its page command. Returning to the
    // tutorial tab reopens it and turns browsing with lessons back on.
    QCOMPARE(form_->m_sp_top_down->sizes().value(0), 0);
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
    QVERIFY(form_->m_sp_top_down->sizes().value(0) > 1);
    QCOMPARE(form_->m_browse_with_lessons, std::string("true"));
    QCOMPARE(form_->m_legend_form->m_cb_pic_type->currentIndex(), 0);
    // The commands of the tabs.
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/online_resources_page/"));
    QCOMPARE(form_->m_pg_web_browsers->currentWidget(), form_->m_ts_online_resources);
    QVERIFY(form_->RunCommand("cmd.php?mrv_cmd/mistakes_editor_page/"));
    QCOMPARE(form_->m_pc_extras->currentWidget(), form_->m_ts_mistakes);
    QCOMPARE(form_->LastMirroredCommand(), std::string("mrv_cmd/mistakes_editor_page/"));
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
  }

  void noContextMenuInTheTutorialButOnlineHelpOnControls() {
    TCppWebBrowser* pane = form_->m_browser_tutorial_online;
    QVERIFY(Load(pane, Site(QStringLiteral("test_links.html"))));
    QCOMPARE(pane->View()->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(form_->m_web_browser->View()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(Click(pane, "text", Qt::RightButton));
    // The script round trip and the event processing give a menu time to appear, and none may.
    Js(pane, QStringLiteral("1"));
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());

    // A right-click on a control offers its online help in the tutorial pane.
    QWidget* control = form_->m_cb_play_parts;
    // A synthetic right-click at (2, 2) in the control, with the matching global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(control, &event);
    QTRY_VERIFY(form_->m_pm_online_help->isVisible());
    form_->m_pm_online_help->hide();
    QCOMPARE(form_->ContextHelpControl(), control);
    // The help page loads in the tutorial pane, its URL holding the control's name.
    form_->OnlineHelp1Click();
    QTRY_VERIFY_WITH_TIMEOUT(
        pane->LocationURL().toString().contains(QStringLiteral("demo4.php?word=help/m_cb_play_parts")),
        20000);
    // A screenshot of the final window is saved to the working folder.
    form_->grab().save(QStringLiteral("web_panes.png"));
  }
};

int main(int argc, char** argv) {
  // This runs before the QApplication is built, which is the point by which Qt WebEngine needs
  // custom URL schemes registered.
  RegisterSiteScheme();
  QApplication app(argc, argv);
  WebPanesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "web_panes_test.moc"

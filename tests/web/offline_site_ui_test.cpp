// The offline site in the real web engine, on a copy of the demo installation: the
// pages that lesson clicks, a daily lesson and the resource list open load from the
// site scheme and their command links work; a word selected in the study pane offers
// its menu, and its Spanish item shows the FreeDict entry; the word-sound page makes
// an audible WAV file that the Find page then lists; the text-to-speech page speaks a
// text, also a very long one; the language box translates the study pane's page and
// back. Sound goes to a recording fake; dialogs are intercepted.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "web/site_scheme.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

constexpr int kTimeoutMs = 60000;

QUrl Site(const QString& page) { return QUrl(QStringLiteral("sonorith://site/Links/") + page); }

}  // namespace

class OfflineSiteUiTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QStringList messages_;
  std::function<int(QDialog*)> on_dialog_;  // the test's own handling of a dialog
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  // Runs a script in the page and waits for its result (the page always answers, with
  // an invalid value when the script failed).
  QVariant Js(TCppWebBrowser* pane, const QString& script) {
    QEventLoop loop;
    QVariant answer;
    bool answered = false;
    pane->View()->page()->runJavaScript(script, [&](const QVariant& v) {
      answer = v;
      answered = true;
      loop.quit();
    });
    if (!answered) loop.exec();
    return answer;
  }

  // Waits until the pane shows a page whose address contains part and has loaded.
  // The view's address changes as soon as a load is asked for, before the loading
  // starts, so the document itself is asked: its address and that everything on it
  // (images too, which move what is below them) has arrived.
  bool WaitForPage(TCppWebBrowser* pane, const QString& part) {
    auto contains_part = [&](const QString& address) {
      const QUrl url(address);
      return url.toString().contains(part) || url.toString(QUrl::FullyEncoded).contains(part);
    };
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
      if (contains_part(pane->View()->url().toString()) && !pane->View()->page()->isLoading()) {
        const QVariantList state = Js(pane, QStringLiteral("[location.href, document.readyState]")).toList();
        if (state.size() == 2 && contains_part(state[0].toString()) &&
            state[1].toString() == QStringLiteral("complete"))
          return true;
      }
      QTest::qWait(50);
    }
    qWarning() << "waiting for" << part << "in" << pane->objectName() << "at" << pane->View()->url();
    return false;
  }

  // The kind of page the site generated ("missing" for the page of missing pages).
  QString PageKind(TCppWebBrowser* pane) {
    return Js(pane, QStringLiteral("(function(){var m=document.querySelector('meta[name=\"sonorith-page\"]');"
                                   "return m ? m.content : '';})()"))
        .toString();
  }

  // Clicks the first element the selector finds, as the mouse would. The element is
  // scrolled into view first, and the click waits until a frame showing it there has
  // been drawn, so it lands where the element is.
  bool ClickElement(TCppWebBrowser* pane, const QString& selector) {
    const QString scroll =
        QStringLiteral(
            "(function(){var e=document.querySelector('%1'); if (!e) return false; "
            "e.scrollIntoView({block:'center'});"
            "window.sonorithFrames = 0; requestAnimationFrame(function(){ requestAnimationFrame(function(){"
            "window.sonorithFrames = 2; }); }); return true;})()")
            .arg(selector);
    const QString where = QStringLiteral(
                              "(function(){var e=document.querySelector('%1'); if (!e || "
                              "window.sonorithFrames !== 2) return null;"
                              "var r=e.getBoundingClientRect(); var x=r.left + Math.min(r.width / 2, 20), "
                              "y=r.top + r.height / 2; var hit=document.elementFromPoint(x, y);"
                              "return hit && (hit === e || e.contains(hit)) ? [x, y] : null;})()")
                              .arg(selector);
    bool found = false;
    for (int i = 0; i < kTimeoutMs / 50 && !found; ++i) {
      found = Js(pane, scroll).toBool();
      if (!found) QTest::qWait(50);
    }
    QVariantList at;
    for (int i = 0; found && i < kTimeoutMs / 20 && at.size() != 2; ++i) {
      at = Js(pane, where).toList();
      if (at.size() != 2) QTest::qWait(20);
    }
    QWidget* target = pane->View()->focusProxy();
    if (at.size() != 2 || !target) {
      qWarning() << "cannot click" << selector << "in" << pane->objectName() << pane->View()->url();
      return false;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(at[0].toInt(), at[1].toInt()));
    return true;
  }

  // The page loaded from the site (not the page for missing pages) and one of its
  // command links, clicked, makes the program play something.
  void CheckPageAndItsCommandLink(TCppWebBrowser* pane, const QString& address_part, const QString& kind) {
    QVERIFY(WaitForPage(pane, address_part));
    QCOMPARE(PageKind(pane), kind);
    QVERIFY(Js(pane, QStringLiteral("document.querySelectorAll('a.command').length")).toInt() > 0);
    audio_->ClearLog();
    QVERIFY(ClickElement(pane, QStringLiteral("a.command")));
    QTRY_VERIFY_WITH_TIMEOUT(!audio_->Log().empty(), 20000);
    // The command ran: the pane still shows its page.
    Js(pane, QStringLiteral("1"));
    QVERIFY2(
        pane->View()->url().toString().contains(address_part) ||
            pane->View()->url().toString(QUrl::FullyEncoded).contains(address_part),
        qPrintable(pane->View()->url().toString() + QStringLiteral(" after ") +
                   QString::fromStdString(audio_->Log().empty() ? std::string() : audio_->Log().front())));
  }

  void Shot(QWidget* widget, const char* name) {
    const QByteArray folder = qgetenv("SONORITH_SCREENSHOT_DIR");
    if (!folder.isEmpty()) widget->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
  }

 private Q_SLOTS:
  void initTestCase() {
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    InstallSiteSchemeHandler(Q(install_ / "site"));
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
    SetQuestionInterceptor([](const QString&, const QString&) { return true; });
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_legend_form != nullptr, 20000);
    form_->WaitForLearnerRecords();
    // From now on the test answers the dialogs itself.
    SetDialogInterceptor(
        [this](QDialog* dialog) { return on_dialog_ ? on_dialog_(dialog) : int(QDialog::Accepted); });
    QVERIFY(WaitForPage(form_->m_browser_tutorial_online, QStringLiteral("start_page.html")));
    QCOMPARE(PageKind(form_->m_browser_tutorial_online), QStringLiteral("start"));
  }

  void cleanupTestCase() {
    form_->close();
    form_.reset();
  }

  void lessonClicksOpenTutorialPagesWhoseLinksWork() {
    TCppWebBrowser* tutorial = form_->m_browser_tutorial_online;
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
    QCOMPARE(form_->m_legend_form->m_cb_pic_type->currentIndex(), 0);

    form_->MainPageControl->setCurrentWidget(form_->m_tb_alphabets);
    QTest::mouseClick(form_->m_letter_panels[1], Qt::LeftButton);
    CheckPageAndItsCommandLink(tutorial, QStringLiteral("demo4.php?word=B"), QStringLiteral("lesson"));

    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[0], Qt::LeftButton);
    CheckPageAndItsCommandLink(tutorial, QStringLiteral("demo4.php?word=long_a_sound"),
                               QStringLiteral("lesson"));
    Shot(form_.get(), "site_tutorial_long_a.png");

    // A word of the page: its list shows it and it plays; the tutorial stays.
    audio_->ClearLog();
    QVERIFY(ClickElement(tutorial, QStringLiteral(".words a.word")));
    QTRY_VERIFY_WITH_TIMEOUT(!audio_->Log().empty(), 20000);
    QTRY_VERIFY(!form_->CurrentWord().empty());
    const std::string word = form_->CurrentWord();
    QCOMPARE(form_->LastList()->GetVowelConsonantSound(), std::string("long_a_sound"));
    QVERIFY(audio_->Log().back().find("/" + word + ".wav") != std::string::npos);
    QVERIFY(tutorial->View()->url().toString().contains(QStringLiteral("long_a_sound")));

    // A pair: the other sound's list beside this one, its word played.
    audio_->ClearLog();
    QVERIFY(ClickElement(tutorial, QStringLiteral("table.pairs td:nth-child(2) a")));
    QTRY_VERIFY_WITH_TIMEOUT(!audio_->Log().empty(), 20000);
    QCOMPARE(form_->VowelSlot(1)->objectName() == QStringLiteral("m_pl_long_a_sound") ||
                 form_->VowelSlot(2)->objectName() == QStringLiteral("m_pl_long_a_sound"),
             true);

    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    QTest::mouseClick(form_->m_consonant_panels[18], Qt::LeftButton);  // ch
    CheckPageAndItsCommandLink(tutorial, QStringLiteral("demo4.php?word=ch_sound"), QStringLiteral("lesson"));

    form_->MainPageControl->setCurrentWidget(form_->m_tb_simple_rules);
    form_->m_cb_silent_letter->setCurrentIndex(1);
    Q_EMIT form_->m_cb_silent_letter->activated(1);
    CheckPageAndItsCommandLink(tutorial, QStringLiteral("Silent"), QStringLiteral("lesson"));
    QCOMPARE(form_->m_cb_silent_letter->currentIndex(), 1);
    QVERIFY(messages_.filter(QStringLiteral("Hep")).isEmpty());
    QVERIFY(messages_.filter(QStringLiteral("Recommendation")).isEmpty());
  }

  void aDailyLessonAndTheResourceListOpenWorkingPages() {
    TCppWebBrowser* resources = form_->m_web_browser;
    form_->m_ud_lesson_num->setValue(5);
    QCOMPARE(form_->m_pg_web_browsers->currentWidget(), form_->m_ts_online_resources);
    CheckPageAndItsCommandLink(resources, QStringLiteral("DailyLesson.php?day=5"),
                               QStringLiteral("daily-lesson"));
    Shot(form_.get(), "site_daily_lesson.png");
    // Its word links and its pager.
    audio_->ClearLog();
    QVERIFY(ClickElement(resources, QStringLiteral("li a.word")));
    QTRY_VERIFY_WITH_TIMEOUT(!audio_->Log().empty(), 20000);
    QVERIFY(messages_.filter(QStringLiteral("Recommendation")).isEmpty());
    // The word's follow-up work (its list's thread, the learner's records) is done
    // before the next click, so no late navigation of the program crosses it.
    form_->LastList()->WaitForListBoxThread();
    form_->WaitForLearnerRecords();
    Js(resources, QStringLiteral("1"));
    QVERIFY(ClickElement(resources, QStringLiteral(".pager a:last-child")));
    QVERIFY(WaitForPage(resources, QStringLiteral("DailyLesson.php?day=6")));

    // Every resource of the help window's list, for a word just played.
    QComboBox* choice = form_->m_legend_form->m_cb_pic_type;
    for (const char* resource : {"Dictionary", "Thesaurus", "Sentences", "Translation", "Pictures"}) {
      form_->RunCommand("cmd.php?mrv_cmd/list_words/long_a_sound/group_words!cake/");
      const int index = choice->findText(QString::fromLatin1(resource));
      QVERIFY(index > 0);
      choice->setCurrentIndex(index);
      form_->m_cb_pic_typeChange();
      CheckPageAndItsCommandLink(resources,
                                 QString::fromLatin1(resource).toLower() + QStringLiteral(".php?word=cake"),
                                 QStringLiteral("resource"));
    }
    choice->setCurrentIndex(0);
    form_->m_cb_pic_typeChange();
  }

  void aWordSelectedInTheStudyPaneIsLookedUpInSpanish() {
    if (!FileExists("/usr/share/dictd/freedict-eng-spa.index"))
      QSKIP("dict-freedict-eng-spa is not installed");
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    TCppWebBrowser* study = form_->m_browser_study_online;
    study->Navigate(Site(QStringLiteral("how_to_study_online.html")));
    QVERIFY(WaitForPage(study, QStringLiteral("how_to_study_online.html")));
    QCOMPARE(PageKind(study), QStringLiteral("reading"));
    form_->activateWindow();
    study->View()->setFocus();
    QTRY_VERIFY(study->View()->hasFocus());
    // The learner selects "lake" in the passage, with the blank before it.
    Js(study,
       QStringLiteral("var p = document.querySelector('.passage p'); var t = p.firstChild; var at = "
                      "t.data.indexOf('lake');"
                      "var r = document.createRange(); r.setStart(t, at - 1); r.setEnd(t, at + 4);"
                      "window.getSelection().removeAllRanges(); window.getSelection().addRange(r); 1"));
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_pm_say_the_word->isVisible(), 20000);
    const QList<QAction*> items = form_->m_pm_say_the_word->actions();
    QCOMPARE(items[0]->text(), QStringLiteral("Say lake"));
    QCOMPARE(items[1]->text(), QStringLiteral("Say lake and Add to the Learning List"));
    QCOMPARE(items[7]->text(), QStringLiteral("Define lake in Spanish"));
    QCOMPARE(items[11]->text(), QStringLiteral("Search Web for lake"));
    form_->m_pm_say_the_word->hide();

    QString address, entry;
    bool said = false;
    QSize opened_at;
    on_dialog_ = [&](QDialog* dialog) {
      auto* lookup = qobject_cast<TDownloadingSoundForm*>(dialog);
      if (!lookup) return int(QDialog::Accepted);
      opened_at = lookup->size();
      TCppWebBrowser* pane = lookup->m_browser_sound_center;
      lookup->show();
      if (WaitForPage(pane, QStringLiteral("English_2_Spanish_demo.php"))) {
        address = pane->View()->url().toString(QUrl::FullyEncoded);
        entry = Js(pane, QStringLiteral("document.querySelector('.lookup').innerText")).toString();
        Shot(lookup, "site_dictionary_spanish.png");
        // Its "Say it" link runs in the dialog too.
        audio_->ClearLog();
        if (ClickElement(pane, QStringLiteral("a.command")))
          for (int i = 0; i < 400 && audio_->Log().empty(); ++i) QTest::qWait(50);
        said = !audio_->Log().empty();
      }
      return int(QDialog::Accepted);
    };
    items[7]->trigger();
    on_dialog_ = nullptr;
    QCOMPARE(address, QStringLiteral("sonorith://site/Links/English_2_Spanish_demo.php?word=lake"));
    QVERIFY2(entry.contains(QStringLiteral("lago")), qPrintable(entry));
    QVERIFY(said);
    // Fitted before it opened, the dialog still shows a readable page.
    QVERIFY2(opened_at.width() >= 600 && opened_at.height() >= 400,
             qPrintable(QString::number(opened_at.width())));

    // A word that is no plain word travels encoded and shows as text.
    form_->m_ed_word->setText(QStringLiteral(" <b>fish & chips</b> "));
    on_dialog_ = [&](QDialog* dialog) {
      auto* lookup = qobject_cast<TDownloadingSoundForm*>(dialog);
      if (lookup) lookup->show();
      if (lookup &&
          WaitForPage(lookup->m_browser_sound_center, QStringLiteral("English_2_English_demo.php"))) {
        address = lookup->m_browser_sound_center->View()->url().toString(QUrl::FullyEncoded);
        entry = Js(lookup->m_browser_sound_center,
                   QStringLiteral("document.querySelectorAll('b').length + ' ' + "
                                  "document.querySelector('h2.word').textContent"))
                    .toString();
      }
      return int(QDialog::Accepted);
    };
    form_->TranslateItClick("English_2_English_demo.php?word=");
    on_dialog_ = nullptr;
    QCOMPARE(
        address,
        QStringLiteral(
            "sonorith://site/Links/English_2_English_demo.php?word=%3Cb%3Efish%20%26%20chips%3C%2Fb%3E"));
    QVERIFY2(entry.endsWith(QStringLiteral("<b>fish & chips</b>")), qPrintable(entry));
  }

  void theWordSoundPageMakesAWavThatTheFindPageLists() {
    const std::string file = install_ / "Sounds/Samples/wombat.wav";
    QVERIFY(!FileExists(file));
    form_->MainPageControl->setCurrentWidget(form_->m_tb_find);
    QString made_page;
    on_dialog_ = [&](QDialog* dialog) {
      auto* download = qobject_cast<TDownloadingSoundForm*>(dialog);
      if (!download) return int(QDialog::Accepted);
      download->show();
      TCppWebBrowser* pane = download->m_browser_sound_center;
      if (WaitForPage(pane, QStringLiteral("DownloadSoundFile.php?word=wombat")) &&
          ClickElement(pane, QStringLiteral("a.make")) && WaitForPage(pane, QStringLiteral("make=1"))) {
        made_page = PageKind(pane);
        Shot(download, "site_word_sound.png");
      }
      return int(QDialog::Accepted);
    };
    messages_.clear();
    audio_->ClearLog();
    form_->m_ed_word->setText(QStringLiteral("wombat"));
    form_->m_sb_say_the_wordClick();
    form_->WaitForLearnerRecords();
    on_dialog_ = nullptr;
    QCOMPARE(made_page, QStringLiteral("sound-made"));

    // An audible WAV file, read with libsndfile.
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    QVERIFY(sound);
    std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
    QCOMPARE(sf_readf_short(sound, samples.data(), info.frames), info.frames);
    sf_close(sound);
    double sum = 0;
    for (short s : samples) sum += static_cast<double>(s) * s;
    QVERIFY(info.frames > info.samplerate / 5);
    QVERIFY(std::sqrt(sum / static_cast<double>(samples.size())) > 300.0);

    // The Find page lists it; said again, it plays.
    QCOMPARE(form_->m_lwb_all_words->Items(), std::vector<std::string>{"wombat.wav"});
    audio_->ClearLog();
    form_->m_sb_say_the_wordClick();
    form_->WaitForLearnerRecords();
    QTRY_VERIFY_WITH_TIMEOUT(!audio_->Log().empty(), 20000);
    QVERIFY(audio_->Log().back().find("wombat.wav") != std::string::npos);
    QVERIFY(form_->m_sb_add_the_word_2->isEnabled());
  }

  void theTextToSpeechPageSpeaksAnyText() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_text_2_speech);
    TCppWebBrowser* pane = form_->m_browser_text_2_speech;
    QVERIFY(WaitForPage(pane, QStringLiteral("TTS/TTS_PRO_4_Demo.php")));
    QCOMPARE(PageKind(pane), QStringLiteral("text-to-speech"));
    Shot(form_.get(), "site_text_to_speech.png");
    // The first piece of the sample text loads as sound from the site.
    Js(pane, QStringLiteral("document.getElementById('rate').value = 220; 1"));
    QVERIFY(ClickElement(pane, QStringLiteral("#speak")));
    QTRY_VERIFY_WITH_TIMEOUT(Js(pane, QStringLiteral("window.sonorithSpeech.duration > 0")).toBool(), 30000);
    QCOMPARE(Js(pane, QStringLiteral("window.sonorithSpeech.pieces")).toInt(), 1);

    // A megabyte of text: spoken piece by piece, the page stays responsive, Stop ends it.
    Js(pane, QStringLiteral(
                 "document.getElementById('text').value = 'This is a sentence to say. '.repeat(40000); 1"));
    QVERIFY(ClickElement(pane, QStringLiteral("#speak")));
    QTRY_VERIFY_WITH_TIMEOUT(Js(pane, QStringLiteral("window.sonorithSpeech.pieces")).toInt() > 2000, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        Js(pane, QStringLiteral("window.sonorithSpeech.state")).toString() == QStringLiteral("speaking"),
        30000);
    QVERIFY(ClickElement(pane, QStringLiteral("#stop")));
    QTRY_COMPARE_WITH_TIMEOUT(Js(pane, QStringLiteral("window.sonorithSpeech.state")).toString(),
                              QStringLiteral("stopped"), 30000);
  }

  void theLanguageBoxTranslatesThePageAndBack() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    TCppWebBrowser* study = form_->m_browser_study_online;
    const QString original = Site(QStringLiteral("how_to_study_online.html")).toString();
    form_->m_IEAddress->setText(original);
    auto choose = [this](const char* language) {
      const int index = form_->m_cb_languages->findText(QString::fromLatin1(language));
      form_->m_cb_languages->setCurrentIndex(index);
      Q_EMIT form_->m_cb_languages->activated(index);
    };
    choose("French");
    const QString french =
        QStringLiteral("sonorith://site/Links/web_translate.php?language=French&url=") + original;
    QCOMPARE(form_->m_IEAddress->text(), french);
    QCOMPARE(form_->m_browse_with_lessons, std::string("false"));
    QVERIFY(WaitForPage(study, QStringLiteral("web_translate.php")));
    QCOMPARE(PageKind(study), QStringLiteral("translation"));
    QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(form_->m_memo_reading));
    // German over the French address embeds it; English returns to the page.
    form_->m_IEAddress->setText(french);
    choose("German");
    QCOMPARE(form_->m_IEAddress->text(),
             QStringLiteral("sonorith://site/Links/web_translate.php?language=German&url=") + french);
    choose("English");
    QCOMPARE(form_->m_IEAddress->text(), original);
    QVERIFY(WaitForPage(study, QStringLiteral("how_to_study_online.html")));
  }
};

int main(int argc, char** argv) {
  RegisterSiteScheme();
  QApplication app(argc, argv);
  OfflineSiteUiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "offline_site_ui_test.moc"

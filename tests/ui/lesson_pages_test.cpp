// The lesson pages driven through the real main window on a small installation:
// what the keys, the panels and the tips do, counted through the recording audio
// device and the message and dialog interceptors.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "content/phonetic_symbols.h"
#include "content/sound_inventory.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

// How often the device was asked to play this file, in any way.
int Plays(const std::vector<std::string>& log, const std::string& path) {
  const std::string end = " " + path;
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
  }));
}

}  // namespace

class LessonPagesTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QStringList messages_;
  int other_dialogs_ = 0;  // dialogs besides the login (download, tips of the day, ...)
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  void MakeInstallation() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\nl[a]te.wav\n");
    install_.Write("American_English/Vowels/short_a_sound.idx", "c[a]t.wav\nh[a]t.wav\n");
    install_.Write("American_English/Vowels/long_e_sound.idx", "b[ee]t.wav\n");
    install_.Write("American_English/Vowels/long_i_sound.idx", "b[i]te.wav\n");
    install_.Write("American_English/Consonants/Consonant_b_sound.idx", "[b]ed.wav\n[b]at.wav\n");
    install_.Write("American_English/Consonants/Consonant_d_sound.idx", "[d]og.wav\n");
    for (const char* sound : {"long_a_sound", "short_a_sound", "long_e_sound", "long_i_sound",
                              "Consonant_b_sound", "Consonant_d_sound"})
      install_.Write(std::string("Sounds/") + sound + ".wav", "RIFF");
    for (const char* word : {"cake", "late", "cat", "hat", "beet", "bite", "bed", "bat", "dog"})
      install_.Write(std::string("Sounds/Samples/") + word + ".wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
  }

  TWordsListBox* ConsonantListOf(TXiPanel* panel) const {
    return form_->ConsonantSlot(1) == panel ? form_->m_lb_cwords_1 : form_->m_lb_cwords_2;
  }

 private Q_SLOTS:
  void initTestCase() {
    MakeInstallation();
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    SetDialogInterceptor([this](QDialog* dialog) {
      if (auto result = sonorith::testing::AnswerLogin(dialog, QStringLiteral("Learner"))) return *result;
      ++other_dialogs_;
      return int(QDialog::Accepted);
    });
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    form_->WaitForSoundDirectories();  // listed off the window's thread; words play from them
  }

  void cleanupTestCase() {
    form_.reset();
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  // The word lists that know the learner's folder, and those the sound counter
  // sets, by the lists' design names.
  void eachListTakesItsPartOfTheSettings() {
    const QStringList knows_the_learner{
        QStringLiteral("m_lb_vwords_1"),       QStringLiteral("m_lb_vwords_2"),
        QStringLiteral("m_lb_similar_vwords"), QStringLiteral("m_lb_cwords_1"),
        QStringLiteral("m_lb_cwords_2"),       QStringLiteral("m_lb_similar_cwords"),
        QStringLiteral("m_lb_silent_letter"),  QStringLiteral("m_lb_double_letter"),
        QStringLiteral("m_lb_two_vowel"),      QStringLiteral("m_lb_end_D_or_S")};
    const QStringList repeat_the_sound{
        QStringLiteral("m_lb_vwords_1"),       QStringLiteral("m_lb_vwords_2"),
        QStringLiteral("m_lb_similar_vwords"), QStringLiteral("m_lb_cwords_1"),
        QStringLiteral("m_lb_cwords_2"),       QStringLiteral("m_lb_similar_cwords")};
    form_->m_ud_vowel_repetition->setValue(3);
    const auto lists = form_->findChildren<TWordsListBox*>();
    QCOMPARE(lists.size(), 15);
    for (TWordsListBox* list : lists) {
      const QString name = list->objectName();
      QCOMPARE(list->GetUserInformation().first,
               knows_the_learner.contains(name) ? install_.path() : std::string());
      QVERIFY2((list->GetNumSoundRepeating() == 3) == repeat_the_sound.contains(name), qPrintable(name));
    }
    form_->m_ud_vowel_repetition->setValue(1);
  }

  // Start-up leaves the tutorial on its start page; a page change then moves it.
  void theTutorialStartsOnItsStartPage() {
    QCOMPARE(form_->MainPageControl->currentWidget(), form_->m_tb_alphabets);
    QVERIFY2(
        form_->m_browser_tutorial_online->LocationURL().path().endsWith(QStringLiteral("/start_page.html")),
        qPrintable(form_->m_browser_tutorial_online->LocationURL().toString()));
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QVERIFY(
        form_->m_browser_tutorial_online->LocationURL().path().endsWith(QStringLiteral("/vowels_page.php")));
  }

  // Unticking "Display Tips" takes the tip away on every lesson page (the Alphabet
  // page lists the letter's words instead); ticking it brings the tip back.
  void displayTipsActsOnEveryLessonPage() {
    QWidget* lesson_pages[] = {form_->m_tb_vowels, form_->m_tb_consonants, form_->m_tb_simple_rules,
                               form_->m_tb_alphabets};
    auto tip_tab_shown = [this] {
      return form_->m_pc_extras->isTabVisible(form_->m_pc_extras->indexOf(form_->m_ts_tip));
    };
    QVERIFY(form_->m_cb_display_tips->isChecked());
    for (bool tips : {false, true}) {
      form_->m_cb_display_tips->click();
      QCOMPARE(form_->m_cb_display_tips->isChecked(), tips);
      QCOMPARE(form_->m_legend_form->m_cb_display_tips->isChecked(), tips);
      for (QWidget* page : lesson_pages) {
        form_->MainPageControl->setCurrentWidget(page);
        QVERIFY2(tip_tab_shown() == tips, qPrintable(page->objectName()));
      }
      QCOMPARE(form_->m_pl_alpha_words->isVisible(), !tips);
      QCOMPARE(form_->m_pl_alpha_tip->isVisible(), tips);
    }
  }

  // Keys 1 to 4 play a list of the page. The list does not take the key, so it
  // climbs through every parent up to the window: still one press, one action.
  void oneKeyPressIsOneAction() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[0], Qt::LeftButton);  // long a, the first slot
    TWordsListBox* list = form_->m_lb_vwords_1;
    int cake = list->FindWord("cake");
    QVERIFY(cake >= 0);
    list->SetSelectedIndex(cake);
    list->setFocus();
    audio_->ClearLog();
    QTest::keyClick(list, Qt::Key_1);
    QCOMPARE(Plays(audio_->Log(), install_ / "Sounds/Samples/cake.wav"), 1);

    // Key 3 answers a pending quiz with the first similar word: one play, one verdict.
    TWordsListBox* similar = form_->m_lb_similar_vwords;
    similar->Clear();
    similar->AddWord("c[a]t.wav");
    similar->AddWord("h[a]t.wav");
    form_->m_btn_pick_vowel_word->click();
    QVERIFY(form_->VowelQuizAnswer() >= 0);
    similar->setFocus();
    audio_->ClearLog();
    messages_.clear();
    QTest::keyClick(similar, Qt::Key_3);
    QCOMPARE(Plays(audio_->Log(), install_ / "Sounds/Samples/cat.wav"), 1);
    QCOMPARE(messages_.filter(QStringLiteral("Result: ")).size(), 1);
  }

  // A sound clicked again keeps its list: the next new sound takes the other one.
  void aNewSoundReplacesTheListNotClickedLast() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    TXiPanel* short_a = form_->m_vowel_panels[1];
    TXiPanel* long_e = form_->m_vowel_panels[3];
    TXiPanel* long_i = form_->m_vowel_panels[6];
    for (TXiPanel* panel : {short_a, long_e, short_a, long_i}) QTest::mouseClick(panel, Qt::LeftButton);
    bool short_a_first = form_->VowelSlot(1) == short_a;
    QCOMPARE(short_a_first ? form_->VowelSlot(2) : form_->VowelSlot(1), long_i);
    QCOMPARE(short_a_first ? form_->VowelSlot(1) : form_->VowelSlot(2), short_a);
    TWordsListBox* long_i_list = short_a_first ? form_->m_lb_vwords_2 : form_->m_lb_vwords_1;
    TWordsListBox* short_a_list = short_a_first ? form_->m_lb_vwords_1 : form_->m_lb_vwords_2;
    QVERIFY(long_i_list->FindWord("bite") >= 0);
    QVERIFY(short_a_list->FindWord("cat") >= 0);
  }

  // The notation switch redraws what shows the selected sound: its tile, the tip
  // title, its list's caption and the side panel (always in the other notation).
  void theNotationSwitchRedrawsTheSelectedSound() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    TXiPanel* long_a = form_->m_vowel_panels[0];
    QTest::mouseClick(long_a, Qt::LeftButton);
    TClickableLabel* label = form_->VowelSlot(1) == long_a ? form_->m_pl_vowel_1 : form_->m_pl_vowel_2;
    for (bool apa : {!form_->m_apa_mode, form_->m_apa_mode}) {
      form_->SetApaMode(apa);
      Notation shown = apa ? Notation::kApa : Notation::kIpa;
      Notation other = apa ? Notation::kIpa : Notation::kApa;
      const QString symbol = QString::fromStdString(VowelSymbolText(0, shown));
      QCOMPARE(long_a->DisplayText(), symbol);
      QCOMPARE(form_->m_pl_tip->text(), symbol);
      QVERIFY2(label->text().startsWith(symbol), qPrintable(label->text()));
      QCOMPARE(form_->m_pl_IPA_pronunciation->text(), QString::fromStdString(VowelSymbolText(0, other)));
    }
  }

  // Back on a page, the tip title is the selected tile's again: its font and the
  // colour of selected letters, also after the settings are applied again.
  void returningToAPageKeepsTheTipTitlesLook() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    TXiPanel* d = form_->m_consonant_panels[1];
    QTest::mouseClick(d, Qt::LeftButton);
    const QFont font = form_->m_pl_tip->font();
    const QColor selected = form_->m_btn_selected_letters->Color();
    QCOMPARE(form_->m_pl_tip->palette().color(QPalette::WindowText), selected);

    form_->MainPageControl->setCurrentWidget(form_->m_tb_simple_rules);
    form_->m_cb_silent_letter->setCurrentIndex(1);
    Q_EMIT form_->m_cb_silent_letter->activated(1);
    QCOMPARE(form_->m_pl_tip->text(), form_->m_cb_silent_letter->currentText());
    QCOMPARE(form_->m_pl_tip->palette().color(QPalette::WindowText), form_->m_btn_titles->Color());

    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    form_->ApplyColours();  // as every activation of the window does
    QCOMPARE(form_->m_pl_tip->text(), d->DisplayText());
    QCOMPARE(form_->m_pl_tip->font(), font);
    QCOMPARE(form_->m_pl_tip->palette().color(QPalette::WindowText), selected);
  }

  // A panel click and a word click hand over the commands that mirror them.
  void clicksAreMirroredAsListCommands() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    TXiPanel* b = form_->m_consonant_panels[0];
    QTest::mouseClick(b, Qt::LeftButton);
    TWordsListBox* list = ConsonantListOf(b);
    list->GroupWords(true);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(form_->LastMirroredCommand(),
             std::string("cmd.php?mrv_cmd/list_words/consonant_b_sound/group_words/"));
    list->SetSelectedIndex(list->FindWord("bed"));
    form_->PlayWord(list);
    QCOMPARE(form_->LastMirroredCommand(), std::string("cmd.php?mrv_cmd/list_words/consonant_b_sound/!bed/"));
  }

  // Space plays the list's own sound, as the window set it by the panel click.
  void spaceOnAConsonantListPlaysTheConsonant() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    TXiPanel* b = form_->m_consonant_panels[0];
    QTest::mouseClick(b, Qt::LeftButton);
    TWordsListBox* list = ConsonantListOf(b);
    QVERIFY(list->ItemCount() > 0);
    audio_->ClearLog();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(Plays(audio_->Log(), install_ / "Sounds/Consonant_b_sound.wav"), 1);
  }
};

QTEST_MAIN(LessonPagesTest)
#include "lesson_pages_test.moc"

// The word-list control on screen: drawing checked on grabbed pixels, the menu,
// the lesson keys, hints, and the list changed from other threads while the
// learner scrolls and clicks.
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "content/sound_inventory.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/client_broadcast.h"
#include "wordlists/form_find.h"
#include "wordlists/list_box_menu.h"
#include "wordlists/word_list_fixture.h"
#include "wordlists/words_list_box.h"
#include "wordlists/words_player.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::FakeSleeper;
using sonorith::testing::FileLines;
using sonorith::testing::MessageRecorder;
using sonorith::testing::TempDir;

namespace {

// Crisp glyphs: every pixel of a letter has the exact colour it was drawn with.
QFont TestFont() {
  // Antialiasing is off so every glyph pixel has exactly its drawing colour, which the pixel scans
  // compare with equality.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The name decides the list's kind: "m_lb_similar_vwords" makes IsSimilarList true. The fixed size
// keeps rows on screen for grabbing.
std::unique_ptr<TWordsListBox> MakeBox(const QString& name = QStringLiteral("m_lb_vwords_1")) {
  auto box = std::make_unique<TWordsListBox>(name);
  box->setFont(TestFont());
  box->resize(300, 240);
  return box;
}

// Waits until the window system exposes the widget, then flushes queued events so the first paint
// is done before a test grabs pixels.
void Show(QWidget* widget) {
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget));
  QCoreApplication::processEvents();
}

// Compares only red, green and blue, because a QColor built from a QRgb ignores the grabbed
// pixel's alpha.
bool IsColor(QRgb pixel, const QColor& color) { return QColor(pixel).rgb() == color.rgb(); }

// Searches depth-first through submenus for the first non-separator action whose data holds the
// tag; actions without data are skipped.
QAction* ActionByTag(QMenu* menu, int tag) {
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == tag) return action;
    if (action->menu())
      if (QAction* inner = ActionByTag(action->menu(), tag)) return inner;
  }
  return nullptr;
}

// Matches on the "caption" property rather than text(), since text() also carries a tab and the
// shortcut, as in "Show all the words\tShift+Ins".
QAction* ActionByCaption(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->property("caption").toString() == caption) return action;
    if (action->menu())
      if (QAction* inner = ActionByCaption(action->menu(), caption)) return inner;
  }
  return nullptr;
}

// Reports one connection that is always connected and keeps every text sent, so a test can read
// the last command the list broadcast.
class FakeServer : public ServerSocket {
 public:
  int ActiveConnections() const override { return 1; }
  bool IsConnected(int) const override { return true; }
  void SendText(int, const std::string& text) override { sent.push_back(text); }
  std::vector<std::string> sent;
};

// Keeps a player thread from racing through fake plays.
void SlowSleeps(FakeSleeper& sleeper) {
  // Each fake sleep costs 5 ms of real time so the player thread is still running when the test
  // looks.
  sleeper.OnSleep([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}

}  // namespace

class WordsListBoxTest : public QObject {
  Q_OBJECT

  QStringList messages_;

 private Q_SLOTS:
  // Messages are recorded as "title|text" and every dialog is rejected at once, so no modal window
  // blocks a test; cleanup removes both interceptors.
  void init() {
    messages_.clear();
    SetMessageInterceptor(
        [this](const QString& title, const QString& text) { messages_ << title + "|" + text; });
    SetDialogInterceptor([](QDialog*) { return int(QDialog::Rejected); });
  }
  void cleanup() {
    SetMessageInterceptor(nullptr);
    SetDialogInterceptor(nullptr);
  }

  // With hidden words displayed, adding "|c[a]ke.wav" stores the grouped form with the "|" kept on
  // both halves. A silver pixel near the right end of the row shows the hidden background.
  void hiddenGroupedItemDrawsTheWordOnSilverWithARedUnderlinedA() {
    auto box = MakeBox();
    box->SetMatchSound(false);
    box->SetDisplayHiddenWords(true);
    box->AddWord("|c[a]ke.wav");
    QCOMPARE(box->Items(), std::vector<std::string>{"|[a]cake_|c[a]ke.wav-"});
    Show(box.get());

    const QImage image = box->viewport()->grab().toImage();
    const QRect row = box->ItemRect(0);
    const QColor silver(192, 192, 192), red(255, 0, 0), black(0, 0, 0);
    QVERIFY(IsColor(image.pixel(row.right() - 3, row.center().y()), silver));
    // Scans the whole row for the horizontal extent of the red pixels and of the black pixels, and
    // for the lowest black pixel, which marks the baseline of c, k and e.
    int red_left = image.width(), red_right = -1, black_left = image.width(), black_right = -1,
        black_bottom = -1;
    for (int y = row.top(); y <= row.bottom(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (IsColor(p, red)) {
          red_left = std::min(red_left, x);
          red_right = std::max(red_right, x);
        }
        if (IsColor(p, black)) {
          black_left = std::min(black_left, x);
          black_right = std::max(black_right, x);
          black_bottom = std::max(black_bottom, y);
        }
      }
    }
    QVERIFY2(red_right >= 0, "the a is drawn in the pattern colour");
    // "c" before the red "a", "ke" after it.
    QVERIFY(black_left < red_left);
    QVERIFY(black_right > red_right);
    // Below the baseline (where "c", "k" and "e" end) the "a" is underlined: a red line under the letter.
    int underline = 0;
    // Below that baseline, the longest horizontal red run inside the a's columns counts as the
    // underline. It must cover at least half the letter; for example, a red span from x 40 to 49
    // needs a run of 5.
    for (int y = black_bottom + 1; y <= row.bottom(); ++y) {
      int run = 0;
      for (int x = red_left; x <= red_right; ++x) {
        run = IsColor(image.pixel(x, y), red) ? run + 1 : 0;
        underline = std::max(underline, run);
      }
    }
    QVERIFY2(underline >= (red_right - red_left + 1) / 2, "the a is underlined");
    // No yellow: a hidden item is drawn on its own background, and nothing is selected.
    for (int x = 0; x < image.width(); ++x)
      QVERIFY(!IsColor(image.pixel(x, row.center().y()), QColor(255, 255, 0)));
  }

  // The text after "+" is a note. The left third of the row holds the word, and a 20-pixel band
  // starting 30 pixels before the row's right edge holds the note. Any non-white pixel elsewhere
  // counts as stray.
  void aNoteIsDrawnAtTheRightEdgeAndNothingOfTheWordAfterThePlus() {
    auto box = MakeBox();
    box->SetMatchSound(false);
    box->AddWord("c[a]ke+n.wav");
    Show(box.get());
    const QImage image = box->viewport()->grab().toImage();
    const QRect row = box->ItemRect(0);
    // For a row starting at x 0 and 280 pixels wide, the note band is x 250 to 269 and the word
    // region ends before x 93.
    const int note_x = row.left() + row.width() - 30;
    int word_right = -1, note_pixels = 0, stray = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (IsColor(image.pixel(x, y), Qt::white)) continue;
        if (x < row.width() / 3)
          word_right = std::max(word_right, x);
        else if (x >= note_x && x < note_x + 20)
          ++note_pixels;
        else
          ++stray;
      }
    }
    QVERIFY(word_right > 0);
    QVERIFY2(note_pixels > 0, "the note is at the right edge minus 30 pixels");
    QCOMPARE(stray, 0);
  }

  // Audio and sleeper fakes keep the play items from touching real sound. core_messages records
  // what the core reports while every tag is clicked.
  void theMenuOfAnEmptyListHasShowAndHideDisabled() {
    FakeAudioDevice audio;
    FakeSleeper sleeper;
    SlowSleeps(sleeper);
    MessageRecorder core_messages;
    auto box = MakeBox();
    std::unique_ptr<QMenu> menu(box->BuildMenu());
    QAction* show_all = ActionByTag(menu.get(), 0);
    QAction* hide_all = ActionByTag(menu.get(), 1);
    QVERIFY(show_all && hide_all);
    QCOMPARE(show_all->text(), QStringLiteral("Show all the words\tShift+Ins"));
    QVERIFY(!show_all->isEnabled());
    QVERIFY(!hide_all->isEnabled());
    QCOMPARE(ActionByTag(menu.get(), 2)->property("caption").toString(),
             QStringLiteral("Show/Hide the word"));
    // Every item of an empty list can be chosen without harm.
    for (int tag = 0; tag <= 12; ++tag) box->PopupMenuItemsClick(tag, QStringLiteral("*[a]*.wav"));
    // Any play started by tag 4 or 5 is stopped and its thread joined before the list is checked.
    box->StopPlayingWords();
    box->Player().WaitForThread();
    QCOMPARE(box->ItemCount(), 0);
    QCOMPARE(core_messages.Messages().size(), size_t(1));  // "Add the word" asks for a selection
    QCOMPARE(core_messages.Messages()[0].first, std::string("Error"));
  }

  // Patterns come from the file's marks, [a] then [ai]; the server is set so each group change is
  // broadcast.
  void withoutAListSoundTheLaterTagsAreOneLower() {
    TempDir dir;
    const std::string file = dir.Write("long_a.idx", "b[a]ke.wav\nc[a]ke.wav\nm[ai]l.wav\n");
    FakeAudioDevice audio;
    FakeServer students;
    auto box = MakeBox();
    box->SetServerSocket(&students, 5);
    box->ListWords(file, "", false);
    box->SetDefaultPatterns();

    std::unique_ptr<QMenu> menu(box->BuildMenu());
    // Without a list sound there is no Play the sound item, so Stop playing sits at 6 and next
    // group at 8.
    QCOMPARE(ActionByCaption(menu.get(), QStringLiteral("Stop playing"))->data().toInt(), 6);
    QVERIFY(!ActionByCaption(menu.get(), QStringLiteral("Play the sound")));
    box->PopupMenuItemsClick(8, QString());  // the next group, without the sound item
    // From no format, next group moves to the first pattern, and the broadcast has an empty sound
    // segment, hence the double slash.
    QCOMPARE(box->GetCurrentFormat(), std::string("*[a]*.wav"));
    QCOMPARE(students.sent.back(), std::string("cmd.php?mrv_cmd/list_words//*[a]*.wav/"));

    box->SetVowelConsonantSound("long_a_sound");
    menu.reset(box->BuildMenu());
    // Setting the sound inserts the item at 6, pushing Stop to 7 and next group to 9; from
    // *[a]*.wav the next group is *[ai]*.wav.
    QCOMPARE(ActionByCaption(menu.get(), QStringLiteral("Stop playing"))->data().toInt(), 7);
    QCOMPARE(ActionByCaption(menu.get(), QStringLiteral("Play the sound"))->data().toInt(), 6);
    box->PopupMenuItemsClick(9, QString());  // the next group, with it
    QCOMPARE(box->GetCurrentFormat(), std::string("*[ai]*.wav"));
    QCOMPARE(students.sent.back(), std::string("cmd.php?mrv_cmd/list_words/long_a_sound/*[ai]*.wav/"));

    // A pattern item of the menu lists its pattern.
    menu.reset(box->BuildMenu());
    QAction* pattern = ActionByCaption(menu.get(), QStringLiteral("*[a]*.wav"));
    // Pattern entries are widget actions. Triggering one lists only the matching words, so the [a]
    // pattern keeps bake and cake and drops mail.
    QVERIFY(qobject_cast<QWidgetAction*>(pattern));
    pattern->trigger();
    QCOMPARE(box->GetCurrentFormat(), std::string("*[a]*.wav"));
    QCOMPARE(box->ItemCount(), 2);
    // The last format item goes back to it.
    QAction* last =
        ActionByCaption(menu.get(), QStringLiteral("*[a]*.wavEnd"));  // the last format when it opened
    // The last-format entry was captured when this menu was built, while *[ai]*.wav was current,
    // so triggering it after the switch restores that format.
    QVERIFY(last);
    last->trigger();
    QCOMPARE(box->GetCurrentFormat(), std::string("*[ai]*.wav"));
  }

  // A click on row 1 both emits itemClicked with its index and selects the row.
  void delHidesTheSelectedWordAndTheIndexFileShowsIt() {
    TempDir dir;
    const std::string file = dir.Write("long_a.idx", "b[a]ke.wav\nc[a]ke.wav\n");
    FakeAudioDevice audio;
    auto box = MakeBox();
    box->ListWords(file, "", false);
    Show(box.get());
    QSignalSpy clicked(box.get(), &TWordsListBox::itemClicked);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->ItemRect(1).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(box->SelectedIndex(), 1);

    // Delete removes cake from the items and rewrites its index-file line with a leading "|",
    // leaving bake untouched. The drawn snapshot catches up later, so it is polled.
    QTest::keyClick(box.get(), Qt::Key_Delete);
    QCOMPARE(box->Items(), std::vector<std::string>{"[a]bake_b[a]ke.wav-"});
    const auto lines = FileLines(file);
    QVERIFY(std::find(lines.begin(), lines.end(), "|c[a]ke.wav") != lines.end());
    QVERIFY(std::find(lines.begin(), lines.end(), "b[a]ke.wav") != lines.end());
    QTRY_COMPARE(box->DisplayedSnapshot().items.size(), size_t(1));
  }

  // A letter key opens the find dialog prefilled with that key's character in its typed case; the
  // interceptor then enters the test's text and accepts.
  void aLetterOpensTheWordSearch() {
    TempDir dir;
    FakeAudioDevice audio;
    auto box = MakeBox();
    box->SetMatchSound(false);
    for (const char* line : {"b[a]ke.wav", "c[a]ke.wav", "l[a]ke.wav"}) box->AddWord(line);
    Show(box.get());
    QString typed, prefilled;
    SetDialogInterceptor([&](QDialog* dialog) {
      auto* find = qobject_cast<TFormFind*>(dialog);
      if (!find) return int(QDialog::Rejected);
      prefilled = find->m_ed_word->text();
      find->m_ed_word->setText(typed);
      return int(QDialog::Accepted);
    });
    QSignalSpy clicked(box.get(), &TWordsListBox::itemClicked);

    // " Lake " still finds lake at row 2, so the search trims spaces and ignores case, then
    // selects the row and emits one click.
    typed = QStringLiteral(" Lake ");
    QTest::keyClick(box.get(), Qt::Key_L);
    QCOMPARE(prefilled, QStringLiteral("l"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(box->SelectedIndex(), 2);

    // A word absent from the list leaves the selection and the click count unchanged and shows the
    // recommendation through the message interceptor.
    typed = QStringLiteral("zebra");
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ShiftModifier);
    QCOMPARE(prefilled, QStringLiteral("Z"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0],
             QStringLiteral("Recommendation|\nThe word can not be found in this list. However, you can "
                            "group or ungroup the words and check Display Hidden Words, then try it "
                            "again!"));
    QCOMPARE(box->SelectedIndex(), 2);
  }

  // Each key is pressed on an empty list and on a one-item list without a selection. Only Escape
  // asks the window to stop all playing, so the count is exactly 1.
  void lessonKeysWithoutASelectionOrItemsDoNoHarm() {
    FakeAudioDevice audio;
    FakeSleeper sleeper;
    SlowSleeps(sleeper);
    for (bool with_items : {false, true}) {
      auto box = MakeBox();
      box->SetMatchSound(false);
      if (with_items) box->AddWord("c[a]ke.wav");
      Show(box.get());
      QSignalSpy stop_all(box.get(), &TWordsListBox::stopAllPlayingRequested);
      const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
          {Qt::Key_Delete, Qt::ShiftModifier},
          {Qt::Key_Insert, Qt::ShiftModifier},
          {Qt::Key_Delete, {}},
          {Qt::Key_Insert, {}},
          {Qt::Key_Return, {}},
          {Qt::Key_0, {}},
          {Qt::Key_Home, {}},
          {Qt::Key_End, {}},
          {Qt::Key_Comma, {}},
          {Qt::Key_Period, {}},
          {Qt::Key_Left, {}},
          {Qt::Key_Right, {}},
          {Qt::Key_Equal, {}},
          {Qt::Key_Minus, {}},
          {Qt::Key_Space, {}},
          {Qt::Key_F8, {}},
          {Qt::Key_Escape, {}},
          {Qt::Key_Up, {}},
          {Qt::Key_PageDown, {}},
      };
      for (auto [key, modifiers] : keys) QTest::keyClick(box.get(), Qt::Key(key), modifiers);
      QCOMPARE(stop_all.count(), 1);
      QVERIFY(!box->IsPlayingWords());
      // Ctrl+Right and Ctrl+Insert belong to the window.
      QVERIFY(!box->HandleLessonKey(Qt::Key_Right, Qt::ControlModifier));
      QVERIFY(!box->HandleLessonKey(Qt::Key_Insert, Qt::ControlModifier));
      // Escape's key code, 27, is handled here and asks again, raising the count to 2.
      QVERIFY(box->OnKeyDownListBox(27));
      QCOMPARE(stop_all.count(), 2);
    }
  }

  void functionKeysStartStopAndRestartPlaying() {
    FakeAudioDevice audio;
    FakeSleeper sleeper;
    SlowSleeps(sleeper);
    auto box = MakeBox();
    box->SetMatchSound(false);
    box->AddWord("c[a]ke.wav");
    QVERIFY(box->OnKeyDownListBox(116));  // F5
    QVERIFY(box->IsPlayingWords());
    QCOMPARE(box->GetPlayType(), int(WordsPlayer::kAllWords));
    // F6 stops at once and schedules a restart with the selected-word type; the poll allows up to
    // 5 seconds for it.
    QTest::keyClick(box.get(), Qt::Key_F6);
    QVERIFY(!box->IsPlayingWords());  // stopped at once, started again a second later
    QTRY_VERIFY_WITH_TIMEOUT(box->IsPlayingWords(), 5000);
    QCOMPARE(box->GetPlayType(), int(WordsPlayer::kSelectedWord));
    QTest::keyClick(box.get(), Qt::Key_F7);
    QTest::keyClick(box.get(), Qt::Key_F8);  // cancels the start still waiting
    // A 1300 ms wait outlasts the one-second restart delay, so playing at this point would mean
    // the pending start had run.
    QTest::qWait(1300);
    QVERIFY(!box->IsPlayingWords());
  }

  // Space on a vowel or consonant list plays that list's sound file from the installation's Sounds
  // folder with a non-blocking PlaySound.
  void spaceAndTheArrowsOfASimilarListPlayItsSounds() {
    TempDir install;
    install.Write("Sounds/long_a_sound.wav", "RIFF");
    install.Write("Sounds/short_a_sound.wav", "RIFF");
    install.Write("Sounds/Consonant_b_sound.wav", "RIFF");
    FakeAudioDevice audio;
    {
      auto vowels = MakeBox();
      vowels->SetInstallationDirectory(install.path());
      vowels->SetVowelConsonantSound("long_a_sound");
      vowels->SetTypeListBox("vowel");
      QVERIFY(vowels->HandleLessonKey(Qt::Key_Space));
      // The sound the main window gives a consonant list, and a panel's own name.
      for (const std::string& sound : {ConsonantSoundName(0), ConsonantPanelSoundName(0)}) {
        auto consonants = MakeBox(QStringLiteral("m_lb_cwords_1"));
        consonants->SetInstallationDirectory(install.path());
        consonants->SetVowelConsonantSound(sound);
        consonants->SetTypeListBox("consonant");
        QVERIFY(consonants->HandleLessonKey(Qt::Key_Space));
      }
    }
    // Both consonant names for index 0 resolve to the same Consonant_b_sound.wav file.
    QCOMPARE(audio.Log(),
             (std::vector<std::string>{"PlaySound " + install / "Sounds/long_a_sound.wav",
                                       "PlaySound " + install / "Sounds/Consonant_b_sound.wav",
                                       "PlaySound " + install / "Sounds/Consonant_b_sound.wav"}));
    audio.ClearLog();

    auto similar = MakeBox(QStringLiteral("m_lb_similar_vwords"));
    QVERIFY(similar->IsSimilarList());
    similar->SetInstallationDirectory(install.path());
    similar->SetSoundsDirectories({install / "Sounds"});
    similar->SetMatchSound(false);
    similar->AddWord("s[a]me.wav");
    similar->AddWord("b[a]t.wav");
    QCOMPARE(similar->ItemText(0), std::string("[a]same_s[a]me.wav-"));  // insertion order
    // A comma-separated sound list, trailing comma included, yields one blocking play per sound in
    // order, and the log is polled until both entries appear.
    similar->SetVowelConsonantSound("long_a_sound,short_a_sound,");
    similar->SetTypeListBox("vowel");
    similar->HandleLessonKey(Qt::Key_Space);
    QTRY_COMPARE(audio.Log().size(), size_t(2));
    QCOMPARE(audio.Log(),
             (std::vector<std::string>{"SndPlaySound sync " + install / "Sounds/long_a_sound.wav",
                                       "SndPlaySound sync " + install / "Sounds/short_a_sound.wav"}));
    // Left replays the selected word instead of changing the pattern.
    install.Write("Sounds/same.wav", "RIFF");
    similar->SetSelectedIndex(0);
    audio.ClearLog();
    // The replay is asynchronous and uses the word's own file, same.wav, written just before.
    QVERIFY(similar->HandleLessonKey(Qt::Key_Left));
    QCOMPARE(audio.Log(), (std::vector<std::string>{"SndPlaySound async " + install / "Sounds/same.wav"}));
  }

  // The hint is empty while the list is empty and becomes the usage text once the list has a word.
  void mouseMovesGiveTheListHint() {
    auto box = MakeBox();
    Show(box.get());
    QSignalSpy hints(box.get(), &TWordsListBox::mouseMoveHint);
    // Sends a synthetic move at (10, 5) to the viewport, with no button held.
    auto move = [&] {
      const QPointF at(10, 5);
      QMouseEvent event(QEvent::MouseMove, at, box->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(box->viewport(), &event);
    };
    move();
    QCOMPARE(hints.last().at(0).toString(), QString());
    box->SetMatchSound(false);
    box->AddWord("c[a]ke.wav");
    move();
    QCOMPARE(hints.last().at(0).toString(),
             QStringLiteral("Usage: Right click on the list box to choose a display option."));
  }

  void automaticPlayShowsTheWordBeingPlayed() {
    TempDir dir;
    dir.Write("Sounds/bake.wav", "RIFF");
    dir.Write("Sounds/cake.wav", "RIFF");
    FakeAudioDevice audio;
    FakeSleeper sleeper;
    auto box = MakeBox();
    box->SetSoundsDirectories({dir / "Sounds"});
    box->AddWord("b[a]ke.wav");
    box->AddWord("c[a]ke.wav");
    Show(box.get());
    std::atomic<int> highlight_seen{-2};
    // At the second sleep (index 1) the highlight already rests on row 1. The sleeper runs on the
    // player thread, so an atomic carries the value back.
    sleeper.OnSleep([&](int i) {
      if (i == 1) {
        highlight_seen = box->GetHighlightIndex();
        box->StopPlayingWords();
      }
    });
    box->StartPlayingWords(WordsPlayer::kAllWords);
    box->Player().WaitForThread();
    QCOMPARE(highlight_seen.load(), 1);
    // After the stop, the selection lands on the row that was highlighted and the highlight is
    // cleared to -1.
    QTRY_COMPARE(box->DisplayedSnapshot().selected, 1);
    QCOMPARE(box->DisplayedSnapshot().highlight, -1);
  }

  // A list destroyed (the window closes) while it plays automatically neither waits for
  // the word in progress, which is cut off, nor for the pause after it, which ends.
  void destroyingAPlayingListWaitsForNoWordNorPause() {
    TempDir dir;
    dir.Write("Sounds/cake.wav", "RIFF");
    // There are two runs. With in_word, the fake holds the blocking play until it is cut off.
    // Otherwise the play ends and the player waits in a pause of interval 3600.
    for (bool in_word : {true, false}) {
      FakeAudioDevice audio;
      sonorith::testing::RealPauses pauses;
      auto box = MakeBox();
      box->SetSoundsDirectories({dir / "Sounds"});
      box->AddWord("c[a]ke.wav");
      box->SetSelectedIndex(0);
      box->SetInterval(3600);  // only a stop ends this pause
      audio.HoldBlockingPlays(in_word);
      box->StartPlayingWords(WordsPlayer::kSelectedWord);
      if (in_word)
        audio.WaitUntilHeld();
      else
        pauses.WaitForPauses(1);
      // Destruction must return without waiting. Mid-word the log ends with StopSound; in the
      // pause the last entry is the finished play.
      box.reset();
      QCOMPARE(audio.Log().front(), "SndPlaySound sync " + dir / "Sounds/cake.wav");
      QCOMPARE(audio.Log().back(),
               std::string(in_word ? "StopSound" : "SndPlaySound sync " + dir / "Sounds/cake.wav"));
    }
  }

  // The model is refilled a thousand times from other threads while the learner
  // scrolls and clicks: no crash, and the control ends up showing the last list.
  void rapidRefillsFromOtherThreadsWhileScrollingAndClicking() {
    TempDir dir;
    std::string long_file, short_file;
    // The lists are 60 words, w100 to w159 with [a], and 7 words, s10 to s16 with (igh), so they
    // differ in both length and pattern.
    for (int i = 0; i < 60; ++i) long_file += "w" + std::to_string(100 + i) + "[a]ke.wav\n";
    for (int i = 0; i < 7; ++i) short_file += "s" + std::to_string(10 + i) + "(igh)t.wav\n";
    const std::string a = dir.Write("a.idx", long_file), b = dir.Write("b.idx", short_file);
    FakeAudioDevice audio;
    auto box = MakeBox();
    box->resize(300, 150);
    Show(box.get());
    QSignalSpy clicked(box.get(), &TWordsListBox::itemClicked);

    std::atomic<bool> done{false}, scrolling{false};
    // The filler starts only once the GUI loop has begun, so the refills overlap scrolling from
    // the first request.
    std::thread filler([&] {
      while (!scrolling) std::this_thread::yield();
      for (int i = 0; i < 1000; ++i) {
        const std::string& file = i % 2 ? a : b;
        // Every third refill goes through the background thread, and the rest call ListWords
        // directly from this thread, with its third argument true on every fifth. An odd i picks
        // the long file.
        if (i % 3 == 0)
          box->StartListBoxThread("", file, false, false, true);
        else
          box->ListWords(file, "", i % 5 == 0, true);
      }
      // The final request names the long file, so its 60 items and the [a] pattern must win over
      // everything queued before.
      box->StartListBoxThread("", a, false, false, true);
      done = true;
    });
    int step = 0;
    do {
      scrolling = true;
      QScrollBar* bar = box->verticalScrollBar();
      // At step 3 the scroll value is 111 modulo one more than the maximum, and the click targets
      // the row under y 39; where no row is there, the click goes to (5, 5).
      bar->setValue((step * 37) % (bar->maximum() + 1));
      const QRect rect = box->ItemRect(box->IndexAt(QPoint(5, (step * 13) % 150)));
      QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, rect.isEmpty() ? QPoint(5, 5) : rect.center());
      // Grabbing every tenth step forces a paint while the model may be changing.
      if (step % 10 == 0) box->viewport()->grab();
      QCoreApplication::processEvents();
      ++step;
    } while (!done);
    filler.join();
    // Waits for the last background request, then runs its queued display update.
    box->WaitForListBoxThread();
    QCoreApplication::processEvents();

    QCOMPARE(box->ItemCount(), 60);
    QCOMPARE(box->GetDefaultPatterns(), std::vector<std::string>{"*[a]*.wav"});
    QTRY_COMPARE(box->DisplayedSnapshot().items, box->Items());
    // No click may report an index outside the largest list, which has 60 rows.
    for (const QList<QVariant>& args : clicked) {
      const int index = args.at(0).toInt();
      QVERIFY(index >= 0 && index < 60);
    }
    qInfo("%d scroll-and-click steps while the list was refilled", step);
  }

  // The menu is built for the first list with cake selected, so tag 2 reads "Hide c[a]ke.wav" and
  // the pattern entries include [ai].
  void aListRefilledWhileItsMenuIsOpen() {
    TempDir dir;
    const std::string first = dir.Write("a.idx", "b[a]ke.wav\nc[a]ke.wav\nm[ai]l.wav\n");
    const std::string second = dir.Write("b.idx", "n(igh)t.wav\n");
    FakeAudioDevice audio;
    auto box = MakeBox();
    box->ListWords(first, "", false);
    box->SetSelectedIndex(1);
    std::unique_ptr<QMenu> menu(box->BuildMenu());
    // The refill runs on another thread and is joined, so it has finished before any menu item
    // fires.
    std::thread([&] { box->ListWords(second, "", false); }).join();
    ActionByTag(menu.get(), 2)->trigger();  // "Hide c[a]ke.wav": nothing is selected any more
    // The stale hide item changes neither the list nor the new index file.
    QCOMPARE(box->Items(), std::vector<std::string>{"(igh)night_n(igh)t.wav-"});
    ActionByCaption(menu.get(), QStringLiteral("*[ai]*.wav"))->trigger();  // a pattern the new file lacks
    QCOMPARE(box->ItemCount(), 0);
    QCOMPARE(FileLines(second), std::vector<std::string>{"n(igh)t.wav"});
  }

  // A filled list saved as a picture for looking at (SONORITH_SCREENSHOT_DIR).
  void screenshotOfAFilledList() {
    // Runs only when SONORITH_SCREENSHOT_DIR names a folder, and saves the list, its open menu and
    // an alphabet list there as PNG files.
    const QByteArray folder = qgetenv("SONORITH_SCREENSHOT_DIR");
    if (folder.isEmpty()) QSKIP("SONORITH_SCREENSHOT_DIR is not set");
    auto box = std::make_unique<TWordsListBox>(QStringLiteral("m_lb_vwords_1"));
    box->resize(260, 300);
    box->SetMatchSound(false);
    box->SetDisplayHiddenWords(true);
    for (const char* line :
         {"c[a]ke.wav", "m[ai]l.wav", "|b[a]ke.wav", "n(igh)t.wav", "{@h}our.wav", "$a%go.wav", "#a]bout.wav",
          "mak{e}.wav", "l[a]ke+n.wav", "st[ea]k.wav", "gr[ea]t.wav", "pl[a]ne.wav"})
      box->AddWord(line);
    box->SetSelectedIndex(2);
    // The selection on row 2 and the highlight on row 5 put both states in the picture.
    box->SetHighlightIndex(5);
    Show(box.get());
    box->setFocus();
    QTest::qWait(50);
    QVERIFY(box->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/word_list.png")));
    // Setting a sound before building the menu adds the Play the sound item to the captured menu.
    box->SetVowelConsonantSound("long_a_sound");
    std::unique_ptr<QMenu> menu(box->BuildMenu());
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    QTest::qWait(50);
    QVERIFY(menu->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/list_menu.png")));
    menu->close();
    auto alphabet = std::make_unique<TWordsListBox>(QStringLiteral("m_lb_alphabet"));
    alphabet->resize(200, 120);
    TempDir dir;
    for (const char* name : {"apple.wav", "banana.wav", "cat.wav", "Sounds/x.wav"}) dir.Write(name, "RIFF");
    // The alphabet list gets the folder and its Sounds subfolder; x.wav sits in the last
    // directory, which is not listed.
    alphabet->SetSoundsDirectories({dir.path(), dir / "Sounds"});
    alphabet->ListWordsByAlphabet("A", false, false);
    Show(alphabet.get());
    QTest::qWait(50);
    QVERIFY(alphabet->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/alphabet_list.png")));
  }
};

// Creates the application that widget tests need and runs each private slot with init and cleanup
// around it.
QTEST_MAIN(WordsListBoxTest)
#include "words_list_box_test.moc"

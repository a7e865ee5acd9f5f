// A seeded monkey on the real window of the demo installation: random clicks, double
// clicks and keys on the lesson pages, the word lists and the tip, mistakes and list
// menu tabs, with pages switched at random. The window must survive every action and
// close cleanly. Web panes, the classroom and the learning list's editor are left
// out: they would reach the network or start other programs.
//
// SONORITH_MONKEY_ACTIONS sets the number of actions; SONORITH_MONKEY_SECONDS, when
// set, runs for that long instead (scripts/soak runs a long one).
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/main_form.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"

using namespace sonorith;

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

bool InsideWebView(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<QWebEngineView*>(w)) return true;
  return false;
}

}  // namespace

class UiMonkeyTest : public QObject {
  Q_OBJECT

  sonorith::testing::TempDir install_;
  sonorith::testing::TempDir config_;

 private Q_SLOTS:
  void randomClicksAndKeysNeverBreakTheWindow() {
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    sonorith::testing::FakeAudioDevice audio;
    int messages = 0;
    SetMessageInterceptor([&](const QString&, const QString&) { ++messages; });
    SetFileDialogInterceptor([](const FileDialogRequest&) { return QString(); });
    sonorith::testing::LogInWith(QStringLiteral("Monkey"));
    auto form = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form->SetRegistry(UserRegistry(config_.path()));
    form->show();
    for (int i = 0; i < 1000 && !form->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form->m_legend_form);
    form->WaitForSoundDirectories();

    const std::vector<QWidget*> pages = {form->m_tb_alphabets, form->m_tb_vowels, form->m_tb_consonants,
                                         form->m_tb_simple_rules, form->m_tb_find};
    const std::vector<QWidget*> extras = {form->m_ts_tip, form->m_ts_mistakes, form->m_ts_list_menu};
    const int keys[] = {Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home,
                        Qt::Key_End,    Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab,   Qt::Key_Escape,
                        Qt::Key_A,      Qt::Key_E,     Qt::Key_S,      Qt::Key_1,     Qt::Key_F2,
                        Qt::Key_Delete, Qt::Key_Insert};
    const char* actions_text = std::getenv("SONORITH_MONKEY_ACTIONS");
    const int actions = actions_text ? std::atoi(actions_text) : 400;
    const char* seconds_text = std::getenv("SONORITH_MONKEY_SECONDS");
    const long seconds = seconds_text ? std::atol(seconds_text) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto more = [&](int action) {
      return seconds > 0 ? std::chrono::steady_clock::now() < deadline : action < actions;
    };
    const bool long_run = seconds > 0 || actions > 1000;
    std::mt19937 random(777);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const long start_kb = ResidentKilobytes();
    // A popup menu or a modal window runs an event loop of its own until a person closes
    // it; the monkey closes it instead, so its next action is not held up.
    QTimer closer;
    int closed = 0;
    connect(&closer, &QTimer::timeout, [&] {
      for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
        if (w && w != form.get()) {
          w->close();
          ++closed;
        }
    });
    closer.start(20);

    int action = 0;
    for (; more(action); ++action) {
      const int kind = pick(10);
      if (kind == 0) {
        form->MainPageControl->setCurrentWidget(pages[pick(static_cast<int>(pages.size()))]);
      } else if (kind == 1) {
        form->m_pc_extras->setCurrentWidget(extras[pick(static_cast<int>(extras.size()))]);
      } else {
        // A visible, enabled widget of the shown lesson page or extras tab.
        std::vector<QWidget*> targets;
        for (QWidget* root : {form->MainPageControl->currentWidget(), form->m_pc_extras->currentWidget()})
          for (QWidget* w : root->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0 && !InsideWebView(w))
              targets.push_back(w);
        if (targets.empty()) continue;
        QWidget* target = targets[pick(static_cast<int>(targets.size()))];
        const QPoint at(pick(target->width()), pick(target->height()));
        if (kind <= 6)
          QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        else if (kind == 7)
          QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        else
          QTest::keyClick(target, static_cast<Qt::Key>(keys[pick(static_cast<int>(std::size(keys)))]));
      }
      QCoreApplication::processEvents();
      if (long_run && action % 1000 == 999)
        std::printf("action %d: resident %ld kB (%+ld kB), %d messages, %d popups closed\n", action + 1,
                    ResidentKilobytes(), ResidentKilobytes() - start_kb, messages, closed);
    }
    if (long_run)
      std::printf("Totals: %d actions, resident %ld kB (%+ld kB), %d messages, %d popups closed\n", action,
                  ResidentKilobytes(), ResidentKilobytes() - start_kb, messages, closed);
    QVERIFY(form->isVisible());
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(form->m_closing || !form->isVisible(), 30000);
    form.reset();
    SetMessageInterceptor(nullptr);
    SetFileDialogInterceptor(nullptr);
  }
};

QTEST_MAIN(UiMonkeyTest)
#include "ui_monkey_test.moc"

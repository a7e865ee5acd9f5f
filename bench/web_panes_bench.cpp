// The web panes and the command protocol, side by side with what they are
// measured against:
//  - RunCommand of a "list_words" command that re-lists a 2 000-word list, and
//    the same re-listing from the list's own menu (the learner's click on a
//    pattern); the command is the same work plus reading the text;
//  - reading a command text alone;
//  - the first main window shown, its panes created lazily, until the tutorial
//    pane's page has loaded, and a bare QWebEngineView showing one page of the
//    same offline site until it has loaded.
// Runs on a display (xvfb-run); the window timings are manual (wall clock).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QWebEngineView>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/user_registry.h"
#include "bench_folder.h"
#include "ui/message_dialog.h"
#include "web/command_protocol.h"
#include "web/cpp_web_browser.h"
#include "web/site_scheme.h"
#include "wordlists/list_box_menu.h"
#include "wordlists/words_list_box.h"

namespace {

using sonorith::bench::Folder;
constexpr int kWords = 2000;
const char* const kGroups[] = {"[a]", "[ai]", "[ay]", "(ei)", "(eigh)", "[ea]", "{e}", "$a%"};

// An installation with a 2 000-word vowel list (every word recorded) and the offline site.
const std::string& Installation() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    std::string root = Folder().path + "/install";
    fs::create_directories(root + "/American_English/Vowels");
    fs::create_directories(root + "/Sounds/Samples");
    fs::create_directories(root + "/Skins");
    std::ofstream(root + "/dorvo.data") << "[UserInfo]\r\nType = American_English,\r\n\r\n";
    std::ofstream(root + "/American_English/version") << "1.0\n";
    std::ofstream(root + "/Skins/default.skn") << "QWidget { }\n";
    std::ofstream idx(root + "/American_English/Vowels/long_a_sound.idx");
    const char* const letters[] = {"a", "ai", "ay", "ei", "eigh", "ea", "e", "a"};
    for (int i = 0; i < kWords; ++i) {
      std::string word = "w" + std::to_string(i);
      idx << word << kGroups[i % 8] << "k.wav\n";
      std::ofstream(root + "/Sounds/Samples/" + word + letters[i % 8] + "k.wav");
    }
    fs::copy(SONORITH_SOURCE_DIR "/data/site", root + "/site", fs::copy_options::recursive);
    sonorith::InstallSiteSchemeHandler(QString::fromStdString(root + "/site"));
    return root;
  }();
  return dir;
}

void Quietly() {
  sonorith::SetMessageInterceptor([](const QString&, const QString&) {});
  sonorith::SetQuestionInterceptor([](const QString&, const QString&) { return true; });
  sonorith::SetDialogInterceptor([](QDialog* dialog) {
    auto* login = qobject_cast<sonorith::TFormLogin*>(dialog);
    if (!login) return int(QDialog::Accepted);
    login->m_ed_user_name->setEditText(QStringLiteral("Bench"));
    login->m_cb_exercise_type->setCurrentIndex(0);
    login->OnClickOk();
    return login->result();
  });
}

// A main window after login, shown, with the help window there.
std::unique_ptr<sonorith::TMainForm> StartWindow() {
  Quietly();
  auto form = std::make_unique<sonorith::TMainForm>(Installation(), Installation() + "/sonorith");
  form->SetRegistry(sonorith::UserRegistry(Folder().path + "/config"));
  form->show();
  while (!form->m_legend_form) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return form;
}

bool WaitForLoad(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(60000); }

// Re-lists alternately with two patterns, so every call lists the file again.
void BM_RunCommand_ListWords(benchmark::State& state) {
  auto form = StartWindow();
  form->RunCommand("cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*[a]*.wav/");
  const std::string commands[] = {"cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*[ai]*.wav/",
                                  "cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*[a]*.wav/"};
  int k = 0;
  for (auto _ : state) form->RunCommand(commands[k++ % 2]);
  if (form->m_lb_vwords_1->GetCurrentFormat().empty()) state.SkipWithError("the list was not re-listed");
  form->close();
}
BENCHMARK(BM_RunCommand_ListWords)->Unit(benchmark::kMillisecond);

void BM_MenuPattern_ListWords(benchmark::State& state) {
  auto form = StartWindow();
  form->RunCommand("cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*[a]*.wav/");
  sonorith::TWordsListBox* list = form->m_lb_vwords_1;
  const QString patterns[] = {QStringLiteral("*[ai]*.wav"), QStringLiteral("*[a]*.wav")};
  int k = 0;
  for (auto _ : state) list->RunMenuCommand(sonorith::MenuCommand::kPattern, patterns[k++ % 2]);
  form->close();
}
BENCHMARK(BM_MenuPattern_ListWords)->Unit(benchmark::kMillisecond);

void BM_ParseCommand(benchmark::State& state) {
  const std::string text = "cmd.php?mrv_cmd_no_browse/list_words/long_a_sound/*[a]*.wav-short_a_sound!cake/";
  for (auto _ : state) benchmark::DoNotOptimize(sonorith::ParseCommand(text));
}
BENCHMARK(BM_ParseCommand);

template <typename Body>
void TimeWall(benchmark::State& state, Body body) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!body()) state.SkipWithError("the page did not load");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_BareWebView_FirstPage(benchmark::State& state) {
  Installation();
  TimeWall(state, [] {
    QWebEngineView view;
    view.resize(1028, 380);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setUrl(QUrl(QStringLiteral("sonorith://site/Links/start_page.html")));
    view.show();
    return WaitForLoad(loaded);
  });
}
BENCHMARK(BM_BareWebView_FirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainWindow_FirstPage(benchmark::State& state) {
  Installation();
  TimeWall(state, [] {
    Quietly();
    sonorith::TMainForm form(Installation(), Installation() + "/sonorith");
    form.SetRegistry(sonorith::UserRegistry(Folder().path + "/config"));
    QSignalSpy loaded(form.m_browser_tutorial_online, &sonorith::TCppWebBrowser::documentComplete);
    form.show();
    bool ok = WaitForLoad(loaded);
    form.close();
    return ok;
  });
}
BENCHMARK(BM_MainWindow_FirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  sonorith::RegisterSiteScheme();
  QApplication app(argc, argv);
  // The web engine starts once per process: warm it up before anything is timed.
  {
    Installation();
    QWebEngineView view;
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setUrl(QUrl(QStringLiteral("sonorith://site/style.css")));
    view.show();
    WaitForLoad(loaded);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

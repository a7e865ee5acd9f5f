// The main window's observer: refreshes and played words reach the window's
// thread, whichever thread reported them; listings are not shown as words.
#include <QThread>
#include <QtTest>

#include <thread>

#include "app/main_form_observer.h"
#include "support/temp_dir.h"
#include "wordlists/word_list.h"

using namespace sonorith;

class MainFormObserverTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void callbacksRunOnTheWindowThread() {
    testing::TempDir dir;
    const std::string file = dir.Write("a.idx", "c[a]ke.wav\n");
    WordList list;
    MainFormObserver observer;
    QStringList words;
    int reloads = 0;
    bool all_on_gui_thread = true;
    observer.SetShowCurrentPlayedWord([&](const std::string& word) {
      all_on_gui_thread &= QThread::currentThread() == qApp->thread();
      words << QString::fromStdString(word);
    });
    observer.SetReloadLearnerLists([&] {
      all_on_gui_thread &= QThread::currentThread() == qApp->thread();
      ++reloads;
    });
    list.Attach(&observer);

    // On the window's thread the callback runs at once.
    list.SetCurrentPlayedWord("[a]cake_c[a]ke.wav-");
    QCOMPARE(words, QStringList{QStringLiteral("cake")});

    std::thread worker([&] {
      list.ListWords(file, "", false);  // a listing: no word is shown
      list.SetCurrentPlayedWord("(igh)night_n(igh)t.wav-");
      list.GetSubject().RaiseRefresh();
    });
    worker.join();
    QCOMPARE(words.size(), 1);  // queued, not yet run
    QTRY_COMPARE(reloads, 1);
    QCOMPARE(words, (QStringList{QStringLiteral("cake"), QStringLiteral("night")}));
    QVERIFY(all_on_gui_thread);
    list.Detach(&observer);
  }

  void withoutCallbacksNothingHappens() {
    WordList list;
    MainFormObserver observer;
    list.Attach(&observer);
    list.SetCurrentPlayedWord("cake");
    list.GetSubject().RaiseRefresh();
    list.Detach(&observer);
  }
};

QTEST_MAIN(MainFormObserverTest)
#include "main_form_observer_test.moc"

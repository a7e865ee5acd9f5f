// A teacher's copy and two students' copies of the real main window, talking over
// the loopback on a free port the test chose: connecting and the messages the
// students see, commands and page navigations that reach them, the teacher's
// list of students with its menus and block list, reconnection, the class key.
// Each student connects from its own loopback address, as from its own computer.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "classroom/classroom_client.h"
#include "classroom/classroom_server.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "web/cpp_web_browser.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

// The exact title and text the message interceptor records for a successful connection, so Count
// can tally them.
const QString kConnected = QStringLiteral("Message: You have connected to the server successfully.");
const QString kDisconnected = QStringLiteral("Message: You have been disconnected by the server.");

// One copy of the program: its own installation and settings.
struct Copy {
  TempDir install;
  TempDir config;
  std::unique_ptr<TMainForm> form;

  void Start() {
    // Just enough of an installation for the form to start: user info, one vowel index naming two
    // sample words, their sound files and a skin.
    install.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install.Write("American_English/version", "1.0\n");
    install.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\nl[a]te.wav\n");
    install.Write("Sounds/long_a_sound.wav", "RIFF");
    for (const char* word : {"cake", "late"})
      install.Write(std::string("Sounds/Samples/") + word + ".wav", "RIFF");
    install.Write("Skins/default.skn", "QWidget { }\n");
    form = std::make_unique<TMainForm>(install.path(), install / "sonorith");
    // Each copy keeps its settings in its own directory, so the three copies share nothing.
    form->SetRegistry(UserRegistry(config.path()));
    form->show();
  }
  // The file is written in CRLF form. The ClassKey line is always present, and it is empty unless
  // a key is given.
  void WriteClassroom(quint16 port, const std::string& key = std::string()) {
    install.Write("Learner/classroom.data",
                  "[CLASSROOM]\r\nPort = " + std::to_string(port) + "\r\nClassKey = " + key + "\r\n");
  }
  QStringList Students() const {
    QStringList lines;
    for (int i = 0; i < form->m_lb_ip_address->count(); ++i) lines << form->m_lb_ip_address->item(i)->text();
    return lines;
  }
  QStringList Blocked() const {
    QStringList lines;
    for (int i = 0; i < form->m_lb_block_ips->count(); ++i) lines << form->m_lb_block_ips->item(i)->text();
    return lines;
  }
  // QVERIFY returns from this function when the line is absent, so the caller goes on with the old
  // selection and its own checks catch that.
  void Select(QListWidget* list, const QString& line) {
    const auto found = list->findItems(line, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
  }
  bool HasReceived(const std::string& message) const {
    const auto& received = form->ServerMessages();
    return std::find(received.begin(), received.end(), message) != received.end();
  }
};

// Returns null when no action has exactly this text, mnemonic ampersand included; the first test
// checks that each action used later exists.
QAction* MenuAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

// QtTest runs these private slots in declaration order, and each test starts from the connections,
// lists and messages the previous one left behind.
class ClassroomWindowTest : public QObject {
  Q_OBJECT

  Copy teacher_, first_, second_;  // the students connect from 127.0.0.2 and 127.0.0.3
  // A port that was free when the test began; all three copies write it into their classroom.data.
  quint16 port_ = 0;
  // Every message box the program raised, as "title: text", in order.
  QStringList messages_;
  // The answer given to every input box, which is the teacher's loopback address.
  QString host_to_enter_ = QStringLiteral("127.0.0.1");
  QStringList host_boxes_;  // caption, prompt and offered text of every input box
  std::unique_ptr<FakeAudioDevice> audio_;

  // Connects through the button and the input box; true once accepted.
  bool Connect(Copy& student) {
    student.form->m_sb_connection->click();
    // Clicking connection raises the address box, which the interceptor answers. The student
    // counts as connected only once m_accepted turns true, within 10 seconds.
    return QTest::qWaitFor([&] { return student.form->m_accepted; }, 10000);
  }
  int Count(const QString& message) const { return static_cast<int>(messages_.count(message)); }
  // The audio device was asked to play this file.
  bool Played(const std::string& path) const {
    // Log is taken by value and searched for any line containing the path.
    const std::vector<std::string> log = audio_->Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.find(path) != std::string::npos; });
  }

 private Q_SLOTS:
  void initTestCase() {
    audio_ = std::make_unique<FakeAudioDevice>();
    // Messages are recorded instead of shown, so no box waits for a click.
    SetMessageInterceptor(
        [this](const QString& title, const QString& text) { messages_ << title + ": " + text; });
    // Input boxes are recorded with what they offered and then given host_to_enter_. Login dialogs
    // are answered as "Learner", and any other dialog is accepted.
    SetDialogInterceptor([this](QDialog* dialog) {
      if (auto* box = qobject_cast<QInputDialog*>(dialog)) {
        host_boxes_ << box->windowTitle() + "|" + box->labelText() + "|" + box->textValue();
        box->setTextValue(host_to_enter_);
        return int(QDialog::Accepted);
      }
      if (auto result = sonorith::testing::AnswerLogin(dialog, QStringLiteral("Learner"))) return *result;
      return int(QDialog::Accepted);
    });
    // Listening on port 0 lets the system pick a free port; the probe closes at once so the
    // teacher can bind the same port later.
    QTcpServer probe;  // a free port, not the default 1024
    QVERIFY(probe.listen(QHostAddress::Any, 0));
    port_ = probe.serverPort();
    probe.close();
    for (Copy* copy : {&teacher_, &first_, &second_}) {
      copy->Start();
      // Waits until each form has set m_legend_form before its classroom file is written.
      QTRY_VERIFY(copy->form->m_legend_form);
      copy->WriteClassroom(port_);
    }
    // Distinct local addresses let the teacher's lists tell the two students apart, though all
    // traffic stays on the loopback.
    first_.form->m_client_socket->SetLocalAddress(QHostAddress(QStringLiteral("127.0.0.2")));
    second_.form->m_client_socket->SetLocalAddress(QHostAddress(QStringLiteral("127.0.0.3")));
  }

  void cleanupTestCase() {
    // The students go before the teacher. The interceptors are removed only after all forms are
    // gone, so nothing raised while closing reaches a real dialog.
    for (Copy* copy : {&first_, &second_, &teacher_}) copy->form.reset();
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  void theClassroomIsHiddenUntilAskedFor() {
    TMainForm* form = teacher_.form.get();
    const int tab = form->m_pg_web_browsers->indexOf(form->m_ts_server_info);
    QVERIFY(!form->m_pg_web_browsers->isTabVisible(tab));
    QVERIFY(!form->m_sb_connection->isVisible());
    form->m_sb_classroom->click();
    QVERIFY(form->m_pg_web_browsers->isTabVisible(tab));
    QCOMPARE(form->m_pg_web_browsers->currentWidget(), form->m_ts_server_info);
    QVERIFY(form->m_sb_connection->isVisible());
    QCOMPARE(form->m_pc_students->tabText(0), QStringLiteral("Current Students"));
    QCOMPARE(form->m_pc_students->tabText(1), QStringLiteral("Block List"));
    QVERIFY(MenuAction(form->m_pm_current_students, QStringLiteral("&Disconnect the selected student")));
    QVERIFY(MenuAction(form->m_pm_current_students,
                       QStringLiteral("&Move the selected student to the block list")));
    QVERIFY(MenuAction(form->m_pm_block_list, QStringLiteral("&Remove this IP from the block list")));
    // Later tests click the students' connection buttons, which stay hidden until the classroom is
    // shown.
    for (Copy* student : {&first_, &second_}) student->form->m_sb_classroom->click();
  }

  void acceptedStudentsAreListedAndToldSo() {
    // Teaching starts listening on the port read from the teacher's classroom.data.
    teacher_.form->m_cb_teach_class->click();
    QVERIFY(teacher_.form->m_server_socket->IsListening());
    QCOMPARE(teacher_.form->m_server_socket->Port(), port_);
    QVERIFY(Connect(first_));
    QVERIFY(Connect(second_));
    QVERIFY(first_.form->m_pl_connection_state->text().contains(QStringLiteral("Following the teacher")));
    // The first address box offers empty text; compare the later box at the block-list test, which
    // offers the address entered before.
    QCOMPARE(host_boxes_.first(), QStringLiteral("Computer to connect to|Address Name:|"));
    QCOMPARE(first_.form->m_server_address, std::string("127.0.0.1"));
    // One connection message per student.
    QCOMPARE(Count(kConnected), 2);
    // The teacher learns of the students asynchronously, hence the retrying compare.
    QTRY_COMPARE(teacher_.Students(), (QStringList{"127.0.0.2", "127.0.0.3"}));
    QVERIFY(teacher_.form->m_pl_server_state->text().contains(QStringLiteral("2 students")));
  }

  // The teacher's click composes the command that repeats it; every student gets
  // exactly that text and plays the vowel from its own installation.
  void aVowelClickReachesBothStudents() {
    TMainForm* teacher = teacher_.form.get();
    teacher->MainPageControl->setCurrentWidget(teacher->m_tb_vowels);
    // The first vowel panel is the long a, whose index and sound this test wrote.
    QTest::mouseClick(teacher->m_vowel_panels[0], Qt::LeftButton);  // long a
    const std::string command = teacher->LastMirroredCommand();
    QVERIFY(command.find("mrv_cmd/list_words/long_a_sound/") != std::string::npos);
    QTRY_VERIFY(first_.HasReceived(command));
    QTRY_VERIFY(second_.HasReceived(command));
    for (Copy* student : {&first_, &second_}) {
      // Each student plays the file from its own installation, so the path differs per copy.
      const std::string sound = student->install / "Sounds/long_a_sound.wav";
      QTRY_VERIFY(Played(sound));
      QCOMPARE(student->form->MainPageControl->currentWidget(), student->form->m_tb_vowels);
    }
  }

  void theShowingPaneFollowsATeachersNavigation() {
    // The teacher shows the tutorial; the students' tabs follow the teacher's.
    teacher_.form->m_pg_web_browsers->setCurrentWidget(teacher_.form->m_ts_online_tutorial);
    QTRY_COMPARE(first_.form->m_pg_web_browsers->currentWidget(), first_.form->m_ts_online_tutorial);
    QTRY_COMPARE(second_.form->m_pg_web_browsers->currentWidget(), second_.form->m_ts_online_tutorial);
    second_.form->m_pg_web_browsers->setCurrentWidget(second_.form->m_tb_study_English_online);
    // (A web page: the program's own site is not served in this test.)
    const QString page = QStringLiteral("http://127.0.0.1:9/lesson.html");
    teacher_.form->m_browser_tutorial_online->Navigate(QUrl(page));
    QTRY_COMPARE(first_.form->m_browser_tutorial_online->LocationURL().toString(), page);
    QTRY_COMPARE(second_.form->m_browser_study_online->LocationURL().toString(), page);

    // Local files, scripts and data are never opened, and nothing is said about it.
    const int shown = messages_.size();
    const std::string refused[] = {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
                                   "view-source:http://example.org/"};
    // Each refused scheme is sent in the same field layout as a real navigation, so only the
    // scheme differs.
    for (const std::string& url : refused)
      teacher_.form->MirrorCommand(url + ";mrv_flags=0;mrv_target_frame=;mrv_post_data=;mrv_header=;");
    teacher_.form->MirrorCommand("mrv_accepted ");  // a marker with a blank: nothing at all
    const std::string last = "sonorith://site/Links/Profession/find_page.php";
    // Commands arrive in order, so once this last navigation appears, every refused one before it
    // has been handled. The message count can then be compared without waiting.
    teacher_.form->MirrorCommand(last + ";mrv_flags=;mrv_target_frame=;mrv_post_data=;mrv_header=;");
    QTRY_COMPARE(first_.form->m_browser_tutorial_online->LocationURL().toString(),
                 QString::fromStdString(last));
    QCOMPARE(messages_.size(), shown);
  }

  void aStudentThatLostItsConnectionComesBack() {
    // Closing the socket from the student side stands for a lost connection; the teacher drops it
    // from its list.
    second_.form->m_client_socket->Close();
    QTRY_COMPARE(teacher_.Students(), QStringList{"127.0.0.2"});
    // Calls the reconnect timer's handler directly instead of waiting for the timer.
    second_.form->m_timer_connectTimer();  // the 2-second timer's turn
    QTRY_COMPARE(teacher_.Students(), (QStringList{"127.0.0.2", "127.0.0.3"}));
    // A reconnection shows the connected message again, making three in all.
    QTRY_COMPARE(Count(kConnected), 3);
  }

  // A student the teacher disconnects closes its socket and does not reconnect when its timer
  // fires.
  void aDisconnectedStudentStopsReconnecting() {
    teacher_.Select(teacher_.form->m_lb_ip_address, QStringLiteral("127.0.0.2"));
    MenuAction(teacher_.form->m_pm_current_students, QStringLiteral("&Disconnect the selected student"))
        ->trigger();
    QCOMPARE(teacher_.Students(), QStringList{"127.0.0.3"});
    QTRY_VERIFY(!first_.form->m_accepted);
    QCOMPARE(Count(kDisconnected), 1);
    QTRY_VERIFY(!first_.form->m_client_socket->IsOpen());
    first_.form->m_timer_connectTimer();
    QVERIFY(!first_.form->m_client_socket->IsOpen());
    QCOMPARE(teacher_.Students(), QStringList{"127.0.0.3"});
    // Nothing selected: nothing happens.
    teacher_.form->m_lb_ip_address->clearSelection();
    // The click handler is called directly, because the menu needs a selection to be useful; with
    // none, the list stays as it was.
    teacher_.form->DisconnecttheselectedstudentClick();
    QCOMPARE(teacher_.Students(), QStringList{"127.0.0.3"});
  }

  // Moving a student to the block list also disconnects it. While the address is blocked, each new
  // connection is dropped at once with the disconnected message.
  void aBlockedAddressIsRefusedUntilUnblocked() {
    teacher_.Select(teacher_.form->m_lb_ip_address, QStringLiteral("127.0.0.3"));
    MenuAction(teacher_.form->m_pm_current_students,
               QStringLiteral("&Move the selected student to the block list"))
        ->trigger();
    QCOMPARE(teacher_.Blocked(), QStringList{"127.0.0.3"});
    QCOMPARE(teacher_.Students(), QStringList{});
    QTRY_VERIFY(!second_.form->m_accepted);
    QTRY_COMPARE(Count(kDisconnected), 2);

    second_.form->m_sb_connection->click();
    QTRY_COMPARE(Count(kDisconnected), 3);  // refused at once
    QVERIFY(!second_.form->m_accepted);
    QCOMPARE(teacher_.Students(), QStringList{});
    // The address box now offers the address entered last time.
    QCOMPARE(host_boxes_.last(), QStringLiteral("Computer to connect to|Address Name:|127.0.0.1"));

    teacher_.Select(teacher_.form->m_lb_block_ips, QStringLiteral("127.0.0.3"));
    MenuAction(teacher_.form->m_pm_block_list, QStringLiteral("&Remove this IP from the block list"))
        ->trigger();
    QCOMPARE(teacher_.Blocked(), QStringList{});
    QVERIFY(Connect(second_));
    QTRY_COMPARE(teacher_.Students(), QStringList{"127.0.0.3"});
  }

  // With the teacher no longer listening, one reconnection attempt fails with "Wrong IP Address",
  // and the timer makes no further attempts after it.
  void aReconnectionToAGoneTeacherSaysWrongIpAddressOnce() {
    second_.form->m_client_socket->Close();
    QTRY_COMPARE(teacher_.Students(), QStringList{});
    teacher_.form->m_cb_teach_class->click();  // the teacher stops; nobody is connected to tell
    QVERIFY(!teacher_.form->m_server_socket->IsListening());
    second_.form->m_timer_connectTimer();
    QTRY_VERIFY(messages_.contains(QStringLiteral("Error: Wrong IP Address")));
    QVERIFY(!second_.form->m_accepted);
    second_.form->m_timer_connectTimer();  // no more attempts
    QVERIFY(!second_.form->m_client_socket->IsOpen());
    QCOMPARE(messages_.count(QStringLiteral("Error: Wrong IP Address")), 1);
  }

  // A key on the student's side only makes the student report an error about the class key and
  // drop the connection.
  void aStudentWithAClassKeyDropsATeacherWithoutIt() {
    teacher_.form->m_cb_teach_class->click();
    QVERIFY(teacher_.form->m_server_socket->IsListening());
    first_.WriteClassroom(port_, "our class");
    const int errors = static_cast<int>(messages_.filter(QStringLiteral("Error: ")).size());
    first_.form->m_sb_connection->click();
    QTRY_COMPARE(messages_.filter(QStringLiteral("Error: ")).size(), errors + 1);
    QVERIFY(messages_.last().contains(QStringLiteral("class key")));
    QVERIFY(!first_.form->m_accepted);
    QTRY_COMPARE(teacher_.Students(), QStringList{});

    // With the same key on both sides the student is accepted.
    teacher_.form->m_cb_teach_class->click();
    teacher_.WriteClassroom(port_, "our class");
    teacher_.form->m_cb_teach_class->click();
    QVERIFY(Connect(first_));
    QTRY_COMPARE(teacher_.Students(), QStringList{"127.0.0.2"});
    teacher_.form->MirrorCommand("cmd.php?mrv_cmd/about_page/");
    QTRY_VERIFY(first_.HasReceived("cmd.php?mrv_cmd/about_page/"));
  }

  // Pictures for people: the teacher's Server Information tab and a student.
  void pictures() {
    const QString folder = qEnvironmentVariable("SONORITH_SCREENSHOT_DIR");
    if (folder.isEmpty()) QSKIP("SONORITH_SCREENSHOT_DIR is not set");
    teacher_.form->m_pg_web_browsers->setCurrentWidget(teacher_.form->m_ts_server_info);
    QVERIFY(teacher_.form->grab().save(folder + QStringLiteral("/classroom_teacher.png")));
    QVERIFY(first_.form->grab().save(folder + QStringLiteral("/classroom_student.png")));
  }
};

// Creates the application that the widgets and sockets need, then runs the slots in order.
QTEST_MAIN(ClassroomWindowTest)
#include "classroom_window_test.moc"

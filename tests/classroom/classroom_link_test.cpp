// The teacher's server and the student's client over real sockets on the
// loopback: what arrives, in what order, and what happens to peers that send
// nonsense, too much, or do not read. Every student connects from its own
// loopback address (127.0.0.x), as students do from their own computers.
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classroom/class_key.h"
#include "classroom/classroom_client.h"
#include "classroom/classroom_server.h"

using namespace sonorith;

namespace {

using Messages = std::vector<std::string>;

// A student: the client and everything it handed over.
struct Student {
  // Binding the client to its own 127.0.0.x address lets the server tell the students apart. The
  // handler collects every message delivered.
  explicit Student(int host_byte, const std::string& key = std::string()) : key(key) {
    client.SetLocalAddress(QHostAddress(QStringLiteral("127.0.0.%1").arg(host_byte)));
    client.SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
  }
  // An empty key means the student uses no class key.
  void Open(quint16 port) { client.Open(QStringLiteral("127.0.0.1"), port, key); }
  std::string key;
  ClassroomClient client;
  Messages messages;
};

// A port nobody listens on (it was free a moment ago).
quint16 ClosedPort() {
  // Port 0 gets a free port from the system. The probe closes when it goes out of scope, leaving
  // that port without a listener.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// A hand-made server for one student, to send what a teacher never would.
struct RawServer {
  RawServer() { server.listen(QHostAddress::LocalHost, 0); }
  // Waits for the student's connection.
  bool Accept() {
    // Waits up to ten seconds for the connection unless one is already pending.
    if (!server.hasPendingConnections() && !server.waitForNewConnection(10000)) return false;
    socket.reset(server.nextPendingConnection());
    return socket != nullptr;
  }
  void Send(const std::string& bytes) {
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->flush();
  }
  QTcpServer server;
  std::unique_ptr<QTcpSocket> socket;
};

}  // namespace

// QtTest runs each private slot as a test. The QTRY_ macros spin the event loop until the
// condition holds or a timeout passes.
class ClassroomLinkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Plain broadcasts arrive framed by <mrv_end>. A message already ending in the marker is not
  // framed twice, and one with the marker inside is not sent at all. An empty message arrives as
  // empty.
  void acceptedStudentsGetEveryMessageInOrder() {
    ClassroomServer teacher;
    QSignalSpy accepted(&teacher, &ClassroomServer::studentAccepted);
    QVERIFY(teacher.Listen(0, nullptr));
    Student first(2), second(3);
    first.Open(teacher.Port());
    QTRY_COMPARE(first.messages, Messages{"mrv_accepted"});
    second.Open(teacher.Port());
    QTRY_COMPARE(second.messages, Messages{"mrv_accepted"});
    QCOMPARE(accepted.size(), 2);
    QCOMPARE(accepted[0][0].toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(accepted[1][0].toString(), QStringLiteral("127.0.0.3"));

    teacher.Broadcast("cmd.php?mrv_cmd/vowels_page/");
    teacher.Broadcast("cmd.php?mrv_cmd/about_page/<mrv_end>");  // already framed: framed once
    teacher.Broadcast("a<mrv_end>b");                           // would arrive as two: not sent
    teacher.Broadcast("");
    // The word lists' way: the first students up to their limit, framed all the same.
    BroadcastToClients(&teacher, 1, "cmd.php?mrv_cmd/list_words/long_a_sound/group_words/");
    teacher.Broadcast("http://site/a.html;mrv_flags=0;mrv_target_frame=;mrv_post_data=;mrv_header=;");
    const Messages expected_first{
        "mrv_accepted",
        "cmd.php?mrv_cmd/vowels_page/",
        "cmd.php?mrv_cmd/about_page/",
        "",
        "cmd.php?mrv_cmd/list_words/long_a_sound/group_words/",
        "http://site/a.html;mrv_flags=0;mrv_target_frame=;mrv_post_data=;mrv_header=;"};
    QTRY_COMPARE(first.messages, expected_first);
    Messages expected_second = expected_first;
    // Index 4 is the list_words message, sent to only the first student because of the limit of 1.
    expected_second.erase(expected_second.begin() + 4);
    QTRY_COMPARE(second.messages, expected_second);
    QCOMPARE(teacher.StudentCount(), 2);
  }

  // DisconnectStudent returns false for an address with no student. For a known one it sends
  // mrv_disconnected and the client closes. A student closing by itself raises studentLeft with
  // its address.
  void theTeacherDisconnectsAStudentAndSeesOthersLeave() {
    ClassroomServer teacher;
    QSignalSpy left(&teacher, &ClassroomServer::studentLeft);
    QVERIFY(teacher.Listen(0, nullptr));
    Student first(2), second(3);
    first.Open(teacher.Port());
    second.Open(teacher.Port());
    QTRY_COMPARE(teacher.StudentCount(), 2);

    QVERIFY(!teacher.DisconnectStudent("127.0.0.9"));
    QVERIFY(teacher.DisconnectStudent("127.0.0.2"));
    QTRY_COMPARE(first.messages, (Messages{"mrv_accepted", "mrv_disconnected"}));
    QTRY_VERIFY(!first.client.IsOpen());
    QCOMPARE(teacher.StudentCount(), 1);

    second.client.Close();  // the student goes by itself
    QTRY_COMPARE(left.size(), 1);
    QCOMPARE(left[0][0].toString(), QStringLiteral("127.0.0.3"));
    QCOMPARE(teacher.StudentCount(), 0);
    teacher.Broadcast("cmd.php?mrv_cmd/vowels_page/");  // to nobody
  }

  void refusedStudentsAreToldAndNeverAccepted() {
    ClassroomServer teacher;
    teacher.SetMaxStudents(1);
    teacher.SetAdmission([](const std::string& address) { return address != "127.0.0.4"; });
    QSignalSpy refused(&teacher, &ClassroomServer::studentRefused);
    QVERIFY(teacher.Listen(0, nullptr));
    Student blocked(4), first(2), one_too_many(3);
    blocked.Open(teacher.Port());
    QTRY_COMPARE(blocked.messages, Messages{"mrv_disconnected"});
    first.Open(teacher.Port());
    QTRY_COMPARE(first.messages, Messages{"mrv_accepted"});
    one_too_many.Open(teacher.Port());
    QTRY_COMPARE(one_too_many.messages, Messages{"mrv_disconnected"});
    QCOMPARE(refused.size(), 2);
    QCOMPARE(teacher.StudentCount(), 1);
  }

  // Stop ends listening and sends mrv_disconnected to both students, whose clients then close.
  void stoppingTellsEveryStudent() {
    ClassroomServer teacher;
    QVERIFY(teacher.Listen(0, nullptr));
    Student first(2), second(3);
    first.Open(teacher.Port());
    second.Open(teacher.Port());
    QTRY_COMPARE(teacher.StudentCount(), 2);
    teacher.Stop();
    QVERIFY(!teacher.IsListening());
    QTRY_COMPARE(first.messages, (Messages{"mrv_accepted", "mrv_disconnected"}));
    QTRY_COMPARE(second.messages, (Messages{"mrv_accepted", "mrv_disconnected"}));
    QTRY_VERIFY(!first.client.IsOpen() && !second.client.IsOpen());
  }

  // The marker is split across two writes. The client buffers the 28-byte command plus the 5 bytes
  // of "<mrv_", 33 in all, until the rest arrives and completes both messages.
  void aMessageInPiecesIsOneMessage() {
    RawServer raw;
    Student student(2);
    student.Open(raw.server.serverPort());
    QVERIFY(raw.Accept());
    raw.Send("cmd.php?mrv_cmd/vowels_page/<mrv_");
    QTRY_COMPARE(student.client.PendingBytes(), size_t{33});  // read, waiting for the rest
    QVERIFY(student.messages.empty());
    raw.Send("end>mrv_accepted<mrv_end>");
    QTRY_COMPARE(student.messages, (Messages{"cmd.php?mrv_cmd/vowels_page/", "mrv_accepted"}));
  }

  void aServerClosingMidMessageLeavesOnlyCompleteMessages() {
    RawServer raw;
    Student student(2);
    student.Open(raw.server.serverPort());
    QVERIFY(raw.Accept());
    // The explicit length keeps the embedded NUL, which the C-string constructor would stop at.
    // The tail after the second marker has no marker of its own.
    raw.Send(std::string("one<mrv_end>t\0o<mrv_end>cmd.php?mrv_cmd/about_pa", 45));
    raw.socket->disconnectFromHost();
    QTRY_VERIFY(!student.client.IsOpen());
    // The unfinished tail is dropped when the server closes and is not delivered; the NUL-bearing
    // message arrives intact.
    QCOMPARE(student.messages, (Messages{"one", std::string("t\0o", 3)}));
    QCOMPARE(student.client.PendingBytes(), size_t{0});
  }

  // Sending more than the cap without a marker makes the client raise dropped and close, and the
  // server sees the disconnect. The message before it was still delivered.
  void tooMuchWithoutAMarkerDropsTheServer() {
    RawServer raw;
    Student student(2);
    QSignalSpy dropped(&student.client, &ClassroomClient::dropped);
    student.Open(raw.server.serverPort());
    QVERIFY(raw.Accept());
    raw.Send("mrv_accepted<mrv_end>");
    raw.Send(std::string(MessageSplitter::kDefaultCap + kEndMarker.size(), 'x'));
    QTRY_COMPARE(dropped.size(), 1);
    QVERIFY(!student.client.IsOpen());
    QTRY_COMPARE(raw.socket->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(student.messages, Messages{"mrv_accepted"});
  }

  void randomBytesAreMessagesLikeAnyOther() {
    RawServer raw;
    Student student(2);
    student.Open(raw.server.serverPort());
    QVERIFY(raw.Accept());
    // A fixed seed gives the same junk on every run. Markers occurring by chance are counted with
    // overlapping searches, so the expected total is those plus the one appended.
    std::mt19937 random(18);
    std::string junk(256 * 1024, '\0');
    for (char& c : junk) c = static_cast<char>(random() & 0xff);
    size_t markers = 0;
    for (size_t at = junk.find("<mrv_end>"); at != std::string::npos; at = junk.find("<mrv_end>", at + 1))
      ++markers;
    raw.Send(junk + "<mrv_end>");
    QTRY_COMPARE(student.messages.size(), markers + 1);
    QVERIFY(student.client.IsOpen());
  }

  // Thousands of messages in one go are handed over a bounded batch per turn of
  // the event loop, so the window keeps answering.
  void aFloodIsHandedOverInBoundedBatches() {
    // The handler counts messages delivered before the event loop regains control; the queued
    // lambda resets the run and counts a turn. 5000 empty messages must arrive in runs of at most
    // kBatch.
    RawServer raw;
    Student student(2);
    int run = 0, longest_run = 0, turns = 0;
    bool turn_posted = false;
    student.client.SetMessageHandler([&](const std::string& message) {
      student.messages.push_back(message);
      longest_run = std::max(longest_run, ++run);
      if (turn_posted) return;
      turn_posted = true;  // runs once control is back in the event loop
      QMetaObject::invokeMethod(
          this,
          [&] {
            turn_posted = false;
            run = 0;
            ++turns;
          },
          Qt::QueuedConnection);
    });
    student.Open(raw.server.serverPort());
    QVERIFY(raw.Accept());
    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += "<mrv_end>";
    raw.Send(flood);
    QTRY_COMPARE(student.messages.size(), size_t{5000});
    QVERIFY(longest_run <= ClassroomClient::kBatch);
    QVERIFY(turns >= 5000 / ClassroomClient::kBatch);
  }

  // This socket never reads, so the server's sends back up. Broadcasts of 16 KiB continue, with
  // events processed between them, until studentLeft fires or 256 MiB have been offered.
  void aStudentThatDoesNotReadIsDropped() {
    ClassroomServer teacher;
    QSignalSpy left(&teacher, &ClassroomServer::studentLeft);
    QVERIFY(teacher.Listen(0, nullptr));
    QTcpSocket stuck;
    stuck.setReadBufferSize(1);  // takes one byte from the system, then nothing
    stuck.connectToHost(QHostAddress::LocalHost, teacher.Port());
    QTRY_COMPARE(teacher.StudentCount(), 1);
    const std::string message(16 * 1024, 'm');
    qint64 sent = 0;
    while (left.isEmpty() && sent < 256LL * 1024 * 1024) {
      teacher.Broadcast(message);
      sent += static_cast<qint64>(message.size());
      QCoreApplication::processEvents();
    }
    QCOMPARE(left.size(), 1);
    QCOMPARE(teacher.StudentCount(), 0);
  }

  // Connecting to a port with no listener raises connectFailed once and leaves the client closed.
  void aFailedConnectionIsReported() {
    Student student(2);
    QSignalSpy failed(&student.client, &ClassroomClient::connectFailed);
    student.Open(ClosedPort());
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!student.client.IsOpen());
  }

  // ---- the class key --------------------------------------------------------------------

  void withTheSameKeyEverythingArrives() {
    ClassroomServer teacher;
    teacher.SetClassKey("our class");
    QVERIFY(teacher.Listen(0, nullptr));
    Student student(2, "our class");
    student.Open(teacher.Port());
    QTRY_COMPARE(student.messages, Messages{"mrv_accepted"});
    teacher.Broadcast("cmd.php?mrv_cmd/vowels_page/");
    teacher.Broadcast("cmd.php?mrv_cmd/vowels_page/");  // the same text again is no replay
    QTRY_COMPARE(student.messages,
                 (Messages{"mrv_accepted", "cmd.php?mrv_cmd/vowels_page/", "cmd.php?mrv_cmd/vowels_page/"}));
    QVERIFY(student.client.IsOpen());
  }

  // A student holding a key drops a teacher with no key or another key before delivering anything,
  // including mrv_accepted.
  void aStudentWithAKeyDropsATeacherWithoutIt() {
    struct Case {
      const char* name;
      std::string teacher_key;
    };
    for (const Case& c : {Case{"no key", ""}, Case{"another key", "their class"}}) {
      ClassroomServer teacher;
      teacher.SetClassKey(c.teacher_key);
      QVERIFY(teacher.Listen(0, nullptr));
      Student student(2, "our class");
      QSignalSpy dropped(&student.client, &ClassroomClient::dropped);
      student.Open(teacher.Port());
      QTRY_VERIFY2(dropped.size() == 1, c.name);
      QVERIFY2(student.messages.empty(), c.name);
      QVERIFY2(!student.client.IsOpen(), c.name);
    }
  }

  // The short challenge timeout makes the teacher give up quickly on a student that sends no
  // challenge. The student gets mrv_disconnected and is never accepted.
  void aTeacherWithAKeyRefusesAStudentWithout() {
    ClassroomServer teacher;
    teacher.SetClassKey("our class");
    teacher.SetChallengeTimeout(50);
    QSignalSpy accepted(&teacher, &ClassroomServer::studentAccepted);
    QVERIFY(teacher.Listen(0, nullptr));
    Student student(2);
    student.Open(teacher.Port());
    QTRY_COMPARE(student.messages, Messages{"mrv_disconnected"});
    QTRY_VERIFY(!student.client.IsOpen());
    QCOMPARE(accepted.size(), 0);
  }

  // The raw server plays a keyed teacher. It reads the student's challenge line, answers with a
  // session built from it, then sends a sealed mrv_accepted. Resending that same sealed frame, or
  // an untagged command, must drop the server.
  void replayedOrUntaggedMessagesDropTheServer() {
    struct Case {
      const char* name;
      bool replay;  // else untagged
    };
    for (const Case& c : {Case{"replayed", true}, Case{"untagged", false}}) {
      RawServer raw;
      Student student(2, "our class");
      QSignalSpy dropped(&student.client, &ClassroomClient::dropped);
      student.Open(raw.server.serverPort());
      QVERIFY(raw.Accept());
      QTRY_VERIFY(raw.socket->canReadLine());
      const std::string challenge = raw.socket->readLine().trimmed().toStdString();
      ClassKeySession session("our class", challenge);
      const std::string accepted = session.Seal("mrv_accepted") + "<mrv_end>";
      // The answer and the sealed acceptance go as two marker-framed messages in one write.
      raw.Send(session.Answer() + "<mrv_end>" + accepted);
      QTRY_COMPARE(student.messages, Messages{"mrv_accepted"});
      raw.Send(c.replay ? accepted : std::string("cmd.php?mrv_cmd/vowels_page/<mrv_end>"));
      QTRY_VERIFY2(dropped.size() == 1, c.name);
      QCOMPARE(student.messages, Messages{"mrv_accepted"});
    }
  }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ClassroomLinkTest)
#include "classroom_link_test.moc"

// A crowded classroom over real loopback sockets: 200 students connect and leave at
// random (some in the middle of a message) while the teacher broadcasts. Nothing may
// crash, every student that stays hears the broadcasts in order and without gaps,
// and once everybody has left the teacher holds no connection.
#include <QHostAddress>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classroom/classroom_client.h"
#include "classroom/classroom_server.h"

using namespace sonorith;

namespace {

constexpr int kStudents = 200;

struct Student {
  explicit Student(int index) {
    client.SetLocalAddress(
        QHostAddress(QStringLiteral("127.0.%1.%2").arg(1 + index / 250).arg(1 + index % 250)));
    client.SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
  }
  ClassroomClient client;
  std::vector<std::string> messages;
};

// The numbers of the broadcasts ("b<n>") among the messages, in order of arrival.
std::vector<int> BroadcastNumbers(const std::vector<std::string>& messages) {
  std::vector<int> numbers;
  for (const std::string& m : messages)
    if (m.size() > 1 && m[0] == 'b') numbers.push_back(std::stoi(m.substr(1, m.find(' ') - 1)));
  return numbers;
}

}  // namespace

class ClassroomCrowdTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void studentsComeAndGoWhileTheTeacherBroadcasts() {
    ClassroomServer teacher;
    // Room for connections the teacher has not yet seen end, so no student is refused.
    teacher.SetMaxStudents(2 * kStudents);
    QVERIFY(teacher.Listen(0, nullptr));
    std::vector<std::unique_ptr<Student>> students;
    for (int i = 0; i < kStudents; ++i) students.push_back(std::make_unique<Student>(i));

    std::mt19937 random(424242);
    int broadcasts = 0;
    for (int step = 0; step < 1500; ++step) {
      Student& s = *students[std::uniform_int_distribution<int>(0, kStudents - 1)(random)];
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
          s.client.Open(QStringLiteral("127.0.0.1"), teacher.Port(), std::string());
          break;
        case 1:
          s.client.Close();
          break;
        default:  // messages of many sizes, so some are cut by a leaving student
          teacher.Broadcast("b" + std::to_string(broadcasts++) + " " +
                            std::string(std::uniform_int_distribution<int>(0, 20000)(random), 'x'));
          break;
      }
      QCoreApplication::processEvents();
    }

    // Everybody leaves and the teacher lets every connection go; then all come back, and
    // once each is accepted, each hears the last broadcasts, in order.
    for (auto& s : students) s->client.Close();
    QTRY_COMPARE_WITH_TIMEOUT(teacher.StudentCount(), 0, 120000);
    for (auto& s : students) {
      s->messages.clear();
      s->client.Open(QStringLiteral("127.0.0.1"), teacher.Port(), std::string());
    }
    auto all_accepted = [&] {
      for (auto& s : students)
        if (std::find(s->messages.begin(), s->messages.end(), "mrv_accepted") == s->messages.end())
          return false;
      return teacher.StudentCount() == kStudents;
    };
    QTRY_VERIFY_WITH_TIMEOUT(all_accepted(), 120000);
    for (int i = 0; i < 20; ++i) teacher.Broadcast("b" + std::to_string(broadcasts + i) + " last");
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(broadcasts + i);
    for (auto& s : students) QTRY_COMPARE_WITH_TIMEOUT(BroadcastNumbers(s->messages), expected, 60000);

    // Everybody leaves: the teacher lets every connection go.
    for (auto& s : students) s->client.Close();
    QTRY_COMPARE_WITH_TIMEOUT(teacher.StudentCount(), 0, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(teacher.ActiveConnections(), 0, 60000);
  }
};

QTEST_GUILESS_MAIN(ClassroomCrowdTest)
#include "classroom_crowd_test.moc"

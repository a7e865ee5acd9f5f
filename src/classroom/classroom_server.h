#pragma once
// The teacher's server (QTcpServer, events on the GUI thread). A new connection
// is refused when the admission check says no (its address is on the block
// list) or the class is full; otherwise it is accepted and sent "mrv_accepted".
// With a class key, a connection must first send its challenge line, which the
// teacher answers, and every message after that is tagged (see class_key.h); a
// connection that sends no challenge in time is refused.
//
// Every message goes out followed by the end marker. A student that does not
// read what it is sent is dropped once a bounded amount waits for it, so a stuck
// student never makes the teacher's memory grow.
//
// The server is the ServerSocket of the word lists: connection i is the i-th
// accepted student.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classroom/message_splitter.h"
#include "wordlists/client_broadcast.h"

class QTcpServer;
class QTcpSocket;

namespace sonorith {

class ClassKeySession;

class ClassroomServer : public QObject, public ServerSocket {
  Q_OBJECT
 public:
  static constexpr qint64 kMostUnsent = 1024 * 1024;  // bytes waiting for one student
  // Longer texts are not sent (a student would drop the server for them).
  static constexpr size_t kLongestMessage = MessageSplitter::kDefaultCap - 100;
  static constexpr int kDefaultChallengeTimeoutMs = 5000;
  // Connections the system completes before the teacher takes them. A class that
  // connects at once must fit: past the queue the system leaves a connection
  // half-open, the student believes it is in and the teacher never sees it.
  static constexpr int kListenBacklog = 1024;

  explicit ClassroomServer(QObject* parent = nullptr);
  ~ClassroomServer() override;

  // Starts listening on every address; false, with the reason, when it cannot.
  bool Listen(quint16 port, QString* error);
  // Sends every student "mrv_disconnected" and closes everything.
  void Stop();
  bool IsListening() const;
  quint16 Port() const;

  void SetClassKey(const std::string& key) { class_key_ = key; }
  void SetMaxStudents(int students) { max_students_ = students; }
  void SetChallengeTimeout(int milliseconds) { challenge_timeout_ms_ = milliseconds; }
  // Asked for every new connection with its address; false refuses it.
  void SetAdmission(std::function<bool(const std::string& address)> admit) { admit_ = std::move(admit); }

  // Sends the text to every accepted student (at most the class size).
  void Broadcast(const std::string& text);
  // The first accepted student from address is sent "mrv_disconnected" and its
  // connection closed; false when no student has that address.
  bool DisconnectStudent(const std::string& address);
  int StudentCount() const;

  // ServerSocket
  int ActiveConnections() const override { return static_cast<int>(students_.size()); }
  bool IsConnected(int index) const override;
  void SendText(int index, const std::string& text) override;

 Q_SIGNALS:
  void studentAccepted(const QString& address);
  // An accepted student's connection ended by itself, or it was dropped for not
  // reading (not when the teacher disconnected it).
  void studentLeft(const QString& address);
  void studentRefused(const QString& address);

 private:
  struct Connection;
  void OnNewConnection();
  void OnChallengeBytes(Connection* connection);
  void Accept(Connection* connection);
  void Refuse(Connection* connection);
  void Send(Connection* connection, const std::string& text);
  // Says goodbye and closes; no studentLeft for it.
  void Dismiss(Connection* connection);
  void OnDisconnected(Connection* connection);
  void SchedulePurge();
  void Purge();

  QTcpServer* server_;
  std::string class_key_;
  int max_students_ = 50;
  int challenge_timeout_ms_ = kDefaultChallengeTimeoutMs;
  std::function<bool(const std::string&)> admit_;
  std::vector<std::unique_ptr<Connection>> pending_;   // waiting for their challenge
  std::vector<std::unique_ptr<Connection>> students_;  // accepted, in order
  bool purge_scheduled_ = false;
};

}  // namespace sonorith

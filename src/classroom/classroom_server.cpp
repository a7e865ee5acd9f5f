/*
 * Runs the teacher's TCP server. Each incoming socket becomes a Connection that is either refused,
 * accepted at once, or held in pending_ until its challenge line is answered, after which it moves
 * to students_. Every message to a student goes through Send, which frames it, seals it when the
 * connection has a session, and drops a student whose unsent backlog grows too large. Closed
 * connections are not erased where they close: they are marked kGone, and Purge removes them later
 * through a queued call, so the raw Connection pointers held by loops and lambdas stay valid until
 * the current event is finished.
 */
#include "classroom/classroom_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include "classroom/class_key.h"
#include "classroom/message_splitter.h"
#include "classroom/server_messages.h"
#include "classroom/teacher_roster.h"

namespace sonorith {
namespace {

// How long a closing connection may take to deliver its last message.
constexpr int kGoodbyeMs = 5000;

// Lets the socket deliver what it holds, then close and delete itself.
void CloseGently(QTcpSocket* socket) {
  // A peer that completes the close gets its socket deleted on disconnected. The timer covers a
  // peer that never does; because the socket is the timer's context, the timer callback is skipped
  // if the socket is deleted first.
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kGoodbyeMs, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  socket->disconnectFromHost();
}

}  // namespace

// State moves only from kWaiting to kAccepted, and from either one to kGone. A kGone connection
// stays in its list until Purge erases it.
struct ClassroomServer::Connection {
  enum class State { kWaiting, kAccepted, kGone };
  QTcpSocket* socket = nullptr;  // null once handed to CloseGently
  std::string address;
  State state = State::kWaiting;
  std::unique_ptr<ClassKeySession> session;
  std::string received;             // the challenge line so far
  std::unique_ptr<QTimer> timeout;  // for the challenge; goes with the connection
};

ClassroomServer::ClassroomServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &ClassroomServer::OnNewConnection);
}

ClassroomServer::~ClassroomServer() {
  // The window that listens may be half destroyed already.
  QObject::disconnect(this, nullptr, nullptr, nullptr);
  // No event loop will run for these sockets again: say goodbye as far as the
  // system takes it at once.
  for (auto& student : students_) {
    if (!student->socket) continue;
    // This is cut first so that the disconnected signal raised by abort cannot reach
    // OnDisconnected on a server that is being destroyed.
    student->socket->disconnect(this);
    // Only accepted students are told goodbye. flush hands the text to the system before abort
    // discards whatever is still buffered.
    if (student->state == Connection::State::kAccepted) {
      Send(student.get(), std::string(kDisconnectedMessage));
      student->socket->flush();
    }
    student->socket->abort();
  }
  for (auto& waiting : pending_)
    if (waiting->socket) waiting->socket->disconnect(this);
}

bool ClassroomServer::Listen(quint16 port, QString* error) {
  if (server_->isListening()) return true;
  server_->setListenBacklogSize(kListenBacklog);
  if (server_->listen(QHostAddress::Any, port)) return true;
  if (error) *error = server_->errorString();
  return false;
}

bool ClassroomServer::IsListening() const { return server_->isListening(); }

quint16 ClassroomServer::Port() const { return server_->serverPort(); }

// The server is closed first so that no new connection arrives while the lists are emptied. Purge
// then runs at once instead of queued, so each connection closed here is erased before Stop
// returns.
void ClassroomServer::Stop() {
  server_->close();
  for (auto& student : students_) Dismiss(student.get());
  for (auto& waiting : pending_) Refuse(waiting.get());
  Purge();
}

int ClassroomServer::StudentCount() const {
  return static_cast<int>(std::count_if(students_.begin(), students_.end(), [](const auto& student) {
    return student->state == Connection::State::kAccepted;
  }));
}

void ClassroomServer::OnNewConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    Connection* c = connection.get();
    c->socket = socket;
    c->address = StudentAddressText(socket->peerAddress().toString().toStdString());
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Limits what Qt holds unread for this socket to 4096 bytes, so a client that keeps sending
    // cannot make that buffer grow.
    socket->setReadBufferSize(4096);
    // This is connected before any outcome is decided, so a peer that drops at any point reaches
    // OnDisconnected. Refuse, Dismiss and the drop in Send cut it with disconnect(this).
    connect(socket, &QTcpSocket::disconnected, this, [this, c] { OnDisconnected(c); });
    const bool admitted = !admit_ || admit_(c->address);
    // Pending connections count against the limit, including refused ones not yet purged. For
    // example, with max_students_ 50, 48 accepted and 2 pending, 48 + 2 < 50 is false and the
    // newcomer is refused.
    const bool room = StudentCount() + static_cast<int>(pending_.size()) < max_students_;
    if (!admitted || !room) {
      // The refused connection is parked in pending_ so that its Connection outlives this loop;
      // the scheduled Purge erases it.
      pending_.push_back(std::move(connection));
      Refuse(c);
      Q_EMIT studentRefused(QString::fromStdString(c->address));
      SchedulePurge();
      continue;
    }
    if (class_key_.empty()) {
      connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
      students_.push_back(std::move(connection));
      Accept(c);
      continue;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { OnChallengeBytes(c); });
    c->timeout = std::make_unique<QTimer>();
    c->timeout->setSingleShot(true);
    connect(c->timeout.get(), &QTimer::timeout, this, [this, c] {
      Refuse(c);
      SchedulePurge();
    });
    c->timeout->start(challenge_timeout_ms_);
    pending_.push_back(std::move(connection));
  }
}

void ClassroomServer::OnChallengeBytes(Connection* c) {
  if (c->state != Connection::State::kWaiting || !c->socket) return;
  while (c->socket->bytesAvailable() > 0) {
    // Reads at most kChallengeLength + 2 bytes at a time and appends them to earlier bytes, so a
    // line that arrives split across packets is still assembled.
    c->received += c->socket->read(kChallengeLength + 2).toStdString();
    std::string challenge;
    switch (ReadChallengeLine(c->received, challenge)) {
      case ChallengeLine::kNeedMore:
        continue;
      case ChallengeLine::kInvalid:
        Refuse(c);
        SchedulePurge();
        return;
      case ChallengeLine::kReady: {
        // The answer is written directly rather than through Send, because Send ignores any
        // connection that is not yet kAccepted.
        c->session = std::make_unique<ClassKeySession>(class_key_, challenge);
        c->timeout->stop();
        QTcpSocket* socket = c->socket;
        socket->write(QByteArray::fromStdString(c->session->Answer() + std::string(kEndMarker)));
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        // c was pushed into pending_ when its challenge began, so waiting finds it. Its unique_ptr
        // moves to students_ before the emptied slot is erased.
        auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                    [c](const auto& connection) { return connection.get() == c; });
        students_.push_back(std::move(*waiting));
        pending_.erase(waiting);
        Accept(c);
        return;
      }
    }
  }
}

void ClassroomServer::Accept(Connection* c) {
  // The state is set before sending because Send ignores connections that are not kAccepted.
  c->state = Connection::State::kAccepted;
  Send(c, std::string(kAcceptedMessage));
  // Send may already have dropped the student for a full backlog, leaving it kGone; in that case
  // no studentAccepted is emitted.
  if (c->state == Connection::State::kAccepted) Q_EMIT studentAccepted(QString::fromStdString(c->address));
}

void ClassroomServer::Refuse(Connection* c) {
  if (!c->socket || c->state == Connection::State::kGone) return;
  QTcpSocket* socket = c->socket;
  c->state = Connection::State::kGone;
  c->socket = nullptr;
  if (c->timeout) c->timeout->stop();  // (the timer may be the caller)
  // Detaching from this object keeps OnDisconnected, and so studentLeft, from running for a
  // refused connection.
  socket->disconnect(this);
  socket->write(QByteArray::fromStdString(std::string(kDisconnectedMessage) + std::string(kEndMarker)));
  CloseGently(socket);
}

void ClassroomServer::Dismiss(Connection* c) {
  if (!c->socket || c->state != Connection::State::kAccepted) return;
  Send(c, std::string(kDisconnectedMessage));
  if (c->state != Connection::State::kAccepted) return;  // dropped while sending
  QTcpSocket* socket = c->socket;
  c->state = Connection::State::kGone;
  c->socket = nullptr;
  socket->disconnect(this);
  CloseGently(socket);
}

bool ClassroomServer::DisconnectStudent(const std::string& address) {
  for (auto& student : students_) {
    if (student->state == Connection::State::kAccepted && student->address == address) {
      Dismiss(student.get());
      SchedulePurge();
      return true;
    }
  }
  return false;
}

void ClassroomServer::Send(Connection* c, const std::string& text) {
  if (c->state != Connection::State::kAccepted || !c->socket) return;
  std::optional<std::string> payload = MessagePayload(text);
  // Not sent: a text holding the marker would arrive as two messages, and one
  // longer than a student keeps would make every student drop the server.
  if (!payload || payload->size() > kLongestMessage) return;
  // With a class key, every payload is sealed by the connection's session, including mrv_accepted
  // and the goodbye.
  std::string wire = c->session ? c->session->Seal(*payload) : *payload;
  wire += kEndMarker;
  c->socket->write(wire.data(), static_cast<qint64>(wire.size()));
  // Hand it to the system now: what stays behind is what the student has not read.
  c->socket->flush();
  // For example, 1.5 MiB still queued after the flush is 1,572,864 > 1,048,576, so the student is
  // dropped; 1 MiB or less keeps it.
  if (c->socket->bytesToWrite() <= kMostUnsent) return;
  // The student does not read: drop it rather than keep its backlog.
  QTcpSocket* socket = c->socket;
  c->state = Connection::State::kGone;
  c->socket = nullptr;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  Q_EMIT studentLeft(QString::fromStdString(c->address));
  // The Connection itself stays until Purge, because callers further up the stack may still hold
  // its pointer.
  SchedulePurge();
}

void ClassroomServer::OnDisconnected(Connection* c) {
  // This is read before the state is overwritten. Only a connection that was accepted emits
  // studentLeft; a pending one ends silently.
  const bool was_student = c->state == Connection::State::kAccepted;
  c->state = Connection::State::kGone;
  if (c->socket) {
    c->socket->disconnect(this);
    c->socket->deleteLater();
    c->socket = nullptr;
  }
  if (was_student) Q_EMIT studentLeft(QString::fromStdString(c->address));
  SchedulePurge();
}

void ClassroomServer::Broadcast(const std::string& text) { BroadcastToClients(this, max_students_, text); }

bool ClassroomServer::IsConnected(int index) const {
  // students_ can still hold kGone entries until Purge, so an index may land on one; such an entry
  // reports false.
  if (index < 0 || index >= ActiveConnections()) return false;
  const Connection& c = *students_[static_cast<size_t>(index)];
  return c.state == Connection::State::kAccepted && c.socket &&
         c.socket->state() == QAbstractSocket::ConnectedState;
}

void ClassroomServer::SendText(int index, const std::string& text) {
  if (index < 0 || index >= ActiveConnections()) return;
  Send(students_[static_cast<size_t>(index)].get(), text);
}

void ClassroomServer::SchedulePurge() {
  if (purge_scheduled_) return;
  purge_scheduled_ = true;
  // Queued so that the erase happens after the current handler returns. Erasing at once would
  // destroy Connection objects that Stop's loops or the socket lambdas are still using.
  QMetaObject::invokeMethod(this, &ClassroomServer::Purge, Qt::QueuedConnection);
}

void ClassroomServer::Purge() {
  purge_scheduled_ = false;
  auto gone = [](const auto& c) { return c->state == Connection::State::kGone; };
  // Erasing destroys each Connection together with its timer. Its socket is not owned here and was
  // already handed to deleteLater, abort or CloseGently.
  students_.erase(std::remove_if(students_.begin(), students_.end(), gone), students_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
}

}  // namespace sonorith

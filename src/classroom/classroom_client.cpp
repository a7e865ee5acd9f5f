/*
 * Runs the student's side of a classroom connection on one QTcpSocket. Bytes read from the socket
 * feed a MessageSplitter; complete messages go through Unwrap, which handles the class key
 * handshake when a key is set, and reach the handler in batches queued on the event loop. A
 * generation counter, raised by each Open and Close, stops a handling loop whose connection was
 * replaced. handling_ keeps the loop from running inside itself, and scheduled_ keeps more than
 * one turn from being queued.
 */
#include "classroom/classroom_client.h"

#include <QMetaObject>
#include <QTcpSocket>

namespace sonorith {

// One chunk-sized buffer, reused for every read.
ClassroomClient::ClassroomClient(QObject* parent) : QObject(parent), read_buffer_(kReadChunk) {}

ClassroomClient::~ClassroomClient() { Close(); }

void ClassroomClient::Open(const QString& host, quint16 port, const std::string& class_key) {
  Close();
  host_ = host;
  class_key_ = class_key;
  // The client is the socket's Qt parent; socket_ is a QPointer, so it reads as null once the
  // socket is deleted.
  auto* socket = new QTcpSocket(this);
  socket_ = socket;
  // Qt holds little; the rest waits in the system's socket, and a flooding server
  // is slowed down by TCP itself.
  socket->setReadBufferSize(kReadChunk);
  connect(socket, &QTcpSocket::connected, this, &ClassroomClient::OnConnected);
  connect(socket, &QTcpSocket::readyRead, this, [this] {
    // After a full batch the next one waits for its own turn of the event loop.
    if (!scheduled_) HandleSome();
  });
  connect(socket, &QTcpSocket::errorOccurred, this, &ClassroomClient::OnError);
  connect(socket, &QTcpSocket::disconnected, this, &ClassroomClient::OnDisconnected);
  // The bind precedes connectToHost so the connection leaves from that address.
  if (!local_address_.isNull()) socket->bind(local_address_);
  socket->connectToHost(host, port);
}

void ClassroomClient::Close() {
  // Raising the generation stops any HandleSome loop still running for this connection.
  ++generation_;
  splitter_.Clear();
  session_.reset();
  answered_ = connected_ = draining_ = false;
  if (QTcpSocket* socket = socket_) {
    socket_ = nullptr;
    // Signals are cut before abort, so abort's own signals never reach this client; deleteLater
    // lets Close run from inside a socket signal.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
}

bool ClassroomClient::IsConnected() const {
  // While draining the server has already closed, so the client counts as open but not connected.
  return !draining_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool ClassroomClient::IsOpen() const {
  return draining_ || (socket_ && socket_->state() != QAbstractSocket::UnconnectedState);
}

void ClassroomClient::OnConnected() {
  connected_ = true;
  Q_EMIT stateChanged();
  if (class_key_.empty()) return;
  session_ = std::make_unique<ClassKeySession>(class_key_, NewChallenge());
  // The challenge goes out right on connecting, so a message that arrives while session_ is still
  // empty was sent without waiting for it.
  socket_->write(QByteArray::fromStdString(session_->Challenge() + "\n"));
}

void ClassroomClient::OnError() {
  if (!socket_) return;
  const QAbstractSocket::SocketError error = socket_->error();
  const QString reason = socket_->errorString();
  // A failure before connecting closes the client before reporting it; a server closing an open
  // connection is left to OnDisconnected.
  if (!connected_) {
    Close();
    Q_EMIT connectFailed(reason);
  } else if (error != QAbstractSocket::RemoteHostClosedError) {
    Q_EMIT failed(reason);
  }
}

void ClassroomClient::OnDisconnected() {
  // What arrived before the close is still handed over; the socket keeps it.
  draining_ = true;
  Q_EMIT stateChanged();
  ScheduleHandling();
}

void ClassroomClient::ScheduleHandling() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        HandleSome();
      },
      Qt::QueuedConnection);
}

void ClassroomClient::HandleSome() {
  if (handling_) {  // a handler is running (a modal dialog): carry on after it
    ScheduleHandling();
    return;
  }
  handling_ = true;
  // If a handler closes or reopens the connection, generation_ changes and the loop stops without
  // touching the new connection's data.
  const unsigned generation = generation_;
  int handed = 0;
  std::string message;
  while (generation == generation_) {
    // After kBatch messages the rest waits for the next turn: 200 waiting messages go out as 64,
    // 64, 64 and 8.
    if (handed == kBatch) {
      ScheduleHandling();
      break;
    }
    const MessageSplitter::Result result = splitter_.Next(message);
    if (result == MessageSplitter::Result::kOverflow) {
      Drop(QStringLiteral("The server sent a message without its end. The connection was closed."));
      break;
    }
    if (result == MessageSplitter::Result::kMessage) {
      ++handed;
      if (std::optional<std::string> text = Unwrap(message); text && handler_) handler_(*text);
      continue;
    }
    // Nothing complete is left and the socket is empty; when draining, a partial message in the
    // splitter is discarded and the end is reported once.
    if (!socket_ || socket_->bytesAvailable() == 0) {
      if (draining_) {  // the server closed: a message cut short is no message
        draining_ = false;
        splitter_.Clear();
        Q_EMIT stateChanged();
      }
      break;
    }
    const qint64 read = socket_->read(read_buffer_.data(), kReadChunk);
    if (read <= 0) break;
    splitter_.Feed(std::string_view(read_buffer_.data(), static_cast<size_t>(read)));
  }
  handling_ = false;
}

std::optional<std::string> ClassroomClient::Unwrap(const std::string& message) {
  // Without a key every message passes unchanged.
  if (class_key_.empty()) return message;
  if (!session_) {  // a message before the challenge went out
    Drop(QStringLiteral("The server did not wait for the class key."));
    return std::nullopt;
  }
  // The first keyed message must be the answer; it is consumed and never handed over.
  if (!answered_) {
    if (session_->IsAnswer(message)) {
      answered_ = true;
    } else {
      Drop(QStringLiteral("The server does not know the class key. The connection was closed."));
    }
    return std::nullopt;
  }
  std::optional<std::string> text = session_->Open(message);
  if (!text)
    Drop(
        QStringLiteral("A message from the server was not signed with the class key. The connection was "
                       "closed."));
  return text;
}

void ClassroomClient::Drop(const QString& reason) {
  // Closing first means listeners of dropped see a client that is already closed and may reopen
  // it.
  Close();
  Q_EMIT dropped(reason);
}

}  // namespace sonorith

#pragma once
// The student's connection to a teacher's server (QTcpSocket, events on the GUI
// thread). Bytes are kept until their end marker has arrived; each complete
// message goes to the handler, at most kBatch of them per turn of the event
// loop, so a flood of messages never freezes the window. A handler may open a
// modal dialog or close and reopen the connection: messages are never handed
// over re-entrantly, and none of an old connection after a new one is opened.
//
// With a class key the client sends its challenge after connecting and drops a
// server whose answer or message tags are wrong (see class_key.h).
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classroom/class_key.h"
#include "classroom/message_splitter.h"

class QTcpSocket;

namespace sonorith {

class ClassroomClient : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBatch = 64;                // messages per turn of the event loop
  static constexpr qint64 kReadChunk = 16 * 1024;  // bytes taken from the socket at a time

  explicit ClassroomClient(QObject* parent = nullptr);
  ~ClassroomClient() override;

  using MessageHandler = std::function<void(const std::string& message)>;
  void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }

  // Closes any connection, then connects to host:port. An empty class key is the
  // plain protocol.
  void Open(const QString& host, quint16 port, const std::string& class_key);
  // Drops the connection and whatever it still held.
  void Close();
  // Connecting, connected, or still handing over what a closed connection sent.
  bool IsOpen() const;
  // The connection is made and not closed.
  bool IsConnected() const;
  QString Host() const { return host_; }
  // Bytes received that wait for their end marker.
  size_t PendingBytes() const { return splitter_.Pending(); }

  // The local address connections are made from (tests give each student its own).
  void SetLocalAddress(const QHostAddress& address) { local_address_ = address; }

 Q_SIGNALS:
  // The connection could not be made.
  void connectFailed(const QString& reason);
  // A socket error on an open connection (the server closing it is no error).
  void failed(const QString& reason);
  // The client dropped the server: an overlong message or a wrong class key.
  void dropped(const QString& reason);
  // The connection was made, or has ended.
  void stateChanged();

 private:
  void OnConnected();
  void OnError();
  void OnDisconnected();
  void HandleSome();
  void ScheduleHandling();
  // The text to hand over, or none (a class key answer, or a drop).
  std::optional<std::string> Unwrap(const std::string& message);
  void Drop(const QString& reason);

  QPointer<QTcpSocket> socket_;
  QString host_;
  QHostAddress local_address_;
  std::string class_key_;
  std::unique_ptr<ClassKeySession> session_;
  bool answered_ = false;
  bool connected_ = false;  // this connection got through
  bool draining_ = false;   // closed by the server, messages left to hand over
  bool handling_ = false;
  bool scheduled_ = false;
  unsigned generation_ = 0;  // changes with every open and close
  MessageSplitter splitter_;
  std::vector<char> read_buffer_;
  MessageHandler handler_;
};

}  // namespace sonorith

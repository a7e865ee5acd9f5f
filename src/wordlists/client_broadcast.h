#pragma once
// Sending a list's commands to the connected students of a teacher's server.
// The classroom layer implements ServerSocket over its TCP server; a list box
// holds an optional one with a connection limit.
#include <string>

namespace sonorith {

class ServerSocket {
 public:
  virtual ~ServerSocket() = default;
  // Number of active connections, in the server's client order.
  virtual int ActiveConnections() const = 0;
  virtual bool IsConnected(int index) const = 0;
  // Sends the text as given (no end marker is appended).
  virtual void SendText(int index, const std::string& text) = 0;
};

// Sends the text to every connected client among the first max_clients active
// connections. Nothing happens without a socket.
void BroadcastToClients(ServerSocket* socket, int max_clients, const std::string& text);

}  // namespace sonorith

/*
 * Sends one text to each still-connected client among the first max_clients active connections, in
 * server order.
 */
#include "wordlists/client_broadcast.h"

namespace sonorith {

void BroadcastToClients(ServerSocket* socket, int max_clients, const std::string& text) {
  if (!socket) return;
  for (int i = 0; i < socket->ActiveConnections() && i < max_clients; ++i)
    if (socket->IsConnected(i)) socket->SendText(i, text);
}

}  // namespace sonorith

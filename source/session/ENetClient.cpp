// The application object's view of the game connection.
#include "source/session/ENetClient.h"

bool ENetClient::InitENet() { return true; }

void ENetClient::ForceReconnect(bool, int32_t) { ++m_reconnectRequests; }

void ENetClient::HandleConnectionLost(bool, uint32_t) { ++m_reconnectRequests; }

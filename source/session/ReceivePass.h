// One datagram a receive pass for the client's ENet host. ENet reads every datagram waiting on its
// socket in one pass and handles them all before the program sees the first event; when one of them
// ends the connection, ENet drops the packets of the datagrams before it that the program had not
// taken yet, so a line a server sends just before it drops the player would never be shown. Read one
// at a time, every packet of a datagram is handed to the program before the next datagram is read,
// and a drop comes after all that the server sent before it.
//
// It lives between ENet and its socket, as the datagram extra header does: ENet's library calls its
// socket receive through the dynamic linker, and this program provides that function, pacing only the
// host it is given (a server in the same process reads as ENet always does). Game thread only.
#pragma once

#include <enet/enet.h>

// From now on `host`'s socket is read one datagram a pass; null for none. A host stops being paced
// before it is destroyed.
void PaceReceivesOf(ENetHost* host);
// Lets the paced host's next receive pass read one datagram, and forgets whether the last one read any.
void BeginReceivePass();
// Whether the pass begun last read a datagram.
bool ReceivePassReadDatagram();

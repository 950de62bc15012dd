// What watches the websocket engine's worker between the two steps of a connection's end: the connection reads as
// ended, then its state listeners are told Disconnected. Tests hold the worker there to look at the connection as a
// host or the notification job would in between; the library sets none.
#pragma once

namespace corservices {

class WebSocketConnection;

class WebSocketEndWatch {
public:
    // On the worker's thread, once `connection` reads as ended and before its end is told.
    virtual void betweenEndAndTelling(const WebSocketConnection& connection) = 0;

protected:
    WebSocketEndWatch() = default;
    WebSocketEndWatch(const WebSocketEndWatch&) = default;
    WebSocketEndWatch& operator=(const WebSocketEndWatch&) = default;
    ~WebSocketEndWatch() = default;
};

}  // namespace corservices

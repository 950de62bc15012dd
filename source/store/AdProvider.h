// Code that serves ad messages itself, ahead of the ad manager: it is updated with the manager and
// offered every message first. Nothing in this program adds one.
#pragma once

class Message;

class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void Update() = 0;
    // True when the provider has consumed the message.
    virtual bool OnMessage(Message& message) = 0;
};

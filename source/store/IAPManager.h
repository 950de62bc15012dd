// The purchase manager, as far as the application object drives it: it sees every delivered
// message first, updates each frame, initialises on the first update, shuts down at exit, and
// reports purchase results on its signal (result code, extra text, product id).
#pragma once

#include <boost/signals2/signal.hpp>

class Message;
class VariantList;

class IAPManager {
public:
    void OnMessage(Message&) {}
    void Update() {}
    void Init() { m_initialised = true; }
    void Shutdown() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }

    boost::signals2::signal<void(VariantList*)> m_sig_purchaseResult;

private:
    bool m_initialised = false;
};

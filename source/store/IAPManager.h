// The purchase manager, as far as the application object drives it: it sees every delivered
// message first, updates each frame, initialises on the first update, shuts down at exit, and
// reports purchase results on its signal (result code, extra text, product id). The game session
// asks it to read the purchase history again; the platform layer answers with history entries.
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
    // Logs "Syncing purchases..." and posts the platform request for the purchase history (15).
    void SyncPurchases();

    boost::signals2::signal<void(VariantList*)> m_sig_purchaseResult;
    // Set by the game session before SyncPurchases: the history entries that follow are being read.
    bool m_syncingHistory = false;

private:
    bool m_initialised = false;
};

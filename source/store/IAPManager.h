// The purchase manager, as far as the application object drives it: it sees every delivered
// message first, updates each frame, initialises on the first update, shuts down at exit, and
// reports purchase results on its signal (result code, extra text, product id). The game session
// asks it to read the purchase history again; the platform layer answers with history entries.
// The main menu asks it for the store's pack list, whose prices it keeps per product.
#pragma once

#include <boost/signals2/signal.hpp>

#include <map>
#include <string>
#include <utility>

class Message;
class VariantList;

// The name of the pack-list request's HTTP component on the root entity; not "HTTP", which the
// App's region query looks up there as its own.
inline constexpr const char* kPackListComponentName = "PackList";

class IAPManager {
public:
    // Product id to (price text, currency code).
    using ProductTable = std::map<std::string, std::pair<std::string, std::string>>;

    void OnMessage(Message&) {}
    void Update() {}
    void Init() { m_initialised = true; }
    void Shutdown() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }
    // Logs "Syncing purchases..." and posts the platform request for the purchase history (15).
    void SyncPurchases();

    // Asks the store service (the setting "store_service", "https://host[:port]/prefix/"; plain
    // http only to the loopback interface) for its pack list, 1,000 ms later, through an HTTP
    // component on the root entity that is removed when its request ends. Nothing is asked, with a
    // log line, without an acceptable address. The caller waits for nothing.
    void RequestPackList();
    // Merges a product list (a JSON array of objects with the string members "id", "currency_iso"
    // and "price"; a member that is missing or no string reads as empty) into the product table,
    // replacing entries of the same id. Text that is no such array, or nests deeper than a product
    // list does, changes nothing.
    void ParseProductList(const std::string& json);
    // The "OnFinish" and "OnError" of the pack-list request: item 1 the reply's text, or the error
    // code, which is logged as an error; the product table keeps what it had.
    void OnPackListFinish(VariantList* list);
    void OnPackListError(VariantList* list);
    const ProductTable& GetProducts() const { return m_products; }

    boost::signals2::signal<void(VariantList*)> m_sig_purchaseResult;
    // Set by the game session before SyncPurchases: the history entries that follow are being read.
    bool m_syncingHistory = false;

private:
    bool m_initialised = false;
    ProductTable m_products;
};

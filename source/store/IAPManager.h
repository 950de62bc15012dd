// The purchase manager: the client's one contact with the platform store that sells goods for real
// money. It knows the products (price text and currency per product id, from a built-in list and the
// store's pack list), the store item names' product ids and the currencies' price patterns
// ("interface/currencies.json"), and gives the store menu its price texts. It runs the purchase
// flow (PurchaseFlow.h) over the application: a purchase goes to the platform as a request, the
// platform's answers arrive as engine messages, and the result code waits for the purchase menu;
// purchases that arrive unasked go out on the unexpected-purchase signal, and the purchase history is
// read when the session asks for it. The platform store of this build has no payment system, so
// without an answer a purchase fails 3,000 ms after it was sent ("Faked order for testing: error").
//
// What became of each purchase is the purchase ledger's (PurchaseLedger.h), whose decisions the flow
// carries out: this manager is the flow's port to the application (its requests as OS messages, the
// failure reply as an engine message, the ledger in save.dat, the console). A screen that goes stops
// watching its purchase: a bought result it left unread is ordered as an unexpected purchase. The
// failure reply names the purchase it stands in for (its integer parameter), and tells its screen
// without ending it. Game thread only.
#pragma once

#include "source/store/PurchaseFlow.h"
#include "source/store/PurchaseFlowPort.h"
#include "source/store/PurchaseLedger.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Entity;
class Message;
class VariantDB;
class VariantList;

// The name of the pack-list request's HTTP component on the root entity; not "HTTP", which the
// App's region query looks up there as its own.
inline constexpr const char* kPackListComponentName = "PackList";

class IAPManager : private PurchaseFlowPort {
public:
    // Product id to (price text, currency code).
    using ProductTable = std::map<std::string, std::pair<std::string, std::string>>;

    // How long a purchase waits for the platform's answer before the fake failure reply.
    static constexpr uint32_t kFakeReplyDelayMs = PurchaseFlow::kFakeReplyDelayMs;
    // How long a history list is awaited before it is asked again; each ask again waits twice as long,
    // up to kMaxHistoryWaitMs.
    static constexpr uint32_t kHistoryWaitMs = PurchaseFlow::kHistoryWaitMs;
    static constexpr uint32_t kMaxHistoryWaitMs = PurchaseFlow::kMaxHistoryWaitMs;

    IAPManager();
    ~IAPManager() override;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // Products and currencies (IAPManager.cpp).
    // The first frame's set-up: the currency patterns, then the product-id table.
    void Init();
    void Kill();
    void LoadCurrenciesConfig();
    void BuildProductIdMap();
    // Merges a product list (a JSON array of objects with the string members "id", "currency_iso"
    // and "price"; a member that is missing or no string reads as empty) into the product table,
    // replacing entries of the same id. Text that is no such array, or nests deeper than a product
    // list does, changes nothing.
    void ParseProductList(const std::string& json);
    // Asks the store service (the setting "store_service", "https://host[:port]/prefix/"; plain
    // http only to the loopback interface) for its pack list, 1,000 ms later, through an HTTP
    // component on the root entity that is removed when its request ends. Nothing is asked, with a
    // log line, without an acceptable address; without a setting nothing is asked either, with a
    // line saying the built-in product list is used.
    void RequestPackList();
    // The "OnFinish" and "OnError" of the pack-list request: item 1 the reply's text, or the error
    // code, which is logged as an error; the product table keeps what it had.
    void OnPackListFinish(VariantList* list);
    void OnPackListError(VariantList* list);
    // The price text of a product id or store item name, at most 14 characters of the currency's
    // pattern, or "<currency> <price>" when the pattern gives other characters; empty when unknown.
    std::string GetPriceText(const std::string& key);

    // The purchase flow (IAPManagerPurchases.cpp).
    // Starts a purchase of `productId`; `extra` goes to the platform with it. The caller watches it:
    // its result waits in m_purchaseResult until the caller resets it or stops watching. Returns the
    // purchase's number, or 0 (refused, with a log line) while another purchase waits for its word.
    uint32_t BuyItem(const std::string& productId, const std::string& extra);
    void sendPurchaseMessage();
    void EndPurchase(PurchaseResult result);
    void Reset();
    // The watcher of purchase `purchase` has gone, whatever closed it: a bought result it left unread
    // is ordered as an unexpected purchase with its receipt. Any other number changes nothing.
    void StopWatching(uint32_t purchase);
    // The watcher of bought purchase `purchase` records its order: false when the purchase has its
    // order already (its result named the receipt of an earlier one), so that none is made.
    bool BeginOrder(uint32_t purchase);
    // The purchases as `settings` (save.dat, just read) keeps them; the purchase flow starts afresh.
    void ReadPurchases(VariantDB& settings);
    // A purchase waits for its word, so that no other may start.
    bool IsPurchaseOpen() const { return GetLedger().HoldsBuyingUp(); }
    // What refuses a new purchase now (another waits, the ledger is full, save.dat cannot be written).
    PurchaseRefusal RefusalOfNewPurchase() const { return m_flow.RefusalOfNewPurchase(); }
    const PurchaseLedger& GetLedger() const { return m_flow.Ledger(); }
    // Whether `text` can name a product of the platform's store: 1 to 100 letters, digits, "_", "."
    // and "-".
    static bool IsProductId(const std::string& text);
    // Lapses a purchase that waited too long, and posts the fake failure reply once a purchase has
    // waited longer than kFakeReplyDelayMs.
    void Update();
    void OnMessage(Message& message);
    void OnPurchaseResult(Message& message);
    void OnItemStateUpdate(Message& message);
    void OnPurchasedListItem(Message& message);
    void OnItemDetails(Message& message);
    void EmitUnexpectedPurchase(uint32_t code, const std::string& productId, const std::string& extra) override;
    // The session's restore of the purchases: logs "Syncing purchases...", and a history list is
    // awaited from now on (asked again past its deadline, and its end settles what it does not name),
    // and asked for.
    void SyncPurchases();
    // Whether a history list is awaited.
    bool IsSyncingHistory() const { return m_flow.AwaitsHistory(); }
    // The session entered a world (after a world change or a reconnect): an awaited history list is
    // asked again.
    void OnWorldEntered();
    // Asks for the purchase history and finishes `productId` at the platform at the list's end, or,
    // while a listed payment of it is held unfinished then, once the hold goes.
    void SyncAndFinishItem(const std::string& productId);
    void getItemDetailsForTracking(const std::string& productId);
    void SendPurchaseTracking(const std::string& detail0, const std::string& detail1, const std::string& detail2);
    std::string GetReplyText() const { return m_replyText; }

    const ProductTable& GetProducts() const { return m_products; }
    const std::map<std::string, std::string>& GetProductIdMap() const { return m_productIdMap; }
    const std::map<std::string, std::string>& GetCurrencyFormats() const { return m_currencyFormats; }
    // The entity "IAPEntity", outside the entity tree; its "OnUnexpectedPurchase" emits the signal.
    Entity* GetEntity() { return m_entity.get(); }

    // [result code, reply text, product id, result flag]; no listener in the client.
    boost::signals2::signal<void(VariantList*)> m_onPurchaseResult;
    // [code, extra data, product id]: 2 bought while none was awaited, 3 a history entry, 4 a
    // cancel or refund while none was awaited.
    boost::signals2::signal<void(VariantList*)> m_onUnexpectedPurchase;
    boost::signals2::signal<void(VariantList*)> m_onHistoryComplete;
    int32_t m_awaitingReply = 0;
    PurchaseResult m_purchaseResult = PurchaseResult::None;
    int32_t m_resultFlag = 0;
    uint32_t m_sentTime = 0;
    std::string m_productId;
    std::vector<std::string> m_itemDetails;

private:
    // The purchase flow's port (PurchaseFlowPort.h), over the application.
    void RequestPurchase(const std::string& productId, const std::string& extra) override;
    void RequestHistory() override;
    void RequestFinish(const std::string& productId) override;
    void PostFailureReply(uint32_t purchase) override;
    void TellScreen(uint32_t purchase, PurchaseResult result, const std::string& reply, bool flagged) override;
    // Writes the ledger into the saved settings, and then, with `toFile`, save.dat.
    bool KeepLedger(const std::string& savedForm, bool toFile) override;
    void TellPlayer(const std::string& line) override;
    bool OrderHasReceipt(const std::string& receipt) const override;
    uint32_t Now() const override;
    int64_t WallClockMs() const override;
    void PostStoreRequest(int32_t type, const std::string& text1 = {}, const std::string& text2 = {},
                          const std::string& text3 = {});

    std::map<std::string, std::string> m_productIdMap;
    ProductTable m_products;
    std::map<std::string, std::string> m_currencyFormats;
    std::string m_replyText;
    // The extra text of the purchase being placed, until it went to the platform.
    std::string m_purchaseExtra;
    PurchaseFlow m_flow{*this};
    std::unique_ptr<Entity> m_entity;
};

// The App's purchase manager; null while there is no App.
IAPManager* GetIAPManager();

// The purchase manager: the client's one contact with the platform store that sells goods for real
// money. It knows the products (price text and currency per product id, from a built-in list and the
// store's pack list), the store item names' product ids and the currencies' price patterns
// ("interface/currencies.json"), and gives the store menu its price texts. It runs the purchase
// flow: a purchase goes to the platform as a request, the platform's answers arrive as engine
// messages, and the result code waits for the purchase menu; purchases that arrive unasked go out on
// the unexpected-purchase signal, and the purchase history is read when the session asks for it.
// The platform store of this build has no payment system, so without an answer a purchase fails
// 3,000 ms after it was sent ("Faked order for testing: error").
//
// An answer names no product, so one purchase at a time waits for its answer: a purchase stays open
// from its request to the platform's answer (the failure reply given in its place is none), and no
// other starts meanwhile. The answer of the open purchase is its own; a bought one whose receipt has
// its order already, or that came for no open purchase and repeats one answered in this run, is a
// repeat and changes nothing. A purchase whose caller stopped watching it (its screen closed), and a
// bought answer with no purchase open (one placed before a restart, or sent by the platform on its
// own), go out as unexpected purchases with their receipts. The product of the open purchase is kept
// in the saved variable "openPurchase" (and save.dat) until an answer settles it, so an answer after a
// restart still names it and a refusal or cancel leaves it to no later answer. A pending purchase stays
// open for its final answer, its product's item state, or its product's entry in the purchase history,
// any of which settles it. Where the platform's store answers no purchase, one whose screen went is
// closed at once. Game thread only.
#pragma once

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Entity;
class Message;
class VariantList;

// The name of the pack-list request's HTTP component on the root entity; not "HTTP", which the
// App's region query looks up there as its own.
inline constexpr const char* kPackListComponentName = "PackList";

// The result codes the purchase menu reads.
enum class PurchaseResult : int32_t {
    None = 0,
    Failed = 1,
    Purchased = 2,
    AlreadyOwned = 3,
    Pending = 5,
};

class IAPManager {
public:
    // Product id to (price text, currency code).
    using ProductTable = std::map<std::string, std::pair<std::string, std::string>>;

    // How long a purchase waits for the platform's answer before the fake failure reply.
    static constexpr uint32_t kFakeReplyDelayMs = 3000;

    IAPManager();
    virtual ~IAPManager();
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
    // purchase's number, or 0 (refused, with a log line) while another purchase is open.
    uint32_t BuyItem(const std::string& productId, const std::string& extra);
    void sendPurchaseMessage();
    void EndPurchase(PurchaseResult result);
    void Reset();
    // The watcher of purchase `purchase` has gone, whatever closed it: a result it left unread, and
    // the answer of a purchase that completes after all (bought or already owned), are handed on as
    // unexpected purchases with their receipts, so that their orders are still recorded. Any other
    // number changes nothing.
    void StopWatching(uint32_t purchase);
    // A purchase went to the platform and its answer has not come.
    bool IsPurchaseOpen() const { return m_purchaseOpen; }
    // Whether `text` can name a product of the platform's store: 1 to 100 letters, digits, "_", "."
    // and "-".
    static bool IsProductId(const std::string& text);
    // Posts the fake failure reply once a purchase has waited longer than kFakeReplyDelayMs.
    void Update();
    void OnMessage(Message& message);
    void OnPurchaseResult(Message& message);
    void OnItemStateUpdate(Message& message);
    void OnPurchasedListItem(Message& message);
    void OnItemDetails(Message& message);
    void EmitUnexpectedPurchase(uint32_t code, const std::string& productId, const std::string& extra);
    // Logs "Syncing purchases..." and asks the platform for the purchase history.
    void SyncPurchases();
    void SyncAndFinishItem(const std::string& productId);
    void SendFinishItem();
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
    // Set by the game session before SyncPurchases: the history entries that follow are being read.
    bool m_syncingHistory = false;
    std::string m_productId;
    std::vector<std::string> m_itemDetails;

private:
    // The answer of the open purchase (any but pending closes it), or one that came for none.
    void AnswerOpenPurchase(PurchaseResult result, std::string receipt);
    void AnswerNoPurchase(PurchaseResult result, const std::string& receipt);
    void ClosePurchase();
    // Whether a bought answer's receipt has its order already; with no purchase open, also an
    // answer that repeats the receipt (even an empty one) of one answered in this run.
    bool IsRepeatedReceipt(const std::string& receipt, bool purchaseOpen);
    void RememberAnsweredReceipt(const std::string& receipt);
    void PostStoreRequest(int32_t type, const std::string& text1 = {}, const std::string& text2 = {},
                          const std::string& text3 = {});

    std::map<std::string, std::string> m_productIdMap;
    ProductTable m_products;
    std::map<std::string, std::string> m_currencyFormats;
    std::string m_replyText;
    bool m_fakeReplyArmed = false;
    // The extra text of the purchase being placed, until it went to the platform.
    std::string m_purchaseExtra;
    bool m_purchaseOpen = false;
    // The caller of BuyItem waits for the open purchase's result.
    bool m_resultWatched = false;
    uint32_t m_purchaseNumber = 0;
    // The failure reply was posted and has not arrived.
    bool m_fakeReplyPosted = false;
    // The receipts of the latest bought answers of this run, newest last.
    std::vector<std::string> m_answeredReceipts;
    std::string m_itemToFinish;
    std::unique_ptr<Entity> m_entity;
};

// The App's purchase manager; null while there is no App.
IAPManager* GetIAPManager();

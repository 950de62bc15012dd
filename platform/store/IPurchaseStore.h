// The platform's store, which sells the game's goods for real money: the game hands it purchases
// and the purchase-history, finish, item-details and tracking requests, and reads its answers back
// as engine messages (28 purchase result, 29 item state, 45 history entry, 54 item details). No
// payment system exists on this platform: the default store (NoPaymentStore) takes every request
// and never answers, so each purchase ends with the game's own failure reply. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::store {

// One answer, as the engine message the game receives: its type, two numbers and text.
struct StoreAnswer {
    uint32_t type = 0;
    float first = 0.0f;
    float second = 0.0f;
    std::string text;
};

class IPurchaseStore {
public:
    virtual ~IPurchaseStore() = default;

    virtual void Purchase(const std::string& productId, const std::string& extra) = 0;
    virtual void RequestHistory() = 0;
    // The game is done with the product: the store may hand it out again.
    virtual void FinishItem(const std::string& productId) = 0;
    virtual void RequestItemDetails(const std::string& productId) = 0;
    // A completed purchase, reported with the three item details the store gave.
    virtual void ReportPurchase(const std::string& detail0, const std::string& detail1,
                                const std::string& detail2) = 0;
    // The answers given since the last call, oldest first.
    virtual std::vector<StoreAnswer> TakeAnswers() = 0;
    // False for a store that never answers a purchase: no answer can still come for one it took.
    virtual bool AnswersPurchases() const = 0;
};

// The store in use: the one installed last, else NoPaymentStore.
IPurchaseStore& GetPurchaseStore();
// Puts `store` in use (null: the default) and returns what was in use before; it must outlive its use.
IPurchaseStore* InstallPurchaseStore(IPurchaseStore* store);

}  // namespace platform::store

// The platform store the purchase tests play; see PlatformPurchases.h.
#include "tests/source/store/PlatformPurchases.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace purchasetest {

namespace {

using platform::store::StoreAnswer;

// The names stand in the order of the Event values, because EventName uses the value as an index
// without a range check. A new event needs its name at the same position.
constexpr const char* kEventNames[] = {"ask first",
                                       "ask second",
                                       "answer bought",
                                       "answer owned",
                                       "answer failed",
                                       "answer cancelled",
                                       "item bought",
                                       "history, this receipt",
                                       "history, earlier receipt",
                                       "restart",
                                       "lapse passes",
                                       "world change",
                                       "reconnect"};

StoreAnswer Result(float outcome, const std::string& receipt) { return {28, outcome, 0.0f, receipt}; }
StoreAnswer ItemState(float state, const std::string& productId) { return {29, state, 0.0f, productId}; }
// The only answer that carries both product and receipt, joined by a bar: product "p" paid second
// gives "p|receipt 2".
StoreAnswer HistoryEntry(const std::string& productId, const std::string& receipt)
{
    return {45, 0.0f, 0.0f, productId + "|" + receipt};
}

}  // namespace

const char* EventName(Event event) { return kEventNames[static_cast<size_t>(event)]; }

// Builds every ordering of the given length, repeats included, by extending each shorter sequence
// with each event. Two events and length 3 give 2 * 2 * 2 = 8 sequences, so the result grows
// quickly with the length.
std::vector<std::vector<Event>> AllSequences(const std::vector<Event>& events, size_t length)
{
    // Starts from one empty sequence, not from none: with none there would be nothing to extend.
    // Length 0 therefore returns that single empty sequence.
    std::vector<std::vector<Event>> sequences{{}};
    for (size_t step = 0; step < length; ++step) {
        std::vector<std::vector<Event>> longer;
        longer.reserve(sequences.size() * events.size());
        for (const std::vector<Event>& sequence : sequences) {
            for (Event event : events) {
                longer.push_back(sequence);
                longer.back().push_back(event);
            }
        }
        sequences = std::move(longer);
    }
    return sequences;
}

std::string Describe(const std::vector<Event>& sequence)
{
    std::string text;
    for (Event event : sequence)
        text += (text.empty() ? "" : ", ") + std::string(EventName(event));
    return text;
}

PlatformPurchases::PlatformPurchases(std::string first, std::string second)
    : m_first(std::move(first)), m_second(std::move(second))
{
}

// Records a new request. A request still waiting is closed first, without being paid, so at most
// one purchase is outstanding and later answers belong to the newest request.
void PlatformPurchases::Asked(const std::string& productId)
{
    if (Purchase* abandoned = Outstanding())
        abandoned->final = true;
    Purchase purchase;
    purchase.productId = productId;
    purchase.asked = true;
    m_purchases.push_back(purchase);
}

// Turns an event into the store's answers and updates the purchases to match. An outstanding
// purchase is settled by it; with none, most answers repeat what was said before and pay nothing
// new. An empty result means the store has nothing to say.
std::vector<StoreAnswer> PlatformPurchases::Words(Event event)
{
    Purchase* outstanding = Outstanding();
    Purchase* newestPaid = NewestPaid();
    const auto finish = [&](PurchaseResult word) {
        outstanding->final = true;
        outstanding->word = word;
    };
    // Searches from the newest back, so the latest paid purchase of the product is found.
    const auto paidOf = [&](const std::string& productId) -> Purchase* {
        const auto found = std::find_if(m_purchases.rbegin(), m_purchases.rend(),
                                        [&](const Purchase& p) { return p.paid && p.productId == productId; });
        return found == m_purchases.rend() ? nullptr : &*found;
    };
    switch (event) {
    case Event::AnswerBought:
        if (outstanding) {
            finish(PurchaseResult::Purchased);
            Pay(*outstanding);
            return {Result(0.0f, Tell(*outstanding))};
        }
        // A late or repeated answer: the newest receipt is told again and no payment is added, so
        // a client that orders it twice is caught by CheckOrders.
        return newestPaid ? std::vector<StoreAnswer>{Result(0.0f, Tell(*newestPaid))} : std::vector<StoreAnswer>{};
    case Event::AnswerOwned:
        if (outstanding) {
            // Looked up before any payment, so that it finds a purchase made earlier. If there is
            // one, its receipt is told again and the waiting purchase stays unpaid; if there is
            // none, the waiting purchase is paid now and its new receipt told.
            Purchase* earlier = paidOf(outstanding->productId);
            finish(PurchaseResult::AlreadyOwned);
            if (!earlier) {
                Pay(*outstanding);
                earlier = outstanding;
            }
            return {Result(7.0f, Tell(*earlier))};
        }
        return newestPaid ? std::vector<StoreAnswer>{Result(7.0f, Tell(*newestPaid))} : std::vector<StoreAnswer>{};
    case Event::AnswerFailed:
        if (outstanding)
            finish(PurchaseResult::Failed);
        return {Result(2.0f, "declined")};
    case Event::AnswerCancelled: {
        // The cancelled product is the one waiting, else the one recorded last, else the first
        // product, so the answer names a product even before anything was asked.
        const std::string productId = outstanding           ? outstanding->productId
                                      : m_purchases.empty() ? m_first
                                                            : m_purchases.back().productId;
        if (outstanding)
            finish(PurchaseResult::Failed);
        return {ItemState(1.0f, productId)};
    }
    case Event::ItemBought:
        if (outstanding) {
            finish(PurchaseResult::Purchased);
            Pay(*outstanding);
            // This answer names the product only, so the receipt is not marked as told, and
            // HistoryEarlierReceipt will not use it until another answer has told it.
            return {ItemState(0.0f, outstanding->productId)};
        }
        // Directly after a payment this is a second word on the same purchase. Once Restarted or
        // LapsePassed has cleared justPaid, the same event counts as a new sale.
        if (newestPaid && newestPaid->justPaid)
            return {ItemState(0.0f, newestPaid->productId)};
        // Sold by the platform on its own.
        m_purchases.push_back(Purchase{m_first, {}, false, false, true});
        Pay(m_purchases.back());
        return {ItemState(0.0f, m_first)};
    case Event::HistoryThisReceipt:
        if (outstanding) {
            finish(PurchaseResult::Purchased);
            Pay(*outstanding);
            return {HistoryEntry(outstanding->productId, Tell(*outstanding))};
        }
        return newestPaid ? std::vector<StoreAnswer>{HistoryEntry(newestPaid->productId, Tell(*newestPaid))}
                          : std::vector<StoreAnswer>{};
    case Event::HistoryEarlierReceipt: {
        // An earlier purchase whose receipt the client was told, so that an order of its carries it: of
        // the waiting purchase's product first, else the one before the newest.
        Purchase* earlier = nullptr;
        // With nothing waiting, the newest told receipt is passed over: if receipts 1 and 2 were
        // told, receipt 1 is answered. A waiting purchase has no receipt yet, so then the newest
        // told one already is an earlier one. The waiting purchase is neither settled nor paid
        // here.
        size_t skip = outstanding ? 0 : 1;
        for (auto p = m_purchases.rbegin(); p != m_purchases.rend() && !earlier; ++p) {
            if (p->paid && p->receiptTold && outstanding && p->productId == outstanding->productId)
                earlier = &*p;
        }
        for (auto p = m_purchases.rbegin(); p != m_purchases.rend() && !earlier; ++p) {
            // The countdown comes last in the condition, so unpaid purchases and untold receipts
            // do not use it up.
            if (p->paid && p->receiptTold && skip-- == 0)
                earlier = &*p;
        }
        return earlier ? std::vector<StoreAnswer>{HistoryEntry(earlier->productId, earlier->receipt)}
                       : std::vector<StoreAnswer>{};
    }
    // Asking, restarts, lapses, world changes and reconnects bring no answer from the store.
    default: return {};
    }
}

// Marks the waiting purchase as lapsed without closing it. It no longer holds buying up, but a
// late answer can still settle and pay it.
void PlatformPurchases::LapsePassed()
{
    Restarted();
    if (Purchase* outstanding = Outstanding())
        outstanding->lapsed = true;
}

void PlatformPurchases::Restarted()
{
    for (Purchase& purchase : m_purchases)
        purchase.justPaid = false;
}

// Unlike Outstanding, this leaves out lapsed purchases, so the two differ between a lapse and the
// late answer.
bool PlatformPurchases::HoldsBuyingUp() const
{
    return std::any_of(m_purchases.begin(), m_purchases.end(),
                       [](const Purchase& p) { return p.asked && !p.final && !p.lapsed; });
}

// Purchases the platform sold on its own were not asked for and are skipped. The result is None
// when nothing was asked.
PurchaseResult PlatformPurchases::WordOnNewest() const
{
    const auto newest =
        std::find_if(m_purchases.rbegin(), m_purchases.rend(), [](const Purchase& p) { return p.asked; });
    return newest == m_purchases.rend() ? PurchaseResult::None : newest->word;
}

size_t PlatformPurchases::PaidCount() const
{
    return static_cast<size_t>(
        std::count_if(m_purchases.begin(), m_purchases.end(), [](const Purchase& p) { return p.paid; }));
}

// Compares the client's orders with what was paid and returns the first mismatch as text, or an
// empty string if all agree.
std::string PlatformPurchases::CheckOrders(const std::vector<Order>& orders) const
{
    std::map<std::string, int> paid;
    std::map<std::string, std::string> productOfReceipt;
    for (const Purchase& purchase : m_purchases) {
        if (purchase.paid) {
            ++paid[purchase.productId];
            // Each payment has its own receipt number, so no entry overwrites another.
            productOfReceipt[purchase.receipt] = purchase.productId;
        }
    }
    std::map<std::string, int> ordered;
    std::set<std::string> receipts;
    for (const Order& order : orders) {
        ++ordered[order.productId];
        if (order.productId != m_first && order.productId != m_second)
            return "an order names the product \"" + order.productId + "\"";
        // An order may lack a receipt, as when only the item state was told. It is then checked by
        // the counts at the end alone.
        if (order.receipt.empty())
            continue;
        const auto bought = productOfReceipt.find(order.receipt);
        if (bought == productOfReceipt.end())
            return "an order carries \"" + order.receipt + "\", which paid for nothing";
        if (bought->second != order.productId)
            return "the order of " + order.receipt + " names " + order.productId + ", not " + bought->second;
        if (!receipts.insert(order.receipt).second)
            return order.receipt + " is ordered twice";
    }
    // Finds lost orders as well as surplus ones. Two paid purchases of a product and one order
    // give "2 purchases of ... paid, 1 ordered"; a product absent from a map counts as 0.
    for (const std::string& productId : {m_first, m_second}) {
        if (ordered[productId] != paid[productId])
            return std::to_string(paid[productId]) + " purchases of " + productId + " paid, " +
                   std::to_string(ordered[productId]) + " ordered";
    }
    return {};
}

PlatformPurchases::Purchase* PlatformPurchases::Outstanding()
{
    const auto found =
        std::find_if(m_purchases.begin(), m_purchases.end(), [](const Purchase& p) { return p.asked && !p.final; });
    return found == m_purchases.end() ? nullptr : &*found;
}

// Counts back over paid purchases only: skip 0 gives the newest, skip 1 the one before it, and
// null comes back when there are too few.
PlatformPurchases::Purchase* PlatformPurchases::NewestPaid(size_t skip)
{
    for (auto purchase = m_purchases.rbegin(); purchase != m_purchases.rend(); ++purchase) {
        if (purchase->paid && skip-- == 0)
            return &*purchase;
    }
    return nullptr;
}

// Receipts told in an answer go through here, so that receiptTold records which ones the client
// can know.
const std::string& PlatformPurchases::Tell(Purchase& purchase)
{
    purchase.receiptTold = true;
    return purchase.receipt;
}

// Gives the purchase a fresh receipt, "receipt 1" for the first payment. It should run once per
// purchase, since a second call would replace a receipt the client may have been told.
std::string PlatformPurchases::Pay(Purchase& purchase)
{
    purchase.paid = true;
    purchase.justPaid = true;
    purchase.receipt = "receipt " + std::to_string(++m_receipts);
    return purchase.receipt;
}

}  // namespace purchasetest

// The purchase ledger's part of the purchase history: this run's asks, the entries that name product
// and receipt and settle what was kept, and the ends, each of which answers this run's oldest ask not
// answered yet and settles what its list did not name of what came before that ask (promise 2); and
// which products the entries leave to finish at the platform. See PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "source/store/IAPManager.h"
#include "source/store/PurchaseLedgerStates.h"

#include <algorithm>

using namespace purchasestates;

namespace {

// A decision that tells the watching screen its purchase was bought: the screen records the order.
bool LeavesOrderToScreen(const PurchaseDecision& decision)
{
    return decision.toScreen &&
           (decision.told == PurchaseResult::Purchased || decision.told == PurchaseResult::AlreadyOwned);
}

}  // namespace

std::vector<std::string> PurchaseLedger::TakeProductsToFinish()
{
    std::vector<std::string> products = m_finishes.TakeListed();
    // A purchase being checked that only a list naming no payment of its product settles (lapsed, or paid
    // by a guess): once its product's listed payments are finished, the next list's end shows whether one
    // is left that may be its own (a list asked before the finish still names them, so no end settles it
    // that should not). Where such a list still named one (a finish the platform ignored, or has not taken
    // yet), it is asked again only past the history's deadline, not at every finish.
    for (Record& record : m_records) {
        const bool settledByAList =
            record.state == PurchaseState::Lapsed || (record.guessed && InStates(record, kOrdered));
        if (!record.checking || !settledByAList || record.id == m_watched ||
            std::find(products.begin(), products.end(), record.productId) == products.end())
            continue;
        record.since = std::max(record.since, m_ends);
        if (record.askedPastFinish)
            m_historyWantedLater = true;
        else
            m_historyWanted = true;
        record.askedPastFinish = true;
    }
    return products;
}

bool PurchaseLedger::WaitsForList() const
{
    // Past the ledger's size only a list makes room (a purchase is refused at the bound till one has).
    return AwaitsList() && (m_records.size() >= kMaxRecords ||
                            std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
                                return r.since >= m_ends && (InStates(r, kKeptWord | kPaidStates) ||
                                                             (r.checking && InStates(r, kUnanswered)));
                            }));
}

void PurchaseLedger::OnHistoryAsked()
{
    m_historyWanted = false;
    m_historyWantedLater = false;
    ++m_asks;
}

HistoryEntryDecision PurchaseLedger::OnHistoryEntry(const std::string& productId, const std::string& receipt,
                                                    bool orderHasReceipt, uint32_t now)
{
    HistoryEntryDecision entry = DecideHistoryEntry(productId, receipt, orderHasReceipt, now);
    // A payment not taken is left for the platform to list again, as is one its screen is still to
    // order until it has; the platform finishes every listed payment of a product at once, so the
    // finish waits for the frame's last entry.
    const bool awaitsScreen = std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
        return InStates(r, kWaitingForScreen) && r.productId == productId;
    });
    const bool leftToScreen =
        entry.taken &&
        (awaitsScreen || std::any_of(entry.decisions.begin(), entry.decisions.end(), LeavesOrderToScreen));
    if (IAPManager::IsProductId(productId))
        m_finishes.OnEntry(productId, receipt, entry.taken, leftToScreen, m_asks);
    return entry;
}

HistoryEntryDecision PurchaseLedger::DecideHistoryEntry(const std::string& productId, const std::string& receipt,
                                                        bool orderHasReceipt, uint32_t now)
{
    if (!IAPManager::IsProductId(productId)) {
        LogMessage("The purchase history's entry names no product (\"%.40s\"); nothing changes", productId.c_str());
        return {};
    }
    m_listedProducts.insert(productId);
    const auto taking = [](PurchaseDecisions decisions) {
        HistoryEntryDecision entry;
        entry.taken = std::any_of(decisions.begin(), decisions.end(), [](const PurchaseDecision& d) {
            return OrdersWithoutScreen(d.action) || d.action == PurchaseAction::AttachReceipt;
        });
        entry.decisions = std::move(decisions);
        return entry;
    };
    Word word;
    word.productId = productId;
    word.receipt = receipt;
    word.told = PurchaseResult::Purchased;
    word.reply = receipt;
    word.byHistory = true;
    if (receipt.empty()) {
        const std::vector<Record*> ofProduct = UnansweredOf(productId);
        const bool guessed = !Guessed(&productId).empty();
        if ((ofProduct.empty() || (ofProduct.size() == 1 && !guessed)) && !MayRepeatPayment(productId))
            return taking(
                {Decide(PurchaseInput::ItemBought, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)});
        LogMessage("The purchase history's %s names no receipt and could be the word of several purchases; it "
                   "settles none",
                   productId.c_str());
        return {};
    }
    const std::vector<Record*> paid = PaidWith(receipt, ReceiptKey(receipt));
    const auto ofProduct = [&](const Record* r) { return r->productId == productId; };
    // An order outside the ledger names no product the ledger knows: where a result kept with its receipt
    // was said while a purchase the text may pay waited, the entry, which names its product, may be that
    // purchase's payment.
    const bool outsideOrder = orderHasReceipt && paid.empty() && !KeptWord(ReceiptKey(receipt));
    if (std::any_of(paid.begin(), paid.end(), ofProduct) || outsideOrder) {
        // Still the platform's to list: only a list asked after this one can show it finished.
        for (Record* record : paid) {
            if (ofProduct(record))
                record->since = m_asks;
        }
        LogMessage("The purchase history's %s has its order already; no second order", productId.c_str());
        HistoryEntryDecision known;
        known.taken = true;
        return known;
    }
    return taking(SettleHistoryEntry(word, now));
}

PurchaseDecisions PurchaseLedger::SettleHistoryEntry(const Word& entry, uint32_t now)
{
    // A payment of the product no order carries: the receipt of one paid without it, else the word of
    // the one purchase of the product that waits for it, else one this client never asked for.
    // The word kept with its receipt.
    const Record* kept = KeptWord(ReceiptKey(entry.receipt));
    uint32_t keptId = kept ? kept->id : 0;
    uint32_t saidBefore = kept ? kept->saidBefore : 0;
    // A purchase asked after the word was last said is not the one it paid for.
    const auto olderThanKept = [&](const Record& r) { return keptId == 0 || r.id < saidBefore; };
    PurchaseDecisions decisions;
    const std::vector<Record*> paidWithout = All(kAwaitingReceipt, [&](const Record& r) {
        return r.productId == entry.productId && olderThanKept(r);
    });
    if (!paidWithout.empty() && !ListAskedAfter(*paidWithout.front())) {
        // A list asked before that payment was told may have been asked before it was made, and name
        // another: the list asked for next shows whether one more is unfinished.
        LogMessage("The purchase history's %s is taken as the receipt of a payment told without one, though its "
                   "list may be older; the history is asked again",
                   entry.productId.c_str());
        m_historyWanted = true;
    }
    // Else, where it is no receipt of a payment told without one, a word kept without a receipt that
    // it settles (kept before any purchase asked since, so that it pays none of those).
    if (!kept && paidWithout.empty()) {
        kept = ReceiptlessWordFor(entry.productId);
        keptId = kept ? kept->id : 0;
        saidBefore = kept ? kept->saidBefore : 0;
    }
    Word word = entry;
    if (kept)
        word.told = kept->word;
    // (A kept word without a product is a result; one with a product, an item state.)
    word.resultSaid = kept && kept->productId.empty();
    const uint32_t ownedAnswerTo = kept ? kept->ownedAnswerTo : 0;
    const bool keptWithoutReceipt = kept && kept->receipt.empty();
    const uint32_t checkedFor = kept ? kept->checkedFor : 0;
    // A result kept with the entry's receipt is the word of a purchase this client asked for; an entry
    // whose receipt no result told (or told only by an item state, which a sale made elsewhere says
    // too) may be a payment made elsewhere, taken for the word of a purchase whose own may still come.
    const bool resultKept = kept && !kept->receipt.empty();
    std::vector<Record*> ofProduct = UnansweredOf(entry.productId);
    // A word kept without a receipt may stand for this entry or not: a purchase asked after it is no
    // owner of that word, but this entry may be its payment all the same, so it is never told unpaid.
    for (Record* record : ofProduct) {
        if (keptWithoutReceipt && !olderThanKept(*record))
            record->uncertain = true;
    }
    std::erase_if(ofProduct, [&](const Record* r) { return !olderThanKept(*r); });
    std::vector<Record*> guessed = Guessed(&entry.productId);
    std::erase_if(guessed, [&](const Record* r) { return !olderThanKept(*r); });
    // `taker` takes the entry; where the entry may not be its payment, its own word may still come.
    const auto settle = [&](Record* taker, bool sure) {
        const uint32_t takerId = taker ? taker->id : 0;
        decisions.push_back(Decide(PurchaseInput::HistoryEntry, taker, word, now));
        Record* settled = FindRecord(takerId);
        if (settled && !sure && InStates(*settled, kPaidStates)) {
            settled->guessed = true;
            LogMessage("Purchase %u (%s): paid by a history entry that may be another payment of its product; its "
                       "own word may still come",
                       settled->id, settled->productId.c_str());
        }
    };
    // One receipt text may pay for two products: while a purchase of another product the kept answer
    // may be the word of waits, the answer stays kept for the list to name that one's payment too (the
    // list's end drops it where it names none).
    const auto mayPayAnother = [&] {
        const Record* keptWord = FindRecord(keptId);
        return keptWord && !keptWord->receipt.empty() &&
               !All(kUnanswered | kAwaitingReceipt, [&](const Record& r) {
                    return r.productId != entry.productId && olderThanKept(r);
                }).empty();
    };
    bool keptSettled = false;
    if (!paidWithout.empty()) {
        decisions.push_back(Decide(PurchaseInput::HistoryEntry, paidWithout.front(), word, now));
        // An already-owned answer kept for it ended the purchase it answered, where only one could be it.
        if (kept && word.told == PurchaseResult::AlreadyOwned && ofProduct.size() == 1)
            decisions.push_back(Decide(PurchaseInput::Owned, ofProduct.front(), word, now));
    } else if (ofProduct.empty()) {
        if (kept && kept->productId.empty() && !guessed.empty() && guessed.front()->id < keptId) {
            // The result was asked for, and of its product only that purchase could still say it: its
            // own word has come. (A result first kept before it was asked, said again since, may be an
            // earlier purchase's; an item state kept, one of a sale's said again.)
            guessed.front()->guessed = false;
            LogMessage("Purchase %u (%s): its own word came, ordered as a payment of its own", guessed.front()->id,
                       entry.productId.c_str());
        }
        settle(nullptr, true);
        // At the ledger's bound the kept answer this entry settles makes the room for its order.
        if (decisions.back().action == PurchaseAction::Ignore && keptId != 0 && !mayPayAnother()) {
            std::erase_if(m_records, [&](const Record& r) { return r.id == keptId; });
            keptSettled = true;
            decisions.back() = Decide(PurchaseInput::HistoryEntry, nullptr, word, now);
        }
    } else if (ofProduct.size() == 1 && guessed.empty()) {
        // The kept text came with both results and pays another product's payment too: either result
        // may be this one's, so it is ordered without its screen, which hears only that it is checked.
        const std::vector<Record*> paidWithText = PaidWith(entry.receipt, ReceiptKey(entry.receipt));
        const bool textPaysAnother = std::any_of(paidWithText.begin(), paidWithText.end(), [&](const Record* r) {
            return r->productId != entry.productId;
        });
        const bool resultUnknown = kept && kept->resultsDiffer && textPaysAnother;
        Record* taker = ofProduct.front();
        // (Told so again, its screen closes: the outcome goes to the console.)
        const bool toldChecking = resultUnknown && taker->id == m_watched;
        if (resultUnknown)
            taker->uncertain = true;
        if (toldChecking)
            decisions.push_back(TellChecking(*taker));
        // Only a purchase asked while a list was owed can be taken for a sale made elsewhere before it:
        // that sale's list, asked for at the time, had not come. A result kept with the receipt is a
        // purchase's own word, but where its text pays another product's payment too it may be that
        // purchase's, and this entry such a sale. In the first list since a start, an entry no result
        // named may be a payment the run before was told and never wrote: a purchase being checked takes
        // it only as a guess, so that its player is told no outcome its own word did not give.
        const bool ownResult = resultKept && !textPaysAnother;
        const bool mayBeUnwritten = m_startUnlisted && taker->checking && !resultKept;
        settle(taker, ownResult || !(taker->askedWhileListOwed || mayBeUnwritten));
    } else {
        // One of them was paid, which is not known: the payment is ordered with the one told its kept
        // word was being checked, where it has lapsed, else the oldest lapsed one (the one that waits
        // still holds buying up until it lapses), or, where only the one that waits and paid ones whose
        // own word may still come could be it, as a payment of its own; none of them is told of it, or of
        // its own word after.
        for (Record* record : ofProduct)
            record->uncertain = true;
        const auto isLapsed = [](const Record* r) { return r->state == PurchaseState::Lapsed; };
        auto lapsed = std::find_if(ofProduct.begin(), ofProduct.end(),
                                   [&](const Record* r) { return isLapsed(r) && r->id == checkedFor; });
        if (lapsed == ofProduct.end())
            lapsed = std::find_if(ofProduct.begin(), ofProduct.end(), isLapsed);
        LogMessage("The purchase history's %s pays one of %zu purchases of it; none of them is told",
                   entry.productId.c_str(), ofProduct.size() + guessed.size());
        settle(lapsed == ofProduct.end() ? nullptr : *lapsed, false);
    }
    if (keptSettled) {
        LogMessage("Purchase %u: the kept answer is settled by the purchase history's %s", keptId,
                   entry.productId.c_str());
    } else if (keptId != 0 && mayPayAnother()) {
        LogMessage("Purchase %u: the kept answer is the purchase history's %s, and may pay for another product's "
                   "purchase too; it stays kept",
                   keptId, entry.productId.c_str());
    } else if (keptId != 0 && keptWithoutReceipt) {
        // It stands for every word of its kind: the end of a list asked after it drops it, once that list
        // has named every payment of its product.
        LogMessage("Purchase %u: the kept answer without a receipt is the purchase history's %s, and may stand for "
                   "more payments of it; it stays kept till the list ends",
                   keptId, entry.productId.c_str());
    } else if (keptId != 0) {
        std::erase_if(m_records, [&](const Record& r) { return r.id == keptId; });
        LogMessage("Purchase %u: the kept answer is settled by the purchase history's %s", keptId,
                   entry.productId.c_str());
    }
    // An "already owned" that named the kept answer while a purchase of the product waited (or had
    // lapsed) answered one of those asked up to the one the screen then watched: where the entry paid
    // another and only one of those is left unanswered, that one was owned.
    if (ownedAnswerTo != 0) {
        std::vector<Record*> owners = UnansweredOf(entry.productId);
        std::erase_if(owners, [&](const Record* r) { return r->id > ownedAnswerTo; });
        Word owned = word;
        owned.told = PurchaseResult::AlreadyOwned;
        if (owners.size() == 1)
            decisions.push_back(Decide(PurchaseInput::Owned, owners.front(), owned, now));
        // Else any of them may be the one answered, which paid nothing and so is never listed: none of
        // them may be told it was not paid, once the kept word that held which it was has gone.
        for (Record* owner : owners)
            owner->uncertain = owner->uncertain || owners.size() > 1;
    }
    return decisions;
}

PurchaseDecisions PurchaseLedger::OnHistoryEnd(uint32_t)
{
    // A kept answer whose receipt the history has now shown ordered was that payment said again.
    std::erase_if(m_records, [&](const Record& r) {
        if (r.state != PurchaseState::Unsettled || r.receipt.empty() || PaidWith(r.receipt, r.receiptKey).empty())
            return false;
        LogMessage("Purchase %u: the kept answer repeated a payment the history names; no order", r.id);
        return true;
    });
    if (!AwaitsList()) {
        LogMessage("The purchase history's list ends, answering no ask of this run; it settles nothing it did not "
                   "name");
        m_finishes.OnListEnd(0);
    } else {
        const int64_t ask = ++m_ends;
        m_startOwed = false;
        m_startUnlisted = false;
        SettleUnlisted(ask);
        m_finishes.OnListEnd(ask);
    }
    m_listedProducts.clear();
    return {};
}

void PurchaseLedger::SettleUnlisted(int64_t ask)
{
    // The list answers an ask made after these came: it names every payment the platform has not
    // finished, and a purchase lapsed before it that the platform paid.
    const auto before = [&](const Record& r) { return r.since < ask; };
    const auto listed = [&](const Record& r) {
        return r.productId.empty() ? !m_listedProducts.empty() : m_listedProducts.count(r.productId) != 0;
    };
    std::erase_if(m_records, [&](const Record& r) {
        if (!before(r) || r.id == m_watched || (r.checking && !r.guessed))
            return false;
        if (r.state == PurchaseState::Unsettled) {
            LogMessage("Purchase %u: the kept answer (%s) is named by no entry of the purchase history asked after it, "
                       "so the store has finished it or it repeated a payment already ordered; it is dropped",
                       r.id, r.productId.empty() ? "no product" : r.productId.c_str());
            return true;
        }
        // (A receipt an entry gave a payment told without one may be another's: only a list that names
        // no payment of the product shows every payment of it finished. A payment taken for a purchase's
        // word, though it may have been another sale, goes so too: no later word of it comes.)
        if (InStates(r, kOrdered) && !listed(r)) {
            LogMessage("Purchase %u (%s): the purchase history asked after it lists no payment of its product; the "
                       "store has finished it",
                       r.id, r.productId.c_str());
            // Paid by a guess, its own word never came: whether it was paid is not known, but its player
            // waits to hear that it is settled.
            if (r.checking) {
                CheckedOutcome outcome;
                outcome.record = r.id;
                outcome.productId = r.productId;
                outcome.unknown = true;
                m_outcomesOfGuesses.push_back(std::move(outcome));
            }
            return true;
        }
        return false;
    });
    for (Record& record : m_records) {
        if (!before(record) || record.state != PurchaseState::Lapsed || record.id == m_watched)
            continue;
        if (!listed(record)) {
            Move(record, PurchaseState::Declined, "no unfinished payment of its product in the purchase history "
                                                  "asked after its lapse");
        }
    }
    // A word kept since this list was asked for waits for a list asked after it.
    m_historyWanted = m_historyWanted || std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
                          return r.state == PurchaseState::Unsettled && r.since >= m_asks;
                      });
}

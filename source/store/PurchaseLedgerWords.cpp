// The purchase ledger's part of the platform's words: a purchase result and an item state, matched by
// what they carry (a receipt, a product) to the records that could take them, and taken only where
// exactly one can; otherwise kept for the history (promise 2). See PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "source/store/IAPManager.h"
#include "source/store/PurchaseLedgerStates.h"

#include <algorithm>

using namespace purchasestates;

namespace {

constexpr int32_t kItemPurchased = 0;
constexpr int32_t kItemCancelled = 1;
constexpr int32_t kItemRefunded = 2;

}  // namespace

PurchaseDecisions PurchaseLedger::OnResult(PurchaseResult result, const std::string& receipt, bool orderHasReceipt,
                                           uint32_t now)
{
    Word word;
    word.receipt = receipt;
    word.told = result;
    word.reply = receipt;
    if (result == PurchaseResult::Pending || result == PurchaseResult::Failed) {
        // It names nothing: only the one purchase a word may still answer takes it.
        const std::vector<Record*> unanswered = Unanswered();
        const PurchaseInput input =
            result == PurchaseResult::Pending ? PurchaseInput::PendingResult : PurchaseInput::FailedResult;
        const std::vector<Record*> guessed = Guessed();
        if (unanswered.size() == 1 && guessed.empty())
            return {TakeWord(input, unanswered.front(), word, now)};
        if (result == PurchaseResult::Failed && unanswered.empty() &&
            TakeAsGuessedsOwnWord(guessed, "a failure", false))
            return {};
        LogMessage("The store's %s could be the word of %zu purchases; it settles none", PurchaseInputName(input),
                   unanswered.size() + guessed.size());
        return LapseOpenOnUnsureFailure(input, {}, now);
    }
    return receipt.empty() ? OnReceiptlessResult(word, now) : OnBoughtResult(word, orderHasReceipt, now);
}

PurchaseDecisions PurchaseLedger::OnReceiptlessResult(const Word& word, uint32_t now)
{
    // Without a receipt it is the word of the one purchase waiting, unless it repeats the result of
    // a purchase paid without one: then only the history can tell.
    const std::vector<Record*> unanswered = Unanswered();
    Record* only = unanswered.size() == 1 && !unanswered.front()->productId.empty() && Guessed().empty()
                       ? unanswered.front()
                       : nullptr;
    // Owned already, it pays nothing and so repeats no payment's word: it says a payment of the product
    // is unfinished, where one is held that one (its order made), else one the history lists and orders.
    if (only && word.told == PurchaseResult::AlreadyOwned && MayRepeatPayment(only->productId)) {
        m_historyWanted = true;
        return {TakeWord(PurchaseInput::Owned, only, word, now)};
    }
    const bool repeatPossible = !All(kAwaitingReceipt, [](const Record&) { return true; }).empty() ||
                                ReceiptlessWordFor(unanswered.empty() ? std::string() : unanswered.front()->productId);
    if (only && !repeatPossible)
        return {TakeWord(PurchaseInput::ItemBought, only, word, now)};
    LogMessage("The store's answer names no receipt and could be the word of several purchases; the purchase "
               "history is asked to settle it");
    // Owned already, it answered one of them, which paid nothing and so is never listed: none of them
    // may be told it was not paid.
    if (word.told == PurchaseResult::AlreadyOwned) {
        for (Record* record : unanswered)
            record->uncertain = true;
    }
    return Keep(word, now);
}

PurchaseDecisions PurchaseLedger::OnBoughtResult(const Word& word, bool orderHasReceipt, uint32_t now)
{
    const std::string key = ReceiptKey(word.receipt);
    const std::vector<Record*> paid = PaidWith(word.receipt, key);
    std::vector<std::string> products;
    for (const Record* record : paid)
        products.push_back(record->productId);
    const auto ofPaidProduct = [&](const Record& r) {
        return std::find(products.begin(), products.end(), r.productId) != products.end();
    };
    Record* keptWord = KeptWord(key);
    const bool kept = keptWord != nullptr;
    PurchaseDecisions checking;
    if (kept) {
        LogMessage("The store's answer (receipt \"%.40s\") is kept already for the history to settle",
                   word.receipt.c_str());
        // One answer bought and one owned with the same text: the payments the history names with it
        // may each have either word.
        keptWord->resultsDiffer = keptWord->resultsDiffer || keptWord->word != word.told;
        // Said again, it may be the word of any purchase asked since (an "already owned" naming it is
        // another word, of the purchase it answers).
        if (keptWord->word == word.told)
            keptWord->saidBefore = m_nextId;
        // Asked again either way: bought, it may be a second payment with the same receipt text, which
        // only a list asked for after it names; owned already, the platform holds that payment
        // unfinished, and the purchase the screen watches may be the one answered, which is told it is
        // being checked (below, where it is not surely the one answered).
        m_historyWanted = true;
        const Record* watched = Find(m_watched);
        if (word.told == PurchaseResult::AlreadyOwned && watched && InStates(*watched, kUnanswered))
            keptWord->ownedAnswerTo = m_watched;
        if (word.told != PurchaseResult::AlreadyOwned) {
            TellCheckingIfWatchedMayOwn(*keptWord, checking);
            return checking;
        }
    }
    // One receipt text may pay for two products: owned already with an order's receipt while only
    // purchases of other products may be the one it answers, it answers one of those, owned by a payment
    // of its own product with the same text, which no order carries: it is taken as an owned answer with
    // a receipt no order carries (below). Where an "already owned" with the text is kept, this may be it
    // said again, of the purchase it answered then; a bought answer kept with it bars nothing.
    const std::vector<Record*> guessedOwners = Guessed();
    const bool keptOwned = kept && keptWord->word == word.told;
    const bool ownedByAnotherPayment =
        word.told == PurchaseResult::AlreadyOwned && !paid.empty() && !orderHasReceipt && !keptOwned &&
        !Unanswered().empty() && All(kUnanswered, ofPaidProduct).empty() &&
        std::none_of(guessedOwners.begin(), guessedOwners.end(), [&](const Record* r) { return ofPaidProduct(*r); });
    if ((!paid.empty() || orderHasReceipt || kept) && !ownedByAnotherPayment) {
        if (word.told == PurchaseResult::AlreadyOwned) {
            // Owned already: it ends the one waiting purchase of the receipt's product. An order outside
            // the ledger names no product the ledger knows: any waiting purchase is its product's. A
            // paid purchase whose own word may still come may be the one it answers.
            const auto mayOwn = [&](const Record& r) { return products.empty() || ofPaidProduct(r); };
            std::vector<Record*> owners = All(kUnanswered, mayOwn);
            for (Record* guessed : guessedOwners) {
                if (mayOwn(*guessed))
                    owners.push_back(guessed);
            }
            if (owners.size() == 1 && !owners.front()->guessed)
                return {TakeWord(PurchaseInput::Owned, owners.front(), word, now)};
            LogMessage("The store's already-owned answer (receipt \"%.40s\") ends none of %zu purchases",
                       word.receipt.c_str(), owners.size());
            // Any of them may be the one answered: none is told it was not paid (where a kept word names
            // it, the history names the one it paid, and the one answered with it).
            for (Record* owner : owners)
                owner->uncertain = owner->uncertain || !kept;
            // The purchase the screen watches may be the one answered: it is told its word is checked.
            if (kept)
                TellCheckingIfWatchedMayOwn(*keptWord, checking);
            else if (Record* watched = FindRecord(m_watched);
                     !kept && watched && !watched->checking &&
                     std::find(owners.begin(), owners.end(), watched) != owners.end())
                checking.push_back(TellChecking(*watched));
            return checking;
        }
        // A bought answer with an ordered receipt repeats that payment, unless a purchase of another
        // product waits that the same receipt text may stand for, or no result of that payment was said.
        // An order outside the ledger names no product the ledger knows: any purchase waiting may be of
        // another.
        const auto ofOther = [&](const Record& r) {
            return products.empty() || r.productId.empty() || !ofPaidProduct(r);
        };
        const bool guessedOfOther =
            std::any_of(guessedOwners.begin(), guessedOwners.end(), [&](const Record* r) { return ofOther(*r); });
        const bool saidBefore =
            std::none_of(paid.begin(), paid.end(), [](const Record* r) { return r->noResultSaid; });
        if (All(kUnanswered | kAwaitingReceipt, ofOther).empty() && !guessedOfOther && saidBefore) {
            LogMessage("The store's answer repeats the receipt \"%.40s\" of a purchase already answered; no second "
                       "order",
                       word.receipt.c_str());
            return {};
        }
        return Keep(word, now);
    }
    if (word.told == PurchaseResult::AlreadyOwned) {
        // Owned with a receipt no order carries: the earlier purchase of the product paid without its
        // receipt, or one this client never ordered, which the purchase it answers now orders.
        const std::vector<Record*> unanswered = Unanswered();
        if (unanswered.empty())
            TakeAsGuessedsOwnWord(Guessed(), "an already-owned answer", true);
        if (unanswered.size() != 1 || unanswered.front()->productId.empty() || !Guessed().empty()) {
            // It answered one of them, paid or owned: none of them may be told it was not paid.
            for (Record* record : unanswered)
                record->uncertain = true;
            return Keep(word, now);
        }
        Record* answered = unanswered.front();
        const std::string productId = answered->productId;
        if (All(kAwaitingReceipt, [&](const Record& r) { return r.productId == productId; }).empty())
            return {TakeWord(PurchaseInput::Bought, answered, word, now)};
        // The purchase it answers was owned; the receipt may be that of a payment of the product told
        // without one, or another's: it is kept for the history to name.
        PurchaseDecisions decisions{TakeWord(PurchaseInput::Owned, answered, word, now)};
        Word payment = word;
        payment.told = PurchaseResult::Purchased;
        const PurchaseDecisions kept = Keep(payment, now);
        decisions.insert(decisions.end(), kept.begin(), kept.end());
        return decisions;
    }
    // A paid purchase whose own word may still come may take it too.
    const std::vector<Record*> takers = All(kUnanswered | kAwaitingReceipt, [](const Record&) { return true; });
    if (takers.size() == 1 && !takers.front()->productId.empty() && Guessed().empty())
        return {TakeWord(PurchaseInput::Bought, takers.front(), word, now)};
    if (takers.empty())
        TakeAsGuessedsOwnWord(Guessed(), "a bought answer", true);
    // Its payment is ordered once the history names its product.
    return Keep(word, now);
}

PurchaseDecision PurchaseLedger::TakeWord(PurchaseInput input, Record* record, const Word& word, uint32_t now)
{
    // Surely its word: its screen hears it, whatever doubt an earlier word left on it.
    if (record)
        record->uncertain = false;
    return Decide(input, record, word, now);
}

bool PurchaseLedger::TakeAsGuessedsOwnWord(const std::vector<Record*>& guessed, const char* word, bool paid)
{
    if (guessed.size() != 1)
        return false;
    Record& own = *guessed.front();
    own.guessed = false;
    LogMessage("Purchase %u (%s): its own word came, %s; the payment ordered with it was another", own.id,
               own.productId.c_str(), word);
    // Its record holds that other payment, and its own word says it was not paid: a player waiting for
    // its outcome is told so (its screen, still open, closes), as no word of it can come after this one.
    if (own.checking && !paid) {
        own.checking = false;
        CheckedOutcome outcome;
        outcome.record = own.id;
        outcome.productId = own.productId;
        outcome.closesScreen = own.id == m_watched;
        if (outcome.closesScreen)
            m_watched = 0;
        m_outcomesOfGuesses.push_back(std::move(outcome));
        LogMessage("Purchase %u (%s): settled unpaid by its own word, its record holding another payment", own.id,
                   own.productId.c_str());
    }
    return true;
}

PurchaseDecisions PurchaseLedger::OnItemState(int32_t state, const std::string& productId, uint32_t now)
{
    if (!IAPManager::IsProductId(productId)) {
        LogMessage("The store's item state names no product (\"%.40s\"); nothing changes", productId.c_str());
        return {};
    }
    const std::vector<Record*> ofProduct = UnansweredOf(productId);
    Word word;
    word.productId = productId;
    if (state == kItemPurchased) {
        // It names no receipt: a second word on a payment of the product the platform may still tell
        // (or on one kept unsettled) looks the same as a new one, and two purchases of it the same as one.
        word.told = PurchaseResult::Purchased;
        if (ofProduct.size() <= 1 && !MayRepeatPayment(productId) && !ReceiptlessWordFor(productId) &&
            Guessed(&productId).empty())
            return {TakeWord(PurchaseInput::ItemBought, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)};
        LogMessage("The item state of %s could be the word of several purchases; the purchase history is asked to "
                   "settle it",
                   productId.c_str());
        return Keep(word, now);
    }
    if (state == kItemCancelled || state == kItemRefunded) {
        word.told = PurchaseResult::Failed;
        // A paid purchase whose own word may still come may be the one cancelled.
        const std::vector<Record*> guessedOf = Guessed(&productId);
        if (ofProduct.empty())
            TakeAsGuessedsOwnWord(guessedOf, "a cancel", false);
        if (ofProduct.empty() || (ofProduct.size() == 1 && guessedOf.empty()))
            return {TakeWord(PurchaseInput::ItemCancelled, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)};
        LogMessage("The cancel of %s could be the word of %zu purchases; it settles none", productId.c_str(),
                   ofProduct.size() + guessedOf.size());
        return LapseOpenOnUnsureFailure(PurchaseInput::ItemCancelled, productId, now);
    }
    return {};
}

PurchaseDecisions PurchaseLedger::LapseOpenOnUnsureFailure(PurchaseInput input, const std::string& productId,
                                                           uint32_t now)
{
    // A failure names nothing paid: the waiting purchase it may end stops holding buying up, as it
    // would at its lapse, and its screen hears the failure reply; a later word is still its own.
    Record* open = Open();
    if (input == PurchaseInput::PendingResult || !open || (!productId.empty() && open->productId != productId))
        return {};
    return {Decide(PurchaseInput::UnsureFailure, open, {}, now)};
}

PurchaseDecisions PurchaseLedger::Keep(const Word& word, uint32_t now)
{
    // The history names the product of every payment the platform has not finished: it settles this.
    m_historyWanted = true;
    PurchaseDecisions decisions{PurchaseDecision{}};
    // One such word stands for all of its kind: the history settles every payment of the product.
    const std::vector<Record*> same = All(kKeptWord, [&](const Record& r) {
        return word.receipt.empty() && r.receipt.empty() && r.productId == word.productId && r.word == word.told;
    });
    Record* kept = nullptr;
    if (word.receipt.size() > kMaxKeptReceiptBytes) {
        LogMessage("The store's answer (%zu bytes) is longer than the %zu bytes a kept answer holds; the purchase "
                   "history is asked to settle it",
                   word.receipt.size(), kMaxKeptReceiptBytes);
    } else if (!same.empty()) {
        LogMessage("Purchase %u: the store's answer without a receipt (%s) is kept already for the history to settle",
                   same.front()->id, word.productId.empty() ? "no product" : word.productId.c_str());
        kept = same.front();
        kept->saidBefore = m_nextId;
    } else if ((kept = Add(word.productId, PurchaseState::Unsettled, now))) {
        kept->receipt = word.receipt;
        kept->receiptKey = ReceiptKey(word.receipt);
        kept->word = word.told;
        kept->saidBefore = kept->id;
        LogMessage("Purchase %u: the store's answer (%s, receipt \"%.40s\") could be the word of several purchases; "
                   "it is kept for the purchase history to settle",
                   kept->id, word.productId.empty() ? "no product" : word.productId.c_str(), word.receipt.c_str());
        decisions.front().action = PurchaseAction::KeepWord;
        decisions.front().record = kept->id;
        decisions.front().productId = word.productId;
    }
    // Kept, or left for the platform to tell again, its payment is not finished before a list asked after
    // it has ended: a finish sent meanwhile would have the platform forget a payment that list may name,
    // and a restart before it is read would lose it.
    m_finishes.OnWordLeft(word.productId, m_asks);
    // Kept or not (left for the platform to tell again), it may be the waiting purchase's word.
    Record unkept;
    unkept.productId = word.productId;
    TellCheckingIfWatchedMayOwn(kept ? *kept : unkept, decisions);
    return decisions;
}

PurchaseLedger::Record* PurchaseLedger::Open()
{
    const std::vector<Record*> open = All(kOpenStates, [](const Record&) { return true; });
    return open.empty() ? nullptr : open.front();
}

template <typename Matches> std::vector<PurchaseLedger::Record*> PurchaseLedger::All(uint32_t states, Matches matches)
{
    std::vector<Record*> found;
    for (Record& record : m_records) {
        if (InStates(record, states) && matches(record))
            found.push_back(&record);
    }
    return found;
}

std::vector<PurchaseLedger::Record*> PurchaseLedger::Unanswered()
{
    return All(kUnanswered, [](const Record&) { return true; });
}

std::vector<PurchaseLedger::Record*> PurchaseLedger::UnansweredOf(const std::string& productId)
{
    // A lapsed purchase a build before this one counted without its product may be of any.
    return All(kUnanswered, [&](const Record& r) { return r.productId == productId || r.productId.empty(); });
}

bool PurchaseLedger::HasReceipt(const Record& record, const std::string& receipt, const std::string& key)
{
    if (record.receiptKey.empty())
        return false;
    if (record.receiptKey.size() == kReceiptFingerprintLength)
        return record.receiptKey == ReceiptFingerprint(receipt);
    return record.receiptKey == key;
}

std::vector<PurchaseLedger::Record*> PurchaseLedger::PaidWith(const std::string& receipt, const std::string& key)
{
    return All(kAnyRecord & ~kKeptWord, [&](const Record& r) { return HasReceipt(r, receipt, key); });
}

bool PurchaseLedger::MayRepeatPayment(const std::string& productId)
{
    return !All(kPaidStates, [&](const Record& r) { return r.productId == productId; }).empty();
}

std::vector<PurchaseLedger::Record*> PurchaseLedger::Guessed(const std::string* productId)
{
    return All(kPaidStates, [&](const Record& r) { return r.guessed && (!productId || r.productId == *productId); });
}

PurchaseLedger::Record* PurchaseLedger::KeptWord(const std::string& key)
{
    const std::vector<Record*> kept = All(kKeptWord, [&](const Record& r) { return r.receiptKey == key; });
    return kept.empty() ? nullptr : kept.front();
}

PurchaseLedger::Record* PurchaseLedger::ReceiptlessWordFor(const std::string& productId)
{
    const auto receiptless = [](const Record& r) { return r.state == PurchaseState::Unsettled && r.receipt.empty(); };
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [&](const Record& r) { return receiptless(r) && r.productId == productId; });
    if (found == m_records.end())
        found = std::find_if(m_records.begin(), m_records.end(),
                             [&](const Record& r) { return receiptless(r) && r.productId.empty(); });
    return found == m_records.end() ? nullptr : &*found;
}

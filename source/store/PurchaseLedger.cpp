// The purchase ledger; see PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/util/HashUtils.h"
#include "engine/util/NumberText.h"
#include "engine/util/TextUtils.h"
#include "source/store/IAPManager.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr uint32_t StateBit(PurchaseState state) { return 1u << static_cast<unsigned>(state); }

// The column of a word that no record matched.
constexpr uint32_t kNoRecord = 1u << 31;
constexpr uint32_t kOpenStates = StateBit(PurchaseState::Asked) | StateBit(PurchaseState::Pending);
constexpr uint32_t kLapsed = StateBit(PurchaseState::Lapsed);
// The purchases a word may still answer.
constexpr uint32_t kUnanswered = kOpenStates | kLapsed;
constexpr uint32_t kWaitingForScreen = StateBit(PurchaseState::Bought) | StateBit(PurchaseState::BoughtByItemState);
constexpr uint32_t kAwaitingReceipt =
    StateBit(PurchaseState::BoughtByItemState) | StateBit(PurchaseState::OrderedByItemState);
constexpr uint32_t kOrdered = StateBit(PurchaseState::Ordered) | StateBit(PurchaseState::OrderedByItemState);
constexpr uint32_t kPaidStates = kWaitingForScreen | kOrdered;
constexpr uint32_t kKeptWord = StateBit(PurchaseState::Unsettled);
// What no later word can concern.
constexpr uint32_t kConcernsNoWord = StateBit(PurchaseState::Declined) | StateBit(PurchaseState::Owned);
constexpr uint32_t kAnyRecord = ~kNoRecord;

struct PurchaseRule {
    PurchaseInput input;
    uint32_t states;
    PurchaseAction action;
};

// What each input does to the one record it was matched to, by the record's state; any pair not
// listed changes nothing. A record lapsed for want of a word still takes its late word.
constexpr PurchaseRule kPurchaseRules[] = {
    {PurchaseInput::Bought, kUnanswered, PurchaseAction::SettleBought},
    {PurchaseInput::Bought, kAwaitingReceipt, PurchaseAction::AttachReceipt},
    {PurchaseInput::Bought, kNoRecord, PurchaseAction::KeepWord},
    {PurchaseInput::Owned, kUnanswered, PurchaseAction::SettleOwned},
    {PurchaseInput::PendingResult, kOpenStates, PurchaseAction::TellPending},
    {PurchaseInput::FailedResult, kUnanswered, PurchaseAction::Decline},
    {PurchaseInput::FailureReply, kAnyRecord, PurchaseAction::TellFailure},
    {PurchaseInput::ItemBought, kUnanswered, PurchaseAction::SettleBoughtByItemState},
    {PurchaseInput::ItemBought, kNoRecord, PurchaseAction::OrderNewByItemState},
    {PurchaseInput::ItemCancelled, kUnanswered, PurchaseAction::Decline},
    {PurchaseInput::ItemCancelled, kNoRecord, PurchaseAction::ReportCancel},
    {PurchaseInput::HistoryEntry, kUnanswered, PurchaseAction::SettleBought},
    {PurchaseInput::HistoryEntry, kAwaitingReceipt, PurchaseAction::AttachReceipt},
    {PurchaseInput::HistoryEntry, kNoRecord, PurchaseAction::OrderNew},
    {PurchaseInput::ScreenOrders, kWaitingForScreen, PurchaseAction::Order},
    {PurchaseInput::ScreenGone, kWaitingForScreen, PurchaseAction::OrderUnread},
    {PurchaseInput::ScreenGoneNoStore, kWaitingForScreen, PurchaseAction::OrderUnread},
    {PurchaseInput::ScreenGoneNoStore, kOpenStates, PurchaseAction::Decline},
    {PurchaseInput::LapseBound, kOpenStates, PurchaseAction::Lapse},
    {PurchaseInput::UnsureFailure, kOpenStates, PurchaseAction::Lapse},
};

// The actions whose word the watching screen hears.
constexpr PurchaseAction kToldActions[] = {
    PurchaseAction::TellPending, PurchaseAction::SettleBought, PurchaseAction::SettleBoughtByItemState,
    PurchaseAction::SettleOwned, PurchaseAction::Decline,      PurchaseAction::TellFailure};

// The states by name, for the log and the saved form.
constexpr const char* kStateNames[] = {"asked",   "pending",  "bought", "bought-by-item-state",
                                       "ordered", "ordered-by-item-state", "owned",  "declined",
                                       "lapsed",  "unsettled"};
constexpr const char* kInputNames[] = {"its result",
                                       "an already-owned answer with an earlier order's receipt",
                                       "its pending result",
                                       "its failure",
                                       "no answer in time",
                                       "its item state",
                                       "its cancel",
                                       "its history entry",
                                       "its order",
                                       "its screen closing",
                                       "its screen closing where no store answers",
                                       "no word in time",
                                       "a failure that may be its own"};
static_assert(std::size(kStateNames) == static_cast<size_t>(PurchaseState::Unsettled) + 1);
static_assert(std::size(kInputNames) == static_cast<size_t>(PurchaseInput::UnsureFailure) + 1);

constexpr int32_t kOutcomeSuccess = 0;
constexpr int32_t kOutcomeAlreadyOwned = 7;
constexpr int32_t kDetailPending = 5;
constexpr int32_t kItemPurchased = 0;
constexpr int32_t kItemCancelled = 1;
constexpr int32_t kItemRefunded = 2;

// The saved line of an earlier version had the first four fields; this one adds the flags and the
// receipt of a kept word. The earlier version read lines of four fields only, with ids of up to nine
// digits, its 16-digit fingerprints and the states before "unsettled", and at most kMaxRecords of
// them: a record that needs no more is written in its form.
constexpr size_t kEarlierSavedFields = 4;
constexpr size_t kSavedFields = 6;
constexpr const char* kForgottenLapsedLine = "lapsed-forgotten";
// A paid purchase the history finished, forgotten past the ledger's size: "paid-forgotten|product|receipt
// digest". Written after the records, so that an earlier version, which reads a bounded number of lines,
// reads every record first.
constexpr const char* kForgottenPaidLine = "paid-forgotten";
// How many of the lapsed purchases forgotten were of a product: "lapsed-forgotten-of|product|count" (the
// rest of the count of kForgottenLapsedLine, the earlier form's, are of products not known).
constexpr const char* kForgottenLapsedOfLine = "lapsed-forgotten-of";
// The last line of this version's ledger: one written without it was written by an earlier version,
// which drops what it cannot hold (the words kept for the history among it).
constexpr const char* kThisFormLine = "form|2";
// A paid purchase finished at the platform, written in the earlier form, carries its flag in a line of
// its own, "finished|id", which the earlier version skips: to it the record is an ordered receipt.
constexpr const char* kFinishedLine = "finished";
// The same in the digests' variable, "finished|id|fingerprint", which outlasts a run of the earlier
// version: the finish is known again after it, by the record of that id whose line still names the
// receipt by that fingerprint (without it, a payment of the product told again after that run would
// look like the finished one said again, and wait for a list).
constexpr const char* kFinishedDigestLine = "finished";
// A history list was asked for and no complete one has come: it may still come after a restart.
constexpr const char* kListOwedLine = "history-owed";
// How many ends of lists asked for may still come; without it (an earlier version's "history-owed"
// alone), one may.
constexpr const char* kListEndsOwedLine = "history-ends-owed";
// The list ends a restart carries over at most: asks past these, none of them answered, are asks the
// platform dropped, and a later run that waited for their ends would wait for good.
constexpr uint32_t kMaxListEndsOwed = 16;
// The digest of an earlier version, still compared with the receipts its records name.
constexpr size_t kEarlierReceiptKeyLength = 16;
constexpr size_t kReceiptKeyLength = 2 * SHA256_DIGEST_LENGTH;
constexpr size_t kMaxIdDigits = 10;
// The largest id the earlier version read (nine digits): ids run round past it, so that every record
// it could hold stays one it reads.
constexpr uint32_t kLargestEarlierId = 999999999;
constexpr size_t kMaxRememberedPayments = PurchaseLedger::kMaxRememberedPayments;
// How many of the "paid-forgotten" lines, the last ones, a history list still owed may name:
// "paid-forgotten-owed|count" (without it, all of them where lists may be owed).
constexpr const char* kForgottenPaidOwedLine = "paid-forgotten-owed";
// How many history lists asked for no end has answered: "history-unended|count" (without it, as many as
// the ends owed).
constexpr const char* kListsUnendedLine = "history-unended";
// A purchase whose screen was told it is being checked, its outcome not told yet: "checking|id", which
// the earlier version skips.
constexpr const char* kCheckingLine = "checking";
// A history entry was left untaken and may be unfinished at the platform (PurchaseLedger::MayHoldUntakenEntries).
constexpr const char* kUntakenLine = "history-untaken";
// The saved lines looked at: the ledger's size (a record, and its finish or check line) and the finished
// payments it remembers, with room for damaged lines among them.
constexpr size_t kMaxSavedLines = 4 * PurchaseLedger::kMaxHeldRecords + kMaxRememberedPayments + 16;
// Read, never written: an earlier form of this version's saved an uncertain word (no screen watches a
// record after a restart, so it no longer matters).
constexpr char kFlagUncertain = 'u';
constexpr char kFlagFinished = 'f';
constexpr char kFlagOwnedWord = 'o';
constexpr char kFlagGuessed = 'g';

bool InStates(const PurchaseLedger::Record& record, uint32_t states) { return (StateBit(record.state) & states) != 0; }

bool IsHexOfLength(const std::string& text, size_t length, const char* digits)
{
    return text.size() == length && text.find_first_not_of(digits) == std::string::npos;
}

bool IsReceiptKey(const std::string& text)
{
    return text.empty() || IsHexOfLength(text, kReceiptKeyLength, "0123456789ABCDEF") ||
           IsHexOfLength(text, kEarlierReceiptKeyLength, "0123456789abcdef");
}

// Upper-case hexadecimal text back into bytes; false for anything else.
bool HexToText(const std::string& hex, std::string* text)
{
    if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return false;
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    text->clear();
    for (size_t i = 0; i < hex.size(); i += 2)
        *text += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return true;
}

// The state a saved record is read back in: a purchase whose screen had still to record its order
// waits for the platform's word on it again.
PurchaseState SavedState(PurchaseState state)
{
    const bool waitedForScreen = (StateBit(state) & kWaitingForScreen) != 0;
    return waitedForScreen ? PurchaseState::Asked : state;
}

bool ParseState(const std::string& name, PurchaseState* state)
{
    const auto found =
        std::find_if(std::begin(kStateNames), std::end(kStateNames), [&](const char* known) { return name == known; });
    if (found == std::end(kStateNames))
        return false;
    *state = static_cast<PurchaseState>(found - std::begin(kStateNames));
    return true;
}

// A whole decimal number up to `max`.
bool ParseNumber(const std::string& text, uint64_t max, uint64_t* number)
{
    if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *number = std::stoull(text);
    return *number <= max;
}

bool ParseId(const std::string& text, uint32_t* id)
{
    uint64_t number = 0;
    if (!ParseNumber(text, std::numeric_limits<uint32_t>::max(), &number) || number == 0)
        return false;
    *id = static_cast<uint32_t>(number);
    return true;
}

bool ParseFlags(const std::string& text, PurchaseLedger::Record* record)
{
    for (char flag : text) {
        if (flag == kFlagUncertain)
            record->uncertain = true;
        else if (flag == kFlagFinished)
            record->finished = true;
        else if (flag == kFlagOwnedWord)
            record->word = PurchaseResult::AlreadyOwned;
        else if (flag == kFlagGuessed)
            record->guessed = true;
        else
            return false;
    }
    return true;
}

// A saved line of this version or an earlier one, whole, into `record`.
bool ParseRecordLine(const std::vector<std::string>& fields, PurchaseLedger::Record* record)
{
    if (fields.size() != kSavedFields && fields.size() != kEarlierSavedFields)
        return false;
    if (!ParseId(fields[0], &record->id) || !ParseState(fields[1], &record->state) ||
        (!fields[2].empty() && !IAPManager::IsProductId(fields[2])) || !IsReceiptKey(fields[3]))
        return false;
    record->productId = fields[2];
    record->receiptKey = fields[3];
    if (record->receiptKey.size() == kEarlierReceiptKeyLength)
        record->earlierKey = record->receiptKey;
    if (fields.size() == kEarlierSavedFields)
        return record->state != PurchaseState::Unsettled;
    if (!ParseFlags(fields[4], record) || (record->guessed && !InStates(*record, kOrdered)))
        return false;
    record->uncertain = false;
    if (record->state != PurchaseState::Unsettled)
        return fields[5].empty() && record->word == PurchaseResult::None;
    if (record->word == PurchaseResult::None)
        record->word = PurchaseResult::Purchased;
    // A kept word without a receipt: an item state (with its product) or a result (without one).
    if (fields[5].empty())
        return record->receiptKey.empty();
    // A kept result: its whole receipt, which its digest names, and no product yet.
    return record->productId.empty() && fields[5].size() <= 2 * PurchaseLedger::kMaxKeptReceiptBytes &&
           HexToText(fields[5], &record->receipt) && !record->receipt.empty() &&
           PurchaseLedger::ReceiptKey(record->receipt) == record->receiptKey;
}

std::string FlagsOf(const PurchaseLedger::Record& record)
{
    std::string flags;
    if (record.finished)
        flags += kFlagFinished;
    if (record.state == PurchaseState::Unsettled && record.word == PurchaseResult::AlreadyOwned)
        flags += kFlagOwnedWord;
    if (record.guessed)
        flags += kFlagGuessed;
    return flags;
}

// Whether the record's saved line can be the earlier version's: an id and a state it knew, no flags
// but the finish (written apart, kFinishedLine), and a receipt it can know again by its fingerprint (or
// none).
bool WritesEarlierForm(const PurchaseLedger::Record& record, PurchaseState saved)
{
    const bool keepsReceipt = saved == record.state && !record.receiptKey.empty();
    const std::string flags = FlagsOf(record);
    return record.id <= kLargestEarlierId && saved != PurchaseState::Unsettled &&
           (saved != record.state || flags.empty() || flags == std::string(1, kFlagFinished)) &&
           (!keepsReceipt || !record.earlierKey.empty());
}

// A saved digest line, "id|fingerprint|digest".
bool ParseDigestLine(const std::vector<std::string>& fields, uint32_t* id, std::string* earlierKey,
                     std::string* key)
{
    if (fields.size() != 3 || !ParseId(fields[0], id) ||
        !IsHexOfLength(fields[1], kEarlierReceiptKeyLength, "0123456789abcdef") ||
        !IsHexOfLength(fields[2], kReceiptKeyLength, "0123456789ABCDEF"))
        return false;
    *earlierKey = fields[1];
    *key = fields[2];
    return true;
}

// The lines of the saved variable `name`, each to `read` (false stops), at most kMaxSavedLines.
template <typename Read> void ForEachSavedLine(VariantDB& settings, const char* name, Read read)
{
    Variant* saved = settings.GetVarIfExists(name);
    const std::string text = saved && saved->GetType() == kVariantString ? saved->GetString() : std::string();
    size_t lines = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (++lines > kMaxSavedLines) {
            LogMessage("The saved \"%s\" holds more than its bound of %zu lines; the rest are left out", name,
                       kMaxSavedLines);
            return;
        }
        if (!read(line))
            return;
    }
}

// The record knows `receipt` again by its digest, and by the fingerprint its earlier-form line names.
void KnowReceipt(PurchaseLedger::Record& record, const std::string& receipt)
{
    record.receiptKey = PurchaseLedger::ReceiptKey(receipt);
    record.earlierKey = PurchaseLedger::EarlierReceiptKey(receipt);
}

}  // namespace

const char* PurchaseStateName(PurchaseState state) { return kStateNames[static_cast<size_t>(state)]; }

PurchaseResult PurchaseResultOf(int32_t outcome, int32_t detail)
{
    if (outcome == kOutcomeSuccess)
        return detail == kDetailPending ? PurchaseResult::Pending : PurchaseResult::Purchased;
    return outcome == kOutcomeAlreadyOwned ? PurchaseResult::AlreadyOwned : PurchaseResult::Failed;
}

bool OrdersWithoutScreen(PurchaseAction action)
{
    switch (action) {
    case PurchaseAction::SettleBought:
    case PurchaseAction::SettleBoughtByItemState:
    case PurchaseAction::OrderUnread:
    case PurchaseAction::OrderNew:
    case PurchaseAction::OrderNewByItemState: return true;
    default: return false;
    }
}

std::string PurchaseLedger::ReceiptKey(const std::string& receipt)
{
    if (receipt.empty())
        return {};
    std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size(), digest.data());
    return BytesToHexString(digest.data(), digest.size());
}

std::string PurchaseLedger::EarlierReceiptKey(const std::string& receipt)
{
    if (receipt.empty())
        return {};
    const uint64_t hash = Fnv1a64(receipt);
    char text[kEarlierReceiptKeyLength + 1];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

uint32_t PurchaseLedger::Ask(const std::string& productId, uint32_t now)
{
    if (HoldsBuyingUp()) {
        const Record* waiting = Open();
        LogMessage("The purchase of %s still waits for the store's answer; %s is not bought",
                   waiting->productId.empty() ? "a product" : waiting->productId.c_str(), productId.c_str());
        return 0;
    }
    if (RefusalOfNewPurchase() == PurchaseRefusal::RememberedFull) {
        // Only the ends of the lists owed free it: they are asked for.
        m_historyWanted = true;
        LogMessage("The purchase ledger remembers %zu finished payments, its bound, and a history list still owed "
                   "may name the oldest of them; %s is not bought until the lists owed have ended",
                   m_forgottenPaid.size(), productId.c_str());
        return 0;
    }
    Record* record = Add(productId, PurchaseState::Asked, now);
    if (!record)
        return 0;
    record->askedWhileListOwed = m_listAwaited || m_listMayBeOwed;
    LogMessage("Purchase %u (%s): asked", record->id, productId.c_str());
    m_watched = record->id;
    return record->id;
}

PurchaseRefusal PurchaseLedger::RefusalOfNewPurchase() const
{
    if (HoldsBuyingUp())
        return PurchaseRefusal::OneWaits;
    // A purchase at the ledger's size would make its room by forgetting a finished payment: not while
    // that loses a remembered receipt a list owed may name (the room left is for the platform's words).
    if (m_records.size() >= kMaxRecords && !CanForgetOne() && RememberedBoundHolds())
        return PurchaseRefusal::RememberedFull;
    return m_records.size() >= kMaxHeldRecords && !CanForgetOne() ? PurchaseRefusal::LedgerFull
                                                                  : PurchaseRefusal::None;
}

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
        const std::vector<Record*> guessedOnes = Guessed();
        const size_t guessed = guessedOnes.size();
        if (unanswered.size() == 1 && m_forgottenLapsed == 0 && guessed == 0)
            return {Decide(input, unanswered.front(), word, now)};
        if (result == PurchaseResult::Failed && unanswered.empty() && TakeAsGuessedsOwnWord(guessedOnes, "a failure"))
            return {};
        LogMessage("The store's %s could be the word of %zu purchases; it settles none", kInputNames[static_cast<size_t>(input)],
                   unanswered.size() + m_forgottenLapsed + guessed);
        return LapseOpenOnUnsureFailure(input, {}, now);
    }
    return receipt.empty() ? OnReceiptlessResult(word, now) : OnBoughtResult(word, orderHasReceipt, now);
}

PurchaseDecisions PurchaseLedger::OnReceiptlessResult(const Word& word, uint32_t now)
{
    // Without a receipt it is the word of the one purchase waiting, unless it repeats the result of
    // a purchase paid without one: then only the history can tell.
    const std::vector<Record*> unanswered = Unanswered();
    const bool repeatPossible = !All(kAwaitingReceipt, [](const Record&) { return true; }).empty() ||
                                ReceiptlessWordFor(unanswered.empty() ? std::string() : unanswered.front()->productId);
    if (unanswered.size() == 1 && !unanswered.front()->productId.empty() && !repeatPossible && m_forgottenLapsed == 0 &&
        Guessed().empty())
        return {Decide(PurchaseInput::ItemBought, unanswered.front(), word, now)};
    LogMessage("The store's answer names no receipt and could be the word of several purchases; the purchase "
               "history is asked to settle it");
    return {Keep(word, now)};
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
    if (kept) {
        LogMessage("The store's answer (receipt \"%.40s\") is kept already for the history to settle",
                   word.receipt.c_str());
        // One answer bought and one owned with the same text: the payments the history names with it
        // may each have either word.
        keptWord->resultsDiffer = keptWord->resultsDiffer || keptWord->word != word.told;
        // Asked again either way: bought, it may be a second payment with the same receipt text, which
        // only a list asked for after it names; owned already, the platform holds that payment
        // unfinished. An owned answer still ends the purchase it answers, as below, whatever that
        // payment turns out to be.
        m_historyWanted = true;
        if (word.told != PurchaseResult::AlreadyOwned)
            return {};
    }
    // One receipt text may pay for two products: owned already with an order's receipt while only
    // purchases of other products may be the one it answers, it answers one of those, owned by a payment
    // of its own product with the same text, which no order carries: it is taken as an owned answer with
    // a receipt no order carries (below).
    const std::vector<Record*> guessedOwners = Guessed();
    const bool ownedByAnotherPayment =
        word.told == PurchaseResult::AlreadyOwned && !paid.empty() && !orderHasReceipt && !kept &&
        !Unanswered().empty() && All(kUnanswered, ofPaidProduct).empty() &&
        std::none_of(guessedOwners.begin(), guessedOwners.end(), [&](const Record* r) { return ofPaidProduct(*r); });
    if ((!paid.empty() || orderHasReceipt || kept) && !ownedByAnotherPayment) {
        if (word.told == PurchaseResult::AlreadyOwned) {
            // Owned already: it ends the one waiting purchase of the receipt's product. An order outside
            // the ledger names no product the ledger knows: any waiting purchase is its product's. A
            // paid purchase whose own word may still come may be the one it answers.
            const auto mayOwn = [&](const Record& r) { return products.empty() || ofPaidProduct(r); };
            std::vector<Record*> owners = All(kUnanswered, mayOwn);
            for (Record* guessed : Guessed()) {
                if (mayOwn(*guessed))
                    owners.push_back(guessed);
            }
            if (owners.size() == 1 && !owners.front()->guessed)
                return {Decide(PurchaseInput::Owned, owners.front(), word, now)};
            LogMessage("The store's already-owned answer (receipt \"%.40s\") ends none of %zu purchases",
                       word.receipt.c_str(), owners.size());
            return {};
        }
        // A bought answer with an ordered receipt repeats that payment, unless a purchase of another
        // product waits that the same receipt text may stand for.
        const auto ofOther = [&](const Record& r) {
            return !products.empty() && (r.productId.empty() || !ofPaidProduct(r));
        };
        const std::vector<Record*> guessed = Guessed();
        const bool guessedOfOther =
            std::any_of(guessed.begin(), guessed.end(), [&](const Record* r) { return ofOther(*r); });
        const bool otherMayTake = !All(kUnanswered | kAwaitingReceipt, ofOther).empty() || guessedOfOther;
        if (!otherMayTake && (m_forgottenLapsed == 0 || products.empty())) {
            LogMessage("The store's answer repeats the receipt \"%.40s\" of a purchase already answered; no second "
                       "order",
                       word.receipt.c_str());
            return {};
        }
        return {Keep(word, now)};
    }
    if (word.told == PurchaseResult::AlreadyOwned) {
        // Owned with a receipt no order carries: the earlier purchase of the product paid without its
        // receipt, or one this client never ordered, which the purchase it answers now orders.
        const std::vector<Record*> unanswered = Unanswered();
        if (unanswered.empty())
            TakeAsGuessedsOwnWord(Guessed(), "an already-owned answer");
        if (unanswered.size() != 1 || unanswered.front()->productId.empty() || m_forgottenLapsed != 0 ||
            !Guessed().empty())
            return {Keep(word, now)};
        Record* answered = unanswered.front();
        const uint32_t answeredId = answered->id;
        const std::vector<Record*> earlier =
            All(kAwaitingReceipt, [&](const Record& r) { return r.productId == answered->productId; });
        if (earlier.empty())
            return {Decide(PurchaseInput::Bought, answered, word, now)};
        PurchaseDecisions decisions{Decide(PurchaseInput::Bought, earlier.front(), word, now)};
        decisions.push_back(Decide(PurchaseInput::Owned, FindRecord(answeredId), word, now));
        return decisions;
    }
    // A paid purchase whose own word may still come may take it too.
    const std::vector<Record*> takers = All(kUnanswered | kAwaitingReceipt, [](const Record&) { return true; });
    if (takers.size() == 1 && !takers.front()->productId.empty() && m_forgottenLapsed == 0 && Guessed().empty())
        return {Decide(PurchaseInput::Bought, takers.front(), word, now)};
    if (takers.empty())
        TakeAsGuessedsOwnWord(Guessed(), "a bought answer");
    // Its payment is ordered once the history names its product.
    return {Keep(word, now)};
}

bool PurchaseLedger::TakeAsGuessedsOwnWord(const std::vector<Record*>& guessed, const char* word)
{
    if (guessed.size() != 1 || m_forgottenLapsed != 0)
        return false;
    guessed.front()->guessed = false;
    LogMessage("Purchase %u (%s): its own word came, %s; the payment ordered with it was another", guessed.front()->id,
               guessed.front()->productId.c_str(), word);
    return true;
}

PurchaseDecisions PurchaseLedger::OnFailureReply(uint32_t record, const std::string& reply, uint32_t now)
{
    Word word;
    word.told = PurchaseResult::Failed;
    word.reply = reply;
    return {Decide(PurchaseInput::FailureReply, FindRecord(record), word, now)};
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
        // It names no receipt: a second word on a payment of the product the history has not finished
        // (or on one kept unsettled) looks the same as a new one, and two purchases of it the same as one.
        word.told = PurchaseResult::Purchased;
        if (ofProduct.size() <= 1 && !HasUnfinishedPayment(productId) && !ReceiptlessWordFor(productId) &&
            m_itemStatesMayBeUnlisted.count(productId) == 0 && m_itemStatesUnlistedTillAsked.count(productId) == 0 &&
            m_forgottenLapsed == 0 && Guessed(&productId).empty())
            return {Decide(PurchaseInput::ItemBought, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)};
        LogMessage("The item state of %s could be the word of several purchases; the purchase history is asked to "
                   "settle it",
                   productId.c_str());
        return {Keep(word, now)};
    }
    if (state == kItemCancelled || state == kItemRefunded) {
        word.told = PurchaseResult::Failed;
        // A paid purchase whose own word may still come may be the one cancelled.
        const std::vector<Record*> guessedOf = Guessed(&productId);
        const size_t guessed = guessedOf.size();
        if (ofProduct.empty())
            TakeAsGuessedsOwnWord(guessedOf, "a cancel");
        // So may a lapsed one forgotten past the ledger's size.
        if (ofProduct.empty() || (ofProduct.size() == 1 && guessed == 0 && m_forgottenLapsed == 0))
            return {Decide(PurchaseInput::ItemCancelled, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)};
        LogMessage("The cancel of %s could be the word of %zu purchases; it settles none", productId.c_str(),
                   ofProduct.size() + guessed + m_forgottenLapsed);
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

HistoryEntryDecision PurchaseLedger::DecideHistoryEntry(const std::string& productId, const std::string& receipt,
                                                        bool orderHasReceipt, uint32_t now)
{
    m_readingList = true;
    if (!IAPManager::IsProductId(productId)) {
        LogMessage("The purchase history's entry names no product (\"%.40s\"); nothing changes", productId.c_str());
        return {};
    }
    m_listedProducts.insert(productId);
    const auto taking = [](PurchaseDecisions decisions) {
        HistoryEntryDecision entry;
        entry.taken = std::any_of(decisions.begin(), decisions.end(),
                                  [](const PurchaseDecision& d) { return OrdersWithoutScreen(d.action) ||
                                                                         d.action == PurchaseAction::AttachReceipt; });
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
        if ((ofProduct.empty() || (ofProduct.size() == 1 && !guessed)) && !HasUnfinishedPayment(productId) &&
            m_forgottenLapsed == 0)
            return taking(
                {Decide(PurchaseInput::ItemBought, ofProduct.empty() ? nullptr : ofProduct.front(), word, now)});
        LogMessage("The purchase history's %s names no receipt and could be the word of several purchases; it "
                   "settles none",
                   productId.c_str());
        return {};
    }
    const std::string key = ReceiptKey(receipt);
    const std::vector<Record*> paid = PaidWith(receipt, key);
    const auto ofProduct = [&](const Record* r) { return r->productId == productId; };
    // A remembered payment listed again is still the platform's to list (its finish may wait).
    bool remembered = false;
    for (ForgottenPayment& payment : m_forgottenPaid) {
        const bool earlier = payment.receiptKey.size() == kEarlierReceiptKeyLength;
        if (payment.productId == productId && payment.receiptKey == (earlier ? EarlierReceiptKey(receipt) : key)) {
            payment.namedAgain = true;
            payment.unlisted = false;
            remembered = true;
        }
    }
    if (std::any_of(paid.begin(), paid.end(), ofProduct) || (orderHasReceipt && paid.empty()) || remembered) {
        for (Record* record : paid) {
            if (ofProduct(record)) {
                record->finished = true;
                record->awaitingListing = false;
            }
        }
        LogMessage("The purchase history's %s has its order already; no second order", productId.c_str());
        HistoryEntryDecision known;
        known.taken = true;
        return known;
    }
    // A kept item state of the product this entry settles (SettleHistoryEntry drops it) may have been
    // said of a payment the list has not named yet.
    const Record* itemState = ReceiptlessWordFor(productId);
    const uint32_t itemStateId = itemState && itemState->productId == productId ? itemState->id : 0;
    HistoryEntryDecision entry = taking(SettleHistoryEntry(word, now));
    if (itemStateId != 0 && !Find(itemStateId))
        m_itemStatesMayBeUnlisted.insert(productId);
    return entry;
}

PurchaseDecisions PurchaseLedger::SettleHistoryEntry(const Word& entry, uint32_t now)
{
    // A payment of the product no order carries: the receipt of one paid without it, else the word of
    // the one purchase of the product that waits for it, else one this client never asked for.
    // The word kept with its receipt.
    const Record* kept = KeptWord(ReceiptKey(entry.receipt));
    uint32_t keptId = kept ? kept->id : 0;
    // Else an answer kept with it that an earlier list's end dropped: it stands as kept.
    const auto dropped = kept ? m_droppedWords.end()
                              : std::find_if(m_droppedWords.begin(), m_droppedWords.end(), [&](const DroppedWord& d) {
                                    return d.receiptKey == ReceiptKey(entry.receipt);
                                });
    const bool wasDropped = dropped != m_droppedWords.end();
    const uint32_t droppedId = wasDropped ? dropped->id : 0;
    // A purchase asked after the word was kept is not the one it paid for.
    const auto olderThanKept = [&](const Record& r) {
        const uint32_t wordId = keptId != 0 ? keptId : droppedId;
        return wordId == 0 || r.id < wordId;
    };
    PurchaseDecisions decisions;
    const std::vector<Record*> paidWithout = All(kAwaitingReceipt, [&](const Record& r) {
        return r.productId == entry.productId && olderThanKept(r);
    });
    // Told after the awaited list was asked for, that payment may be in no list yet.
    const bool paidSinceAsked = !paidWithout.empty() && !paidWithout.front()->awaitingListing;
    if (!paidWithout.empty() && (!m_listAwaited || m_listMayBeOwed || m_readListEndsFirst || paidSinceAsked)) {
        // A list nobody awaits now, one an earlier run may have asked for, one that was being read when
        // the awaited one was asked for, or one asked for before that payment was told, may have been
        // asked for before that payment was made, and name another: the list asked for next shows
        // whether one more is unfinished.
        LogMessage("The purchase history's %s is taken as the receipt of a payment told without one, though its "
                   "list may be older; the history is asked again",
                   entry.productId.c_str());
        m_historyWanted = true;
        // Where the entry was another sale's, that payment's own receipt is still to be listed, by a list
        // asked from now on (the one being read may end complete and still be older), and its item
        // state, said again before then, looks like a new payment's.
        m_itemStatesUnlistedTillAsked.insert(entry.productId);
    }
    // Else, where it is no receipt of a payment told without one, a word kept without a receipt that
    // it settles (kept before any purchase asked since, so that it pays none of those).
    if (!kept && !wasDropped && paidWithout.empty()) {
        kept = ReceiptlessWordFor(entry.productId);
        keptId = kept ? kept->id : 0;
    }
    Word word = entry;
    if (kept)
        word.told = kept->word;
    else if (wasDropped)
        word.told = dropped->word;
    if (wasDropped) {
        LogMessage("Purchase %u: the kept answer an earlier list's end dropped is the purchase history's %s",
                   droppedId, entry.productId.c_str());
        m_droppedWords.erase(dropped);
    }
    // A result kept with the entry's receipt is the word of a purchase this client asked for; an entry
    // whose receipt no result told (or told only by an item state, which a sale made elsewhere says
    // too) may be a payment made elsewhere, taken for the word of a purchase whose own may still come.
    const bool resultKept = (kept && !kept->receipt.empty()) || wasDropped;
    std::vector<Record*> ofProduct = UnansweredOf(entry.productId);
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
        // An already-owned answer kept for it ended the purchase it answered.
        if ((kept || wasDropped) && word.told == PurchaseResult::AlreadyOwned && ofProduct.size() == 1)
            decisions.push_back(Decide(PurchaseInput::Owned, ofProduct.front(), word, now));
    } else if (ofProduct.empty()) {
        if (kept && !guessed.empty() && m_forgottenLapsed == 0) {
            // The result was asked for, and of its product only that purchase could still say it: its
            // own word has come. So has it with an item state of a payment not ordered before: no sale
            // is made elsewhere of a product whose purchase here still waits for its word, so one of
            // the two payments is its own, and the other that sale.
            guessed.front()->guessed = false;
            LogMessage("Purchase %u (%s): its own word came, ordered as a payment of its own", guessed.front()->id,
                       entry.productId.c_str());
        } else if (guessed.empty() && m_forgottenLapsed > 0 && !kept) {
            // (A kept answer it settles was some purchase's word: not surely a forgotten one's.)
            TakeForgottenLapsed(entry.productId);
        }
        settle(nullptr, true);
        // At the ledger's bound the kept answer this entry settles makes the room for its order.
        if (decisions.back().action == PurchaseAction::Ignore && keptId != 0 && !mayPayAnother()) {
            m_records.erase(
                std::find_if(m_records.begin(), m_records.end(), [&](const Record& r) { return r.id == keptId; }));
            keptSettled = true;
            decisions.back() = Decide(PurchaseInput::HistoryEntry, nullptr, word, now);
        }
    } else if (ofProduct.size() == 1 && guessed.empty() && m_forgottenLapsed == 0) {
        // The kept text came with both results and pays another product's payment too: either result
        // may be this one's, so it is ordered without its screen, which hears only that it is checked.
        const std::vector<Record*> paidWithText = PaidWith(entry.receipt, ReceiptKey(entry.receipt));
        const bool resultUnknown = kept && kept->resultsDiffer &&
                                   std::any_of(paidWithText.begin(), paidWithText.end(), [&](const Record* r) {
                                       return r->productId != entry.productId;
                                   });
        const uint32_t takerId = ofProduct.front()->id;
        const bool toldChecking = resultUnknown && takerId == m_watched;
        if (resultUnknown)
            ofProduct.front()->uncertain = true;
        // Only a purchase asked while a list was owed (or in an earlier run) can be taken for a sale
        // made elsewhere before it: that sale's list, asked for at the time, had not come.
        settle(ofProduct.front(), resultKept || !ofProduct.front()->askedWhileListOwed);
        if (toldChecking) {
            // Its outcome is told the player once settled (as it is, by this entry).
            TellsChecking(takerId);
            PurchaseDecision checking;
            checking.record = takerId;
            checking.productId = entry.productId;
            checking.toScreen = true;
            checking.told = PurchaseResult::Checking;
            decisions.push_back(checking);
        }
    } else {
        // One of them was paid, which is not known: the payment is ordered with the oldest lapsed one
        // (the one that waits still holds buying up until it lapses), or, where only the one that waits
        // and paid ones whose own word may still come could be it, as a payment of its own; none of them
        // is told of it, or of its own word after. A lapsed purchase forgotten past the ledger's size may
        // be the one paid too: its late word is no one else's.
        for (Record* record : ofProduct)
            record->uncertain = true;
        const auto lapsed = std::find_if(ofProduct.begin(), ofProduct.end(),
                                         [](const Record* r) { return r->state == PurchaseState::Lapsed; });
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
    } else if (keptId != 0) {
        m_records.erase(std::find_if(m_records.begin(), m_records.end(), [&](const Record& r) { return r.id == keptId; }));
        LogMessage("Purchase %u: the kept answer is settled by the purchase history's %s", keptId,
                   entry.productId.c_str());
    }
    return decisions;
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

PurchaseDecisions PurchaseLedger::OnHistoryEnd(bool complete, uint32_t)
{
    m_readingList = false;
    const bool awaited = m_listAwaited;
    if (m_endsOwedEarlier > 0) {
        // Lists asked before a restart may still end after an ask of this run: the first ends are theirs,
        // and settle nothing they did not name; this run's list is still awaited.
        --m_endsOwedEarlier;
        // Those come first: a list being read at an ask was one of them.
        m_readListEndsFirst = false;
        LogMessage("The purchase history's list ends, which an earlier run may have asked for (%u more may still "
                   "come); the list asked for is still awaited",
                   m_endsOwedEarlier);
        complete = false;
        // Once this run's ask has an end, the earlier runs' lists still unended are lost: theirs come first.
        if (awaited)
            m_earlierListsUnended = 0;
        else if (m_earlierListsUnended > 0)
            --m_earlierListsUnended;
        ListEnded(false);
    } else if (std::exchange(m_readListEndsFirst, false)) {
        // The platform answers an ask after the list it was reading out: this end is that list's, and
        // settles nothing it did not name; the asked list is still awaited.
        LogMessage("The purchase history's list ends, which was being read when the history was asked; the "
                   "list asked for is still awaited");
        complete = false;
        ListEnded(awaited);
    } else {
        m_listAwaited = false;
        m_asksSinceEnd = 0;
        // The ends of earlier runs' lists come before this run's own (as above): those not come are lost.
        if (awaited)
            m_earlierListsUnended = 0;
        ListEnded(awaited);
    }
    // A kept answer whose receipt the history has now shown ordered was that payment said again.
    const auto repeated = [&](const Record& r) {
        if (r.state != PurchaseState::Unsettled || r.receipt.empty() || PaidWith(r.receipt, r.receiptKey).empty())
            return false;
        LogMessage("Purchase %u: the kept answer repeated a payment the history names; no order", r.id);
        return true;
    };
    std::erase_if(m_records, repeated);
    if (complete) {
        // An entry left untaken before the list was asked for, which it named no more, is finished.
        m_untakenHeld = m_untakenHeld && m_untakenSinceAsk;
        for (ForgottenPayment& payment : m_forgottenPaid)
            payment.unlisted = payment.unlisted || (payment.askedSince && !payment.namedAgain);
        SettleUnlisted();
        m_listMayBeOwed = false;
        m_itemStatesMayBeUnlisted.clear();
    }
    m_finishes.OnListEnd(complete);
    return {};
}

void PurchaseLedger::SettleUnlisted()
{
    // The list names every payment the platform has not finished.
    for (Record& record : m_records) {
        if (record.awaitingListing && InStates(record, kOrdered))
            record.finished = true;
    }
    // What came after the list was asked for is not in it.
    const auto unnamed = [&](const Record& r) {
        if (r.state != PurchaseState::Unsettled || !r.awaitingListing)
            return false;
        if (!r.receipt.empty() && !r.resultsDiffer) {
            m_droppedWords.push_back({r.id, r.receiptKey, r.word});
            if (m_droppedWords.size() > kMaxRecords)
                m_droppedWords.erase(m_droppedWords.begin());
        }
        LogMessage("Purchase %u: the kept answer (%s) is named by no entry of the complete purchase history, so the "
                   "store has finished it or it repeated a payment already ordered; it is dropped",
                   r.id, r.productId.empty() ? "no product" : r.productId.c_str());
        return true;
    };
    std::erase_if(m_records, unnamed);
    for (Record& record : m_records) {
        const bool unpaid =
            record.awaitingListing && record.id != m_watched && m_listedProducts.count(record.productId) == 0;
        if (record.state == PurchaseState::Lapsed && unpaid)
            Move(record, PurchaseState::Declined, "no unfinished payment of its product in the complete purchase "
                                                  "history");
        if (record.guessed && unpaid) {
            record.guessed = false;
            LogMessage("Purchase %u (%s): no unfinished payment of its product in the complete purchase history; no "
                       "later word is its own",
                       record.id, record.productId.c_str());
        }
        record.awaitingListing = false;
    }
    // So did a lapsed purchase forgotten before the list was asked, where its product is one the list
    // names no payment of (where it is not known, where the list names none).
    uint32_t ended = 0;
    for (const auto& [productId, count] : std::exchange(m_forgottenLapsedAtAsk, {})) {
        const bool unpaid = productId.empty() ? m_listedProducts.empty() : m_listedProducts.count(productId) == 0;
        uint32_t& left = m_forgottenLapsedOf[productId];
        const uint32_t gone = unpaid ? std::min(count, left) : 0;
        left -= gone;
        ended += gone;
    }
    std::erase_if(m_forgottenLapsedOf, [](const auto& bucket) { return bucket.second == 0; });
    m_forgottenLapsed -= ended;
    m_listedProducts.clear();
    // A word kept since the list was asked for waits for the next.
    m_historyWanted = m_historyWanted || HasKeptWords();
    if (ended > 0)
        LogMessage("The purchase history is read: %u lapsed purchases forgotten before it can no longer be paid "
                   "unseen (%u may still be)",
                   ended, m_forgottenLapsed);
}

void PurchaseLedger::TakeForgottenLapsed(const std::string& productId)
{
    // Of its product where one was, else one whose product is not known, else any.
    auto bucket = m_forgottenLapsedOf.find(productId);
    if (bucket == m_forgottenLapsedOf.end())
        bucket = m_forgottenLapsedOf.find(std::string());
    if (bucket == m_forgottenLapsedOf.end())
        bucket = m_forgottenLapsedOf.begin();
    --m_forgottenLapsed;
    if (bucket == m_forgottenLapsedOf.end())
        return;
    if (auto atAsk = m_forgottenLapsedAtAsk.find(bucket->first); atAsk != m_forgottenLapsedAtAsk.end())
        atAsk->second = std::min(atAsk->second, bucket->second - 1);
    if (--bucket->second == 0)
        m_forgottenLapsedOf.erase(bucket);
}

void PurchaseLedger::OnHistoryAsked(bool opensWait)
{
    m_historyWanted = false;
    m_finishes.OnHistoryAsked(opensWait);
    m_listAwaited = true;
    m_asksSinceEnd = std::min(m_asksSinceEnd + 1, kMaxListEndsOwed);
    ++m_asks;
    ++m_asksUnended;
    m_readListEndsFirst = m_readListEndsFirst || m_readingList;
    // The list asked now names what was paid before it: its end, once complete, settles these.
    m_itemStatesMayBeUnlisted.merge(m_itemStatesUnlistedTillAsked);
    if (!opensWait)
        return;
    m_untakenSinceAsk = false;
    for (ForgottenPayment& payment : m_forgottenPaid) {
        payment.askedSince = true;
        payment.namedAgain = false;
    }
    m_listedProducts.clear();
    m_forgottenLapsedAtAsk = m_forgottenLapsedOf;
    for (Record& record : m_records)
        record.awaitingListing = (InStates(record, kOrdered) && !record.finished) || record.guessed ||
                                 record.state == PurchaseState::Unsettled || record.state == PurchaseState::Lapsed;
}

bool PurchaseLedger::OnScreenOrders(uint32_t record, uint32_t now)
{
    return Decide(PurchaseInput::ScreenOrders, FindRecord(record), {}, now).action == PurchaseAction::Order;
}

PurchaseDecisions PurchaseLedger::OnScreenGone(uint32_t record, bool storeAnswers, uint32_t now)
{
    if (record == 0 || record != m_watched)
        return {};
    m_watched = 0;
    return {Decide(storeAnswers ? PurchaseInput::ScreenGone : PurchaseInput::ScreenGoneNoStore, FindRecord(record), {},
                   now)};
}

bool PurchaseLedger::OnClock(uint32_t now)
{
    Record* open = Open();
    if (!open || now - open->askedAt < kLapseMs)
        return false;
    Decide(PurchaseInput::LapseBound, open, {}, now);
    return true;
}

bool PurchaseLedger::HoldsBuyingUp() const
{
    return std::any_of(m_records.begin(), m_records.end(), [](const Record& r) { return InStates(r, kOpenStates); });
}

const PurchaseLedger::Record* PurchaseLedger::Find(uint32_t id) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const Record& r) { return r.id == id; });
    return found == m_records.end() ? nullptr : &*found;
}

PurchaseLedger::Record* PurchaseLedger::FindRecord(uint32_t id) { return const_cast<Record*>(Find(id)); }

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
    // A purchase an earlier version saved without its product may be of any.
    return All(kUnanswered, [&](const Record& r) { return r.productId == productId || r.productId.empty(); });
}

bool PurchaseLedger::HasReceipt(const Record& record, const std::string& receipt, const std::string& key) const
{
    if (record.receiptKey.empty())
        return false;
    if (record.receiptKey.size() == kEarlierReceiptKeyLength)
        return record.receiptKey == EarlierReceiptKey(receipt);
    return record.receiptKey == key;
}

std::vector<PurchaseLedger::Record*> PurchaseLedger::PaidWith(const std::string& receipt, const std::string& key)
{
    return All(kAnyRecord & ~kKeptWord, [&](const Record& r) { return HasReceipt(r, receipt, key); });
}

bool PurchaseLedger::HasUnfinishedPayment(const std::string& productId)
{
    return !All(kPaidStates, [&](const Record& r) { return r.productId == productId && !r.finished; }).empty();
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

PurchaseDecision PurchaseLedger::Keep(const Word& word, uint32_t now)
{
    // The history names the product of every payment the platform has not finished: it settles this.
    m_historyWanted = true;
    if (word.receipt.size() > kMaxKeptReceiptBytes) {
        LogMessage("The store's answer (%zu bytes) is longer than the %zu bytes a kept answer holds; the purchase "
                   "history is asked to settle it",
                   word.receipt.size(), kMaxKeptReceiptBytes);
        return {};
    }
    if (word.receipt.empty()) {
        // One such word stands for all of its kind: the history settles every payment of the product.
        const std::vector<Record*> same = All(kKeptWord, [&](const Record& r) {
            return r.receipt.empty() && r.productId == word.productId && r.word == word.told;
        });
        if (!same.empty()) {
            LogMessage("Purchase %u: the store's answer without a receipt (%s) is kept already for the history to "
                       "settle",
                       same.front()->id, word.productId.empty() ? "no product" : word.productId.c_str());
            return {};
        }
    }
    Record* kept = Add(word.productId, PurchaseState::Unsettled, now);
    if (!kept)
        return {};
    kept->receipt = word.receipt;
    KnowReceipt(*kept, word.receipt);
    kept->word = word.told;
    LogMessage("Purchase %u: the store's answer (%s, receipt \"%.40s\") could be the word of several purchases; it "
               "is kept for the purchase history to settle",
               kept->id, word.productId.empty() ? "no product" : word.productId.c_str(), word.receipt.c_str());
    PurchaseDecision decision;
    decision.action = PurchaseAction::KeepWord;
    decision.record = kept->id;
    decision.productId = word.productId;
    return decision;
}

PurchaseDecision PurchaseLedger::Decide(PurchaseInput input, Record* record, const Word& word, uint32_t now)
{
    const uint32_t column = record ? StateBit(record->state) : kNoRecord;
    const auto rule = std::find_if(std::begin(kPurchaseRules), std::end(kPurchaseRules),
                                   [&](const PurchaseRule& r) { return r.input == input && (r.states & column) != 0; });
    PurchaseDecision decision;
    decision.action = rule == std::end(kPurchaseRules) ? PurchaseAction::Ignore : rule->action;
    decision.receipt = word.receipt;
    decision.told = word.told;
    decision.reply = word.reply;
    decision.byHistory = word.byHistory;
    const char* why = kInputNames[static_cast<size_t>(input)];
    if (!record) {
        decision.productId = word.productId;
        if (decision.action == PurchaseAction::KeepWord)
            return Keep(word, now);
        if (decision.action == PurchaseAction::OrderNew || decision.action == PurchaseAction::OrderNewByItemState) {
            const bool byItemState = decision.action == PurchaseAction::OrderNewByItemState;
            Record* added =
                Add(word.productId, byItemState ? PurchaseState::OrderedByItemState : PurchaseState::Ordered, now);
            if (!added) {
                decision.action = PurchaseAction::Ignore;
                return decision;
            }
            KnowReceipt(*added, word.receipt);
            added->finished = word.byHistory;
            decision.record = added->id;
            LogMessage("Purchase %u (%s): %s, for no purchase of this client", added->id, word.productId.c_str(),
                       PurchaseStateName(added->state));
        } else if (decision.action == PurchaseAction::Ignore) {
            LogMessage("The store's word (%s) concerns no purchase waiting for it; nothing changes", why);
        }
        return decision;
    }
    // A purchase saved without its product takes the product of the word that settles it.
    if (record->productId.empty())
        record->productId = word.productId;
    decision.record = record->id;
    decision.productId = record->productId;
    const bool paidBefore = InStates(*record, kPaidStates);
    const bool told = std::find(std::begin(kToldActions), std::end(kToldActions), decision.action) !=
                      std::end(kToldActions);
    // The failure reply is the manager's own word on how long the screen waited, not the platform's.
    decision.toScreen = told && record->id == m_watched &&
                        (!record->uncertain || decision.action == PurchaseAction::TellFailure);
    switch (decision.action) {
    case PurchaseAction::Ignore:
        LogMessage("Purchase %u (%s) is %s: %s changes nothing", record->id, record->productId.c_str(),
                   PurchaseStateName(record->state), why);
        break;
    case PurchaseAction::TellPending: Move(*record, PurchaseState::Pending, why); break;
    case PurchaseAction::SettleBought:
        KnowReceipt(*record, word.receipt);
        record->receipt = decision.toScreen ? word.receipt : std::string();
        record->finished = word.byHistory;
        Move(*record, decision.toScreen ? PurchaseState::Bought : PurchaseState::Ordered, why);
        break;
    case PurchaseAction::SettleBoughtByItemState:
        Move(*record, decision.toScreen ? PurchaseState::BoughtByItemState : PurchaseState::OrderedByItemState, why);
        break;
    case PurchaseAction::SettleOwned: Move(*record, PurchaseState::Owned, why); break;
    case PurchaseAction::AttachReceipt:
        KnowReceipt(*record, word.receipt);
        record->finished = word.byHistory;
        if (record->state == PurchaseState::BoughtByItemState)
            record->receipt = word.receipt;
        Move(*record,
             record->state == PurchaseState::BoughtByItemState ? PurchaseState::Bought : PurchaseState::Ordered, why);
        break;
    case PurchaseAction::Decline: Move(*record, PurchaseState::Declined, why); break;
    case PurchaseAction::Order:
    case PurchaseAction::OrderUnread:
        decision.receipt = record->receipt;
        record->receipt.clear();
        Move(*record,
             record->state == PurchaseState::Bought ? PurchaseState::Ordered : PurchaseState::OrderedByItemState, why);
        break;
    case PurchaseAction::Lapse: Move(*record, PurchaseState::Lapsed, why); break;
    case PurchaseAction::TellFailure:
    case PurchaseAction::OrderNew:
    case PurchaseAction::OrderNewByItemState:
    case PurchaseAction::ReportCancel:
    case PurchaseAction::KeepWord: break;
    }
    // Paid by the platform's own word while a list asked before is awaited: that list may not name the
    // payment, and leaving it out finishes nothing (the platform may still say it again).
    if (!paidBefore && !word.byHistory && InStates(*record, kPaidStates))
        record->awaitingListing = false;
    return decision;
}

PurchaseLedger::Record* PurchaseLedger::Add(const std::string& productId, PurchaseState state, uint32_t now)
{
    while (m_records.size() >= kMaxRecords && ForgetOne()) {
    }
    if (m_records.size() >= kMaxRecords && !m_listAwaited) {
        // Only what the history can settle or finish is left (a list awaited does: asked again for each
        // record past the size, every list would name again all the one before it named).
        m_historyWanted = true;
    }
    if (m_records.size() >= kMaxHeldRecords) {
        LogMessage("The purchase ledger is at its bound of %zu records it cannot forget; the store's word is left "
                   "for it to tell again once the purchase history has settled them",
                   kMaxHeldRecords);
        return nullptr;
    }
    Record record;
    record.id = NextId();
    record.productId = productId;
    record.state = state;
    record.askedAt = now;
    m_records.push_back(std::move(record));
    return &m_records.back();
}

bool PurchaseLedger::MakeRoomWhileReading(const std::string& what)
{
    while (m_records.size() >= kMaxHeldRecords) {
        // Not a lapsed purchase: the counts of those forgotten are still being read.
        if (!ForgetOne(false)) {
            LogMessage("The saved purchases hold more than the ledger's bound of %zu records it cannot forget; "
                       "\"%.40s\" is left out",
                       kMaxHeldRecords, what.c_str());
            return false;
        }
    }
    return true;
}

bool PurchaseLedger::CanForgetOne() const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
        return r.id != m_watched && !r.checking &&
               (InStates(r, kConcernsNoWord) || (InStates(r, kOrdered) && r.finished && CanForgetFinished(r)) ||
                r.state == PurchaseState::Lapsed || (r.guessed && InStates(r, kOrdered)));
    });
}

bool PurchaseLedger::CanForgetFinished(const Record& record) const
{
    // Its receipt is remembered: where the remembered ones are at their bound, one no list owed can name
    // goes.
    return record.receiptKey.empty() || m_forgottenPaid.size() < kMaxRememberedPayments ||
           std::any_of(m_forgottenPaid.begin(), m_forgottenPaid.end(),
                       [&](const ForgottenPayment& p) { return NamedByNoListOwed(p); });
}

std::vector<PurchaseLedger::ForgottenPayment>::iterator PurchaseLedger::DroppableRemembered()
{
    return std::find_if(m_forgottenPaid.begin(), m_forgottenPaid.end(),
                        [&](const ForgottenPayment& p) { return NamedByNoListOwed(p); });
}

bool PurchaseLedger::RememberedBoundHolds() const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
        return r.id != m_watched && !r.checking && InStates(r, kOrdered) && r.finished && !r.guessed &&
               !CanForgetFinished(r);
    });
}

void PurchaseLedger::ListEnded(bool answersAnAsk)
{
    // An end while none is awaited may be that of a list answered twice: it answers no ask.
    if (answersAnAsk && m_asksUnended > 0)
        --m_asksUnended;
    // Every list an earlier run asked for has ended: what this run forgot before its own asks is named by
    // none still to come.
    if (m_earlierListsUnended == 0)
        m_firstAskOwed = std::max<int64_t>(m_firstAskOwed, 1);
    if (m_earlierListsUnended == 0 && m_asksUnended == 0)
        m_firstAskOwed = m_asks + 1;
}

size_t PurchaseLedger::RememberedPaymentsOwed() const
{
    return static_cast<size_t>(std::count_if(m_forgottenPaid.begin(), m_forgottenPaid.end(), [&](const ForgottenPayment& p) {
        return !NamedByNoListOwed(p);
    }));
}

void PurchaseLedger::TellsChecking(uint32_t record)
{
    if (Record* told = FindRecord(record))
        told->checking = true;
}

std::vector<PurchaseLedger::CheckedOutcome> PurchaseLedger::TakeCheckedOutcomes()
{
    std::vector<CheckedOutcome> outcomes;
    for (Record& record : m_records) {
        if (!record.checking || InStates(record, kUnanswered))
            continue;
        record.checking = false;
        CheckedOutcome outcome;
        outcome.record = record.id;
        outcome.productId = record.productId;
        outcome.paid = InStates(record, kPaidStates | StateBit(PurchaseState::Owned));
        // A purchase settled on its screen was told there, unless its word could not be told apart from
        // another's: its screen then heard only that it is still checked.
        outcome.toldOnScreen = record.id == m_watched && !record.uncertain;
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

bool PurchaseLedger::ForgetOne(bool lapsedToo)
{
    // What no later word can concern first, then paid purchases the history has finished, then the
    // oldest lapsed purchase, which was never paid (counted, so that its late word stays no one else's).
    // A paid one whose own word may still come is forgotten as a lapsed one is. The one a screen
    // watches is never forgotten: its screen is still to hear its word, or the failure reply; nor is one
    // whose player was told it is being checked, until told its outcome. A finished one is not where its
    // receipt, remembered, would push out one a list owed may name (RefusalOfNewPurchase then refuses).
    const auto kept = [&](const Record& r) { return r.id == m_watched || r.checking; };
    const auto finished = [&](const Record& r) {
        return !kept(r) && InStates(r, kOrdered) && r.finished && !r.guessed && CanForgetFinished(r);
    };
    const auto lapsed = [&](const Record& r) {
        return !kept(r) && (r.state == PurchaseState::Lapsed || (r.guessed && InStates(r, kOrdered)));
    };
    auto forget = std::find_if(m_records.begin(), m_records.end(),
                               [&](const Record& r) { return !kept(r) && InStates(r, kConcernsNoWord); });
    if (forget == m_records.end())
        forget = std::find_if(m_records.begin(), m_records.end(), finished);
    if (forget == m_records.end()) {
        if (!lapsedToo)
            return false;
        forget = std::find_if(m_records.begin(), m_records.end(), lapsed);
        if (forget == m_records.end())
            return false;
        ++m_forgottenLapsed;
        ++m_forgottenLapsedOf[forget->productId];
    }
    LogMessage("Purchase %u (%s, %s) ages out of the ledger, past its %zu records", forget->id,
               forget->productId.c_str(), PurchaseStateName(forget->state), kMaxRecords);
    // A list asked before its finish reached the platform still names it: that entry has its order.
    if (InStates(*forget, kOrdered) && forget->finished && !forget->receiptKey.empty())
        RememberFinished(forget->productId, forget->receiptKey);
    m_records.erase(forget);
    return true;
}

void PurchaseLedger::RememberFinished(const std::string& productId, const std::string& receiptKey)
{
    // ForgetOne forgets a finished payment past the bound only where the oldest is named by no list owed,
    // which then goes. After a run of the earlier version the remembered ones may be more (ReadPaidKnown),
    // up to a ledger's worth: past that the oldest goes whatever may name it.
    m_forgottenPaid.push_back({productId, receiptKey, m_asks});
    if (m_forgottenPaid.size() <= kMaxRememberedPayments)
        return;
    if (const auto droppable = DroppableRemembered(); droppable != m_forgottenPaid.end())
        m_forgottenPaid.erase(droppable);
    else if (m_forgottenPaid.size() > kMaxRememberedPayments + kMaxHeldRecords)
        m_forgottenPaid.erase(m_forgottenPaid.begin());
}

bool PurchaseLedger::RemembersFinished(const std::string& productId, const std::string& receipt,
                                       const std::string& key) const
{
    return std::any_of(m_forgottenPaid.begin(), m_forgottenPaid.end(), [&](const ForgottenPayment& p) {
        const bool earlier = p.receiptKey.size() == kEarlierReceiptKeyLength;
        return p.productId == productId && p.receiptKey == (earlier ? EarlierReceiptKey(receipt) : key);
    });
}

uint32_t PurchaseLedger::NextId()
{
    // Ids run round past the largest; one still in use is passed over.
    for (;;) {
        const uint32_t id = m_nextId;
        m_nextId = m_nextId >= kLargestEarlierId ? 1 : m_nextId + 1;
        if (!Find(id))
            return id;
    }
}

void PurchaseLedger::Move(Record& record, PurchaseState to, const char* why)
{
    LogMessage("Purchase %u (%s): %s -> %s (%s)", record.id, record.productId.c_str(), PurchaseStateName(record.state),
               PurchaseStateName(to), why);
    record.state = to;
}

std::string PurchaseLedger::Serialize() const
{
    // The records in the earlier version's form come first: it read a bounded number of lines, and the
    // lines only this version reads are no reason for it to lose a paid receipt it has room for.
    std::string waiting;
    std::string earlier;
    std::string text;
    if (m_forgottenLapsed > 0)
        text += std::string(kForgottenLapsedLine) + "|" + std::to_string(m_forgottenLapsed) + "\n";
    if (m_listAwaited || m_listMayBeOwed)
        text += std::string(kListOwedLine) + "\n";
    if (const uint32_t endsOwed = std::min(m_endsOwedEarlier + m_asksSinceEnd, kMaxListEndsOwed); endsOwed > 0)
        text += std::string(kListEndsOwedLine) + "|" + std::to_string(endsOwed) + "\n";
    for (const Record& record : m_records) {
        // A receipt whose order was never made names no order after a restart.
        const PurchaseState saved = SavedState(record.state);
        const bool keeps = saved == record.state;
        const std::string start =
            std::to_string(record.id) + "|" + PurchaseStateName(saved) + "|" + record.productId + "|";
        if (WritesEarlierForm(record, saved)) {
            // A purchase that waits comes first: past its bound the earlier version keeps no more lines, and
            // without it the purchase would be one it lets another start beside.
            const std::string line = start + (keeps ? record.earlierKey : std::string()) + "\n";
            (saved == PurchaseState::Asked || saved == PurchaseState::Pending ? waiting : earlier) += line;
            if (keeps && record.finished)
                text += std::string(kFinishedLine) + "|" + std::to_string(record.id) + "\n";
            continue;
        }
        const std::string receipt = record.state == PurchaseState::Unsettled
                                        ? BytesToHexString(reinterpret_cast<const uint8_t*>(record.receipt.data()),
                                                           record.receipt.size())
                                        : std::string();
        text += start + (keeps ? record.receiptKey : std::string()) + "|" + (keeps ? FlagsOf(record) : std::string()) +
                "|" + receipt + "\n";
    }
    for (const auto& [productId, count] : m_forgottenLapsedOf) {
        if (!productId.empty())
            text += std::string(kForgottenLapsedOfLine) + "|" + productId + "|" + std::to_string(count) + "\n";
    }
    for (const Record& record : m_records) {
        if (record.checking)
            text += std::string(kCheckingLine) + "|" + std::to_string(record.id) + "\n";
    }
    // The lists no end has answered, of this run and before it, may still come after the restart and name
    // the payments remembered since they were asked (the last ones).
    if (const uint32_t unended = std::min(m_earlierListsUnended + m_asksUnended, kMaxListEndsOwed); unended > 0)
        text += std::string(kListsUnendedLine) + "|" + std::to_string(unended) + "\n";
    if (m_untakenHeld)
        text += std::string(kUntakenLine) + "\n";
    if (const size_t owed = RememberedPaymentsOwed(); owed > 0)
        text += std::string(kForgottenPaidOwedLine) + "|" + std::to_string(owed) + "\n";
    // Those no list owed can name first: the last ones are those it may (kForgottenPaidOwedLine).
    for (const bool owed : {false, true}) {
        for (const ForgottenPayment& forgotten : m_forgottenPaid) {
            if (NamedByNoListOwed(forgotten) != owed)
                text += std::string(kForgottenPaidLine) + "|" + forgotten.productId + "|" + forgotten.receiptKey + "\n";
        }
    }
    // Also for an empty ledger: one without the line is taken for an earlier version's, and the history
    // would be asked at every start.
    text += std::string(kThisFormLine) + "\n";
    return waiting + earlier + text;
}

std::string PurchaseLedger::SerializeDigests() const
{
    std::string text;
    for (const Record& record : m_records) {
        const PurchaseState saved = SavedState(record.state);
        if (saved != record.state || !WritesEarlierForm(record, saved))
            continue;
        if (record.receiptKey.size() == kReceiptKeyLength)
            text += std::to_string(record.id) + "|" + record.earlierKey + "|" + record.receiptKey + "\n";
        if (record.finished && !record.earlierKey.empty())
            text += std::string(kFinishedDigestLine) + "|" + std::to_string(record.id) + "|" + record.earlierKey + "\n";
    }
    return text;
}

void PurchaseLedger::Save(VariantDB& settings) const
{
    settings.GetVar(kSavedLedgerVar)->SetString(Serialize());
    const std::string digests = SerializeDigests();
    if (digests.empty())
        settings.DeleteVariable(kSavedDigestsVar);
    else
        settings.GetVar(kSavedDigestsVar)->SetString(digests);
    const uint32_t endsOwed = std::min(m_endsOwedEarlier + m_asksSinceEnd, kMaxListEndsOwed);
    if (m_listAwaited || m_listMayBeOwed || endsOwed > 0)
        settings.GetVar(kSavedListsOwedVar)->SetString("owed|" + std::to_string(endsOwed));
    else
        settings.DeleteVariable(kSavedListsOwedVar);
    if (const std::string paidKnown = SerializePaidKnown(); paidKnown.empty())
        settings.DeleteVariable(kSavedPaidKnownVar);
    else
        settings.GetVar(kSavedPaidKnownVar)->SetString(paidKnown);
}

void PurchaseLedger::ReadBack(VariantDB& settings, uint32_t now)
{
    m_records.clear();
    m_watched = 0;
    m_nextId = 1;
    m_forgottenLapsed = 0;
    m_historyWanted = false;
    m_listAwaited = false;
    m_readingList = false;
    m_readListEndsFirst = false;
    m_listMayBeOwed = false;
    m_endsOwedEarlier = 0;
    m_asksSinceEnd = 0;
    m_asks = 0;
    m_asksUnended = 0;
    m_earlierListsUnended = 0;
    m_firstAskOwed = 1;
    m_untakenHeld = false;
    m_untakenSinceAsk = false;
    bool endsCounted = false;
    std::optional<uint32_t> listsUnended;
    std::optional<size_t> rememberedOwed;
    std::vector<uint32_t> checkingIds;
    m_listedProducts.clear();
    m_itemStatesMayBeUnlisted.clear();
    m_itemStatesUnlistedTillAsked.clear();
    m_forgottenPaid.clear();
    m_droppedWords.clear();
    m_forgottenLapsedOf.clear();
    m_forgottenLapsedAtAsk.clear();
    uint32_t newest = 0;
    bool thisForm = false;
    uint32_t forgottenOfProducts = 0;
    std::vector<uint32_t> finishedIds;
    std::vector<Record> renumbered;
    ForEachSavedLine(settings, kSavedLedgerVar, [&](const std::string& line) {
        if (line == kThisFormLine) {
            thisForm = true;
            return true;
        }
        uint64_t count = 0;
        if (const std::vector<std::string> parts = SplitString(line, "|");
            parts.size() == 3 && parts[0] == kForgottenLapsedOfLine && IAPManager::IsProductId(parts[1]) &&
            m_forgottenLapsedOf.count(parts[1]) == 0 && ParseNumber(parts[2], kMaxHeldRecords * kMaxSavedLines, &count) &&
            count > 0) {
            m_forgottenLapsedOf[parts[1]] = static_cast<uint32_t>(count);
            forgottenOfProducts += static_cast<uint32_t>(count);
            return true;
        }
        const std::vector<std::string> fields = SplitString(line, "|");
        if (fields.size() == 3 && fields[0] == kForgottenPaidLine && IAPManager::IsProductId(fields[1]) &&
            !fields[2].empty() && IsReceiptKey(fields[2])) {
            // As many as were saved (which lists owed may name is read after them), up to the most kept.
            if (m_forgottenPaid.size() >= kMaxRememberedPayments + kMaxHeldRecords)
                m_forgottenPaid.erase(m_forgottenPaid.begin());
            m_forgottenPaid.push_back({fields[1], fields[2], 0});
            return true;
        }
        uint64_t forgotten = 0;
        if (fields.size() == 2 && fields[0] == kForgottenLapsedLine &&
            ParseNumber(fields[1], kMaxHeldRecords * kMaxSavedLines, &forgotten)) {
            m_forgottenLapsed = static_cast<uint32_t>(forgotten);
            return true;
        }
        if (line == kListOwedLine) {
            m_listMayBeOwed = true;
            return true;
        }
        if (line == kUntakenLine) {
            m_untakenHeld = true;
            return true;
        }
        uint64_t endsOwed = 0;
        if (fields.size() == 2 && fields[0] == kListEndsOwedLine &&
            ParseNumber(fields[1], kMaxListEndsOwed, &endsOwed)) {
            m_endsOwedEarlier = static_cast<uint32_t>(endsOwed);
            endsCounted = true;
            return true;
        }
        uint32_t finishedId = 0;
        if (fields.size() == 2 && fields[0] == kFinishedLine && ParseId(fields[1], &finishedId)) {
            finishedIds.push_back(finishedId);
            return true;
        }
        if (fields.size() == 2 && fields[0] == kCheckingLine && ParseId(fields[1], &finishedId)) {
            checkingIds.push_back(finishedId);
            return true;
        }
        uint64_t counted = 0;
        if (fields.size() == 2 && fields[0] == kListsUnendedLine && ParseNumber(fields[1], kMaxListEndsOwed, &counted)) {
            listsUnended = static_cast<uint32_t>(counted);
            return true;
        }
        if (fields.size() == 2 && fields[0] == kForgottenPaidOwedLine &&
            ParseNumber(fields[1], kMaxRememberedPayments, &counted)) {
            rememberedOwed = static_cast<size_t>(counted);
            return true;
        }
        Record record;
        if (!ParseRecordLine(fields, &record)) {
            LogMessage("The saved purchase record \"%.40s\" is damaged; it is left out", line.c_str());
            return true;
        }
        // A paid receipt saved under an id said twice keeps its receipt, under an id of its own once every
        // id is known; anything else said twice is left out.
        if (Find(record.id)) {
            const bool paid = InStates(record, kOrdered) && !record.receiptKey.empty();
            LogMessage("The saved purchase record \"%.40s\" repeats an id; %s", line.c_str(),
                       paid ? "its receipt is kept under a new one" : "it is left out");
            if (paid && renumbered.size() < kMaxHeldRecords)
                renumbered.push_back(std::move(record));
            return true;
        }
        // Held to the ledger's bound, however long the saved text: what no later word concerns makes the
        // room first, and where none can, the record is left out and the lines after it still read.
        if (!MakeRoomWhileReading(line))
            return true;
        record.state = SavedState(record.state);
        // One purchase waits at a time: a second one saved waiting has lapsed.
        if (InStates(record, kOpenStates) && Open())
            record.state = PurchaseState::Lapsed;
        record.askedAt = now;
        // A purchase that still waits may have had its word from the history before the restart cut
        // off its order: the platform says that word again only when the history is asked.
        m_historyWanted = m_historyWanted || record.state == PurchaseState::Unsettled ||
                          record.state == PurchaseState::Asked || record.state == PurchaseState::Pending;
        newest = std::max(newest, record.id);
        m_records.push_back(std::move(record));
        return true;
    });
    for (const uint32_t id : finishedIds) {
        if (Record* record = FindRecord(id); record && InStates(*record, kOrdered))
            record->finished = true;
    }
    // Only a purchase still unsettled waits for its outcome: a line naming another (a hostile save's)
    // would have the player told the outcome of a purchase never checked.
    for (const uint32_t id : checkingIds) {
        if (Record* record = FindRecord(id); record && InStates(*record, kUnanswered))
            record->checking = true;
        else
            LogMessage("The saved purchase being checked (%u) is no purchase that waits; it is left out", id);
    }
    ReadDigests(settings);
    if (m_forgottenLapsed > forgottenOfProducts)
        m_forgottenLapsedOf[std::string()] = m_forgottenLapsed - forgottenOfProducts;
    m_forgottenLapsed = std::max(m_forgottenLapsed, forgottenOfProducts);
    // An earlier version wrote the ledger last: it may have dropped words kept for the history, whose
    // payments the platform still holds unfinished, and only the history names them again.
    const Variant* savedLedger = settings.GetVarIfExists(kSavedLedgerVar);
    const bool earlierWrote = (savedLedger && savedLedger->GetType() == kVariantString && !thisForm) ||
                              settings.GetVarIfExists(kSavedOpenPurchaseVar);
    if (earlierWrote)
        ReadPaidKnown(settings);
    // Where an earlier run left listed payments untaken, no product is finished until a list asked from
    // now on has ended (PurchaseFinishes::Clear).
    m_finishes.Clear(m_untakenHeld);
    if (savedLedger && savedLedger->GetType() == kVariantString && !thisForm) {
        LogMessage("The saved purchases were written by an earlier version; the purchase history is asked for what "
                   "it may have left out");
        m_historyWanted = true;
    }
    // An earlier version's run dropped the lines saying which lists were owed before it: their ends may
    // still come after it (where that run read some of them, this run only waits longer for its own).
    const Variant* listsOwed = settings.GetVarIfExists(kSavedListsOwedVar);
    if (!thisForm && listsOwed && listsOwed->GetType() == kVariantString) {
        const std::vector<std::string> fields = SplitString(listsOwed->GetString(), "|");
        uint64_t endsOwed = 0;
        if (fields.size() == 2 && fields[0] == "owed" && ParseNumber(fields[1], kMaxListEndsOwed, &endsOwed)) {
            m_listMayBeOwed = true;
            m_endsOwedEarlier = std::max(m_endsOwedEarlier, static_cast<uint32_t>(endsOwed));
            endsCounted = endsOwed > 0;
            LogMessage("History lists asked before the earlier version's run may still come (%u ends)",
                       m_endsOwedEarlier);
        } else {
            LogMessage("The saved history lists owed \"%.40s\" are damaged; they are left out",
                       listsOwed->GetString().c_str());
        }
    }
    if (m_listMayBeOwed && !endsCounted)
        m_endsOwedEarlier = 1;
    // The lists earlier runs asked for that may still come, and the remembered payments they may name:
    // as saved, else (a ledger written without them) as many as the ends owed, naming them all.
    m_earlierListsUnended = listsUnended.value_or(m_endsOwedEarlier);
    const size_t owed = rememberedOwed.value_or(m_earlierListsUnended > 0 ? m_forgottenPaid.size() : 0);
    for (size_t at = 0; at < m_forgottenPaid.size(); ++at)
    {
        const bool mayBeNamed = at + std::min(owed, m_forgottenPaid.size()) >= m_forgottenPaid.size();
        m_forgottenPaid[at].asksBefore = mayBeNamed ? 0 : -1;
        m_forgottenPaid[at].unlisted = !mayBeNamed;
    }
    m_firstAskOwed = m_earlierListsUnended > 0 || owed > 0 ? 0 : 1;
    // At the bound of the payments remembered, only a list's end frees buying: one is asked for.
    m_historyWanted = m_historyWanted || (m_records.size() >= kMaxRecords && RememberedBoundHolds());
    // The list owed may have named a payment this client took for another's (a receipt it had not told):
    // only a complete list shows what the platform still has unfinished, and none is owed to this run.
    m_historyWanted = m_historyWanted || m_listMayBeOwed;
    m_nextId = newest >= kLargestEarlierId ? 1 : newest + 1;
    for (Record& record : renumbered) {
        if (!MakeRoomWhileReading(record.productId))
            continue;
        record.id = NextId();
        record.askedAt = now;
        m_records.push_back(std::move(record));
    }
    // A list an earlier run asked for may still come: what that run asked for was asked while it was owed.
    // So, to a purchase an earlier version's run left, may a payment that version dropped: either looks
    // like its payment.
    for (Record& record : m_records)
        record.askedWhileListOwed = m_listMayBeOwed || earlierWrote;
    // An earlier version kept only the product of its open purchase: a purchase of its own, which
    // waits, or has lapsed beside one that waits.
    Variant* open = settings.GetVarIfExists(kSavedOpenPurchaseVar);
    if (!open)
        return;
    std::string productId = open->GetType() == kVariantString ? open->GetString() : std::string();
    if (!IAPManager::IsProductId(productId))
        productId.clear();
    if (Record* record = Add(productId, Open() ? PurchaseState::Lapsed : PurchaseState::Asked, now)) {
        record->askedWhileListOwed = m_listMayBeOwed || earlierWrote;
        LogMessage("Purchase %u (%s): asked in an earlier run, %s", record->id, productId.c_str(),
                   record->state == PurchaseState::Asked ? "still waiting for its answer"
                                                         : "lapsed beside the one that waits");
    }
    settings.DeleteVariable(kSavedOpenPurchaseVar);
}

std::string PurchaseLedger::SerializePaidKnown() const
{
    std::string text;
    for (const Record& record : m_records) {
        if (InStates(record, kOrdered) && record.receiptKey.size() == kReceiptKeyLength)
            text += record.productId + "|" + record.receiptKey + "\n";
    }
    for (const ForgottenPayment& forgotten : m_forgottenPaid)
        text += forgotten.productId + "|" + forgotten.receiptKey + "\n";
    if (m_untakenHeld)
        text += std::string("untaken\n");
    return text;
}

void PurchaseLedger::ReadPaidKnown(VariantDB& settings)
{
    size_t added = 0;
    // (Past the bound the remembered ones may be, by the records the earlier version did not keep.)
    ForEachSavedLine(settings, kSavedPaidKnownVar, [&](const std::string& line) {
        if (line == "untaken") {
            m_untakenHeld = true;
            return true;
        }
        const std::vector<std::string> fields = SplitString(line, "|");
        if (fields.size() != 2 || !IAPManager::IsProductId(fields[0]) ||
            !IsHexOfLength(fields[1], kReceiptKeyLength, "0123456789ABCDEF")) {
            LogMessage("The saved paid receipt \"%.40s\" is damaged; it is left out", line.c_str());
            return true;
        }
        const bool known = std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
            return r.productId == fields[0] && r.receiptKey == fields[1];
        }) || RemembersFinished(fields[0], {}, fields[1]);
        if (!known && m_forgottenPaid.size() < kMaxRememberedPayments + kMaxHeldRecords) {
            m_forgottenPaid.push_back({fields[0], fields[1], 0});
            ++added;
        }
        return true;
    });
    if (added > 0)
        LogMessage("%zu paid receipts the earlier version's run dropped are remembered as finished payments", added);
}

void PurchaseLedger::ReadDigests(VariantDB& settings)
{
    // A digest names the record of its id whose line names its receipt by the same fingerprint: an
    // earlier version that wrote the ledger since may have given the id to another record.
    ForEachSavedLine(settings, kSavedDigestsVar, [&](const std::string& line) {
        uint32_t id = 0;
        std::string earlierKey;
        std::string key;
        Record* record = nullptr;
        const std::vector<std::string> fields = SplitString(line, "|");
        if (fields.size() == 3 && fields[0] == kFinishedDigestLine && ParseId(fields[1], &id) &&
            IsHexOfLength(fields[2], kEarlierReceiptKeyLength, "0123456789abcdef")) {
            record = FindRecord(id);
            if (record && InStates(*record, kOrdered) && record->earlierKey == fields[2])
                record->finished = true;
            else
                LogMessage("The saved finish \"%.40s\" names no record of its receipt; it is left out", line.c_str());
            return true;
        }
        if (ParseDigestLine(fields, &id, &earlierKey, &key))
            record = FindRecord(id);
        if (record && record->receiptKey == earlierKey)
            record->receiptKey = key;
        else
            LogMessage("The saved receipt digest \"%.40s\" is damaged or names no record; it is left out",
                       line.c_str());
        return true;
    });
}

bool PurchaseLedger::HasKeptWords() const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [](const Record& r) { return r.state == PurchaseState::Unsettled; });
}

bool PurchaseLedger::WatchedMayTakeKeptWord() const
{
    const Record* watched = Find(m_watched);
    if (!watched || !InStates(*watched, kUnanswered) || watched->uncertain)
        return false;
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
        return r.state == PurchaseState::Unsettled && r.id > watched->id &&
               (r.productId.empty() || watched->productId.empty() || r.productId == watched->productId);
    });
}

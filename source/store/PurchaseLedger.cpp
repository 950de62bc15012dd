// The purchase ledger; see PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/util/TextUtils.h"
#include "source/store/IAPManager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr uint32_t StateBit(PurchaseState state) { return 1u << static_cast<unsigned>(state); }

// The column of a word that no record matched.
constexpr uint32_t kNoRecord = 1u << 31;
constexpr uint32_t kOpenStates = StateBit(PurchaseState::Asked) | StateBit(PurchaseState::Pending);
constexpr uint32_t kWaitingForScreen = StateBit(PurchaseState::Bought) | StateBit(PurchaseState::BoughtByItemState);
constexpr uint32_t kAwaitingReceipt =
    StateBit(PurchaseState::BoughtByItemState) | StateBit(PurchaseState::OrderedByItemState);
constexpr uint32_t kPaidStates = kWaitingForScreen | kAwaitingReceipt | StateBit(PurchaseState::Ordered);
constexpr uint32_t kLapsed = StateBit(PurchaseState::Lapsed);
constexpr uint32_t kAnyRecord = ~kNoRecord;

struct PurchaseRule {
    PurchaseInput input;
    uint32_t states;
    PurchaseAction action;
};

// What each input does to the record it was matched to, by the record's state; any pair not listed
// changes nothing. A record lapsed for want of a word still takes its late word.
constexpr PurchaseRule kPurchaseRules[] = {
    {PurchaseInput::Bought, kOpenStates | kLapsed, PurchaseAction::SettleBought},
    {PurchaseInput::Bought, kAwaitingReceipt, PurchaseAction::AttachReceipt},
    {PurchaseInput::Bought, kNoRecord, PurchaseAction::OrderNew},
    {PurchaseInput::BoughtAgain, kOpenStates | kLapsed, PurchaseAction::SettleOwned},
    {PurchaseInput::PendingResult, kOpenStates, PurchaseAction::TellPending},
    {PurchaseInput::FailedResult, kOpenStates | kLapsed, PurchaseAction::Decline},
    {PurchaseInput::FailureReply, kAnyRecord, PurchaseAction::TellFailure},
    {PurchaseInput::ItemBought, kOpenStates | kLapsed, PurchaseAction::SettleBoughtByItemState},
    {PurchaseInput::ItemBought, kNoRecord, PurchaseAction::OrderNewByItemState},
    {PurchaseInput::ItemCancelled, kOpenStates | kLapsed, PurchaseAction::Decline},
    {PurchaseInput::ItemCancelled, kNoRecord, PurchaseAction::ReportCancel},
    {PurchaseInput::HistoryEntry, kOpenStates | kLapsed, PurchaseAction::SettleBought},
    {PurchaseInput::HistoryEntry, kAwaitingReceipt, PurchaseAction::AttachReceipt},
    {PurchaseInput::HistoryEntry, kNoRecord, PurchaseAction::OrderNew},
    {PurchaseInput::ScreenOrders, kWaitingForScreen, PurchaseAction::Order},
    {PurchaseInput::ScreenGone, kWaitingForScreen, PurchaseAction::OrderUnread},
    {PurchaseInput::ScreenGoneNoStore, kWaitingForScreen, PurchaseAction::OrderUnread},
    {PurchaseInput::ScreenGoneNoStore, kOpenStates, PurchaseAction::Decline},
    {PurchaseInput::LapseBound, kOpenStates, PurchaseAction::Lapse},
};

// The actions whose word the watching screen hears.
constexpr PurchaseAction kToldActions[] = {
    PurchaseAction::TellPending, PurchaseAction::SettleBought, PurchaseAction::SettleBoughtByItemState,
    PurchaseAction::SettleOwned, PurchaseAction::Decline,      PurchaseAction::TellFailure};

// The states by name, for the log and the saved form.
constexpr const char* kStateNames[] = {
    "asked", "pending",  "bought", "bought-by-item-state", "ordered", "ordered-by-item-state",
    "owned", "declined", "lapsed"};
constexpr const char* kInputNames[] = {"its result",
                                       "its result again",
                                       "its pending result",
                                       "its failure",
                                       "no answer in time",
                                       "its item state",
                                       "its cancel",
                                       "its history entry",
                                       "its order",
                                       "its screen closing",
                                       "its screen closing where no store answers",
                                       "no word in time"};
static_assert(std::size(kStateNames) == static_cast<size_t>(PurchaseState::Lapsed) + 1);
static_assert(std::size(kInputNames) == static_cast<size_t>(PurchaseInput::LapseBound) + 1);

constexpr int32_t kOutcomeSuccess = 0;
constexpr int32_t kOutcomeAlreadyOwned = 7;
constexpr int32_t kDetailPending = 5;
constexpr int32_t kItemPurchased = 0;
constexpr int32_t kItemCancelled = 1;
constexpr int32_t kItemRefunded = 2;

constexpr size_t kSavedFields = 4;
constexpr size_t kReceiptKeyLength = 16;
constexpr size_t kMaxIdDigits = 9;
// The saved lines looked at: the ledger's size, with room for damaged lines among them.
constexpr size_t kMaxSavedLines = 2 * PurchaseLedger::kMaxRecords;

bool InStates(const PurchaseLedger::Record& record, uint32_t states) { return (StateBit(record.state) & states) != 0; }

// A fingerprint of the receipt, enough to know it again: receipts may be kilobytes long and hold any
// byte, and the ledger only ever compares them. Empty for an empty receipt, which names no purchase.
std::string ReceiptKey(const std::string& receipt)
{
    if (receipt.empty())
        return {};
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : receipt)
        hash = (hash ^ c) * 1099511628211ull;
    char text[kReceiptKeyLength + 1];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsReceiptKey(const std::string& text)
{
    return text.empty() ||
           (text.size() == kReceiptKeyLength && text.find_first_not_of("0123456789abcdef") == std::string::npos);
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

bool ParseId(const std::string& text, uint32_t* id)
{
    if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *id = static_cast<uint32_t>(std::stoul(text));
    return *id != 0;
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

uint32_t PurchaseLedger::Ask(const std::string& productId, uint32_t now)
{
    if (HoldsBuyingUp()) {
        const Record* waiting = Open();
        LogMessage("The purchase of %s still waits for the store's answer; %s is not bought",
                   waiting ? waiting->productId.c_str() : "a product", productId.c_str());
        return 0;
    }
    Record& record = Add(productId, PurchaseState::Asked, now);
    LogMessage("Purchase %u (%s): asked", record.id, productId.c_str());
    m_watched = record.id;
    return record.id;
}

PurchaseDecision PurchaseLedger::OnResult(PurchaseResult result, const std::string& receipt, bool orderHasReceipt,
                                          uint32_t now)
{
    Record* open = Open();
    if (result == PurchaseResult::Pending)
        return Decide(PurchaseInput::PendingResult, open, {}, {}, now);
    if (result != PurchaseResult::Purchased && result != PurchaseResult::AlreadyOwned)
        return Decide(PurchaseInput::FailedResult, open ? open : Newest(kLapsed, [](const Record&) { return true; }),
                      {}, {}, now);
    const std::string key = ReceiptKey(receipt);
    Record* owner = key.empty() ? nullptr : Newest(kAnyRecord, [&](const Record& r) { return r.receiptKey == key; });
    // The purchase an answer naming an earlier one's receipt ends: the one waiting, or a late one.
    Record* answered = open ? open : Newest(kLapsed, [](const Record&) { return true; });
    if (!owner && !key.empty() && !orderHasReceipt && result == PurchaseResult::AlreadyOwned && answered) {
        // Owned already: the receipt is that of the earlier purchase of the product which was told by
        // its item state alone.
        owner = Newest(kAwaitingReceipt, [&](const Record& r) { return r.productId == answered->productId; });
        if (owner)
            Decide(PurchaseInput::Bought, owner, {}, receipt, now);
    }
    if (owner || (!key.empty() && orderHasReceipt)) {
        LogMessage("The store's answer repeats the receipt \"%.40s\" of a purchase already answered; no second order",
                   receipt.c_str());
        // It ends only a purchase of the same product, which was owned already.
        Record* same = owner && answered && answered->productId == owner->productId ? answered : nullptr;
        return Decide(PurchaseInput::BoughtAgain, same, {}, receipt, now);
    }
    if (open)
        return Decide(PurchaseInput::Bought, open, {}, receipt, now);
    // No purchase waits: a late answer, the receipt of one told by its item state, or (without a
    // receipt to tell them apart) the one just answered, told again.
    const uint32_t echoStates = key.empty() ? StateBit(PurchaseState::Bought) | StateBit(PurchaseState::Ordered) : 0;
    Record* late = Newest(kLapsed | kAwaitingReceipt | echoStates, [&](const Record& r) {
        return !InStates(r, echoStates) || (r.receiptKey.empty() && now - r.paidAt <= kLapseMs);
    });
    return Decide(PurchaseInput::Bought, late, {}, receipt, now);
}

PurchaseDecision PurchaseLedger::OnFailureReply(uint32_t record, uint32_t now)
{
    return Decide(PurchaseInput::FailureReply, FindRecord(record), {}, {}, now);
}

PurchaseDecision PurchaseLedger::OnItemState(int32_t state, const std::string& productId, uint32_t now)
{
    const auto ofProduct = [&](const Record& r) { return r.productId == productId; };
    Record* open = Open();
    if (open && !ofProduct(*open))
        open = nullptr;
    if (state == kItemPurchased) {
        // No purchase of it waits: a late word, or the one just paid told again.
        Record* known = open ? open : Newest(kLapsed | kPaidStates, [&](const Record& r) {
            return ofProduct(r) && (InStates(r, kLapsed) || now - r.paidAt <= kLapseMs);
        });
        return Decide(PurchaseInput::ItemBought, known, productId, {}, now);
    }
    if (state == kItemCancelled || state == kItemRefunded)
        return Decide(PurchaseInput::ItemCancelled, open ? open : Newest(kLapsed, ofProduct), productId, {}, now);
    return {};
}

PurchaseDecision PurchaseLedger::OnHistoryEntry(const std::string& productId, const std::string& receipt,
                                                bool orderHasReceipt, uint32_t now)
{
    const std::string key = ReceiptKey(receipt);
    if (!key.empty() && (orderHasReceipt || Newest(kAnyRecord, [&](const Record& r) { return r.receiptKey == key; }))) {
        LogMessage("The purchase history's %s has its order already; no second order", productId.c_str());
        return {};
    }
    const auto ofProduct = [&](const Record& r) { return r.productId == productId; };
    Record* open = Open();
    Record* record = open && ofProduct(*open) ? open : Newest(kLapsed | kAwaitingReceipt, ofProduct);
    return Decide(PurchaseInput::HistoryEntry, record, productId, receipt, now);
}

bool PurchaseLedger::OnScreenOrders(uint32_t record, uint32_t now)
{
    return Decide(PurchaseInput::ScreenOrders, FindRecord(record), {}, {}, now).action == PurchaseAction::Order;
}

PurchaseDecision PurchaseLedger::OnScreenGone(uint32_t record, bool storeAnswers, uint32_t now)
{
    if (record == 0 || record != m_watched)
        return {};
    m_watched = 0;
    return Decide(storeAnswers ? PurchaseInput::ScreenGone : PurchaseInput::ScreenGoneNoStore, FindRecord(record), {},
                  {}, now);
}

bool PurchaseLedger::OnClock(uint32_t now)
{
    Record* open = Open();
    if (!open || now - open->askedAt < kLapseMs)
        return false;
    Decide(PurchaseInput::LapseBound, open, {}, {}, now);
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
    return Newest(kOpenStates, [](const Record&) { return true; });
}

template <typename Matches> PurchaseLedger::Record* PurchaseLedger::Newest(uint32_t states, Matches matches)
{
    for (auto record = m_records.rbegin(); record != m_records.rend(); ++record) {
        if (InStates(*record, states) && matches(*record))
            return &*record;
    }
    return nullptr;
}

PurchaseDecision PurchaseLedger::Decide(PurchaseInput input, Record* record, const std::string& productId,
                                        const std::string& receipt, uint32_t now)
{
    const uint32_t column = record ? StateBit(record->state) : kNoRecord;
    const auto rule = std::find_if(std::begin(kPurchaseRules), std::end(kPurchaseRules),
                                   [&](const PurchaseRule& r) { return r.input == input && (r.states & column) != 0; });
    PurchaseDecision decision;
    decision.action = rule == std::end(kPurchaseRules) ? PurchaseAction::Ignore : rule->action;
    decision.receipt = receipt;
    const char* why = kInputNames[static_cast<size_t>(input)];
    if (!record) {
        decision.productId = productId;
        if (decision.action == PurchaseAction::OrderNew || decision.action == PurchaseAction::OrderNewByItemState) {
            const bool byItemState = decision.action == PurchaseAction::OrderNewByItemState;
            Record& added =
                Add(productId, byItemState ? PurchaseState::OrderedByItemState : PurchaseState::Ordered, now);
            added.receiptKey = ReceiptKey(receipt);
            added.paidAt = now;
            decision.record = added.id;
            LogMessage("Purchase %u (%s): %s, for no purchase of this client", added.id, productId.c_str(),
                       PurchaseStateName(added.state));
        } else if (decision.action == PurchaseAction::Ignore) {
            LogMessage("The store's word (%s) concerns no purchase waiting for it; nothing changes", why);
        }
        return decision;
    }
    decision.record = record->id;
    decision.productId = record->productId;
    const bool watched = record->id == m_watched;
    decision.toScreen = watched && std::find(std::begin(kToldActions), std::end(kToldActions), decision.action) !=
                                       std::end(kToldActions);
    switch (decision.action) {
    case PurchaseAction::Ignore:
        LogMessage("Purchase %u (%s) is %s: %s changes nothing", record->id, record->productId.c_str(),
                   PurchaseStateName(record->state), why);
        break;
    case PurchaseAction::TellPending: Move(*record, PurchaseState::Pending, why); break;
    case PurchaseAction::SettleBought:
        record->receiptKey = ReceiptKey(receipt);
        record->receipt = watched ? receipt : std::string();
        record->paidAt = now;
        Move(*record, watched ? PurchaseState::Bought : PurchaseState::Ordered, why);
        break;
    case PurchaseAction::SettleBoughtByItemState:
        record->paidAt = now;
        Move(*record, watched ? PurchaseState::BoughtByItemState : PurchaseState::OrderedByItemState, why);
        break;
    case PurchaseAction::SettleOwned: Move(*record, PurchaseState::Owned, why); break;
    case PurchaseAction::AttachReceipt:
        record->receiptKey = ReceiptKey(receipt);
        if (record->state == PurchaseState::BoughtByItemState)
            record->receipt = receipt;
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
    case PurchaseAction::ReportCancel: break;
    }
    return decision;
}

PurchaseLedger::Record& PurchaseLedger::Add(const std::string& productId, PurchaseState state, uint32_t now)
{
    if (m_records.size() >= kMaxRecords) {
        const auto settled = std::find_if(m_records.begin(), m_records.end(), [](const Record& r) {
            return !InStates(r, kOpenStates | kWaitingForScreen);
        });
        if (settled != m_records.end()) {
            LogMessage("Purchase %u (%s, %s) ages out of the ledger", settled->id, settled->productId.c_str(),
                       PurchaseStateName(settled->state));
            m_records.erase(settled);
        }
    }
    Record record;
    record.id = m_nextId++;
    record.productId = productId;
    record.state = state;
    record.askedAt = now;
    m_records.push_back(std::move(record));
    return m_records.back();
}

void PurchaseLedger::Move(Record& record, PurchaseState to, const char* why)
{
    LogMessage("Purchase %u (%s): %s -> %s (%s)", record.id, record.productId.c_str(), PurchaseStateName(record.state),
               PurchaseStateName(to), why);
    record.state = to;
}

std::string PurchaseLedger::Serialize() const
{
    std::string text;
    for (const Record& record : m_records) {
        // A receipt whose order was never made names no order after a restart.
        const bool keepsReceipt = SavedState(record.state) == record.state;
        text += std::to_string(record.id) + "|" + PurchaseStateName(SavedState(record.state)) + "|" + record.productId +
                "|" + (keepsReceipt ? record.receiptKey : std::string()) + "\n";
    }
    return text;
}

void PurchaseLedger::ReadBack(VariantDB& settings, uint32_t now)
{
    m_records.clear();
    m_watched = 0;
    m_nextId = 1;
    Variant* saved = settings.GetVarIfExists(kSavedLedgerVar);
    const std::string text = saved && saved->GetType() == kVariantString ? saved->GetString() : std::string();
    size_t lines = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Read to the ledger's size only, however long the saved text.
        if (++lines > kMaxSavedLines || m_records.size() >= kMaxRecords) {
            LogMessage("The saved purchases hold more than %zu records; the rest are left out", kMaxRecords);
            break;
        }
        const std::vector<std::string> fields = SplitString(line, "|");
        Record record;
        const bool whole =
            fields.size() == kSavedFields && ParseId(fields[0], &record.id) && ParseState(fields[1], &record.state) &&
            (fields[2].empty() || IAPManager::IsProductId(fields[2])) && IsReceiptKey(fields[3]) && !Find(record.id);
        if (!whole) {
            LogMessage("The saved purchase record \"%.40s\" is damaged; it is left out", line.c_str());
            continue;
        }
        record.productId = fields[2];
        record.receiptKey = fields[3];
        record.state = SavedState(record.state);
        // One purchase waits at a time: a second one saved waiting has lapsed.
        if (InStates(record, kOpenStates) && Open())
            record.state = PurchaseState::Lapsed;
        record.askedAt = now;
        record.paidAt = now - kLapseMs - 1;
        m_nextId = std::max(m_nextId, record.id + 1);
        m_records.push_back(std::move(record));
    }
    // An earlier version kept only the product of its open purchase.
    Variant* open = settings.GetVarIfExists(kSavedOpenPurchaseVar);
    if (!open)
        return;
    std::string productId = open->GetType() == kVariantString ? open->GetString() : std::string();
    if (!IAPManager::IsProductId(productId))
        productId.clear();
    if (!Open()) {
        Record& record = Add(productId, PurchaseState::Asked, now);
        LogMessage("Purchase %u (%s): asked in an earlier run, still waiting for its answer", record.id,
                   productId.c_str());
    }
    settings.DeleteVariable(kSavedOpenPurchaseVar);
}

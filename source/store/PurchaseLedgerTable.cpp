// The purchase ledger's table: what each input does to the one record it was matched to, the one
// function that moves a record, and the inputs that name their record (the purchase asked, its screen,
// the clock, the failure reply); see PurchaseLedger.h (promises 1 and 3).
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "source/store/PurchaseLedgerStates.h"
#include "engine/util/HashUtils.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

using namespace purchasestates;

namespace {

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
    {PurchaseInput::PendingResult, kUnanswered, PurchaseAction::TellPending},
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
    {PurchaseInput::ScreenGoneNoStore, kUnanswered, PurchaseAction::Decline},
    {PurchaseInput::LapseBound, kOpenStates, PurchaseAction::Lapse},
    {PurchaseInput::UnsureFailure, kOpenStates, PurchaseAction::Lapse},
};

// The actions whose word the watching screen hears.
constexpr PurchaseAction kToldActions[] = {
    PurchaseAction::TellPending, PurchaseAction::SettleBought, PurchaseAction::SettleBoughtByItemState,
    PurchaseAction::SettleOwned, PurchaseAction::Decline,      PurchaseAction::TellFailure};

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
static_assert(std::size(kInputNames) == static_cast<size_t>(PurchaseInput::UnsureFailure) + 1);

constexpr int32_t kOutcomeSuccess = 0;
constexpr int32_t kOutcomeAlreadyOwned = 7;
constexpr int32_t kDetailPending = 5;

}  // namespace

const char* PurchaseStateName(PurchaseState state) { return kStateNames[static_cast<size_t>(state)]; }

const char* PurchaseInputName(PurchaseInput input) { return kInputNames[static_cast<size_t>(input)]; }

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

uint32_t PurchaseLedger::Ask(const std::string& productId, uint32_t now, int64_t wallNow)
{
    if (HoldsBuyingUp()) {
        const Record* waiting = Open();
        LogMessage("The purchase of %s still waits for the store's answer; %s is not bought",
                   waiting->productId.empty() ? "a product" : waiting->productId.c_str(), productId.c_str());
        return 0;
    }
    Record* record = Add(productId, PurchaseState::Asked, now);
    if (!record)
        return 0;
    record->askedWhileListOwed = ListOwed() || m_startUnlisted;
    record->askedAtWall = wallNow;
    LogMessage("Purchase %u (%s): asked", record->id, productId.c_str());
    m_watched = record->id;
    return record->id;
}

void PurchaseLedger::Withdraw(uint32_t record, uint32_t now)
{
    if (record == 0 || record != m_watched)
        return;
    m_watched = 0;
    Decide(PurchaseInput::ScreenGoneNoStore, FindRecord(record), {}, now);
}

PurchaseDecisions PurchaseLedger::OnFailureReply(uint32_t record, const std::string& reply, uint32_t now)
{
    Word word;
    word.told = PurchaseResult::Failed;
    word.reply = reply;
    return {Decide(PurchaseInput::FailureReply, FindRecord(record), word, now)};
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

PurchaseDecisions PurchaseLedger::OnStartWithoutStore(uint32_t now)
{
    // By id: a decision may forget records, which moves the others.
    std::vector<uint32_t> waiting;
    for (const Record* record : Unanswered())
        waiting.push_back(record->id);
    PurchaseDecisions decisions;
    for (const uint32_t id : waiting)
        decisions.push_back(Decide(PurchaseInput::ScreenGoneNoStore, FindRecord(id), {}, now));
    return decisions;
}

PurchaseDecisions PurchaseLedger::OnClock(uint32_t now)
{
    PurchaseDecisions decisions;
    if (Record* open = Open(); open && now - open->askedAt >= kLapseMs)
        decisions.push_back(Decide(PurchaseInput::LapseBound, open, {}, now));
    // A purchase being checked, lapsed unsettled once its time is up (also where a failure that may have
    // been its word lapsed it before): its screen is told so again and closes, and the outcome is told on
    // the console once a list asked from now on settles it (one asked while it was watched did not).
    Record* watched = FindRecord(m_watched);
    if (watched && watched->checking && watched->state == PurchaseState::Lapsed && now - watched->askedAt >= kLapseMs) {
        PurchaseDecision again;
        again.action = PurchaseAction::TellChecking;
        again.record = watched->id;
        again.productId = watched->productId;
        again.toScreen = true;
        again.told = PurchaseResult::Checking;
        decisions.push_back(again);
        m_watched = 0;
        watched->since = m_asks;
        m_historyWanted = true;
    }
    return decisions;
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
    const char* why = PurchaseInputName(input);
    if (!record) {
        decision.productId = word.productId;
        if (decision.action == PurchaseAction::KeepWord)
            return Keep(word, now).front();
        if (decision.action == PurchaseAction::OrderNew || decision.action == PurchaseAction::OrderNewByItemState) {
            const bool byItemState = decision.action == PurchaseAction::OrderNewByItemState;
            Record* added =
                Add(word.productId, byItemState ? PurchaseState::OrderedByItemState : PurchaseState::Ordered, now);
            if (!added) {
                // An entry left so is held by the history's finishes (OnHistoryEntry); a result or item state here.
                if (!word.byHistory)
                    m_finishes.OnWordLeft(word.productId, m_asks);
                decision.action = PurchaseAction::Ignore;
                return decision;
            }
            added->receiptKey = ReceiptKey(word.receipt);
            added->noResultSaid = !word.resultSaid;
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
    const bool told = std::find(std::begin(kToldActions), std::end(kToldActions), decision.action) !=
                      std::end(kToldActions);
    // The failure reply is the flow's own word on how long the screen waited, not the platform's.
    decision.toScreen = told && record->id == m_watched &&
                        (!record->uncertain || decision.action == PurchaseAction::TellFailure);
    switch (decision.action) {
    case PurchaseAction::Ignore:
        LogMessage("Purchase %u (%s) is %s: %s changes nothing", record->id, record->productId.c_str(),
                   PurchaseStateName(record->state), why);
        break;
    case PurchaseAction::TellPending:
        // Lapsed, it is told its late word and holds buying up no more: its minute has gone, or a failure
        // that may have been its own came.
        if (record->state == PurchaseState::Lapsed)
            LogMessage("Purchase %u (%s) is lapsed: %s is told and holds buying up no more", record->id,
                       record->productId.c_str(), why);
        else
            Move(*record, PurchaseState::Pending, why);
        break;
    case PurchaseAction::SettleBought:
        record->receiptKey = ReceiptKey(word.receipt);
        record->receipt = decision.toScreen ? word.receipt : std::string();
        Move(*record, decision.toScreen ? PurchaseState::Bought : PurchaseState::Ordered, why);
        break;
    case PurchaseAction::SettleBoughtByItemState:
        Move(*record, decision.toScreen ? PurchaseState::BoughtByItemState : PurchaseState::OrderedByItemState, why);
        break;
    case PurchaseAction::SettleOwned: Move(*record, PurchaseState::Owned, why); break;
    case PurchaseAction::AttachReceipt:
        record->receiptKey = ReceiptKey(word.receipt);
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
        // A payment an entry left to the screen may be finished now.
        m_finishes.OnceOrdered();
        break;
    case PurchaseAction::Lapse:
        Move(*record, PurchaseState::Lapsed, why);
        // Its outcome is owed to the player: only a list asked from now on says whether it was paid.
        m_historyWanted = m_historyWanted || record->checking;
        break;
    case PurchaseAction::TellFailure:
    case PurchaseAction::OrderNew:
    case PurchaseAction::OrderNewByItemState:
    case PurchaseAction::ReportCancel:
    case PurchaseAction::KeepWord:
    case PurchaseAction::TellChecking: break;
    }
    return decision;
}

void PurchaseLedger::Move(Record& record, PurchaseState to, const char* why)
{
    LogMessage("Purchase %u (%s): %s -> %s (%s)", record.id, record.productId.c_str(), PurchaseStateName(record.state),
               PurchaseStateName(to), why);
    record.state = to;
    // A list asked before this says nothing of it.
    record.since = m_asks;
}

PurchaseDecision PurchaseLedger::TellChecking(Record& record)
{
    record.checking = true;
    PurchaseDecision decision;
    decision.action = PurchaseAction::TellChecking;
    decision.record = record.id;
    decision.productId = record.productId;
    decision.toScreen = true;
    decision.told = PurchaseResult::Checking;
    return decision;
}

void PurchaseLedger::TellCheckingIfWatchedMayOwn(const Record& word, PurchaseDecisions& decisions)
{
    Record* watched = FindRecord(m_watched);
    if (!watched || !InStates(*watched, kUnanswered) || watched->checking)
        return;
    // The word is said now, since it was asked: it may be its own where it names no product or its product.
    const bool mayOwn = word.productId.empty() || watched->productId.empty() || word.productId == watched->productId;
    if (!mayOwn)
        return;
    if (word.state == PurchaseState::Unsettled)
        FindRecord(word.id)->checkedFor = watched->id;
    decisions.push_back(TellChecking(*watched));
}

std::vector<PurchaseLedger::CheckedOutcome> PurchaseLedger::TakeCheckedOutcomes()
{
    std::vector<CheckedOutcome> outcomes = std::exchange(m_outcomesOfGuesses, {});
    for (Record& record : m_records) {
        if (!record.checking || InStates(record, kUnanswered))
            continue;
        CheckedOutcome outcome;
        outcome.record = record.id;
        outcome.productId = record.productId;
        outcome.paid = InStates(record, kPaidStates | StateBit(PurchaseState::Owned));
        // A purchase settled on its screen was told there, unless its word could not be told apart from
        // another's: its screen then heard only that it is still checked.
        outcome.toldOnScreen = record.id == m_watched && !record.uncertain;
        outcome.closesScreen = record.id == m_watched && !outcome.toldOnScreen;
        // Paid by a guess, and not told so on its screen, its outcome waits for its own word (its screen,
        // still open, closes meanwhile).
        if (record.guessed && !outcome.toldOnScreen) {
            if (outcome.closesScreen) {
                outcome.toldOnScreen = true;
                m_watched = 0;
                outcomes.push_back(std::move(outcome));
            }
            continue;
        }
        record.checking = false;
        outcome.unknown = record.uncertain && !outcome.paid;
        if (outcome.closesScreen)
            m_watched = 0;
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

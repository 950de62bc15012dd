// The purchase ledger's smallest host; see PurchaseLedgerHost.h.
#include "tests/support/game/PurchaseLedgerHost.h"

#include "engine/core/VariantDB.h"

#include <algorithm>
#include <set>
#include <utility>

namespace testsupport {

namespace {

constexpr uint32_t kHostResult = 28;
constexpr uint32_t kHostItemState = 29;
constexpr uint32_t kHostFrameMs = 16;

}  // namespace

std::string PurchaseLedgerHost::Play(const PurchaseEvent& event)
{
    switch (event.step) {
    case PurchaseStep::Ask: Ask(m_platform.Products()[event.which % m_platform.Products().size()]); break;
    case PurchaseStep::Restart: Restart(); break;
    case PurchaseStep::RestartThroughEarlierVersion:
    case PurchaseStep::EarlierVersionLeavesPurchaseOpen: RestartThroughEarlierVersion(event); break;
    case PurchaseStep::DeclinedPastTheBound:
    case PurchaseStep::PaidUpToTheBound: FillLedger(event); break;
    case PurchaseStep::AnswerBoughtThenRestart:
        // The game stops once the screen has its word, before it records the order.
        m_platform.Play(event);
        m_stopsBeforeOrder = true;
        DeliverAnswers();
        m_stopsBeforeOrder = false;
        Restart();
        break;
    case PurchaseStep::LapsePasses: PassTheLapse(); break;
    case PurchaseStep::WorldChange:
    case PurchaseStep::Reconnect:
        CloseScreen();
        if (m_syncing)
            AskHistoryAgain();
        break;
    default:
        m_platform.Play(event);
        if (RestoresPurchases(event.step))
            RestorePurchases();
        break;
    }
    m_platform.FramesPassed();
    DeliverAnswers();
    m_now += kHostFrameMs;
    Fault(m_platform.CheckStep(m_orders));
    return m_fault;
}

std::string PurchaseLedgerHost::Settle()
{
    m_platform.AnswerEverythingFromNowOn();
    Play({PurchaseStep::LapsePasses, 0});
    Fault(m_platform.CheckEverythingOrdered(m_orders));
    return m_fault;
}

PurchaseRefusal PurchaseLedgerHost::Ask(const std::string& productId)
{
    // The screen of a purchase still open refuses another, as does the ledger while one waits or while
    // it is full.
    const PurchaseRefusal refusal = m_screen != 0 ? PurchaseRefusal::OneWaits : m_ledger.RefusalOfNewPurchase();
    const uint32_t purchase = m_screen != 0 ? 0 : m_ledger.Ask(productId, m_now);
    if ((purchase == 0) != (refusal != PurchaseRefusal::None))
        Fault("the ledger's refusal of a purchase is not what it says would refuse it");
    Fault(m_platform.Asked(purchase == 0, refusal == PurchaseRefusal::LedgerFull,
                           refusal == PurchaseRefusal::RememberedFull));
    if (purchase == 0)
        return refusal;
    m_platform.Purchase(productId, {});
    m_platform.AskedAs(purchase);
    m_screen = purchase;
    m_platform.ScreenOpened();
    return PurchaseRefusal::None;
}

void PurchaseLedgerHost::FillLedger(const PurchaseEvent& event)
{
    const bool paid = event.step == PurchaseStep::PaidUpToTheBound;
    const size_t products = m_platform.Products().size();
    // Paid, they fill it only while the history settles none of them.
    m_platform.AnswerNoHistory(paid);
    const size_t purchases = paid ? PurchaseLedger::kMaxHeldRecords + 2 : PurchaseLedger::kMaxRecords + 1;
    for (size_t i = 0; i < purchases && m_fault.empty(); ++i) {
        // Each on its own screen: the last one's goes (its word may be kept for the history).
        CloseScreen();
        const std::string& productId = m_platform.Products()[(event.which + i) % products];
        PurchaseRefusal refusal = Ask(productId);
        if (refusal == PurchaseRefusal::OneWaits) {
            // The lapse passes between two steps: the platform's words in it come before the next ask.
            PassTheLapse();
            DeliverAnswers();
            CloseScreen();
            refusal = Ask(productId);
        }
        if (refusal == PurchaseRefusal::LedgerFull || refusal == PurchaseRefusal::RememberedFull)
            break;
        m_platform.Play({paid ? PurchaseStep::AnswerBought : PurchaseStep::AnswerFailed, 0});
        DeliverAnswers();
        m_now += kHostFrameMs;
    }
    m_platform.AnswerNoHistory(false);
    if (m_ledger.Records().size() > PurchaseLedger::kMaxHeldRecords)
        Fault("the ledger holds " + std::to_string(m_ledger.Records().size()) + " records, past its bound");
    // Whatever it forgot, it still knows every payment.
    Fault(m_platform.CheckReadBack(m_ledger));
}

void PurchaseLedgerHost::PassTheLapse()
{
    // The failure reply tells a waiting screen first, which then closes.
    if (m_screen != 0)
        CarryOut(m_ledger.OnFailureReply(m_screen, PurchasePlatformModel::kFakeReplyText, m_now));
    m_now += PurchaseLedger::kLapseMs;
    m_ledger.OnClock(m_now);
    m_platform.LapsePassed();
    // Past the deadline of an awaited list too.
    if (m_syncing)
        AskHistoryAgain();
    AskHistoryIfWanted();
}

void PurchaseLedgerHost::RestartThroughEarlierVersion(const PurchaseEvent& event)
{
    VariantDB saved;
    m_ledger.Save(saved);
    EarlierPurchases earlier = ReadAsEarlierVersion(saved);
    if (event.step == PurchaseStep::EarlierVersionLeavesPurchaseOpen && !earlier.openProduct) {
        const std::string& productId = m_platform.Products()[event.which % m_platform.Products().size()];
        earlier.openProduct = productId;
        m_platform.AskedInEarlierRun(productId);
    }
    WriteAsEarlierVersion(earlier, saved);
    Restart(&saved, &earlier);
}

void PurchaseLedgerHost::Restart(VariantDB* written, const EarlierPurchases* earlier)
{
    VariantDB ownSave;
    if (!written) {
        m_ledger.Save(ownSave);
        written = &ownSave;
    }
    VariantDB& saved = *written;
    m_ledger = PurchaseLedger();
    m_ledger.ReadBack(saved, m_now);
    m_screen = 0;
    m_syncing = false;
    m_finishes.Clear(m_ledger.MayHoldUntakenEntries());
    m_platform.ScreenGone();
    m_platform.Restarted();
    if (earlier)
        m_platform.RanEarlierVersion(*earlier, m_ledger);
    Fault(m_platform.CheckReadBack(m_ledger));
    // What the saved form holds reads back as it was written.
    VariantDB again;
    m_ledger.Save(again);
    PurchaseLedger back;
    back.ReadBack(again, m_now);
    if (back.Serialize() != m_ledger.Serialize())
        Fault("the saved ledger reads back otherwise: " + m_ledger.Serialize() + " -> " + back.Serialize());
    AskHistoryIfWanted();
}

void PurchaseLedgerHost::RestorePurchases()
{
    // As the session does when the server restores the purchases.
    m_ledger.OnHistoryAsked(!m_syncing);
    m_finishes.OnHistoryAsked(!m_syncing);
    m_syncing = true;
    m_platform.RequestHistory();
}

void PurchaseLedgerHost::AskHistoryIfWanted()
{
    if (!m_ledger.WantsHistory())
        return;
    if (m_syncing)
        AskHistoryAgain();
    else
        RestorePurchases();
}

void PurchaseLedgerHost::AskHistoryAgain()
{
    m_ledger.OnHistoryAsked(false);
    m_finishes.OnHistoryAsked(false);
    m_platform.RequestHistory();
}

void PurchaseLedgerHost::DeliverAnswers()
{
    for (std::vector<platform::store::StoreAnswer> answers = m_platform.TakeAnswers(); !answers.empty();
         answers = m_platform.TakeAnswers()) {
        for (size_t at = 0; at < answers.size(); ++at) {
            m_platform.Reading(at);
            Deliver(answers[at]);
        }
    }
    FinishListed();
}

void PurchaseLedgerHost::FinishListed()
{
    for (const std::string& productId : m_finishes.TakeListed())
        m_platform.FinishItem(productId);
}

void PurchaseLedgerHost::Deliver(const platform::store::StoreAnswer& answer)
{
    const int32_t first = static_cast<int32_t>(answer.first);
    if (answer.type == kHostResult) {
        const PurchaseResult result = PurchaseResultOf(first, static_cast<int32_t>(answer.second));
        const PurchaseDecisions decisions = m_ledger.OnResult(result, answer.text, false, m_now);
        const bool paid = result == PurchaseResult::Purchased || result == PurchaseResult::AlreadyOwned;
        if (paid && !answer.text.empty() && LeftAtBound(decisions) && !KnowsReceipt(answer.text))
            Fault(m_platform.LeftAtBound({}, answer.text, false));
        CarryOut(decisions);
    } else if (answer.type == kHostItemState) {
        const PurchaseDecisions decisions = m_ledger.OnItemState(first, answer.text, m_now);
        if (first == 0 && LeftAtBound(decisions))
            Fault(m_platform.LeftAtBound(answer.text, {}, false));
        CarryOut(decisions);
    } else if (first == -1) {
        const bool wasSyncing = m_syncing;
        const PurchaseDecisions decisions = m_ledger.OnHistoryEnd(wasSyncing, m_now);
        // As the manager goes on waiting for a list asked while another was being read.
        m_syncing = wasSyncing && m_ledger.AwaitsList();
        FinishListed();
        m_finishes.OnListEnd(wasSyncing && !m_syncing);
        CarryOut(decisions);
    } else {
        // As the manager reads an entry: the product, then the rest without "<product>|".
        const size_t bar = answer.text.find('|');
        const std::string productId = answer.text.substr(0, bar);
        std::string extra = answer.text;
        for (size_t at = extra.find(productId + "|"); at != std::string::npos; at = extra.find(productId + "|", at))
            extra.erase(at, productId.size() + 1);
        const HistoryEntryDecision entry = m_ledger.OnHistoryEntry(productId, extra, false, m_now);
        if (!entry.taken && LeftAtBound(entry.decisions))
            Fault(m_platform.LeftAtBound(productId, extra, true));
        // As the manager finishes it: once taken, at the end of the frame's words or of the list (the
        // platform finishes every listed payment of the product), and where its screen is to order it,
        // once ordered.
        const bool toItsScreen = std::any_of(entry.decisions.begin(), entry.decisions.end(), [](const auto& d) {
            return d.toScreen && (d.told == PurchaseResult::Purchased || d.told == PurchaseResult::AlreadyOwned);
        });
        m_finishes.OnEntry(productId, extra, entry.taken, entry.taken && toItsScreen);
        CarryOut(entry.decisions);
    }
}

bool PurchaseLedgerHost::LeftAtBound(const PurchaseDecisions& decisions) const
{
    const bool decided = std::any_of(decisions.begin(), decisions.end(),
                                     [](const PurchaseDecision& d) { return d.record != 0 || OrdersWithoutScreen(d.action); });
    // Full: it forgets what it can before it takes a word.
    return !decided && m_ledger.Records().size() >= PurchaseLedger::kMaxHeldRecords;
}

bool PurchaseLedgerHost::KnowsReceipt(const std::string& receipt) const
{
    const std::string key = PurchaseLedger::ReceiptKey(receipt);
    const std::string earlierKey = PurchaseLedger::EarlierReceiptKey(receipt);
    return std::any_of(m_ledger.Records().begin(), m_ledger.Records().end(), [&](const PurchaseLedger::Record& r) {
        return !r.receiptKey.empty() && (r.receiptKey == key || r.receiptKey == earlierKey);
    });
}

void PurchaseLedgerHost::CarryOut(const PurchaseDecisions& decisions)
{
    for (const PurchaseDecision& decision : decisions) {
        if (!decision.toScreen) {
            if (OrdersWithoutScreen(decision.action))
                m_orders.push_back({decision.productId, decision.receipt});
            continue;
        }
        if (decision.record != m_screen) {
            Fault("a screen was told of another purchase");
            continue;
        }
        Fault(m_platform.ScreenTold(decision.told, decision.reply));
        if (decision.told == PurchaseResult::Checking) {
            CloseScreen();
            continue;
        }
        // The screen records a bought purchase's order with its reply text, and closes.
        const bool bought = decision.told == PurchaseResult::Purchased || decision.told == PurchaseResult::AlreadyOwned;
        // The restart comes before the screen's update: the manager goes on with the other words.
        if (bought && m_stopsBeforeOrder)
            continue;
        if (bought && m_ledger.OnScreenOrders(decision.record, m_now))
            m_orders.push_back({decision.productId, decision.reply});
        FinishOnceOrdered();
        CloseScreen();
    }
    AskHistoryIfWanted();
}

void PurchaseLedgerHost::CloseScreen()
{
    const uint32_t closing = m_screen;
    m_screen = 0;
    if (closing == 0)
        return;
    m_platform.ScreenGone();
    CarryOut(m_ledger.OnScreenGone(closing, true, m_now));
    FinishOnceOrdered();
}

void PurchaseLedgerHost::FinishOnceOrdered()
{
    if (const std::string productId = m_finishes.TakeOnceOrdered(); !productId.empty())
        m_platform.FinishItem(productId);
}

void PurchaseLedgerHost::Fault(const std::string& fault)
{
    if (m_fault.empty())
        m_fault = fault;
}

}  // namespace testsupport

// The purchase flow's smallest host; see PurchaseLedgerHost.h.
#include "tests/support/game/PurchaseLedgerHost.h"

#include "engine/core/VariantDB.h"

#include <algorithm>
#include <utility>

namespace testsupport {

namespace {

constexpr uint32_t kHostResult = 28;
constexpr uint32_t kHostItemState = 29;
constexpr uint32_t kHostFrameMs = 16;
constexpr int32_t kStateEndOfList = -1;

}  // namespace

PurchaseLedgerHost::PurchaseLedgerHost(PurchasePlatformModel& platform)
    : m_platform(platform), m_flow(std::make_unique<PurchaseFlow>(static_cast<PurchaseFlowPort&>(*this)))
{
}

PurchaseLedgerHost::~PurchaseLedgerHost() = default;

std::string PurchaseLedgerHost::Play(const PurchaseEvent& event)
{
    switch (event.step) {
    case PurchaseStep::Ask: Ask(m_platform.Products()[event.which % m_platform.Products().size()]); break;
    case PurchaseStep::AskAgain: Ask(m_askedLast.empty() ? m_platform.Products().front() : m_askedLast); break;
    case PurchaseStep::Restart: Restart(); break;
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
        m_flow->OnWorldEntered();
        break;
    case PurchaseStep::DiskFull: m_diskFull = true; break;
    default:
        m_platform.Play(event);
        // As the session does when the server restores the purchases.
        if (RestoresPurchases(event.step))
            m_flow->AskHistory();
        break;
    }
    m_platform.FramesPassed();
    DeliverAnswers();
    m_now += kHostFrameMs;
    Fault(m_platform.CheckStep(Orders()));
    return m_fault;
}

std::string PurchaseLedgerHost::Settle()
{
    m_diskFull = false;
    m_platform.AnswerEverythingFromNowOn();
    Play({PurchaseStep::LapsePasses, 0});
    // Then the longest a list is awaited: the client asks again past each deadline, which starts anew at
    // each list's end, and writes again what the disk did not take.
    for (uint32_t passed = 0; passed < PurchaseFlow::kMaxHistoryWaitMs && m_fault.empty();
         passed += PurchaseFlow::kHistoryWaitMs + 1) {
        m_now += PurchaseFlow::kHistoryWaitMs + 1;
        DeliverAnswers();
        Fault(m_platform.CheckStep(Orders()));
    }
    Fault(m_platform.CheckEverythingSettled(Orders()));
    return m_fault;
}

PurchaseRefusal PurchaseLedgerHost::Ask(const std::string& productId)
{
    // The screen of a purchase still open refuses another, as does the flow while one waits, while the
    // ledger is full, or while save.dat cannot be written.
    m_askedLast = productId;
    const PurchaseRefusal refusal = m_screen != 0 ? PurchaseRefusal::OneWaits : m_flow->RefusalOfNewPurchase();
    const uint32_t purchase = m_screen != 0 ? 0 : m_flow->Ask(productId);
    const PurchaseRefusal after = m_screen != 0 ? refusal : m_flow->RefusalOfNewPurchase();
    if (purchase == 0 && after == PurchaseRefusal::NotSaved) {
        if (!m_diskFull)
            Fault("a purchase was refused as unsaved with the disk taking writes");
        return after;
    }
    if ((purchase == 0) != (refusal != PurchaseRefusal::None))
        Fault("the ledger's refusal of a purchase is not what it says would refuse it");
    Fault(m_platform.Asked(purchase == 0, refusal == PurchaseRefusal::LedgerFull));
    if (purchase == 0)
        return refusal;
    m_flow->SendPurchase({});
    m_screen = purchase;
    m_screenProduct = productId;
    m_platform.ScreenOpened();
    return PurchaseRefusal::None;
}

void PurchaseLedgerHost::ScreenReads()
{
    if (!m_told || m_screen == 0)
        return;
    const bool bought = m_told->result == PurchaseResult::Purchased || m_told->result == PurchaseResult::AlreadyOwned;
    // The restart comes before the screen's update: the flow goes on with the other words.
    if (bought && m_stopsBeforeOrder)
        return;
    const ScreenWord told = *std::exchange(m_told, std::nullopt);
    // As the purchase menu: told first that its purchase is being checked, it says so and waits on; told
    // so again (its purchase lapsed unsettled), it closes, and the outcome is told later.
    if (told.result == PurchaseResult::Checking && !std::exchange(m_screenChecking, true))
        return;
    // The screen records a bought purchase's order with its reply text, saves, and closes.
    if (bought && m_flow->BeginOrder(m_screen))
        Order(m_screenProduct, told.reply);
    CloseScreen();
}

void PurchaseLedgerHost::CloseScreen()
{
    const uint32_t closing = std::exchange(m_screen, 0);
    m_told.reset();
    m_screenChecking = false;
    if (closing == 0)
        return;
    m_platform.ScreenGone();
    m_flow->OnScreenGone(closing, true);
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
        if (refusal != PurchaseRefusal::None)
            break;
        m_platform.Play({paid ? PurchaseStep::AnswerBought : PurchaseStep::AnswerFailed, 0});
        DeliverAnswers();
        m_now += kHostFrameMs;
    }
    m_platform.AnswerNoHistory(false);
    if (Ledger().Records().size() > PurchaseLedger::kMaxOrderedRecords)
        Fault("the ledger holds " + std::to_string(Ledger().Records().size()) + " records, past its bound");
}

void PurchaseLedgerHost::PassTheLapse()
{
    // Only the client's frames run in it: the platform's words in it come after it.
    const uint32_t start = m_now;
    // The failure reply comes first, to a screen still waiting, which then closes.
    m_now = start + PurchaseFlow::kFakeReplyDelayMs + 1;
    ClientFrame();
    ClientFrame();
    // Then the lapse: the client lapses its waiting purchase, and asks again an awaited list past its
    // deadline.
    m_platform.LapsePassed();
    m_now = start + PurchaseLedger::kLapseMs;
    ClientFrame();
}

void PurchaseLedgerHost::ClientFrame()
{
    // The failure reply posted in the last frame comes as the platform's words do.
    for (const uint32_t purchase : std::exchange(m_failureReplies, {})) {
        m_flow->OnPurchaseResult(static_cast<float>(PurchaseFlow::kFakeReplyOutcome), 0.0f,
                                 PurchaseFlow::kFakeReplyText, purchase);
        ScreenReads();
    }
    // The frame after the words, as the manager's update.
    m_flow->OnClock();
    ScreenReads();
}

void PurchaseLedgerHost::Restart()
{
    m_screen = 0;
    m_told.reset();
    m_screenChecking = false;
    m_failureReplies.clear();
    m_platform.ScreenGone();
    m_unsavedOrders.clear();
    m_platform.Restarted(m_writesFailed, m_orders);
    // A new run: a new flow, which reads back what the disk holds.
    VariantDB disk;
    if (m_onDisk)
        disk.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(*m_onDisk);
    m_flow = std::make_unique<PurchaseFlow>(static_cast<PurchaseFlowPort&>(*this));
    m_kept.reset();
    m_flow->ReadBack(disk, m_platform.AnswersPurchases());
    if (!std::exchange(m_writesFailed, false))
        Fault(m_platform.CheckSaved(Ledger()));
    m_diskFull = false;
    // What the saved form holds reads back as it was written.
    VariantDB again;
    again.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(Ledger().Serialize());
    PurchaseLedger back;
    back.ReadBack(again, m_now, WallClockMs());
    if (back.Serialize() != Ledger().Serialize())
        Fault("the saved ledger reads back otherwise: " + Ledger().Serialize() + " -> " + back.Serialize());
    m_flow->AskHistoryIfWanted();
}

void PurchaseLedgerHost::DeliverAnswers()
{
    std::vector<platform::store::StoreAnswer> answers = m_platform.TakeAnswers();
    for (;;) {
        for (; !answers.empty(); answers = m_platform.TakeAnswers()) {
            for (size_t at = 0; at < answers.size(); ++at) {
                m_platform.Reading(at);
                Deliver(answers[at]);
            }
        }
        ClientFrame();
        answers = m_platform.TakeAnswers();
        if (answers.empty() && m_failureReplies.empty())
            return;
    }
}

void PurchaseLedgerHost::Deliver(const platform::store::StoreAnswer& answer)
{
    if (answer.type == kHostResult) {
        const PurchaseDecisions decisions = m_flow->OnPurchaseResult(answer.first, answer.second, answer.text, 0);
        const PurchaseResult result =
            PurchaseResultOf(static_cast<int32_t>(answer.first), static_cast<int32_t>(answer.second));
        const bool paid = result == PurchaseResult::Purchased || result == PurchaseResult::AlreadyOwned;
        if (paid && !answer.text.empty() && LeftAtBound(decisions) && !KnowsReceipt(answer.text))
            Fault(m_platform.LeftAtBound({}, answer.text, false));
    } else if (answer.type == kHostItemState) {
        const PurchaseDecisions decisions = m_flow->OnItemState(answer.first, answer.text);
        if (static_cast<int32_t>(answer.first) == 0 && LeftAtBound(decisions))
            Fault(m_platform.LeftAtBound(answer.text, {}, false));
    } else {
        const HistoryEntryDecision entry = m_flow->OnHistoryAnswer(answer.first, answer.text);
        if (static_cast<int32_t>(answer.first) != kStateEndOfList && !entry.taken && LeftAtBound(entry.decisions)) {
            const auto [productId, receipt] = PurchaseFlow::ReadHistoryEntry(answer.text);
            Fault(m_platform.LeftAtBound(productId, receipt, true));
        }
    }
    ScreenReads();
}

bool PurchaseLedgerHost::LeftAtBound(const PurchaseDecisions& decisions) const
{
    const bool decided = std::any_of(decisions.begin(), decisions.end(),
                                     [](const PurchaseDecision& d) { return d.record != 0 || OrdersWithoutScreen(d.action); });
    // Full: it forgets what it can before it takes a word.
    return !decided && Ledger().Records().size() >= PurchaseLedger::kMaxHeldRecords;
}

bool PurchaseLedgerHost::KnowsReceipt(const std::string& receipt) const
{
    const std::string key = PurchaseLedger::ReceiptKey(receipt);
    return std::any_of(Ledger().Records().begin(), Ledger().Records().end(),
                       [&](const PurchaseLedger::Record& r) { return r.receiptKey == key; });
}

void PurchaseLedgerHost::Order(const std::string& productId, const std::string& receipt)
{
    m_unsavedOrders.push_back({productId, receipt});
    SaveAll();
}

bool PurchaseLedgerHost::SaveAll()
{
    if (m_diskFull) {
        m_writesFailed = true;
        return false;
    }
    if (m_kept)
        m_onDisk = m_kept;
    m_orders.insert(m_orders.end(), m_unsavedOrders.begin(), m_unsavedOrders.end());
    m_unsavedOrders.clear();
    return true;
}

std::vector<PurchaseOrder> PurchaseLedgerHost::Orders() const
{
    std::vector<PurchaseOrder> orders = m_orders;
    orders.insert(orders.end(), m_unsavedOrders.begin(), m_unsavedOrders.end());
    return orders;
}

void PurchaseLedgerHost::Fault(const std::string& fault)
{
    if (m_fault.empty())
        m_fault = fault;
}

void PurchaseLedgerHost::RequestPurchase(const std::string& productId, const std::string& extra)
{
    m_platform.Purchase(productId, extra);
}

void PurchaseLedgerHost::RequestHistory() { m_platform.RequestHistory(); }

void PurchaseLedgerHost::RequestFinish(const std::string& productId) { m_platform.FinishItem(productId); }

void PurchaseLedgerHost::PostFailureReply(uint32_t purchase) { m_failureReplies.push_back(purchase); }

void PurchaseLedgerHost::EmitUnexpectedPurchase(uint32_t code, const std::string& productId,
                                                const std::string& receipt)
{
    // As the application records them: a cancel or refund orders nothing.
    constexpr uint32_t kUnexpectedCancelled = 4;
    if (code != kUnexpectedCancelled)
        Order(productId, receipt);
}

void PurchaseLedgerHost::TellScreen(uint32_t purchase, PurchaseResult result, const std::string& reply, bool)
{
    if (purchase != m_screen) {
        Fault("a screen was told of another purchase");
        return;
    }
    Fault(m_platform.ScreenTold(result, reply));
    m_told = ScreenWord{result, reply};
}

bool PurchaseLedgerHost::KeepLedger(const std::string& savedForm, bool toFile)
{
    m_kept = savedForm;
    return toFile && SaveAll();
}

void PurchaseLedgerHost::TellPlayer(const std::string& line) { Fault(m_platform.ConsoleTold(line)); }

}  // namespace testsupport

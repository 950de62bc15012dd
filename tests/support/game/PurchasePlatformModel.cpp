// The platform's store the purchase tests play, and what it calls for; see PurchasePlatformModel.h.
#include "tests/support/game/PurchasePlatformModel.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace testsupport {

namespace {

using platform::store::StoreAnswer;

constexpr const char* kStepNames[] = {"ask",
                                      "answer bought",
                                      "the same answer again",
                                      "answer already owned",
                                      "answer pending",
                                      "answer failed",
                                      "answer cancelled",
                                      "item state bought",
                                      "item state cancelled",
                                      "history, this receipt",
                                      "history, an earlier receipt",
                                      "history, another product's",
                                      "restart",
                                      "lapse passes",
                                      "world change",
                                      "reconnect",
                                      "the next history comes late",
                                      "the next history is lost",
                                      "answer bought, a restart before its order",
                                      "answer bought with another product's receipt",
                                      "purchases declined past the ledger's size",
                                      "purchases paid up to the ledger's bound",
                                      "a restart through a run of the earlier version",
                                      "a restart after the earlier version left a purchase open"};
static_assert(std::size(kStepNames) == kPurchaseStepCount);

constexpr uint32_t kResultAnswer = 28;
constexpr uint32_t kItemStateAnswer = 29;
constexpr uint32_t kHistoryAnswer = 45;
// The list ends a client carries over a restart at most, however many requests went unanswered.
constexpr uint32_t kMaxListEndsOwed = 16;
// The record of a purchase the earlier version asked for, until this version reads it back.
constexpr uint32_t kAskedByEarlierVersion = std::numeric_limits<uint32_t>::max();

const char* ResultName(PurchaseResult result)
{
    switch (result) {
    case PurchaseResult::None: return "nothing";
    case PurchaseResult::Failed: return "failed";
    case PurchaseResult::Purchased: return "purchased";
    case PurchaseResult::AlreadyOwned: return "already owned";
    case PurchaseResult::Pending: return "pending";
    case PurchaseResult::Checking: return "being checked";
    }
    return "?";
}

}  // namespace

const char* PurchaseStepName(PurchaseStep step) { return kStepNames[static_cast<size_t>(step)]; }

std::vector<std::string> PurchaseStepNames() { return {std::begin(kStepNames), std::end(kStepNames)}; }

bool RestoresPurchases(PurchaseStep step)
{
    return step == PurchaseStep::HistoryThisReceipt || step == PurchaseStep::HistoryEarlierReceipt ||
           step == PurchaseStep::HistoryOtherProduct;
}

std::vector<PurchaseEvent> WeightedEvents(const std::vector<WeightedStep>& steps, uint8_t whichCount)
{
    std::vector<PurchaseEvent> events;
    for (const WeightedStep& weighted : steps) {
        for (int copy = 0; copy < weighted.weight; ++copy) {
            for (uint8_t which = 0; which < whichCount; ++which)
                events.push_back({weighted.step, which});
        }
    }
    return events;
}

std::vector<std::vector<PurchaseEvent>> AllSequences(const std::vector<PurchaseEvent>& events, size_t length)
{
    std::vector<std::vector<PurchaseEvent>> sequences{{}};
    for (size_t step = 0; step < length; ++step) {
        std::vector<std::vector<PurchaseEvent>> longer;
        longer.reserve(sequences.size() * events.size());
        for (const std::vector<PurchaseEvent>& sequence : sequences) {
            for (const PurchaseEvent& event : events) {
                longer.push_back(sequence);
                longer.back().push_back(event);
            }
        }
        sequences = std::move(longer);
    }
    return sequences;
}

PurchasePlatformModel::PurchasePlatformModel(std::vector<std::string> products) : m_products(std::move(products)) {}

std::string PurchasePlatformModel::Describe(const PurchaseEvent& event) const
{
    const std::string name = PurchaseStepName(event.step);
    switch (event.step) {
    case PurchaseStep::Ask: return name + " " + m_products[event.which % m_products.size()];
    case PurchaseStep::Restart:
    case PurchaseStep::LapsePasses:
    case PurchaseStep::WorldChange:
    case PurchaseStep::Reconnect:
    case PurchaseStep::HistoryEarlierReceipt: return name;
    case PurchaseStep::HistoryLate:
        return name + (event.which % 3 == 0   ? " (after the frames)"
                       : event.which % 3 == 1 ? " (after a restart)"
                                              : " (twice)");
    case PurchaseStep::HistoryLost: return name + (event.which % 3 == 1 ? " (partly)" : " (never)");
    case PurchaseStep::DeclinedPastTheBound:
    case PurchaseStep::PaidUpToTheBound: return name + " (from " + m_products[event.which % m_products.size()] + ")";
    case PurchaseStep::EarlierVersionLeavesPurchaseOpen:
        return name + " (" + m_products[event.which % m_products.size()] + ")";
    default: return name + " (purchase " + std::to_string(event.which) + ")";
    }
}

std::string PurchasePlatformModel::Describe(const std::vector<PurchaseEvent>& sequence) const
{
    std::string text;
    for (const PurchaseEvent& event : sequence)
        text += (text.empty() ? "" : ", ") + Describe(event);
    return text;
}

void PurchasePlatformModel::Purchase(const std::string& productId, const std::string&)
{
    Taken purchase;
    purchase.productId = productId;
    purchase.asked = true;
    purchase.withinLapse = true;
    purchase.askedWhileListOwed = m_listAwaited || m_listMayBeOwed;
    m_purchases.push_back(purchase);
}

void PurchasePlatformModel::RequestHistory()
{
    // The whole list of what is paid and not finished, oldest first.
    HistoryList list;
    for (const Taken& purchase : m_purchases) {
        if (purchase.paid && !purchase.finished)
            list.entries.push_back(IndexOf(purchase));
        if (purchase.asked && !purchase.paid && (!purchase.withinLapse || purchase.mayHaveLapsed))
            list.released.push_back(IndexOf(purchase));
    }
    list.request = ++m_requests;
    m_requestsUnended.insert(list.request);
    m_readListEndsFirst = m_readListEndsFirst || m_readingList;
    m_asksSinceEnd = std::min(m_asksSinceEnd + 1, kMaxListEndsOwed);
    m_listAwaited = true;
    m_requestedSinceEnd = true;
    // A request while none is answered leaves the manner of the next one as it was.
    const HistoryManner manner = m_answersEverything ? HistoryManner::SameStep
                                 : m_answersNoHistory ? HistoryManner::Never
                                                      : std::exchange(m_nextManner, HistoryManner::SameStep);
    m_historyOwed = m_historyOwed || manner != HistoryManner::SameStep;
    switch (manner) {
    case HistoryManner::SameStep: Deliver(list); break;
    case HistoryManner::AfterFrames: m_heldLists.push_back(list); break;
    case HistoryManner::AfterRestart:
        list.afterRestart = true;
        m_heldLists.push_back(list);
        break;
    case HistoryManner::Twice:
        Deliver(list);
        m_heldLists.push_back(list);
        break;
    case HistoryManner::Partly:
        list.entries.resize(list.entries.size() / 2);
        list.complete = false;
        m_newestUnanswered = list.request;
        Deliver(list);
        break;
    case HistoryManner::Never: m_newestUnanswered = list.request; break;
    }
}

void PurchasePlatformModel::Deliver(const HistoryList& list)
{
    // Each entry a word naming product and receipt, which the client could mistake for no other where
    // its purchase is the one of its product whose word the client could still mistake.
    std::set<std::string> named;
    for (const size_t index : list.entries) {
        Taken& purchase = m_purchases[index];
        named.insert(purchase.productId);
        const bool toldOnlyByItemState = std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
            return p.paid && p.paymentTold && !p.receiptTold && p.productId == purchase.productId;
        });
        // A receipt it was told names its order: it takes that entry for no other payment.
        if (toldOnlyByItemState && !purchase.receiptTold)
            m_receiptsMayBeUnlisted[purchase.productId] = m_requests;
        Queue(kHistoryAnswer, 0.0f, 0.0f, purchase.productId + "|" + purchase.receipt);
        purchase.listed = true;
        purchase.paymentTold = true;
        purchase.receiptTold = true;
        if (purchase.asked && !purchase.sure)
            Said(purchase,
                 OnlyNotSure(purchase, true) && m_itemStatesSaidAgain.count(purchase.productId) == 0 &&
                     !purchase.askedWhileListOwed,
                 true);
        // A sale made elsewhere (or a payment whose word the client left at its bound, or one a run of the
        // earlier version dropped), listed late, may be taken for the word of a purchase of its product
        // asked since, which then no longer holds buying up: one whose failure came too, where the client
        // could take that failure for another's.
        for (Taken& other : m_purchases) {
            const bool mayTake = other.asked && !other.sure;
            if ((!purchase.asked || purchase.leftAtBound || purchase.lost) && mayTake &&
                other.productId == purchase.productId &&
                &other != &purchase) {
                other.said.push_back(PurchaseResult::Purchased);
                other.mayHaveLapsed = true;
            }
        }
    }
    if (!list.complete) {
        if (!m_readsOneByOne)
            m_readingList = m_readingList || !list.entries.empty();
        return;
    }
    Queue(kHistoryAnswer, -1.0f, 0.0f, "");
    m_requestsUnended.erase(list.request);
    // A list asked before a request that went unanswered does not answer it: what was paid between the
    // two is in no list yet.
    m_newestAnswered = std::max(m_newestAnswered, list.request);
    m_historyOwed = !m_heldLists.empty() || m_newestAnswered < m_newestUnanswered;
    // A purchase that no longer held buying up, of a product the whole list names no payment of, has
    // ended unpaid: no word of it comes any more.
    for (const size_t index : list.released) {
        Taken& purchase = m_purchases[index];
        if (!purchase.paid && !purchase.final && named.count(purchase.productId) == 0 &&
            (!m_watched || *m_watched != index))
            purchase.final = true;
    }
    if (m_readsOneByOne)
        m_endsUnread.push_back(list.request);
    else
        ClientReadsEnd(list.request);
}

void PurchasePlatformModel::ReadUpTo(size_t end)
{
    if (!m_readsOneByOne)
        return;
    for (; m_readUpTo < std::min(end, m_inFlight.size()); ++m_readUpTo) {
        const StoreAnswer& answer = m_inFlight[m_readUpTo];
        if (answer.type != kHistoryAnswer)
            continue;
        if (answer.first != -1.0f) {
            m_readingList = true;
        } else if (!m_endsUnread.empty()) {
            ClientReadsEnd(m_endsUnread.front());
            m_endsUnread.pop_front();
        }
    }
}

void PurchasePlatformModel::ClientReadsEnd(uint32_t request)
{
    m_readingList = false;
    // The client takes the end for that of the list being read when it asked: it settles nothing more.
    const bool endsReadList = std::exchange(m_readListEndsFirst, false);
    if (m_endsOwedEarlier > 0) {
        // The client takes it for the end of a list asked before a restart: its own is still awaited.
        --m_endsOwedEarlier;
    } else if (!endsReadList) {
        // (The end of the list being read at an ask is that list's: the asked one is still awaited.)
        if (m_listAwaited)
            std::erase_if(m_receiptsMayBeUnlisted, [&](const auto& entry) { return entry.second < request; });
        m_listMayBeOwed = m_listMayBeOwed && !m_requestedSinceEnd;
        m_listAwaited = false;
        m_requestedSinceEnd = false;
        m_asksSinceEnd = 0;
        m_itemStatesSaidAgain.clear();
    }
}

void PurchasePlatformModel::FramesPassed()
{
    for (Taken& purchase : m_purchases)
        purchase.toldAgainAtStart = false;
    std::vector<HistoryList> held = std::exchange(m_heldLists, {});
    for (const HistoryList& list : held) {
        if (list.afterRestart)
            m_heldLists.push_back(list);
        else
            Deliver(list);
    }
}

void PurchasePlatformModel::Restarted()
{
    // The client read all it took before it stopped.
    ReadUpTo(m_inFlight.size());
    ReleaseHeldLists();
    // The client keeps, across the restart, that a list is owed.
    m_listMayBeOwed = m_listAwaited || m_listMayBeOwed;
    m_listAwaited = false;
    m_requestedSinceEnd = false;
    m_readingList = false;
    m_readListEndsFirst = false;
    // Every request since the client last took an end as its list's may still end after the restart.
    m_endsOwedEarlier = std::min(m_endsOwedEarlier + m_asksSinceEnd, kMaxListEndsOwed);
    m_asksSinceEnd = 0;
    for (Taken& purchase : m_purchases)
        purchase.askedWhileListOwed = purchase.askedWhileListOwed || (purchase.asked && m_listMayBeOwed);
}

void PurchasePlatformModel::ReleaseHeldLists()
{
    for (HistoryList& list : m_heldLists)
        list.afterRestart = false;
    for (Taken& purchase : m_purchases) {
        if (purchase.toldAgainAtStart && !purchase.finished) {
            m_answers.push_back(*purchase.repeat);
            // Told again, where the client had left it at its ledger's bound.
            purchase.paymentTold = true;
            purchase.receiptTold = purchase.receiptTold || purchase.repeat->type == kResultAnswer;
        }
    }
}

void PurchasePlatformModel::AnswerEverythingFromNowOn()
{
    m_answersEverything = true;
    ReleaseHeldLists();
    FramesPassed();
}

std::string PurchasePlatformModel::CheckEverythingOrdered(const std::vector<PurchaseOrder>& orders) const
{
    const std::string wrong = CheckOrders(orders, true);
    return wrong.empty() ? wrong : "at the end, once the platform answered all it will: " + wrong;
}

void PurchasePlatformModel::FinishItem(const std::string& productId)
{
    for (Taken& purchase : m_purchases) {
        if (purchase.productId != productId || !purchase.listed || purchase.finished)
            continue;
        // The client left its entry at its bound: finished, it is never listed again.
        if (purchase.paid && purchase.leftAtBound && !purchase.paymentTold && m_finishFault.empty())
            m_finishFault = "the client finished " + purchase.receipt + " of " + productId + ", which it did not take";
        purchase.finished = true;
    }
}

std::vector<StoreAnswer> PurchasePlatformModel::TakeAnswers()
{
    // Those it took before are read.
    ReadUpTo(m_inFlight.size());
    m_inFlight = m_answers;
    m_readUpTo = 0;
    m_readingAt = 0;
    return std::exchange(m_answers, {});
}

void PurchasePlatformModel::Play(const PurchaseEvent& event)
{
    Taken* waiting = Waiting(event.which);
    switch (event.step) {
    case PurchaseStep::AnswerBought:
    case PurchaseStep::AnswerBoughtThenRestart:
    case PurchaseStep::AnswerBoughtSharedReceipt: {
        if (!waiting)
            return;
        std::string shared;
        // A receipt the client was told of for another product: the word may repeat that payment's.
        bool sharedKnown = false;
        if (event.step == PurchaseStep::AnswerBoughtSharedReceipt) {
            // Never one a payment of this product holds: a receipt pays for a product once.
            const auto ofThisProduct = [&](const std::string& receipt) {
                return std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
                    return p.paid && p.productId == waiting->productId && p.receipt == receipt;
                });
            };
            const auto other = std::find_if(m_purchases.rbegin(), m_purchases.rend(), [&](const Taken& p) {
                return p.paid && p.productId != waiting->productId && !ofThisProduct(p.receipt);
            });
            if (other != m_purchases.rend()) {
                shared = other->receipt;
                // The client knows the text once told it of any payment it pays for: it may already be
                // the receipt of an answer that is said again.
                sharedKnown = std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
                    return p.paid && p.receipt == shared && p.receiptTold;
                });
            }
        }
        SetWord(*waiting, PurchaseResult::Purchased);
        Queue(kResultAnswer, 0.0f, 0.0f, Pay(*waiting, shared));
        waiting->receiptTold = true;
        Said(*waiting, !sharedKnown && OnlyNotSure(*waiting, false) && !HasPaymentWithoutReceipt(), true);
        waiting->toldAgainAtStart = event.step == PurchaseStep::AnswerBoughtThenRestart;
        return;
    }
    case PurchaseStep::SameAnswerAgain: {
        std::vector<const Taken*> said;
        for (auto p = m_purchases.rbegin(); p != m_purchases.rend(); ++p) {
            // Only a word said once is said again.
            if (p->repeat && !p->finished && p->paymentTold)
                said.push_back(&*p);
        }
        if (said.empty())
            return;
        const Taken& again = *said[event.which % said.size()];
        m_answers.push_back(*again.repeat);
        // A run of the earlier version dropped what the client knew of it: to the client it is the
        // word of any purchase waiting (of its product, for an item state).
        if (again.lost) {
            const bool itemState = again.repeat->type == kItemStateAnswer;
            for (Taken& other : m_purchases) {
                if (other.asked && !other.sure && &other != &again &&
                    (!itemState || other.productId == again.productId)) {
                    other.said.push_back(PurchaseResult::Purchased);
                    other.mayHaveLapsed = true;
                }
            }
        }
        if (again.repeat->type == kItemStateAnswer)
            m_itemStatesSaidAgain.insert(again.productId);
        return;
    }
    case PurchaseStep::AnswerOwned: {
        if (!waiting)
            return;
        // The product is owned while a payment of it is not finished: the answer names that one's
        // receipt, and nothing new is paid. Otherwise this purchase is paid, and owned.
        const auto earlier = std::find_if(m_purchases.rbegin(), m_purchases.rend(), [&](const Taken& p) {
            return p.paid && !p.finished && p.productId == waiting->productId;
        });
        SetWord(*waiting, PurchaseResult::AlreadyOwned);
        if (earlier == m_purchases.rend()) {
            Queue(kResultAnswer, 7.0f, 0.0f, Pay(*waiting));
            waiting->receiptTold = true;
            Said(*waiting, OnlyNotSure(*waiting, false), true);
            return;
        }
        waiting->final = true;
        const bool knownReceipt = earlier->receiptTold;
        // The answer tells that payment, if nothing had yet.
        earlier->receiptTold = true;
        earlier->paymentTold = true;
        Queue(kResultAnswer, 7.0f, 0.0f, earlier->receipt);
        Said(*waiting, OnlyNotSure(*waiting, knownReceipt), true);
        return;
    }
    case PurchaseStep::AnswerPending:
        if (!waiting)
            return;
        SetWord(*waiting, PurchaseResult::Pending);
        Queue(kResultAnswer, 0.0f, 5.0f, "pending");
        Said(*waiting, OnlyNotSure(*waiting, false) && waiting->withinLapse, false);
        return;
    case PurchaseStep::AnswerFailed:
    case PurchaseStep::AnswerCancelled:
        if (!waiting)
            return;
        SetWord(*waiting, PurchaseResult::Failed);
        waiting->final = true;
        if (event.step == PurchaseStep::AnswerFailed)
            Queue(kResultAnswer, 2.0f, 0.0f, "declined");
        else
            Queue(kResultAnswer, 1.0f, 0.0f, "cancelled");
        if (OnlyNotSure(*waiting, false))
            Said(*waiting, true, true);
        else
            UnsureFailure(nullptr);
        return;
    case PurchaseStep::ItemBought:
        if (!waiting) {
            SellOnItsOwn(event.which, true);
            return;
        }
        SetWord(*waiting, PurchaseResult::Purchased);
        Pay(*waiting);
        waiting->repeat = StoreAnswer{kItemStateAnswer, 0.0f, 0.0f, waiting->productId};
        Queue(kItemStateAnswer, 0.0f, 0.0f, waiting->productId);
        // An item state of the product said again since the last complete list may, to the client, be
        // a payment no list has named yet, whose word this could be said again.
        Said(*waiting,
             OnlyNotSure(*waiting, true) && !HasUnfinishedPayment(waiting->productId, waiting) &&
                 m_itemStatesSaidAgain.count(waiting->productId) == 0 &&
                 m_receiptsMayBeUnlisted.count(waiting->productId) == 0,
             true);
        return;
    case PurchaseStep::ItemCancelled:
        if (!waiting)
            return;
        SetWord(*waiting, PurchaseResult::Failed);
        waiting->final = true;
        Queue(kItemStateAnswer, 1.0f, 0.0f, waiting->productId);
        if (OnlyNotSure(*waiting, true))
            Said(*waiting, true, true);
        else
            UnsureFailure(&waiting->productId);
        return;
    case PurchaseStep::HistoryThisReceipt:
        // Paid without a word of its own: the history the server restores shows it.
        if (waiting) {
            SetWord(*waiting, PurchaseResult::Purchased);
            Pay(*waiting);
            waiting->paymentTold = false;
            waiting->final = true;
        }
        return;
    case PurchaseStep::HistoryOtherProduct: SellOnItsOwn(event.which, false); return;
    case PurchaseStep::HistoryLate:
        m_nextManner = event.which % 3 == 0   ? HistoryManner::AfterFrames
                       : event.which % 3 == 1 ? HistoryManner::AfterRestart
                                              : HistoryManner::Twice;
        return;
    case PurchaseStep::HistoryLost:
        m_nextManner = event.which % 3 == 1 ? HistoryManner::Partly : HistoryManner::Never;
        return;
    default: return;
    }
}

void PurchasePlatformModel::LapsePassed()
{
    for (Taken& purchase : m_purchases)
        purchase.withinLapse = false;
}

std::string PurchasePlatformModel::Asked(bool refused, bool atHeldBound, bool atRememberedBound)
{
    if (atRememberedBound) {
        // The client remembers the receipts of as many payments a list showed it (which it takes for
        // finished) as its bound, and a list it asked for, which may name one of them, has not ended.
        const size_t finished = static_cast<size_t>(std::count_if(
            m_purchases.begin(), m_purchases.end(), [](const Taken& p) { return p.paid && (p.finished || p.listed); }));
        if (finished < PurchaseLedger::kMaxRememberedPayments || m_requestsUnended.empty())
            return "a purchase was refused at the bound of finished payments remembered with " +
                   std::to_string(finished) + " finished and " + std::to_string(m_requestsUnended.size()) +
                   " history lists unended";
        return {};
    }
    const auto waits = [](const Taken& p) { return p.asked && p.withinLapse && !p.final && !p.mayHaveLapsed; };
    const auto mayWait = [](const Taken& p) { return p.asked && p.withinLapse && !p.sure; };
    const bool mustRefuse = std::any_of(m_purchases.begin(), m_purchases.end(), waits);
    const bool mustStart = std::none_of(m_purchases.begin(), m_purchases.end(), mayWait);
    if (atHeldBound) {
        // What the client cannot forget until the history settles it: a payment it was told of, a word
        // on one it kept (one a receipt, or a product's item state), and the purchase that waits.
        const size_t held = 2 * PaidCount() + m_products.size() + 1;
        if (held < PurchaseLedger::kMaxHeldRecords)
            return "a purchase was refused at the ledger's bound with " + std::to_string(PaidCount()) +
                   " payments told";
        return {};
    }
    if (refused && mustStart)
        return "a purchase was refused while none waited";
    if (!refused && mustRefuse)
        return "a purchase started while one waited for its word";
    return {};
}

void PurchasePlatformModel::AskedAs(uint32_t record)
{
    const auto newest =
        std::find_if(m_purchases.rbegin(), m_purchases.rend(), [](const Taken& p) { return p.asked; });
    if (newest != m_purchases.rend())
        newest->record = record;
}

void PurchasePlatformModel::AskedInEarlierRun(const std::string& productId)
{
    Purchase(productId, {});
    // The list the earlier run may have owed can still name a sale made elsewhere before it.
    m_purchases.back().askedWhileListOwed = true;
    m_purchases.back().record = kAskedByEarlierVersion;
}

void PurchasePlatformModel::RanEarlierVersion(const EarlierPurchases& kept, const PurchaseLedger& readBack)
{
    // It knew no list owed, and left the variable this version keeps them in as it was: this version
    // reads back the lists owed before its run.
    // Its waiting purchase came back as the product it left open, a record of a new number; one it
    // asked itself is the newest purchase, numbered so too.
    uint32_t keptOpen = 0;
    for (const EarlierRecord& record : kept.records) {
        if (record.state == "asked" || record.state == "pending")
            keptOpen = record.id;
    }
    uint32_t reopened = 0;
    for (const PurchaseLedger::Record& record : readBack.Records()) {
        if (record.state == PurchaseState::Asked)
            reopened = record.id;
    }
    for (Taken& purchase : m_purchases) {
        // To the client a payment that version dropped, listed, looks like the payment of any purchase
        // asked before it.
        purchase.askedWhileListOwed = purchase.askedWhileListOwed || purchase.asked;
        if (purchase.record == kAskedByEarlierVersion || (keptOpen != 0 && purchase.record == keptOpen))
            purchase.record = reopened;
        else if (purchase.record != 0 && !kept.KeptId(purchase.record))
            purchase.record = 0;
        const bool receiptKept = purchase.paid && kept.Knows(PurchaseLedger::EarlierReceiptKey(purchase.receipt));
        const bool recordKept = purchase.record != 0;
        // A payment the platform finished is still named by a list asked before the finish.
        if (purchase.final && !purchase.paid)
            continue;
        // A receipt the client was told is known by the record that carries it, which may be another
        // purchase's (one it took the payment for).
        if (purchase.paid ? !receiptKept && (purchase.receiptTold || !recordKept) : !recordKept)
            purchase.lost = true;
    }
}

std::string PurchasePlatformModel::LeftAtBound(const std::string& productId, const std::string& receipt,
                                               bool entry)
{
    if (2 * PaidCount() + m_products.size() + 1 < PurchaseLedger::kMaxHeldRecords)
        return "a word was left at the ledger's bound with " + std::to_string(PaidCount()) + " payments told";
    // The platform has not finished it: it lists it again, and the client knows nothing of it till then.
    // A list on its way to the client, after the word, names it again.
    const auto listedAgain = [&](const Taken& purchase) {
        const std::string text = purchase.productId + "|" + purchase.receipt;
        const auto names = [&](const StoreAnswer& a) { return a.type == kHistoryAnswer && a.text == text; };
        const auto after = m_inFlight.begin() + static_cast<std::ptrdiff_t>(std::min(m_readingAt + 1, m_inFlight.size()));
        return std::any_of(after, m_inFlight.end(), names) || std::any_of(m_answers.begin(), m_answers.end(), names);
    };
    const auto untell = [&](Taken& purchase) {
        if (listedAgain(purchase))
            return;
        purchase.paymentTold = false;
        purchase.receiptTold = false;
        purchase.sure = false;
        purchase.leftAtBound = true;
        if (m_watched && *m_watched == IndexOf(purchase))
            m_owedWord = PurchaseResult::None;
    };
    if (!receipt.empty()) {
        for (Taken& purchase : m_purchases) {
            // An entry names its product too; a result only the receipt.
            if (purchase.paid && !purchase.finished && purchase.receipt == receipt &&
                (!entry || purchase.productId == productId))
                untell(purchase);
        }
        return {};
    }
    for (auto p = m_purchases.rbegin(); p != m_purchases.rend(); ++p) {
        if (p->paid && !p->finished && p->productId == productId && p->paymentTold && !p->receiptTold) {
            untell(*p);
            break;
        }
    }
    return {};
}

void PurchasePlatformModel::ScreenOpened()
{
    const auto newest =
        std::find_if(m_purchases.rbegin(), m_purchases.rend(), [](const Taken& p) { return p.asked; });
    m_watched = newest == m_purchases.rend() ? std::nullopt : std::optional<size_t>(IndexOf(*newest));
    m_owedWord = PurchaseResult::None;
    m_screenTold = false;
}

void PurchasePlatformModel::ScreenGone()
{
    m_watched.reset();
    m_owedWord = PurchaseResult::None;
}

std::string PurchasePlatformModel::ScreenTold(PurchaseResult result, const std::string& reply)
{
    if (!m_watched)
        return std::string("a screen was told ") + ResultName(result) + " with none watching";
    const Taken& purchase = m_purchases[*m_watched];
    // Not a word: the client checks one it may take with the history, and still owes the word.
    if (result == PurchaseResult::Checking)
        return {};
    m_screenTold = true;
    m_owedWord = PurchaseResult::None;
    // The failure reply stands in for the platform's word, whatever that is.
    if (result == PurchaseResult::Failed && reply == kFakeReplyText)
        return {};
    // A late word of a purchase a run of the earlier version dropped may be taken for this one's.
    const bool lostOnesWord = std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return p.lost && std::find(p.said.begin(), p.said.end(), result) != p.said.end();
    });
    if (std::find(purchase.said.begin(), purchase.said.end(), result) == purchase.said.end() && !lostOnesWord)
        return std::string("a screen was told ") + ResultName(result) + ", its purchase's word is " +
               ResultName(purchase.word);
    return {};
}

std::string PurchasePlatformModel::CheckStep(const std::vector<PurchaseOrder>& orders) const
{
    if (!m_finishFault.empty())
        return m_finishFault;
    if (m_watched && m_owedWord != PurchaseResult::None && !m_screenTold)
        return std::string("a screen still waits after its purchase's word, ") + ResultName(m_owedWord);
    return CheckOrders(orders, !m_historyOwed);
}

std::string PurchasePlatformModel::CheckOrders(const std::vector<PurchaseOrder>& orders, bool exact) const
{
    std::map<std::string, size_t> paid;
    std::map<std::string, size_t> paidSure;
    // A receipt may pay for several products (one receipt text for two payments).
    std::map<std::string, std::set<std::string>> productsOfReceipt;
    // Payments a run of the earlier version dropped: each may be ordered once more, under any product.
    std::map<std::string, size_t> paidLost;
    std::set<std::string> lostReceipts;
    size_t lost = 0;
    size_t paidInAll = 0;
    size_t paidLostInAll = 0;
    for (const Taken& purchase : m_purchases) {
        if (purchase.paid && purchase.paymentTold) {
            ++paid[purchase.productId];
            ++paidInAll;
        }
        if (purchase.paid && purchase.paymentTold && purchase.sure)
            ++paidSure[purchase.productId];
        if (purchase.paid)
            productsOfReceipt[purchase.receipt].insert(purchase.productId);
        if (purchase.lost) {
            ++lost;
            if (purchase.paid && purchase.paymentTold) {
                ++paidLost[purchase.productId];
                ++paidLostInAll;
            }
            if (purchase.paid)
                lostReceipts.insert(purchase.receipt);
        }
    }
    std::map<std::string, size_t> ordered;
    std::set<std::string> receipts;
    size_t orderedInAll = 0;
    for (const PurchaseOrder& order : orders) {
        if (std::find(m_products.begin(), m_products.end(), order.productId) == m_products.end())
            return "an order names the product \"" + order.productId + "\"";
        ++ordered[order.productId];
        ++orderedInAll;
        if (order.receipt.empty())
            continue;
        const auto bought = productsOfReceipt.find(order.receipt);
        if (bought == productsOfReceipt.end())
            return "an order carries \"" + order.receipt + "\", which paid for nothing";
        if (lostReceipts.count(order.receipt) != 0)
            continue;
        if (bought->second.count(order.productId) == 0)
            return "the order of " + order.receipt + " names " + order.productId + ", which it did not pay for";
        if (!receipts.insert(order.productId + " " + order.receipt).second)
            return order.receipt + " of " + order.productId + " is ordered twice";
    }
    if (exact && orderedInAll + paidLostInAll < paidInAll)
        return std::to_string(paidInAll) + " payments told, " + std::to_string(orderedInAll) + " ordered";
    for (const std::string& productId : m_products) {
        const size_t fewest = exact ? paid[productId] - paidLost[productId] : paidSure[productId] - std::min(paidSure[productId], paidLost[productId]);
        const size_t most = paid[productId] + lost;
        const bool wrong = lost > 0 ? ordered[productId] < fewest || ordered[productId] > most
                           : exact  ? ordered[productId] != paid[productId]
                                    : ordered[productId] > paid[productId] || ordered[productId] < paidSure[productId];
        if (wrong)
            return std::to_string(paid[productId]) + " payments of " + productId + " told (" +
                   std::to_string(paidSure[productId]) + " surely), " + std::to_string(ordered[productId]) +
                   " ordered" + (exact ? "" : " while a history list is owed");
    }
    return {};
}

std::string PurchasePlatformModel::CheckReadBack(const PurchaseLedger& ledger) const
{
    const std::vector<PurchaseLedger::Record>& records = ledger.Records();
    for (const Taken& purchase : m_purchases) {
        // (Left at the ledger's bound, it is told again at the start, after this.)
        if (!purchase.paid || !purchase.paymentTold || purchase.finished || !purchase.receiptTold || purchase.lost ||
            (purchase.leftAtBound && purchase.toldAgainAtStart))
            continue;
        const std::string key = PurchaseLedger::ReceiptKey(purchase.receipt);
        const bool kept = std::any_of(records.begin(), records.end(), [&](const PurchaseLedger::Record& r) {
            // Or kept for the history to name its product; or, where the restart may have cut off its
            // order, waiting for the word the platform says again at the start, or for the history the
            // read-back ledger asks for.
            const bool waiting = r.state == PurchaseState::Asked || r.state == PurchaseState::Pending ||
                                 r.state == PurchaseState::Lapsed;
            const bool waitsAgain = (purchase.toldAgainAtStart || ledger.WantsHistory()) && r.receiptKey.empty() &&
                                    r.productId == purchase.productId && waiting;
            return waitsAgain ||
                   (r.receiptKey == key && (r.productId == purchase.productId || r.state == PurchaseState::Unsettled));
        });
        // Or, finished by the history as the client knows it, remembered past the ledger's size.
        if (ledger.RemembersFinished(purchase.productId, purchase.receipt))
            continue;
        if (!kept)
            return "the saved ledger does not hold " + purchase.receipt + " of " + purchase.productId;
    }
    return {};
}

size_t PurchasePlatformModel::PaidCount() const
{
    return static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(),
                                             [](const Taken& p) { return p.paid && p.paymentTold; }));
}

size_t PurchasePlatformModel::PaidCount(const std::string& productId) const
{
    return static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return p.paid && p.paymentTold && p.productId == productId;
    }));
}

size_t PurchasePlatformModel::LostPaidCount() const
{
    return static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(),
                                             [](const Taken& p) { return p.paid && p.paymentTold && p.lost; }));
}

size_t PurchasePlatformModel::LostPaidCount(const std::string& productId) const
{
    return static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return p.paid && p.paymentTold && p.lost && p.productId == productId;
    }));
}

PurchasePlatformModel::Taken* PurchasePlatformModel::Waiting(uint8_t which)
{
    std::vector<Taken*> waiting;
    for (auto p = m_purchases.rbegin(); p != m_purchases.rend(); ++p) {
        if (p->asked && !p->final)
            waiting.push_back(&*p);
    }
    return waiting.empty() ? nullptr : waiting[which % waiting.size()];
}

std::vector<const PurchasePlatformModel::Taken*> PurchasePlatformModel::NotSure(const std::string* productId) const
{
    std::vector<const Taken*> found;
    for (const Taken& purchase : m_purchases) {
        if (purchase.asked && !purchase.sure && (!productId || purchase.productId == *productId))
            found.push_back(&purchase);
    }
    return found;
}

bool PurchasePlatformModel::OnlyNotSure(const Taken& purchase, bool ofProduct) const
{
    const std::vector<const Taken*> notSure = NotSure(ofProduct ? &purchase.productId : nullptr);
    return notSure.size() == 1 && notSure.front() == &purchase;
}

bool PurchasePlatformModel::HasUnfinishedPayment(const std::string& productId, const Taken* besides) const
{
    return std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return &p != besides && p.paid && p.paymentTold && !p.finished && p.productId == productId;
    });
}

bool PurchasePlatformModel::HasPaymentWithoutReceipt() const
{
    return std::any_of(m_purchases.begin(), m_purchases.end(),
                       [](const Taken& p) { return p.paid && p.paymentTold && !p.receiptTold; });
}

std::string PurchasePlatformModel::Pay(Taken& purchase, const std::string& sharedReceipt)
{
    purchase.paid = true;
    purchase.final = true;
    purchase.paymentTold = true;
    purchase.receipt = sharedReceipt.empty() ? "receipt " + std::to_string(++m_receipts) : sharedReceipt;
    purchase.repeat = StoreAnswer{kResultAnswer, 0.0f, 0.0f, purchase.receipt};
    return purchase.receipt;
}

void PurchasePlatformModel::Said(Taken& purchase, bool sure, bool final)
{
    if (!sure)
        return;
    purchase.sure = purchase.sure || final;
    if (m_watched && *m_watched == IndexOf(purchase) && !m_screenTold)
        m_owedWord = purchase.word;
}

void PurchasePlatformModel::Queue(uint32_t type, float first, float second, const std::string& text)
{
    m_answers.push_back({type, first, second, text});
}

void PurchasePlatformModel::SetWord(Taken& purchase, PurchaseResult word)
{
    purchase.word = word;
    purchase.said.push_back(word);
}

void PurchasePlatformModel::UnsureFailure(const std::string* productId)
{
    for (Taken& purchase : m_purchases) {
        if (purchase.asked && purchase.withinLapse && !purchase.sure && (!productId || purchase.productId == *productId))
            purchase.mayHaveLapsed = true;
    }
}

void PurchasePlatformModel::SellOnItsOwn(uint8_t which, bool told)
{
    // A product of which the client waits for no word it could mistake: a sale of one it waits for
    // would be that purchase's word to any client.
    std::vector<std::string> others;
    for (const std::string& product : m_products) {
        if (NotSure(&product).empty())
            others.push_back(product);
    }
    if (others.empty())
        return;
    const std::string productId = others[which % others.size()];
    Taken sale;
    sale.productId = productId;
    m_purchases.push_back(sale);
    Taken& sold = m_purchases.back();
    Pay(sold);
    sold.paymentTold = told;
    if (told) {
        sold.repeat = StoreAnswer{kItemStateAnswer, 0.0f, 0.0f, productId};
        Queue(kItemStateAnswer, 0.0f, 0.0f, productId);
    }
}

size_t PurchasePlatformModel::IndexOf(const Taken& purchase) const
{
    return static_cast<size_t>(&purchase - m_purchases.data());
}

}  // namespace testsupport

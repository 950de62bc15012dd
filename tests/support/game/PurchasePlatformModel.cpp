// The platform's store the purchase tests play: its purchases, its words on them and its history
// lists; see PurchasePlatformModel.h. What the client must do is in PurchasePlayerChecks.cpp.
#include "tests/support/game/PurchasePlatformModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace testsupport {

namespace {

using platform::store::StoreAnswer;

constexpr const char* kStepNames[] = {"ask",
                                      "answer bought",
                                      "the same answer again",
                                      "answer already owned",
                                      "answer already owned, naming no payment",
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
                                      "the disk is full",
                                      "the history falls silent till a restart",
                                      "ask the same product again"};
static_assert(std::size(kStepNames) == kPurchaseStepCount);

constexpr uint32_t kResultAnswer = 28;
constexpr uint32_t kItemStateAnswer = 29;
constexpr uint32_t kHistoryAnswer = 45;

}  // namespace

const char* PurchaseStepName(PurchaseStep step) { return kStepNames[static_cast<size_t>(step)]; }

std::vector<PurchaseEvent> DistinctEvents(const std::vector<PurchaseEvent>& events)
{
    std::vector<PurchaseEvent> distinct;
    for (const PurchaseEvent& event : events) {
        if (std::find(distinct.begin(), distinct.end(), event) == distinct.end())
            distinct.push_back(event);
    }
    return distinct;
}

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
    case PurchaseStep::HistoryEarlierReceipt:
    case PurchaseStep::HistoryLate:
    case PurchaseStep::DiskFull:
    case PurchaseStep::HistorySilent:
    case PurchaseStep::AskAgain: return name;
    case PurchaseStep::HistoryLost: return name + (event.which % 2 == 1 ? " (partly)" : " (never)");
    case PurchaseStep::DeclinedPastTheBound:
    case PurchaseStep::PaidUpToTheBound: return name + " (from " + m_products[event.which % m_products.size()] + ")";
    default: return name + " (purchase " + std::to_string(event.which) + ")";
    }
}

std::vector<std::string> PurchasePlatformModel::Kinds(const std::vector<PurchaseEvent>& events) const
{
    std::vector<std::string> kinds;
    for (const PurchaseEvent& event : events) {
        const std::string kind = Describe(event);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    return kinds;
}

std::string PurchasePlatformModel::Describe(const std::vector<PurchaseEvent>& sequence) const
{
    std::string text;
    for (const PurchaseEvent& event : sequence)
        text += (text.empty() ? "" : ", ") + Describe(event);
    return text;
}

bool PurchasePlatformModel::ListOwed() const { return m_requests > m_ends || (m_readBackAtStart && m_ends == 0); }

void PurchasePlatformModel::Purchase(const std::string& productId, const std::string&)
{
    Taken purchase;
    purchase.productId = productId;
    purchase.asked = true;
    purchase.withinLapse = true;
    purchase.askedWhileListOwed = ListOwed();
    purchase.wordsBefore = m_words;
    m_purchases.push_back(purchase);
}

void PurchasePlatformModel::RequestHistory()
{
    // The whole list of what is paid and not finished, oldest first, answered after every one asked before.
    HistoryList list;
    for (const Taken& purchase : m_purchases) {
        if (purchase.paid && !purchase.finished)
            list.entries.push_back(IndexOf(purchase));
        if (purchase.asked && !purchase.paid && (!purchase.withinLapse || purchase.mayHaveLapsed))
            list.released.push_back(IndexOf(purchase));
    }
    ++m_requests;
    list.manner = m_answersEverything ? HistoryManner::SameStep
                  : m_answersNoHistory || m_silentTillRestart ? HistoryManner::Never
                                       : std::exchange(m_nextManner, HistoryManner::SameStep);
    // A list whose end is to come ends, as it is made, every purchase that no longer held buying up, of a
    // product it names no payment of: the platform pays none of them later, also before the list arrives.
    if (list.manner == HistoryManner::SameStep || list.manner == HistoryManner::AfterFrames) {
        std::set<std::string> named;
        for (const size_t index : list.entries)
            named.insert(m_purchases[index].productId);
        for (const size_t index : list.released) {
            if (named.count(m_purchases[index].productId) == 0)
                m_purchases[index].final = true;
        }
    }
    m_lists.push_back(list);
    DeliverLists(false);
}

void PurchasePlatformModel::DeliverLists(bool framesPassed)
{
    while (!m_lists.empty()) {
        if (m_lists.front().manner == HistoryManner::AfterFrames && !framesPassed)
            return;
        const HistoryList list = m_lists.front();
        m_lists.pop_front();
        if (list.manner != HistoryManner::Never)
            Deliver(list);
    }
}

void PurchasePlatformModel::Deliver(const HistoryList& list)
{
    const size_t entries = list.manner == HistoryManner::Partly ? list.entries.size() / 2 : list.entries.size();
    for (size_t at = 0; at < entries; ++at) {
        Taken& purchase = m_purchases[list.entries[at]];
        // Each entry a word naming product and receipt, which the client could mistake for no other where
        // its purchase is the one of its product whose word the client could still mistake, and no word it
        // holds of the product may stand for it.
        const bool sure = OnlyNotSure(purchase, true) && !HasPaymentWithoutReceipt(&purchase.productId, &purchase) &&
                          m_unsureItemStateAfter.count(purchase.productId) == 0 && !purchase.askedWhileListOwed;
        // Told to the client once it reads the entry: one the run that asked never read dies with it, and
        // the platform lists the payment again to the next run's request.
        const std::string productId = purchase.productId;
        const size_t index = IndexOf(purchase);
        Queue(kHistoryAnswer, 0.0f, 0.0f, purchase.productId + "|" + purchase.receipt, [this, productId, index] {
            m_namedSinceEnd.insert(productId);
            m_paymentToldAfter[productId] = m_requests;
            m_productCleared.erase(productId);
            m_purchases[index].paymentTold = true;
            m_purchases[index].receiptTold = true;
        });
        purchase.listed = true;
        if (purchase.asked && !purchase.sure)
            Said(purchase, sure, true, true);
        // A sale made elsewhere (or a payment whose word the client left at its bound, or of a purchase
        // that may have taken such a sale for its own), listed late, may be taken for the word of a
        // purchase of its product asked since, which then no longer holds buying up.
        for (Taken& other : m_purchases) {
            if ((!purchase.asked || purchase.leftAtBound || purchase.mayHaveTakenASale) && other.asked &&
                !other.sure && other.productId == purchase.productId && &other != &purchase) {
                other.said.push_back(PurchaseResult::Purchased);
                other.mayHaveLapsed = true;
                other.entangled = true;
                other.mayHaveTakenASale = true;
            }
        }
    }
    if (list.manner == HistoryManner::Partly)
        return;
    // The purchases the list ended unpaid as it was made (RequestHistory): the client knows so once its
    // lapse has passed and it has read an end counted past the requests made before, where no entry it
    // read since the end before named its product, no word it could mistake may have been this
    // purchase's, and the purchase is not the one its screen watches then.
    std::vector<size_t> released = list.released;
    Queue(kHistoryAnswer, -1.0f, 0.0f, "", [this, released] {
        const uint32_t end = ++m_ends;
        for (const size_t index : released) {
            Taken& purchase = m_purchases[index];
            if (purchase.final && !purchase.paid && !purchase.entangled && !purchase.withinLapse &&
                purchase.releasedAfter < end &&
                m_namedSinceEnd.count(purchase.productId) == 0 && (!m_watched || *m_watched != index))
                purchase.sure = true;
        }
        for (const auto& [productId, after] : m_paymentToldAfter) {
            if (after < end && m_namedSinceEnd.count(productId) == 0)
                m_productCleared.insert(productId);
        }
        std::erase_if(m_unsureItemStateAfter, [&](const auto& unsure) { return unsure.second < end; });
        m_namedSinceEnd.clear();
    });
}

void PurchasePlatformModel::FramesPassed()
{
    for (Taken& purchase : m_purchases)
        purchase.toldAgainAtStart = false;
    DeliverLists(true);
}

void PurchasePlatformModel::Restarted(bool writesFailed, const std::vector<PurchaseOrder>& ordersKept, size_t unread)
{
    // The client read what it took up to the `unread` it had still to read; those die with it, as do the
    // answers queued for it and its requests.
    ReadUpTo(m_inFlight.size() - std::min(unread, m_inFlight.size()));
    m_inFlight.clear();
    m_readUpTo = 0;
    m_readingAt = 0;
    m_answers.clear();
    m_lists.clear();
    m_silentTillRestart = false;
    // No start can tell whether the run before failed to write (save.dat only holds what it last
    // took): a payment that run was told which the disk never took looks, once a list names it, like the
    // payment of a purchase asked before this run's first end. To the client every start owes a list.
    ClientStarted();
    m_requests = 0;
    m_ends = 0;
    m_namedSinceEnd.clear();
    // What the client read back settles at any end of the new run. Where writes failed, save.dat may
    // still hold a payment the client had forgotten since: it may hold any told before again.
    for (auto& [productId, after] : m_paymentToldAfter)
        after = 0;
    if (writesFailed)
        m_productCleared.clear();
    // A purchase told it is being checked whose word the client has not surely had: no start can tell
    // whether a write failed after its word came, and while a payment of its product was unfinished that
    // word may have been "already owned", which no list names. An end naming no payment of its product
    // then tells the client nothing sure of it.
    for (Taken& purchase : m_purchases) {
        if (purchase.asked && purchase.everChecked && !purchase.sure && ClientMayHoldPayment(purchase.productId))
            purchase.entangled = true;
    }
    for (auto& [productId, after] : m_unsureItemStateAfter)
        after = 0;
    // Which payments save.dat holds an order of: by its receipt, else, oldest first, by its product.
    std::vector<bool> orderKept(m_purchases.size(), false);
    std::vector<PurchaseOrder> withoutReceipt;
    for (const PurchaseOrder& order : ordersKept) {
        const auto paid = std::find_if(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
            return p.paid && p.productId == order.productId && p.receipt == order.receipt;
        });
        if (order.receipt.empty() || paid == m_purchases.end())
            withoutReceipt.push_back(order);
        else
            orderKept[IndexOf(*paid)] = true;
    }
    for (const PurchaseOrder& order : withoutReceipt) {
        for (size_t at = 0; at < m_purchases.size(); ++at) {
            if (!orderKept[at] && m_purchases[at].paid && m_purchases[at].productId == order.productId) {
                orderKept[at] = true;
                break;
            }
        }
    }
    for (Taken& purchase : m_purchases) {
        purchase.releasedAfter = 0;
        // save.dat keeps its ask and nothing of the lists around it, nor whether writes after it failed
        // (a payment the disk never took looks like its own): to the client, any purchase asked before the
        // restart may have been asked while a list was owed.
        purchase.askedWhileListOwed = purchase.asked;
        // A word the client had may not have reached save.dat: it may hold the purchase as it stood at its
        // last write (waiting again, for another lapse), and a word the player was given may be lost.
        if (writesFailed) {
            purchase.outcomeMayBeOwed = purchase.everChecked;
            purchase.outcomeOwed = false;
            purchase.sure = false;
            purchase.receiptTold = false;
            if (purchase.asked) {
                purchase.withinLapse = true;
                purchase.mayHaveLapsed = true;
            }
        }
        // A payment the client held only in memory: it knows of it only what the platform tells it again.
        if (writesFailed && purchase.paid && !purchase.finished && purchase.paymentTold &&
            !orderKept[IndexOf(purchase)]) {
            purchase.mayBeReadBack = true;
            purchase.paymentTold = false;
            purchase.receiptTold = false;
            purchase.sure = false;
        }
        // A purchase paid whose order the client had not recorded: save.dat keeps its ask alone, and its
        // next word, unless the platform says its own again at the start, is its list entry, which to a
        // client that cannot tell whether writes failed may be a payment the disk never kept.
        if (purchase.asked && purchase.paid && !purchase.finished && !orderKept[IndexOf(purchase)] &&
            !purchase.toldAgainAtStart)
            purchase.sure = false;
        if (purchase.toldAgainAtStart && !purchase.finished) {
            Queue(purchase.repeat->type, purchase.repeat->first, purchase.repeat->second, purchase.repeat->text);
            TellPayment(purchase);
            purchase.paymentTold = true;
            purchase.receiptTold = purchase.receiptTold || purchase.repeat->type == kResultAnswer;
        }
    }
}

void PurchasePlatformModel::AnswerEverythingFromNowOn()
{
    m_answersEverything = true;
    m_silentTillRestart = false;
    for (HistoryList& list : m_lists)
        list.manner = list.manner == HistoryManner::AfterFrames ? HistoryManner::SameStep : list.manner;
    FramesPassed();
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
    m_inFlight = std::exchange(m_answers, {});
    m_readUpTo = 0;
    m_readingAt = 0;
    std::vector<StoreAnswer> answers;
    for (const QueuedAnswer& queued : m_inFlight)
        answers.push_back(queued.answer);
    return answers;
}

void PurchasePlatformModel::ReadUpTo(size_t end)
{
    for (; m_readUpTo < std::min(end, m_inFlight.size()); ++m_readUpTo) {
        if (m_inFlight[m_readUpTo].onRead)
            m_inFlight[m_readUpTo].onRead();
    }
}

void PurchasePlatformModel::Queue(uint32_t type, float first, float second, const std::string& text,
                                  std::function<void()> onRead)
{
    const bool word = !(type == kHistoryAnswer && first == -1.0f);
    m_words += word ? 1 : 0;
    m_answers.push_back({{type, first, second, text}, std::move(onRead)});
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
        SayPaid(*waiting, PurchaseResult::Purchased);
        Queue(kResultAnswer, 0.0f, 0.0f, Pay(*waiting, shared));
        waiting->receiptTold = true;
        TellPayment(*waiting);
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
        if (again.repeat->type == kItemStateAnswer) {
            // To the client, an item state said again may be a new payment's.
            SayAnItemStateOf(again.productId, false);
            return;
        }
        Queue(again.repeat->type, again.repeat->first, again.repeat->second, again.repeat->text);
        return;
    }
    case PurchaseStep::AnswerOwned:
    case PurchaseStep::AnswerOwnedNamingNothing: {
        if (!waiting)
            return;
        // The product is owned while a payment of it is not finished: the answer names that one's
        // receipt (or nothing), and nothing new is paid. Otherwise this purchase is paid, and owned.
        const auto earlier = std::find_if(m_purchases.rbegin(), m_purchases.rend(), [&](const Taken& p) {
            return p.paid && !p.finished && p.productId == waiting->productId;
        });
        const bool namesNothing = event.step == PurchaseStep::AnswerOwnedNamingNothing;
        if (namesNothing && earlier == m_purchases.rend())
            return;
        SayPaid(*waiting, PurchaseResult::AlreadyOwned);
        if (earlier == m_purchases.rend()) {
            Queue(kResultAnswer, 7.0f, 0.0f, Pay(*waiting));
            waiting->receiptTold = true;
            TellPayment(*waiting);
            Said(*waiting, OnlyNotSure(*waiting, false), true);
            return;
        }
        waiting->final = true;
        const bool knownReceipt = !namesNothing && earlier->receiptTold;
        // The answer tells that payment, if nothing had yet (its receipt, which it names no product of,
        // only where the client knew it). Naming nothing, it is the waiting purchase's word only where no
        // payment told without a receipt could be said again so.
        earlier->paymentTold = true;
        Queue(kResultAnswer, 7.0f, 0.0f, namesNothing ? std::string() : earlier->receipt);
        TellPayment(*earlier);
        const bool sure = OnlyNotSure(*waiting, knownReceipt) && (!namesNothing || !HasPaymentWithoutReceipt());
        Said(*waiting, sure, true, knownReceipt);
        // Naming nothing, one the client could mistake says to it that a payment of any of the products
        // its purchases were of is unfinished: until an end counted past it, it may stand for any word of one.
        if (namesNothing && !sure)
            OnRead([this] {
                for (const std::string& productId : m_products)
                    m_unsureItemStateAfter[productId] = std::max(m_unsureItemStateAfter[productId], m_requests);
            });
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
        Queue(kResultAnswer, event.step == PurchaseStep::AnswerFailed ? 2.0f : 1.0f, 0.0f,
              event.step == PurchaseStep::AnswerFailed ? "declined" : "cancelled");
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
        SayPaid(*waiting, PurchaseResult::Purchased);
        Pay(*waiting);
        waiting->repeat = StoreAnswer{kItemStateAnswer, 0.0f, 0.0f, waiting->productId};
        {
            // An item state of a product the client may hold a payment of may, to it, be that one said again.
            const bool sure = OnlyNotSure(*waiting, true) && !HasUnfinishedPayment(waiting->productId, waiting) &&
                              !ClientMayHoldPayment(waiting->productId) &&
                              m_unsureItemStateAfter.count(waiting->productId) == 0;
            SayAnItemStateOf(waiting->productId, sure);
            TellPayment(*waiting);
            Said(*waiting, sure, true, true);
        }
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
    case PurchaseStep::HistoryLate: m_nextManner = HistoryManner::AfterFrames; return;
    case PurchaseStep::HistoryLost:
        m_nextManner = event.which % 2 == 1 ? HistoryManner::Partly : HistoryManner::Never;
        return;
    case PurchaseStep::HistorySilent: m_silentTillRestart = true; return;
    default: return;
    }
}

void PurchasePlatformModel::SayAnItemStateOf(const std::string& productId, bool sure)
{
    Queue(kItemStateAnswer, 0.0f, 0.0f, productId);
    // One the client could mistake it keeps for the history, and it stands for every one of the product.
    if (!sure)
        OnRead([this, productId] {
            m_unsureItemStateAfter[productId] = std::max(m_unsureItemStateAfter[productId], m_requests);
        });
}

void PurchasePlatformModel::LapsePassed()
{
    // The client lapses what still waited: only an end counted past the requests made until now settles it.
    for (Taken& purchase : m_purchases) {
        if (purchase.asked && purchase.withinLapse)
            purchase.releasedAfter = m_requests;
        purchase.withinLapse = false;
    }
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

bool PurchasePlatformModel::HasPaymentWithoutReceipt(const std::string* productId, const Taken* besides) const
{
    return std::any_of(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return &p != besides && p.paid && p.paymentTold && !p.receiptTold && (!productId || p.productId == *productId);
    });
}

bool PurchasePlatformModel::ClientMayHoldPayment(const std::string& productId) const
{
    return m_paymentToldAfter.count(productId) != 0 && m_productCleared.count(productId) == 0;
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

void PurchasePlatformModel::TellPayment(const Taken& purchase)
{
    const std::string productId = purchase.productId;
    // Known to the client once it has read the answer just queued.
    OnRead([this, productId] {
        m_paymentToldAfter[productId] = m_requests;
        m_productCleared.erase(productId);
    });
}

void PurchasePlatformModel::OnRead(std::function<void()> tells)
{
    std::function<void()>& onRead = m_answers.back().onRead;
    onRead = [before = std::move(onRead), tells = std::move(tells)] {
        if (before)
            before();
        tells();
    };
}

void PurchasePlatformModel::Said(Taken& purchase, bool sure, bool final, bool namesProduct)
{
    // A word the client could mistake may, to it, have been any of these purchases': which of them it
    // paid, or did not, it may never know.
    if (!sure) {
        for (Taken& other : m_purchases) {
            if (other.asked && !other.sure && (!namesProduct || other.productId == purchase.productId))
                other.entangled = true;
        }
        return;
    }
    purchase.sure = purchase.sure || final;
    if (m_watched && *m_watched == IndexOf(purchase) && !(m_screenTold && m_screenShown))
        m_owedWord = purchase.word;
}

void PurchasePlatformModel::SetWord(Taken& purchase, PurchaseResult word)
{
    purchase.word = word;
    purchase.said.push_back(word);
}

void PurchasePlatformModel::SayPaid(Taken& purchase, PurchaseResult word)
{
    SetWord(purchase, word);
    purchase.paidWordSaid = true;
}

void PurchasePlatformModel::UnsureFailure(const std::string* productId)
{
    for (Taken& purchase : m_purchases) {
        if (purchase.asked && purchase.withinLapse && !purchase.sure && (!productId || purchase.productId == *productId)) {
            purchase.mayHaveLapsed = true;
        }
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
    sale.paid = true;
    sale.final = true;
    sale.receipt = "receipt " + std::to_string(++m_receipts);
    sale.paymentTold = told;
    m_purchases.push_back(sale);
    if (told) {
        m_purchases.back().repeat = StoreAnswer{kItemStateAnswer, 0.0f, 0.0f, productId};
        SayAnItemStateOf(productId, !ClientMayHoldPayment(productId) && m_unsureItemStateAfter.count(productId) == 0);
        TellPayment(m_purchases.back());
    }
}

size_t PurchasePlatformModel::IndexOf(const Taken& purchase) const
{
    return static_cast<size_t>(&purchase - m_purchases.data());
}

}  // namespace testsupport

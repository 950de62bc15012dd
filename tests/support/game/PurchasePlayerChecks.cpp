// What the client must do with the platform model's purchases, from the player's and the platform's
// side: the orders, the refusals, what each screen and the console tell and when, and what save.dat
// holds; see PurchasePlatformModel.h.
#include "tests/support/game/PurchasePlatformModel.h"

#include <algorithm>
#include <map>
#include <set>

namespace testsupport {

namespace {

constexpr const char* kConfirmedLine = "The store confirmed your purchase of ";
constexpr const char* kNotPaidLine = "The store says your purchase of ";
constexpr const char* kNotPaidEnd = " was not paid";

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

// The product a console line tells the outcome of (empty for none), and whether it says it was paid.
std::string OutcomeProduct(const std::string& line, bool* paid)
{
    const auto after = [&](const std::string& start) {
        const size_t at = line.find(start);
        return at == std::string::npos ? std::string() : line.substr(at + start.size());
    };
    if (std::string confirmed = after(kConfirmedLine); !confirmed.empty()) {
        *paid = true;
        return confirmed.substr(0, confirmed.find(':'));
    }
    const std::string unpaid = after(kNotPaidLine);
    *paid = false;
    const size_t end = unpaid.find(kNotPaidEnd);
    return end == std::string::npos ? std::string() : unpaid.substr(0, end);
}

}  // namespace

std::string PurchasePlatformModel::Asked(bool refused, bool atHeldBound)
{
    const auto waits = [](const Taken& p) { return p.asked && p.withinLapse && !p.final && !p.mayHaveLapsed; };
    const auto mayWait = [](const Taken& p) { return p.asked && p.withinLapse && !p.sure; };
    const bool mustRefuse = std::any_of(m_purchases.begin(), m_purchases.end(), waits);
    const bool mustStart = std::none_of(m_purchases.begin(), m_purchases.end(), mayWait);
    if (atHeldBound) {
        if (HeldByTheClient() < PurchaseLedger::kMaxHeldRecords)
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

std::string PurchasePlatformModel::LeftAtBound(const std::string& productId, const std::string& receipt,
                                               bool entry)
{
    if (HeldByTheClient() < PurchaseLedger::kMaxHeldRecords)
        return "a word was left at the ledger's bound with " + std::to_string(PaidCount()) + " payments told";
    // The platform has not finished it: it lists it again, and the client knows nothing of it till then.
    // A list on its way to the client, after the word, names it again.
    const auto listedAgain = [&](const Taken& purchase) {
        const std::string text = purchase.productId + "|" + purchase.receipt;
        const auto names = [&](const QueuedAnswer& a) {
            return a.answer.type == 45 && a.answer.text == text;
        };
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

void PurchasePlatformModel::ScreenOpened(bool shownApart)
{
    const auto newest =
        std::find_if(m_purchases.rbegin(), m_purchases.rend(), [](const Taken& p) { return p.asked; });
    m_watched = newest == m_purchases.rend() ? std::nullopt : std::optional<size_t>(IndexOf(*newest));
    m_owedWord = PurchaseResult::None;
    m_screenTold = false;
    m_shownApart = shownApart;
    m_screenShown = false;
    m_checkingTold = false;
    m_checkingShown = false;
}

void PurchasePlatformModel::ScreenGone()
{
    m_watched.reset();
    m_owedWord = PurchaseResult::None;
}

std::string PurchasePlatformModel::ScreenClosed()
{
    // A screen may close saying its purchase is being checked: the outcome is then the console's to tell.
    std::string wrong = OwedWordFault("a screen closed without showing its purchase's word, ", true);
    ScreenGone();
    return wrong;
}

std::string PurchasePlatformModel::OwedWordFault(const std::string& notShown, bool checkingAnswers) const
{
    if (!m_watched || m_owedWord == PurchaseResult::None)
        return {};
    if (!m_screenTold && !(checkingAnswers && m_checkingTold) && m_shownApart)
        return std::string("the purchase manager never told its listeners the screen's word, ") + ResultName(m_owedWord);
    const bool answered = m_screenShown || (checkingAnswers && (m_shownApart ? m_checkingShown : m_checkingTold));
    return answered ? std::string() : notShown + ResultName(m_owedWord);
}

std::string PurchasePlatformModel::ScreenTold(PurchaseResult result, const std::string& reply)
{
    if (!m_watched)
        return std::string("a screen was told ") + ResultName(result) + " with none watching";
    if (result != PurchaseResult::Checking) {
        m_screenTold = true;
        m_screenShown = m_screenShown || !m_shownApart;
    }
    m_checkingTold = m_checkingTold || result == PurchaseResult::Checking;
    return ScreenHeard(result, "was told", result == PurchaseResult::Failed && reply == kFakeReplyText);
}

std::string PurchasePlatformModel::ScreenShowed(PurchaseResult result, const std::string& productId)
{
    if (!m_watched)
        return std::string("a screen showed ") + ResultName(result) + " with none watching";
    const Taken& purchase = m_purchases[*m_watched];
    if (!productId.empty() && productId != purchase.productId)
        return std::string("the screen of a purchase of ") + purchase.productId + " showed " + ResultName(result) +
               " of " + productId;
    m_screenShown = m_screenShown || result != PurchaseResult::Checking;
    m_checkingShown = m_checkingShown || result == PurchaseResult::Checking;
    // The player reads a failure as the same text whether the platform said it or said nothing in time.
    const bool saidFailed =
        std::find(purchase.said.begin(), purchase.said.end(), PurchaseResult::Failed) != purchase.said.end();
    return ScreenHeard(result, "showed", result == PurchaseResult::Failed && !saidFailed);
}

std::string PurchasePlatformModel::ScreenHeard(PurchaseResult result, const std::string& how, bool noWordInTime)
{
    Taken& purchase = m_purchases[*m_watched];
    // Not a word: the client checks one it may take with the history, and owes the outcome.
    if (result == PurchaseResult::Checking) {
        if (!purchase.outcomeOwed && m_words == purchase.wordsBefore)
            return "a screen " + how + " its purchase is being checked, and no word was said since it was asked";
        purchase.outcomeOwed = true;
        purchase.everChecked = true;
        return {};
    }
    // The failure reply stands for no word in time: a lie once the platform said it was paid or owned.
    if (noWordInTime) {
        if (purchase.paidWordSaid)
            return "a screen " + how + " the failure reply, its purchase was said " + ResultName(purchase.word);
        return {};
    }
    if (std::find(purchase.said.begin(), purchase.said.end(), result) == purchase.said.end())
        return "a screen " + how + " " + ResultName(result) + ", its purchase's word is " + ResultName(purchase.word);
    // Pending promises the outcome later still.
    purchase.outcomeOwed = purchase.outcomeOwed && result == PurchaseResult::Pending;
    return {};
}

std::string PurchasePlatformModel::ConsoleTold(const std::string& line)
{
    bool paid = false;
    const std::string productId = OutcomeProduct(line, &paid);
    if (productId.empty())
        return {};
    // The player hears of a purchase of the product told it is being checked; which one of them the
    // client may not know, but what it says is true of as many purchases of the product.
    const auto owed = std::find_if(m_purchases.begin(), m_purchases.end(), [&](const Taken& p) {
        return (p.outcomeOwed || p.outcomeMayBeOwed) && p.productId == productId;
    });
    if (owed == m_purchases.end())
        return "the console told the outcome of a purchase of " + productId + " that no screen was told is checked";
    // Unpaid is true of one the platform ended unpaid, and of one it never ended whose lapse passed (the
    // client gave up waiting; a payment the player makes later is ordered all the same).
    const auto trueOf = [&](const Taken& p) {
        const bool owned = std::find(p.said.begin(), p.said.end(), PurchaseResult::AlreadyOwned) != p.said.end();
        return p.asked && p.productId == productId &&
               (paid ? p.paid || owned : !p.paid && !owned && (p.final || !p.withinLapse));
    };
    const size_t trueOfMany = static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(), trueOf));
    const auto matching = std::find_if(m_purchases.begin(), m_purchases.end(),
                                       [&](const Taken& p) { return (p.outcomeOwed || p.outcomeMayBeOwed) && trueOf(p); });
    Taken& outcome = matching != m_purchases.end() ? *matching : *owed;
    // One save.dat may still have owed after a write failed is told again, truly: it is no new outcome.
    const bool repeat = !outcome.outcomeOwed && outcome.outcomeMayBeOwed;
    outcome.outcomeOwed = outcome.outcomeMayBeOwed = false;
    if (repeat)
        return trueOfMany == 0 ? "the console told the outcome of " + productId + " again, and falsely" : std::string();
    size_t& told = paid ? m_confirmedTold[productId] : m_unpaidTold[productId];
    if (++told > trueOfMany)
        return "the console told " + std::to_string(told) + " purchases of " + productId + (paid ? " paid" : " unpaid") +
               ", more than were";
    return {};
}

std::string PurchasePlatformModel::CheckStep(const std::vector<PurchaseOrder>& orders) const
{
    if (!m_finishFault.empty())
        return m_finishFault;
    if (std::string wrong = OwedWordFault("a screen still waits after its purchase's word, "); !wrong.empty())
        return wrong;
    // Only while every request of this run has had its end may every payment told be ordered.
    return CheckOrders(orders, m_lists.empty() && m_ends == m_requests);
}

std::string PurchasePlatformModel::CheckEverythingSettled(const std::vector<PurchaseOrder>& orders) const
{
    std::string wrong = CheckOrders(orders, true);
    // (One whose word the client could mistake to the end may be paid or not: it need not be told which.)
    for (const Taken& purchase : m_purchases) {
        if (wrong.empty() && purchase.outcomeOwed && purchase.sure)
            wrong = "the purchase of " + purchase.productId + " was told it is being checked, and never its outcome";
    }
    return wrong.empty() ? wrong : "at the end, once the platform answered all it will: " + wrong;
}

std::string PurchasePlatformModel::CheckOrders(const std::vector<PurchaseOrder>& orders, bool exact) const
{
    std::map<std::string, size_t> paid;
    std::map<std::string, size_t> paidSure;
    // A receipt may pay for several products (one receipt text for two payments).
    std::map<std::string, std::set<std::string>> productsOfReceipt;
    size_t paidInAll = 0;
    for (const Taken& purchase : m_purchases) {
        if (purchase.paid && purchase.paymentTold) {
            ++paid[purchase.productId];
            ++paidInAll;
        }
        if (purchase.paid && purchase.paymentTold && purchase.sure)
            ++paidSure[purchase.productId];
        if (purchase.paid)
            productsOfReceipt[purchase.receipt].insert(purchase.productId);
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
        if (bought->second.count(order.productId) == 0)
            return "the order of " + order.receipt + " names " + order.productId + ", which it did not pay for";
        if (!receipts.insert(order.productId + " " + order.receipt).second)
            return order.receipt + " of " + order.productId + " is ordered twice";
    }
    if (exact && orderedInAll < paidInAll)
        return std::to_string(paidInAll) + " payments told, " + std::to_string(orderedInAll) + " ordered";
    for (const std::string& productId : m_products) {
        const bool wrong = exact ? ordered[productId] != paid[productId]
                                 : ordered[productId] > paid[productId] || ordered[productId] < paidSure[productId];
        if (wrong)
            return std::to_string(paid[productId]) + " payments of " + productId + " told (" +
                   std::to_string(paidSure[productId]) + " surely), " + std::to_string(ordered[productId]) +
                   " ordered" + (exact ? "" : " while a history list is owed");
    }
    return {};
}

std::string PurchasePlatformModel::CheckSaved(const PurchaseLedger& readBack) const
{
    const std::vector<PurchaseLedger::Record>& records = readBack.Records();
    for (const Taken& purchase : m_purchases) {
        // (Left at the ledger's bound, it is told again at the start, after this.)
        if (!purchase.paid || !purchase.paymentTold || purchase.finished || !purchase.receiptTold ||
            (purchase.leftAtBound && purchase.toldAgainAtStart))
            continue;
        const std::string key = PurchaseLedger::ReceiptKey(purchase.receipt);
        const bool kept = std::any_of(records.begin(), records.end(), [&](const PurchaseLedger::Record& r) {
            // Or kept for the history to name its product; or, where the restart may have cut off its
            // order, waiting for the word the platform says again at the start, or for the history the
            // read-back ledger asks for.
            const bool waiting = r.state == PurchaseState::Asked || r.state == PurchaseState::Pending ||
                                 r.state == PurchaseState::Lapsed;
            // A purchase of the product paid by a guess (another payment the history listed) still takes its
            // own word, said again or listed, as a second payment.
            const bool waitsAgain = (purchase.toldAgainAtStart || readBack.WantsHistory()) &&
                                    r.productId == purchase.productId &&
                                    ((r.receiptKey.empty() && waiting) || r.guessed);
            return waitsAgain ||
                   (r.receiptKey == key && (r.productId == purchase.productId || r.state == PurchaseState::Unsettled));
        });
        if (!kept)
            return "save.dat does not hold " + purchase.receipt + " of " + purchase.productId;
    }
    return {};
}

size_t PurchasePlatformModel::HeldByTheClient() const
{
    // What the client cannot forget until the history settles it: a payment it was told of (or, after a
    // failed write, may have read back), a word on one it kept (one a receipt, or a product's item state),
    // the purchase that waits, and each purchase whose word it could have mistaken (a later word may still
    // be its own).
    const size_t unsure = static_cast<size_t>(std::count_if(
        m_purchases.begin(), m_purchases.end(), [](const Taken& p) { return p.asked && !p.sure && !p.paid; }));
    const size_t mayBeReadBack = static_cast<size_t>(std::count_if(m_purchases.begin(), m_purchases.end(),
        [](const Taken& p) { return p.paid && !p.paymentTold && !p.finished && p.mayBeReadBack; }));
    return 2 * (PaidCount() + mayBeReadBack) + m_products.size() + 1 + unsure;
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

}  // namespace testsupport

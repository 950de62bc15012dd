// Which products the purchase flow asks the platform to finish; see PurchaseFinishes.h.
#include "source/store/PurchaseFinishes.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

// Keeps back a product's finish until nothing unfinished would go down with it. Entries taken
// gather until their list ends, while entries not taken, words left untaken and the order a screen
// still owes act as holds. Finishes asked for directly wait on the same holds. Collecting the
// products to finish empties what it returns, and a list's end both releases gathered products and
// lifts holds older than its ask.
void PurchaseFinishes::OnEntry(const std::string& productId, const std::string& receipt, bool taken,
                               bool leftToScreen, int64_t asks)
{
    // A word is kept with an empty receipt, so without the first test a taken entry whose receipt
    // is empty would lift its hold too.
    const auto same = [&](const Untaken& u) { return !u.word && u.productId == productId && u.receipt == receipt; };
    if (!taken) {
        const auto known = std::find_if(m_untaken.begin(), m_untaken.end(), same);
        if (known != m_untaken.end()) {
            known->namedAgain = true;
        } else if (m_untaken.size() < kMaxUntaken) {
            m_untaken.push_back({productId, receipt, asks});
        } else {
            if (!m_holdAll)
                LogMessage("More than %zu listed payments are not taken; no product is finished at the store until a "
                           "purchase history asked since has ended",
                           kMaxUntaken);
            m_holdAll = true;
            m_holdAllAfter = asks;
        }
        return;
    }
    std::erase_if(m_untaken, same);
    if (leftToScreen) {
        m_onceOrdered = productId;
        m_onceOrderedListEnded = false;
    } else {
        m_listed.insert(productId);
    }
}

void PurchaseFinishes::OnWordLeft(const std::string& productId, int64_t asks)
{
    const auto held = std::find_if(m_untaken.begin(), m_untaken.end(),
                                   [&](const Untaken& u) { return u.word && u.productId == productId; });
    if (held != m_untaken.end()) {
        // A later word restarts the wait: seen again after ask 3, it outlasts the end of list 3
        // and goes with list 4's.
        held->seenAfter = asks;
        return;
    }
    if (!productId.empty() && m_untaken.size() < kMaxUntaken) {
        m_untaken.push_back({productId, {}, asks, false, true});
        return;
    }
    if (!m_holdAll)
        LogMessage("A payment's word was left untaken (%s); no product is finished at the store until a purchase "
                   "history asked since has ended",
                   productId.empty() ? "no product" : productId.c_str());
    m_holdAll = true;
    m_holdAllAfter = asks;
}

void PurchaseFinishes::OnFinishAsked(const std::string& productId)
{
    if (m_holdAll || Holds(productId))
        LogMessage("The finish of %s waits: a listed payment of it is still held unfinished", productId.c_str());
    m_asked.insert(productId);
}

bool PurchaseFinishes::Holds(const std::string& productId) const
{
    return productId == m_onceOrdered ||
           std::any_of(m_untaken.begin(), m_untaken.end(), [&](const Untaken& u) { return u.productId == productId; });
}

std::vector<std::string> PurchaseFinishes::TakeListed()
{
    std::vector<std::string> finish;
    // Kept for the list that lets them go.
    if (m_holdAll)
        return finish;
    // A held product's entries are listed again; nothing lists an asked finish again, so it waits here.
    for (const std::string& productId : std::exchange(m_ended, {})) {
        if (!Holds(productId))
            finish.push_back(productId);
    }
    for (auto asked = m_asked.begin(); asked != m_asked.end();) {
        if (Holds(*asked)) {
            ++asked;
            continue;
        }
        // A product can be both listed and asked for; it must go out once.
        if (std::find(finish.begin(), finish.end(), *asked) == finish.end())
            finish.push_back(*asked);
        asked = m_asked.erase(asked);
    }
    return finish;
}

void PurchaseFinishes::OnListEnd(int64_t ask)
{
    if (ask == 0)
        return;
    m_ended.merge(m_listed);
    // The merge leaves behind products already in m_ended, so the rest is cleared here.
    m_listed.clear();
    // Stays set over later lists, so that the order, once made, puts the product straight among
    // the ended ones.
    m_onceOrderedListEnded = m_onceOrderedListEnded || !m_onceOrdered.empty();
    // Strictly later: a hold set after ask 4 survives the end of list 4, which may have been on
    // its way already.
    if (m_holdAll && ask > m_holdAllAfter)
        m_holdAll = false;
    std::erase_if(m_untaken, [&](const Untaken& u) { return u.seenAfter < ask && !u.namedAgain; });
    // Only after the erase, which reads the marks; the next list must name each payment afresh.
    for (Untaken& untaken : m_untaken)
        untaken.namedAgain = false;
}

void PurchaseFinishes::OnceOrdered()
{
    if (m_onceOrdered.empty())
        return;
    (m_onceOrderedListEnded ? m_ended : m_listed).insert(std::exchange(m_onceOrdered, {}));
}

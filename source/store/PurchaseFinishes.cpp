// Which products the purchase manager asks the platform to finish; see PurchaseFinishes.h.
#include "source/store/PurchaseFinishes.h"

#include <algorithm>
#include <utility>

void PurchaseFinishes::OnEntry(const std::string& productId, const std::string& receipt, bool taken,
                               bool leftToScreen)
{
    const auto same = [&](const Untaken& u) { return u.productId == productId && u.receipt == receipt; };
    if (!taken) {
        const auto known = std::find_if(m_untaken.begin(), m_untaken.end(), same);
        if (known == m_untaken.end())
            m_untaken.push_back({productId, receipt});
        else
            known->namedAgain = true;
        return;
    }
    m_untaken.erase(std::remove_if(m_untaken.begin(), m_untaken.end(), same), m_untaken.end());
    if (leftToScreen)
        m_onceOrdered = productId;
    else
        m_listed.insert(productId);
}

std::vector<std::string> PurchaseFinishes::TakeListed()
{
    std::vector<std::string> finish;
    for (const std::string& productId : std::exchange(m_listed, {})) {
        const bool untaken = std::any_of(m_untaken.begin(), m_untaken.end(),
                                         [&](const Untaken& u) { return u.productId == productId; });
        if (productId != m_onceOrdered && !untaken)
            finish.push_back(productId);
    }
    return finish;
}

void PurchaseFinishes::OnHistoryAsked(bool opensWait)
{
    if (!opensWait)
        return;
    for (Untaken& untaken : m_untaken) {
        untaken.askedSince = true;
        untaken.namedAgain = false;
    }
}

void PurchaseFinishes::OnListEnd(bool complete)
{
    if (!complete)
        return;
    m_untaken.erase(std::remove_if(m_untaken.begin(), m_untaken.end(),
                                   [](const Untaken& u) { return u.askedSince && !u.namedAgain; }),
                    m_untaken.end());
}

std::string PurchaseFinishes::TakeOnceOrdered() { return std::exchange(m_onceOrdered, {}); }

void PurchaseFinishes::Clear()
{
    m_listed.clear();
    m_untaken.clear();
    m_onceOrdered.clear();
}

// Which products the purchase manager asks the platform to finish; see PurchaseFinishes.h.
#include "source/store/PurchaseFinishes.h"

#include <utility>

void PurchaseFinishes::OnEntry(const std::string& productId, bool taken, bool leftToScreen)
{
    if (!taken)
        m_untaken.insert(productId);
    else if (leftToScreen)
        m_onceOrdered = productId;
    else
        m_listed.insert(productId);
}

std::vector<std::string> PurchaseFinishes::TakeListed()
{
    std::vector<std::string> finish;
    for (const std::string& productId : std::exchange(m_listed, {})) {
        if (productId != m_onceOrdered && m_untaken.count(productId) == 0)
            finish.push_back(productId);
    }
    return finish;
}

std::string PurchaseFinishes::TakeOnceOrdered() { return std::exchange(m_onceOrdered, {}); }

void PurchaseFinishes::Clear()
{
    m_listed.clear();
    m_untaken.clear();
    m_onceOrdered.clear();
}

// The purchase ledger's bounds (promise 5): past kMaxRecords it forgets, oldest first, only what no
// later word can concern (a declined or owned purchase no screen watches and no player waits on; a paid
// one goes only once a list asked after it no longer names it, PurchaseLedgerHistory.cpp) and wants the
// history, which settles the rest; at kMaxHeldRecords it refuses a new purchase or word (at
// kMaxOrderedRecords a payment's order), saying which bound refused. See PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "source/store/PurchaseLedgerStates.h"

#include <algorithm>
#include <limits>

using namespace purchasestates;

PurchaseRefusal PurchaseLedger::RefusalOfNewPurchase() const
{
    if (HoldsBuyingUp())
        return PurchaseRefusal::OneWaits;
    return m_records.size() >= kMaxHeldRecords && !CanForgetOne() ? PurchaseRefusal::LedgerFull
                                                                  : PurchaseRefusal::None;
}

bool PurchaseLedger::Forgettable(const Record& record) const
{
    return record.id != m_watched && !record.checking && InStates(record, kConcernsNoWord);
}

bool PurchaseLedger::CanForgetOne() const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) { return Forgettable(r); });
}

bool PurchaseLedger::ForgetOne()
{
    const auto forget = std::find_if(m_records.begin(), m_records.end(), [&](const Record& r) { return Forgettable(r); });
    if (forget == m_records.end())
        return false;
    LogMessage("Purchase %u (%s, %s) ages out of the ledger, past its %zu records", forget->id,
               forget->productId.c_str(), PurchaseStateName(forget->state), kMaxRecords);
    m_records.erase(forget);
    return true;
}

PurchaseLedger::Record* PurchaseLedger::Add(const std::string& productId, PurchaseState state, uint32_t now)
{
    while (m_records.size() >= kMaxRecords && ForgetOne()) {
    }
    // Only what the history can settle is left: a list asked from now on settles it (one awaited will,
    // at least in part, and asked again for each record past the size every list would name again all
    // the one before it named).
    if (m_records.size() >= kMaxRecords && !AwaitsList())
        m_historyWanted = true;
    const size_t bound = (StateBit(state) & kOrdered) != 0 ? kMaxOrderedRecords : kMaxHeldRecords;
    if (m_records.size() >= bound) {
        LogMessage("The purchase ledger is at its bound of %zu records it cannot forget; the store's word is left "
                   "for it to tell again once the purchase history has settled them",
                   bound);
        return nullptr;
    }
    Record record;
    record.id = NextId();
    record.productId = productId;
    record.state = state;
    record.askedAt = now;
    record.since = m_asks;
    m_records.push_back(std::move(record));
    return &m_records.back();
}

bool PurchaseLedger::MakeRoomWhileReading(const Record& record, const std::string& what)
{
    while (m_records.size() >= (InStates(record, kOrdered) ? kMaxOrderedRecords : kMaxHeldRecords)) {
        if (!ForgetOne()) {
            LogMessage("The saved purchases hold more than the ledger's bound of records it cannot forget; "
                       "\"%.40s\" is left out",
                       what.c_str());
            return false;
        }
    }
    return true;
}

uint32_t PurchaseLedger::NextId()
{
    // Ids run round past the largest; one still in use is passed over.
    for (;;) {
        const uint32_t id = m_nextId;
        m_nextId = m_nextId == std::numeric_limits<uint32_t>::max() ? 1 : m_nextId + 1;
        if (!Find(id))
            return id;
    }
}

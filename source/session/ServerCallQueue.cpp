// The bounded queue of the server's delayed calls; see ServerCallQueue.h.
#include "source/session/ServerCallQueue.h"

#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"

bool ServerCallQueue::Post(EntityComponent* target, int32_t delayMs, const std::string& name, const VariantList& list,
                           uint32_t timing)
{
    if (delayMs > static_cast<int32_t>(kMaxServerCallDelayMs)) {
        ++m_dropped;
        LogMessage("Dropped the server call %s: its delay of %d ms is above %u ms (%zu server calls dropped so far)",
                   ServerTextForLog(name).c_str(), delayMs, kMaxServerCallDelayMs, m_dropped);
        return false;
    }
    if (GetWaitingCount() >= kMaxQueuedServerCalls) {
        ++m_dropped;
        LogMessage("Dropped the server call %s: %zu calls wait already (%zu server calls dropped so far)",
                   ServerTextForLog(name).c_str(), GetWaitingCount(), m_dropped);
        return false;
    }
    GetMessageManager()->CallComponentFunction(target, static_cast<uint32_t>(delayMs), name, &list, timing,
                                               m_waitingShare);
    return true;
}

// The bounded queue of the server's delayed calls; see ServerCallQueue.h.
#include "source/session/ServerCallQueue.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"

bool ServerCallQueue::Admit(int32_t delayMs, const std::string& name)
{
    enum : uint64_t { kTooLate, kQueueFull };
    if (delayMs > static_cast<int32_t>(kMaxServerCallDelayMs)) {
        ++m_dropped;
        if (m_dropLog.Allow(uint64_t{kTooLate}, GetTick(TIMER_SYSTEM)))
            LogMessage("Dropped the server call %s: its delay of %d ms is above %u ms (%zu server calls dropped so far)",
                       ServerTextForLog(name).c_str(), delayMs, kMaxServerCallDelayMs, m_dropped);
        return false;
    }
    if (GetWaitingCount() >= kMaxQueuedServerCalls) {
        ++m_dropped;
        if (m_dropLog.Allow(uint64_t{kQueueFull}, GetTick(TIMER_SYSTEM)))
            LogMessage("Dropped the server call %s: %zu calls wait already (%zu server calls dropped so far)",
                       ServerTextForLog(name).c_str(), GetWaitingCount(), m_dropped);
        return false;
    }
    return true;
}

bool ServerCallQueue::Post(EntityComponent* target, int32_t delayMs, const std::string& name, const VariantList& list,
                           uint32_t timing)
{
    if (!Admit(delayMs, name))
        return false;
    GetMessageManager()->CallComponentFunction(target, static_cast<uint32_t>(delayMs), name, &list, timing,
                                               m_waitingShare);
    return true;
}

void ServerCallQueue::DropWaiting()
{
    const size_t waiting = GetWaitingCount();
    if (waiting == 0)
        return;
    GetMessageManager()->RemoveMessagesSharing(m_waitingShare);
    LogMessage("Dropped %zu delayed server calls of the session that ended", waiting);
}

bool ServerCallQueue::PostGuiString(uint32_t type, const std::string& text, int32_t delayMs, uint32_t timing,
                                    const char* what)
{
    if (!Admit(delayMs, what))
        return false;
    GetMessageManager()->SendGUIString(type, text, static_cast<uint32_t>(delayMs), timing, m_waitingShare);
    return true;
}

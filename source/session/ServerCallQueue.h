// The delayed calls a server asks for (function calls with a delay, particle and item effects, the
// console texts of the packet check, the notifications, music and sounds of its action texts) on
// their way into the message manager. A server must not make
// the client hold calls for weeks or by the million: a call delayed beyond kMaxServerCallDelayMs,
// or one that finds kMaxQueuedServerCalls server calls waiting, is dropped, counted, and logged at a
// limited rate: one line per reason and interval, which gives the count of drops so far. A negative delay keeps its meaning: it wraps to a time just passed, so the call
// is delivered at the next update.
#pragma once

#include "engine/core/ServerLogLimiter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class EntityComponent;
class VariantList;

class ServerCallQueue {
public:
    // Ten minutes: far beyond any effect or message a game shows, far below the 24 days a signed
    // delay can say.
    static constexpr uint32_t kMaxServerCallDelayMs = 10 * 60 * 1000;
    static constexpr size_t kMaxQueuedServerCalls = 2048;

    // Queues the call `name` with `list` on `target`'s functions after `delayMs`, on `timing`'s
    // clock. False when the call was dropped.
    bool Post(EntityComponent* target, int32_t delayMs, const std::string& name, const VariantList& list,
              uint32_t timing);
    // Queues the application's message `type` (music, a sound) with `text` after `delayMs`, the
    // same way; `what` names it in the log line of a drop.
    bool PostGuiString(uint32_t type, const std::string& text, int32_t delayMs, uint32_t timing, const char* what);

    // Removes every call still waiting: they belong to a session that has ended, and must not reach
    // the one that follows it (a dialog over its connect screen, a sound in its world). Logged with
    // their count when there were any.
    void DropWaiting();

    // Server calls queued and neither delivered nor removed yet.
    size_t GetWaitingCount() const { return static_cast<size_t>(m_waitingShare.use_count() - 1); }
    size_t GetDroppedCount() const { return m_dropped; }

private:
    // Whether a call named `name` delayed by `delayMs` may wait now; a refusal is counted and logged.
    bool Admit(int32_t delayMs, const std::string& name);

    // Each waiting call's message holds a copy, so the use count counts them.
    std::shared_ptr<const int> m_waitingShare = std::make_shared<const int>(0);
    size_t m_dropped = 0;
    ServerLogLimiter m_dropLog{"Dropped server calls"};
};

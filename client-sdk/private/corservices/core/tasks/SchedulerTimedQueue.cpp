// Deadline order with first-in-first-out ties, and the scan for the first due or finished job.
#include "corservices/core/tasks/SchedulerTimedQueue.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/tasks/Job.h"

#include <algorithm>

namespace corservices {

void SchedulerTimedQueue::push(Job& job)
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    const bool wakeUpRequested = job.takeWakeUpRequest();
    const std::uint64_t deadline = wakeUpRequested || job.isAwaitWokenUp() ? now : now + job.getWaitDelay();
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), deadline,
                                        [](std::uint64_t value, const Entry& entry) { return value < entry.deadline; });
    m_entries.insert(place, Entry{deadline, SmartPtr<Job>(&job)});
}

bool SchedulerTimedQueue::makeDue(const Job& job)
{
    const auto found = find(job);
    if (found == m_entries.end())
        return false;
    moveToFront(found);
    return true;
}

bool SchedulerTimedQueue::endStartDelay(const Job& job, std::uint64_t longestDelay)
{
    // A job queued here runs nowhere, and its count and delay were written before it came: they are read safely.
    const auto inStartDelay = [longestDelay](const Entry& entry) {
        return entry.job->getCount() == 0 && entry.job->getWaitDelay() <= longestDelay;
    };
    const auto found = find(job);
    if (found == m_entries.end() || !inStartDelay(*found))
        return false;
    // The jobs started before it that are still in their start delay start first, in the order they came.
    const auto end = std::next(found);
    const auto starting = std::stable_partition(m_entries.begin(), end, inStartDelay);
    const std::uint64_t now = ClockSteady::getTimeMilli();
    const std::uint64_t deadline = starting == m_entries.end() ? now : std::min(now, starting->deadline);
    for (auto entry = m_entries.begin(); entry != starting; ++entry)
        entry->deadline = deadline;
    return true;
}

Queue<SchedulerTimedQueue::Entry>::iterator SchedulerTimedQueue::find(const Job& job)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&job](const Entry& entry) { return entry.job == &job; });
}

void SchedulerTimedQueue::moveToFront(Queue<Entry>::iterator entry)
{
    const SmartPtr<Job> woken = entry->job;
    m_entries.erase(entry);
    // At the front, and no later than the front's deadline, so the order by deadline holds.
    const std::uint64_t now = ClockSteady::getTimeMilli();
    m_entries.push_front(Entry{m_entries.empty() ? now : std::min(now, m_entries.front().deadline), woken});
}

SmartPtr<Job> SchedulerTimedQueue::pop()
{
    if (m_entries.empty())
        return SmartPtr<Job>();
    SmartPtr<Job> job = m_entries.front().job;
    m_entries.pop_front();
    return job;
}

SmartPtr<Job> SchedulerTimedQueue::popExpired()
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    const auto expired = std::find_if(m_entries.begin(), m_entries.end(), [now](const Entry& entry) {
        return entry.job->getState() == Job::Complete || entry.deadline <= now || entry.job->isAwaitWokenUp();
    });
    if (expired == m_entries.end())
        return SmartPtr<Job>();
    SmartPtr<Job> job = expired->job;
    m_entries.erase(expired);
    return job;
}

std::uint64_t SchedulerTimedQueue::getNextDeadline() const
{
    return m_entries.empty() ? 0 : m_entries.front().deadline;
}

void SchedulerTimedQueue::makeDueForCancel(Vector<SmartPtr<Job>>& cancelled)
{
    // Made due now, so the next pass moves them on; sorting again keeps the order push relies on.
    const std::uint64_t now = ClockSteady::getTimeMilli();
    for (Entry& entry : m_entries) {
        if (entry.job->getState() == Job::Complete)
            continue;
        entry.deadline = now;
        cancelled.push_back(entry.job);
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& left, const Entry& right) { return left.deadline < right.deadline; });
}

}  // namespace corservices

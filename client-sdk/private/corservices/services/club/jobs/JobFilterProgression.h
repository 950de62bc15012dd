// The items of a progression list (unit actions, XP actions, badges or conditions) whose ids were asked for, keyed
// by id. The job waits for the list request that the club client started or shares, then keeps a copy of each
// asked item; ids the list lacks are simply absent.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/SharedResultWatch.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/containers/Map.h>
#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

template <class T>
class JobFilterProgression : public JobCorservicesCall<Map<String, T>> {
public:
    using Base = JobCorservicesCall<Map<String, T>>;

    JobFilterProgression(AsyncResultInternal<Map<String, T>>& result, const FacadeInterface& facade,
                         const AsyncResult<Vector<T>>& progressionsList, const Vector<String>& ids)
        : Base(result, facade,
               Job::Step(&JobFilterProgression::waitForProgressionsList, "JobFilterProgression::waitForProgressionsList"),
               Base::kInitialWaitMilliseconds),
          m_progressionsList(progressionsList),
          m_ids(ids)
    {
    }

private:
    void waitForProgressionsList()
    {
        switch (m_watch.poll(m_progressionsList)) {
        case SharedResultWatch::Pending:
            this->setToWaiting(SharedResultWatch::kPollMilliseconds);
            return;
        case SharedResultWatch::TimedOut:
            failFilter(SharedResultWatch::timedOut("JobFilterProgression", m_progressionsList,
                                                   ClubErrorHandler::kClubErrorBase));
            return;
        case SharedResultWatch::Ended:
            break;
        }
        if (!m_progressionsList.hasSucceeded()) {
            // The list request's description names the list; its own error text follows it, so the host keeps
            // the cause.
            const ErrorDetails& error = m_progressionsList.getError();
            failFilter(ErrorDetails(error.m_code, String(m_progressionsList.getDescription()) + ": " + error.m_message,
                                    CORSERVICES_HERE));
            return;
        }
        this->setToWaiting(SharedResultWatch::kPollMilliseconds);
        this->setStep(Job::Step(&JobFilterProgression::filterProgressions, "JobFilterProgression::filterProgressions"));
    }

    void filterProgressions()
    {
        Map<String, T> selected;
        for (const T& item : m_progressionsList.getResult()) {
            for (const String& id : m_ids) {
                if (item.m_id == id)
                    selected[id] = item;
            }
        }
        this->reportSuccess(m_progressionsList.getError(), selected);
    }

    void failFilter(const ErrorDetails& error)
    {
        this->log(LogLevel::Error, LogCategory::Club, error.m_message);
        this->reportError(error);
    }

    // A copy sharing the list request's result, which other callers may share too.
    AsyncResult<Vector<T>> m_progressionsList;
    Vector<String> m_ids;
    SharedResultWatch m_watch;
};

}  // namespace corservices

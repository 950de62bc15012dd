// The table of a change's moves.
#include "corservices/services/ServiceChange.h"

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

using S = ServiceChange;

constexpr const char* kChangeStateNames[S::kStateCount] = {"Unsent",  "Sent",       "Changed",   "ChangedAndSent",
                                                           "Refused", "Reconciled", "ViewsKept", "ViewsDropped"};
constexpr const char* kChangeInputNames[S::kInputCount] = {"Send",       "Success",   "Refusal",
                                                           "Unanswered", "Reconcile", "End"};

// The next state by state (rows) and input (columns: Send, Success, Refusal, Unanswered, Reconcile, End). An
// answer counts only for a change that waits for one. Once the service made a change or may have, nothing but the
// job's own reconciling with the service's answer, once no other change waits for its answer, makes the views
// right again: a later refusal of another request does not undo it. A change sent after the end (a cancel that
// came as it went out) leaves the views dropped at once.
constexpr S::State kChangeMoves[S::kStateCount][S::kInputCount] = {
    /* Unsent */ {S::Sent, S::Unsent, S::Unsent, S::Unsent, S::Unsent, S::ViewsKept},
    /* Sent */ {S::Sent, S::Changed, S::Refused, S::Changed, S::Sent, S::ViewsDropped},
    /* Changed */ {S::ChangedAndSent, S::Changed, S::Changed, S::Changed, S::Reconciled, S::ViewsDropped},
    /* ChangedAndSent */
    {S::ChangedAndSent, S::Changed, S::Changed, S::Changed, S::ChangedAndSent, S::ViewsDropped},
    /* Refused */ {S::Sent, S::Refused, S::Refused, S::Refused, S::Refused, S::ViewsKept},
    /* Reconciled */ {S::Sent, S::Reconciled, S::Reconciled, S::Reconciled, S::Reconciled, S::ViewsKept},
    /* ViewsKept */ {S::ViewsDropped, S::ViewsKept, S::ViewsKept, S::ViewsKept, S::ViewsKept, S::ViewsKept},
    /* ViewsDropped */
    {S::ViewsDropped, S::ViewsDropped, S::ViewsDropped, S::ViewsDropped, S::ViewsDropped, S::ViewsDropped},
};

}  // namespace

const char* ServiceChange::getStateName(State state)
{
    return state >= 0 && state < kStateCount ? kChangeStateNames[state] : "INVALID_ENUM_VALUE";
}

const char* ServiceChange::getInputName(Input input)
{
    return input >= 0 && input < kInputCount ? kChangeInputNames[input] : "INVALID_ENUM_VALUE";
}

bool ServiceChange::move(Input input, const char* owner)
{
    State from = m_state.load();
    State to = from;
    do {
        to = kChangeMoves[from][input];
    } while (to != from && !m_state.compare_exchange_weak(from, to));
    if (to == from)
        return false;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Job,
                    "The change of " << (owner ? owner : "") << " moves from " << getStateName(from) << " to "
                                     << getStateName(to) << " on " << getInputName(input));
    return to == ViewsDropped;
}

}  // namespace corservices

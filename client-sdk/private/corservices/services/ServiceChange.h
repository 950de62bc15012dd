// What a job knows of the change it asked of the service (a POST, PUT or DELETE), which decides whether the views
// the library caches of what it changes (a space's rewards, a friend list) may still be served. They are kept when
// nothing was sent, when the service refused the change (a client error status to the change's only send: it did
// not make it), and when the job brought them in line with the service's answer itself. Otherwise they are dropped
// as the job ends: the service made the change, or may have (no reply, a server error, a reply that cannot be read,
// a cancel once sent, a refusal of a repeat sent after a try that broke off once sent or was answered with a server
// error: a real service answers the repeat of a change it made 404 or 409), so the host's next look reaches the
// service instead of a view of before the change.
//
// One record per job. Its inputs come from the job's steps, and its end also from a thread that cancels the job, so
// the state is one atomic value moved by move() alone.
#pragma once

#include <atomic>
#include <cstdint>

namespace corservices {

class ServiceChange {
public:
    enum State : std::int32_t {
        Unsent = 0,
        // Out, its answer not yet come.
        Sent = 1,
        // The service made the change, or may have: it answered with success, with a server error or not at all.
        Changed = 2,
        // Changed, and another change is out.
        ChangedAndSent = 3,
        Refused = 4,
        Reconciled = 5,
        ViewsKept = 6,
        ViewsDropped = 7,
    };
    static constexpr std::int32_t kStateCount = 8;

    enum Input : std::int32_t {
        // A request that changes the service's state went out.
        Send = 0,
        // Its answer, by status: 200 to 299; 400 to 499 to its only send; anything else (a client error status to a
        // repeat of a send that may have reached the service too), or no answer at all.
        Success = 1,
        Refusal = 2,
        Unanswered = 3,
        // The job brought the views in line with the service's answer.
        Reconcile = 4,
        // The job's call ends: its outcome, or a cancel.
        End = 5,
    };
    static constexpr std::int32_t kInputCount = 6;

    static const char* getStateName(State state);
    static const char* getInputName(Input input);

    // Moves the state as the table says for `input` and logs a move that changes it, naming `owner` (the job's
    // description); true for the one move that leaves the views to be dropped.
    bool move(Input input, const char* owner);
    State getState() const { return m_state.load(); }
    // The job's call ended: its views were kept or dropped.
    bool hasEnded() const
    {
        const State state = m_state.load();
        return state == ViewsKept || state == ViewsDropped;
    }

private:
    std::atomic<State> m_state{Unsent};
};

}  // namespace corservices

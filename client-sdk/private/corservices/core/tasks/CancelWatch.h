// What watches a thread that cancels a running call between the two steps of the call's end: the call's job is
// told first, which settles what the call leaves behind outside it (the cached views its change may have made
// stale), and only then does the call read as cancelled. Tests hold the cancelling thread there to look at the
// call and its views as a host would in between; the library sets none.
#pragma once

namespace corservices {

class CancelWatch {
public:
    // On the cancelling thread, once the call's job was told of the cancel and before the call reads as
    // cancelled. `description` is the call's own (borrowed; may be null).
    virtual void betweenJobAndCallEnd(const char* description) = 0;

protected:
    CancelWatch() = default;
    CancelWatch(const CancelWatch&) = default;
    CancelWatch& operator=(const CancelWatch&) = default;
    ~CancelWatch() = default;
};

}  // namespace corservices

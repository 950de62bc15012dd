// A call without arguments or result, kept to be made later: the shape of the library's deferred calls such as
// the hand-over of a failed check to the host's system-check callback.
#pragma once


namespace corservices {

class VoidFunctor {
public:
    virtual void operator()() const = 0;
    // Defined in the library, so that the class's virtual table is the library's own at every optimisation level.
    virtual ~VoidFunctor();

protected:
    VoidFunctor() = default;
    VoidFunctor(const VoidFunctor&) = default;
    VoidFunctor& operator=(const VoidFunctor&) = default;
};

}  // namespace corservices

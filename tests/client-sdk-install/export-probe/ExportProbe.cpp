// A library that exports what a reviewed library may, for the export check's own test: a listed class with its
// table and type information, and a standard library instance left out of line. Built a second time with
// STRAY_EXPORTS, it also exports what the check must name: a C function, a global function, another namespace's
// function and a class the list does not hold.
#include <cstddef>
#include <vector>

#define PROBE_EXPORT __attribute__((visibility("default")))

namespace corservices {

class PROBE_EXPORT Listed {
public:
    virtual ~Listed();
    virtual int value() const;
};

Listed::~Listed() = default;

int Listed::value() const
{
    return 1;
}

PROBE_EXPORT std::size_t grow(std::vector<int>& values)
{
    values.push_back(1);
    return values.size();
}

}  // namespace corservices

#ifdef STRAY_EXPORTS
extern "C" PROBE_EXPORT int strayCFunction()
{
    return 2;
}

PROBE_EXPORT int strayGlobalFunction()
{
    return 3;
}

namespace other {

PROBE_EXPORT int strayFunction()
{
    return 4;
}

}  // namespace other

namespace corservices {

class PROBE_EXPORT Unlisted {
public:
    virtual ~Unlisted();
};

Unlisted::~Unlisted() = default;

}  // namespace corservices
#endif

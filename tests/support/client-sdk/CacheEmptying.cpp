// The cache manager's inputs as a host gives them.
#include "tests/support/client-sdk/CacheEmptying.h"

#include "tests/support/client-sdk/ResultWaits.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>

#include <atomic>

namespace cstest {

namespace {

using corservices::PlatformHelper;

::testing::AssertionResult comeBackFrom(PlatformHelper::State away)
{
    // The library must have left the foreground before it is asked back, otherwise the return
    // would be no change of state.
    if (!PlatformHelper::changeState(away).hasSucceeded())
        return ::testing::AssertionFailure() << "the library did not go away";
    const corservices::AsyncResultBatch<corservices::Facade*, void*> back =
        PlatformHelper::changeState(PlatformHelper::Foreground);
    // The return completes asynchronously, so the wait keeps a test from going on too early, for
    // at most kCallDeadlineMs.
    if (!back.wait(kCallDeadlineMs))
        return ::testing::AssertionFailure() << "the library did not come back in time";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The returned text is a literal, valid for the whole run; a value outside the enumeration gives
// an empty string.
const char* cacheEmptyingName(CacheEmptying emptying)
{
    switch (emptying) {
    case CacheEmptying::LocaleChange:
        return "a locale change";
    case CacheEmptying::RegainedFocus:
        return "a regained focus";
    case CacheEmptying::ResumeFromSuspended:
        return "a resume from the suspended mode";
    }
    return "";
}

::testing::AssertionResult emptyCachesBy(CacheEmptying emptying)
{
    // The counter lives across calls, so the alternation carries on from one test to the next in
    // the same program.
    static std::atomic<unsigned> locales{0};
    switch (emptying) {
    case CacheEmptying::LocaleChange:
        // The counter rises before it is tested: the first call sees 1 and sets "fr-FR", the
        // second sees 2 and sets "de-DE".
        corservices::InstancesManager::getInstance()->setLocaleCode(
            corservices::String(++locales % 2 ? "fr-FR" : "de-DE"));
        return ::testing::AssertionSuccess();
    case CacheEmptying::RegainedFocus:
        return comeBackFrom(PlatformHelper::Background);
    case CacheEmptying::ResumeFromSuspended:
        return comeBackFrom(PlatformHelper::Suspended);
    }
    return ::testing::AssertionFailure() << "no such emptying";
}

}  // namespace cstest

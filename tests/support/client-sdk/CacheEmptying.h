// The host's inputs on which the library's cache manager empties every cache of the session, as a host gives them:
// a locale change, a regained focus (back from the background) and a resume from the suspended mode (which also
// cancels every call that runs).
#pragma once

#include <gtest/gtest.h>

namespace cstest {

enum class CacheEmptying { LocaleChange, RegainedFocus, ResumeFromSuspended };
inline constexpr CacheEmptying kCacheEmptyings[] = {CacheEmptying::LocaleChange, CacheEmptying::RegainedFocus,
                                                    CacheEmptying::ResumeFromSuspended};

const char* cacheEmptyingName(CacheEmptying emptying);
// Gives the input and waits until the library is back in the foreground; a locale change sets a locale other than
// the one set last.
::testing::AssertionResult emptyCachesBy(CacheEmptying emptying);

}  // namespace cstest

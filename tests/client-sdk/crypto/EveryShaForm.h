// Runs a check once with each form of the SHA block functions that this processor runs, that form chosen for the
// library's hashes meanwhile; the form chosen before is chosen again afterwards.
#pragma once

#include "corservices/core/crypto/ShaCompress.h"

#include <gtest/gtest.h>

#include <string>

namespace cstest {

template <class Check>
void withEveryShaForm(Check check)
{
    namespace compress = corservices::ShaCompress;
    const char* before = compress::chosen().name;
    for (const compress::Variant& variant : compress::variants()) {
        if (!variant.runsHere())
            continue;
        SCOPED_TRACE(std::string("block functions: ") + variant.name);
        ASSERT_TRUE(compress::choose(variant.name));
        check();
    }
    compress::choose(before);
}

}  // namespace cstest

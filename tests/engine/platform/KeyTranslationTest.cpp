// The window layer's key translation and its reverse.
#include "engine/platform/KeyTranslation.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyTranslationTest, SpecialKeysHaveEngineCodesAndEveryOtherKeyIsItself)
{
    const struct {
        uint32_t virtualKey;
        uint32_t engineKey;
    } keys[] = {
        {27, 500000}, {38, 500004}, {40, 500005}, {37, 500006}, {39, 500007}, {16, 500011},
        {17, 500013}, {112, 500019}, {122, 500029}, {123, 500030}, {65, 65},   {13, 13},
    };
    for (const auto& key : keys) {
        EXPECT_EQ(TranslateVirtualKey(key.virtualKey), key.engineKey) << key.virtualKey;
        EXPECT_EQ(EngineKeyToVirtualKey(key.engineKey), key.virtualKey) << key.engineKey;
    }
    // F13 and up, and codes no key has, stay as they are both ways.
    EXPECT_EQ(TranslateVirtualKey(124), 124u);
    EXPECT_EQ(EngineKeyToVirtualKey(500031), 500031u);
}

}  // namespace

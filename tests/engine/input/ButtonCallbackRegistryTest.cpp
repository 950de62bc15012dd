// The button callback registry: handles carry the button number and a process-wide registration
// id, and every release is recorded.
#include "engine/input/ButtonCallbackRegistry.h"

#include <gtest/gtest.h>

// Two callbacks are registered and then released on the one registry the whole process shares, so
// every count is compared with what was there before the test. A handle holds the registration id
// in its upper 32 bits and the button number in its lower 32: with 3 earlier registrations, button
// 7 gets (3 << 32) | 7. Releasing only appends the handle to a list, even when it is repeated, and
// the registrations themselves stay.
TEST(ButtonCallbackRegistryTest, RegistrationsGetRisingIdsAndReleasesAreRecordedAsGiven)
{
    ButtonCallbackRegistry* registry = &GetButtonCallbackRegistry();
    ASSERT_EQ(registry, &GetButtonCallbackRegistry());
    const size_t before = registry->GetRegistrations().size();
    int clicks = 0;
    const uint64_t first = registry->RegisterButtonCallback(7, [&](const ButtonState& state) { clicks += state.state; });
    const uint64_t second = registry->RegisterButtonCallback(-1, nullptr);

    EXPECT_EQ(first & 0xFFFFFFFFu, 7u);
    EXPECT_EQ(first >> 32, before);
    // Button -1 fills the lower half with ones without spilling into the id above it.
    EXPECT_EQ(second & 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(second >> 32, before + 1);
    ASSERT_EQ(registry->GetRegistrations().size(), before + 2);
    const ButtonCallbackRegistry::Registration& kept = registry->GetRegistrations()[before];
    EXPECT_EQ(kept.buttonNumber, 7);
    kept.callback({7, 1});
    EXPECT_EQ(clicks, 1);

    const size_t released = registry->GetReleasedHandles().size();
    registry->ReleaseButtonCallback(first);
    registry->ReleaseButtonCallback(first);
    EXPECT_EQ(registry->GetReleasedHandles().size(), released + 2);
    EXPECT_EQ(registry->GetReleasedHandles().back(), first);
    EXPECT_EQ(registry->GetRegistrations().size(), before + 2);
    registry->ReleaseButtonCallback(second);
}

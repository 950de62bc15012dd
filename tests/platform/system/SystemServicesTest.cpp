// Installing and restoring system service backends.
#include "platform/system/SystemServices.h"

#include <gtest/gtest.h>

#include "platform/system/HeadlessSystem.h"
#include "platform/system/IDebugOutput.h"
#include "platform/system/IFolders.h"

namespace {

TEST(SystemServicesTest, NullMembersSelectTheDefaultsAndInstallingReturnsWhatWasInUse)
{
    const platform::SystemServices defaults = platform::GetSystemServices();
    platform::ManualClock clock;
    // Taken before the install, since the check below needs the counter to have risen past it.
    const uint64_t generation = platform::SystemServicesGeneration();

    // Only the first member is set; the others are null and resolve to the defaults. The returned
    // set holds the backends that were in use, with the default clock filled in.
    const platform::SystemServices previous = platform::InstallSystemServices({&clock});
    EXPECT_EQ(previous.clock, defaults.clock);
    EXPECT_EQ(platform::GetSystemServices().clock, &clock);
    EXPECT_EQ(platform::GetSystemServices().folders, defaults.folders);
    EXPECT_EQ(platform::GetSystemServices().webPageOpener, defaults.webPageOpener);
    EXPECT_GT(platform::SystemServicesGeneration(), generation);

    // Installing an all-null set brings the default clock back while the local clock still exists,
    // so no pointer to it outlives this test.
    platform::InstallSystemServices({});
    EXPECT_EQ(platform::GetSystemServices().clock, defaults.clock);
}

TEST(SystemServicesTest, HeadlessSystemsNestAndPutBackWhatWasInUse)
{
    const platform::SystemServices defaults = platform::GetSystemServices();
    {
        // The folder is given without a closing slash and read back with one, while "/inner/"
        // below gains no second.
        platform::HeadlessSystem outer("/outer");
        EXPECT_EQ(platform::GetSystemServices().folders->SaveFolder(), "/outer/");
        {
            // The inner system must end before the outer one, because each puts back what it
            // found: first the outer's backends, then the defaults.
            platform::HeadlessSystem inner("/inner/", "/program");
            EXPECT_EQ(platform::GetSystemServices().folders->SaveFolder(), "/inner/");
            EXPECT_EQ(platform::GetSystemServices().folders->ProgramFolder(), "/program/");
            EXPECT_EQ(platform::GetSystemServices().clock, &inner.Clock());
        }
        EXPECT_EQ(platform::GetSystemServices().folders->SaveFolder(), "/outer/");
        EXPECT_EQ(platform::GetSystemServices().clock, &outer.Clock());
        // Text written through the global services reaches the outer recorder, so the debugger
        // output was put back along with the folders and the clock.
        platform::GetSystemServices().debugOutput->Write("to outer");
        EXPECT_EQ(outer.DebugOutput().Text(), "to outer");
    }
    EXPECT_EQ(platform::GetSystemServices().clock, defaults.clock);
    EXPECT_EQ(platform::GetSystemServices().debugOutput, defaults.debugOutput);
}

}  // namespace

// The SDL gamepad backend with SDL's virtual pads: enumeration, the translation of controllers and
// plain joysticks into the extended joystick layout, buffering, and pulling a pad out and plugging
// it in again.
#include "platform/input/SdlGamepadSystem.h"
#include "tests/support/engine/VirtualGamepad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace input = platform::input;
using testsupport::VirtualGamepad;

namespace {

// Creates the gamepad system before the test body runs, so every virtual pad is plugged in after
// the system exists and has to be found by a later enumeration. Pads and devices are locals of the
// test and are gone before the system is destroyed.
class SdlGamepadSystemTest : public testing::Test {
protected:
    SdlGamepadSystemTest() : m_system(input::SdlGamepadSystem::Create()) {}

    std::vector<input::PadDeviceInstance> Devices()
    {
        std::vector<input::PadDeviceInstance> devices;
        EXPECT_EQ(m_system->EnumDevices([&](const input::PadDeviceInstance& device) {
            devices.push_back(device);
            return true;
        }),
                  input::kPadOk);
        return devices;
    }

    // Opens and acquires the first device whose name is `name`.
    std::unique_ptr<input::IGamepadDevice> OpenAcquired(const std::string& name, uint32_t bufferSize = 128)
    {
        // Stays null when no device has the name, and callers assert on that. Searching by name
        // keeps other pads attached to the machine out of the test.
        std::unique_ptr<input::IGamepadDevice> device;
        for (const input::PadDeviceInstance& instance : Devices()) {
            if (instance.productName == name) {
                EXPECT_EQ(m_system->CreateDevice(instance.instanceId, &device), input::kPadOk);
            }
        }
        if (!device)
            return nullptr;
        EXPECT_EQ(device->SetCooperativeLevel(input::kPadNonExclusive | input::kPadBackground), input::kPadOk);
        // The data format has to be set before Acquire, which otherwise answers
        // kPadErrInvalidParam.
        EXPECT_EQ(device->SetDataFormat(), input::kPadOk);
        EXPECT_EQ(device->SetBufferSize(bufferSize), input::kPadOk);
        EXPECT_EQ(device->Acquire(), input::kPadOk);
        return device;
    }

    // Polls and reads every buffered record as (offset, value).
    static std::vector<std::pair<uint32_t, uint32_t>> Read(input::IGamepadDevice& device)
    {
        // Without the poll, changes made to the virtual pad since the last read might not have
        // reached the buffer yet.
        EXPECT_EQ(device.Poll(), input::kPadOk);
        std::vector<std::pair<uint32_t, uint32_t>> changes;
        input::PadObjectData records[4];
        for (;;) {
            // The count goes in as the room in records and comes back as the number filled, so it
            // is set again for each call. Six waiting changes would arrive as 4, then 2, then 0,
            // which ends the loop.
            uint32_t count = 4;
            EXPECT_EQ(device.GetDeviceData(records, &count), input::kPadOk);
            if (count == 0)
                return changes;
            for (uint32_t i = 0; i < count; ++i)
                changes.emplace_back(records[i].offset, records[i].data);
        }
    }

    std::unique_ptr<input::SdlGamepadSystem> m_system;
};

using Changes = std::vector<std::pair<uint32_t, uint32_t>>;


TEST_F(SdlGamepadSystemTest, AControllerReportsItsControlsInTheJoystickLayout)
{
    VirtualGamepad pad("Virtual Pad");
    ASSERT_NE(m_system, nullptr);
    std::unique_ptr<input::IGamepadDevice> device = OpenAcquired("Virtual Pad");
    ASSERT_NE(device, nullptr);
    // A freshly acquired pad at rest reports nothing, so whatever the cases below read comes from
    // their own actions.
    EXPECT_TRUE(Read(*device).empty());

    struct Case {
        const char* what;
        std::function<void()> act;
        Changes expected;
    };
    // The cases run in order on one pad and build on each other: "A released" needs the press
    // before it. Stick values are shifted by 32768, so 32767 becomes 65535 and -32768 becomes 0,
    // while a trigger is doubled, 32767 to 65534. Buttons start at offset 48, one byte each, so
    // start at 55 is button 7. The right stick shows on two axes in each direction.
    const Case cases[] = {
        {"A pressed", [&] { pad.SetButton(SDL_CONTROLLER_BUTTON_A, true); }, {{48, 0x80}}},
        {"A released", [&] { pad.SetButton(SDL_CONTROLLER_BUTTON_A, false); }, {{48, 0}}},
        {"start", [&] { pad.SetButton(SDL_CONTROLLER_BUTTON_START, true); }, {{55, 0x80}}},
        {"left stick right", [&] { pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767); }, {{0, 65535}}},
        {"left stick up", [&] { pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768); }, {{4, 0}}},
        {"right stick left", [&] { pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768); }, {{12, 0}, {20, 0}}},
        {"right stick down", [&] { pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767); }, {{16, 65535}, {8, 65535}}},
        {"left trigger", [&] { pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767); }, {{24, 65534}}},
        {"d-pad up and right",
         [&] {
             // Both buttons change before the one poll, so a single record with the joint
             // direction is expected, not one for each button. Hat angles are hundredths of a
             // degree clockwise from up, so up and right is 4500.
             pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
             pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
         },
         {{32, 4500}}},
        {"d-pad left alone",
         [&] {
             pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
             pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
             pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
         },
         {{32, 27000}}},
        {"d-pad released", [&] { pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, {{32, input::kPadHatCentred}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        Changes changes = Read(*device);
        // The order of records within one read is not part of what is tested, so both sides are
        // sorted. "Right stick down" lists offset 16 before 8 and would otherwise fail on order
        // alone.
        std::sort(changes.begin(), changes.end());
        Changes expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changes, expected);
    }

    input::PadCapabilities caps;
    ASSERT_EQ(device->GetCapabilities(&caps), input::kPadOk);
    // The left stick takes two axes and the right stick four, as it is reported twice; the
    // remaining two leave room for the triggers.
    EXPECT_EQ(caps.axes, 8);
    EXPECT_EQ(caps.hats, 1);
    EXPECT_GE(caps.buttons, 11);
}

TEST_F(SdlGamepadSystemTest, APlainJoystickGivesItsAxesHatsAndButtonsInOrder)
{
    VirtualGamepad stick("Virtual Stick", VirtualGamepad::Kind::kJoystick, 3, 20, 2);
    std::unique_ptr<input::IGamepadDevice> device = OpenAcquired("Virtual Stick");
    ASSERT_NE(device, nullptr);
    // Drops whatever the stick reports at the start, so that the comparison below sees only the
    // three changes.
    Read(*device);
    stick.SetAxis(2, 32767);
    stick.SetHat(1, SDL_HAT_DOWN);
    stick.SetButton(19, true);
    // Offsets follow from the index: axis 2 is at 2 * 4 = 8, hat 1 at 32 + 4 = 36 and button 19 at
    // 48 + 19 = 67. Down is 180 degrees, 18000.
    EXPECT_EQ(Read(*device), (Changes{{8, 65535}, {36, 18000}, {67, 0x80}}));

    int axes = 0;
    int buttons = 0;
    ASSERT_EQ(device->EnumObjects(input::kPadObjectAxes, [&](const input::PadObjectInfo&) { ++axes; }), input::kPadOk);
    ASSERT_EQ(device->EnumObjects(input::kPadObjectButtons, [&](const input::PadObjectInfo&) { ++buttons; }), input::kPadOk);
    EXPECT_EQ(axes, 3);
    EXPECT_EQ(buttons, 20);
}

TEST_F(SdlGamepadSystemTest, OnlyAnAcquiredDeviceBuffersAndOnlyAsManyRecordsAsAsked)
{
    VirtualGamepad pad("Buffered Pad");
    std::unique_ptr<input::IGamepadDevice> device;
    // Opened by hand, since OpenAcquired would already have made the calls whose refusals are
    // tested here.
    for (const input::PadDeviceInstance& instance : Devices()) {
        if (instance.productName == "Buffered Pad") {
            ASSERT_EQ(m_system->CreateDevice(instance.instanceId, &device), input::kPadOk);
        }
    }
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Acquire(), input::kPadErrInvalidParam);
    // The background flag alone is refused; OpenAcquired passes it together with kPadNonExclusive.
    EXPECT_EQ(device->SetCooperativeLevel(input::kPadBackground), input::kPadErrInvalidParam);
    ASSERT_EQ(device->SetDataFormat(), input::kPadOk);
    ASSERT_EQ(device->SetBufferSize(2), input::kPadOk);
    input::PadObjectData record;
    uint32_t count = 1;
    EXPECT_EQ(device->GetDeviceData(&record, &count), input::kPadErrNotAcquired);

    // A button held while the device was not acquired is where it starts, not a change.
    pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_EQ(device->Acquire(), input::kPadOk);
    EXPECT_TRUE(Read(*device).empty());
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.SetButton(SDL_CONTROLLER_BUTTON_B, false);
    pad.SetButton(SDL_CONTROLLER_BUTTON_X, true);
    // Three changes meet a buffer of two records, so one is lost. Only the number is checked, not
    // which two remain.
    EXPECT_EQ(Read(*device).size(), 2u);
    EXPECT_EQ(m_system->CreateDevice("no such pad", &device), input::kPadErrNoDevice);
}

TEST_F(SdlGamepadSystemTest, APadPulledOutIsLostUntilItIsPluggedInAgain)
{
    VirtualGamepad pad("Plugged Pad");
    std::unique_ptr<input::IGamepadDevice> device = OpenAcquired("Plugged Pad");
    ASSERT_NE(device, nullptr);

    pad.Unplug();
    // The loss is reported as kPadErrInputLost by the poll and by the first read after it. From
    // then on the device counts as not acquired, so the second read answers kPadErrNotAcquired.
    EXPECT_EQ(device->Poll(), input::kPadErrInputLost);
    input::PadObjectData record;
    uint32_t count = 1;
    EXPECT_EQ(device->GetDeviceData(&record, &count), input::kPadErrInputLost);
    count = 1;
    EXPECT_EQ(device->GetDeviceData(&record, &count), input::kPadErrNotAcquired);
    // Acquiring cannot succeed while the pad is away, and the error differs from that of a lost
    // device.
    EXPECT_EQ(device->Acquire(), input::kPadErrNoDevice);
    EXPECT_TRUE(Devices().empty() || Devices()[0].productName != "Plugged Pad");

    pad.PlugIn();
    // The same device object comes back with Acquire alone; its format and buffer size need not be
    // set again.
    ASSERT_EQ(device->Acquire(), input::kPadOk);
    pad.SetButton(SDL_CONTROLLER_BUTTON_Y, true);
    // Y is button 3, at offset 48 + 3 = 51. It must be the only record, with nothing left over
    // from before the pad was pulled out.
    EXPECT_EQ(Read(*device), (Changes{{51, 0x80}}));
}

}  // namespace

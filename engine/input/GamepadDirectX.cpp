// A pad over the gamepad layer's device calls.
#include "engine/input/GamepadDirectX.h"

#include "engine/core/Log.h"
#include "engine/input/GamepadProviderDirectX.h"
#include "engine/util/TextUtils.h"

namespace input = platform::input;

namespace {

// The engine key code of each of the first eight buttons; the others keep 500036 + n.
constexpr uint32_t kFirstButtonKeys[] = {500039, 500038, 500036, 500037, 500042, 500043, 500040, 500041};

// Ties the offset a device record carries to the slot of the pad's axis array that it fills.
struct AxisSlot {
    uint32_t offset;
    int axis;
};

// Z and Rz land on axes 2 and 7, the base class's default right stick. Rx and Ry land on 5 and 6,
// which Init selects for some pads instead.
constexpr AxisSlot kAxisSlots[] = {
    {input::kPadOffsetX, 0},  {input::kPadOffsetY, 1},  {input::kPadOffsetZ, 2},       {input::kPadOffsetRx, 5},
    {input::kPadOffsetRy, 6}, {input::kPadOffsetRz, 7}, {input::kPadOffsetSlider0, 3}, {input::kPadOffsetSlider1, 4},
};

}  // namespace

// Within a destructor the virtual call resolves to this class's own Kill, so the device is
// released before the base part goes.
GamepadDirectX::~GamepadDirectX()
{
    Kill();
}

// The provider must be set and its system running before this is called. Opening the device, the
// cooperative level and the data format are required, and a failure there makes the manager
// destroy the pad. Failures after that are only logged and the pad stays usable.
bool GamepadDirectX::Init()
{
    // Gives null for a missing provider as well as for one of another kind, and both end in the
    // error branch below.
    auto* owner = dynamic_cast<GamepadProviderDirectX*>(provider);
    input::IGamepadSystem* system = owner ? owner->GetSystem() : nullptr;
    if (!system || !input::PadSucceeded(system->CreateDevice(deviceInstance.instanceId, &device)) || !device) {
        LogError("Unable to open directinput device");
        return false;
    }
    if (!input::PadSucceeded(device->SetCooperativeLevel(input::kPadNonExclusive | input::kPadBackground))) {
        LogError("Unable to the set cooperative level");
        return false;
    }
    if (!input::PadSucceeded(device->SetDataFormat())) {
        LogError("Unable to set device dataformat");
        return false;
    }
    if (!input::PadSucceeded(device->SetBufferSize(kBufferRecords)))
        LogError("Unable to set buffer size attribute on device");
    // Not fatal, because Update acquires again whenever a read reports that the device is not
    // acquired.
    if (!input::PadSucceeded(device->Acquire()))
        LogError("Unable to acquire device");
    input::PadCapabilities capabilities;
    if (!input::PadSucceeded(device->GetCapabilities(&capabilities)))
        LogError("Unable to getcaps of direct input");
    // The callback only increments, so the count has to start from zero in case Init runs again.
    axisCount = 0;
    if (!input::PadSucceeded(device->EnumObjects(input::kPadObjectAxes, [this](const input::PadObjectInfo&) { ++axisCount; })))
        LogError("Unable to enumerate joystick axis");
    buttonCount = 0;
    if (!input::PadSucceeded(
            device->EnumObjects(input::kPadObjectButtons, [this](const input::PadObjectInfo&) { ++buttonCount; })))
        LogError("Unable to enumerate joystickbuttons");

    name = deviceInstance.productName;
    // Replaces the first eight codes only: button 0 sends 500039 and button 2 sends 500036, while
    // button 8 keeps 500044.
    for (size_t i = 0; i < std::size(kFirstButtonKeys); ++i)
        buttonKeys[i] = kFirstButtonKeys[i];
    if (StringContains(name, "Xbox 360 Wireless") || StringContains(name, "XBOX"))
        SetRightStickAxes(5, 6);
    return true;
}

// Without a device Update skips reading but still runs the base update. Calling this twice does no
// harm.
void GamepadDirectX::Kill()
{
    device.reset();
}

// The offset alone decides whether a record is an axis, a hat or a button; a record that fits none
// of them is dropped.
void GamepadDirectX::HandleRecord(const input::PadObjectData& record)
{
    for (const AxisSlot& slot : kAxisSlots) {
        if (record.offset == slot.offset) {
            // Maps the unsigned reading to a range centred on zero: 0 gives -1, 32767 gives 0 and
            // 65535 gives just over 1.
            SetAxis(slot.axis, static_cast<float>(record.data) / 32767.0f - 1.0f);
            return;
        }
    }
    if (record.offset >= input::kPadOffsetHat0 && record.offset < input::kPadOffsetButton0) {
        // Each hat takes four bytes, so only an offset on a four-byte boundary names one.
        if (record.offset % 4 != 0)
            return;
        const int hat = static_cast<int>((record.offset - input::kPadOffsetHat0) / 4);
        // A low word of 0xFFFF means centred and is passed on as -1, which releases the
        // directions. Other values are hundredths of a degree, so 4500 becomes 45 and 31500
        // becomes 315.
        const bool centred = (record.data & 0xFFFF) == 0xFFFF;
        SendHatDirection(hat, centred ? -1 : static_cast<int>(record.data / 100));
        return;
    }
    // One past the last button offset; each button takes one offset, and a nonzero low byte means
    // pressed.
    const uint32_t lastButton = input::kPadOffsetButton0 + input::kPadButtonCount;
    if (record.offset >= input::kPadOffsetButton0 && record.offset < lastButton)
        SendButton((record.data & 0xFF) != 0, static_cast<int>(record.offset - input::kPadOffsetButton0));
}

void GamepadDirectX::Update()
{
    if (device) {
        device->Poll();
        input::PadObjectData records[kRecordsPerRead];
        for (;;) {
            // The count is both capacity and result, so it must be reset on each pass. With 40
            // records waiting, full reads return 16, 16 and 8, and an empty read then ends the
            // loop.
            uint32_t count = kRecordsPerRead;
            const input::PadResult result = device->GetDeviceData(records, &count);
            // The device is only acquired here; the failed result still ends the loop below, and
            // reading resumes on the next update.
            if (result == input::kPadErrInputLost || result == input::kPadErrNotAcquired)
                device->Acquire();
            if (!input::PadSucceeded(result) || count == 0)
                break;
            for (uint32_t i = 0; i < count; ++i)
                HandleRecord(records[i]);
        }
    }
    // Runs last so that the stick signals reflect the axis values just read.
    Gamepad::Update();
}

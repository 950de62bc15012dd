// The gamepad layer without hardware: the test adds pads, scripts the result of each device call,
// queues records to be read, and unplugs and plugs pads in again. What the code under test did is
// kept on the pad (calls, acquisitions, the buffer size it asked for).
#pragma once

#include "platform/input/IGamepadSystem.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform::input {

// One scripted pad, shared by the test and the device objects opened on it.
struct ScriptedPad {
    PadDeviceInstance instance;
    bool attached = true;

    // Results of the device calls.
    PadResult createResult = kPadOk;
    PadResult cooperativeLevelResult = kPadOk;
    PadResult dataFormatResult = kPadOk;
    PadResult bufferSizeResult = kPadOk;
    PadResult acquireResult = kPadOk;
    PadResult capabilitiesResult = kPadOk;
    PadResult enumObjectsResult = kPadOk;
    PadCapabilities capabilities{8, 16, 1};

    // Records waiting to be read, and results the next reads answer instead of reading.
    std::deque<PadObjectData> records;
    std::deque<PadResult> dataResults;

    // What the code under test did.
    bool acquired = false;
    int acquireCalls = 0;
    int pollCalls = 0;
    uint32_t cooperativeFlags = 0;
    uint32_t bufferSize = 0;

    void QueueRecord(uint32_t offset, uint32_t data) { records.push_back({offset, data, 0, 0}); }
};

class ScriptedGamepadSystem final : public IGamepadSystem {
public:
    // A pad named `productName`, attached.
    std::shared_ptr<ScriptedPad> AddPad(const std::string& productName);
    void SetEnumResult(PadResult result) { m_enumResult = result; }

    PadResult EnumDevices(const std::function<bool(const PadDeviceInstance&)>& visit) override;
    PadResult CreateDevice(const std::string& instanceId, std::unique_ptr<IGamepadDevice>* device) override;

private:
    std::vector<std::shared_ptr<ScriptedPad>> m_pads;
    PadResult m_enumResult = kPadOk;
};

}  // namespace platform::input

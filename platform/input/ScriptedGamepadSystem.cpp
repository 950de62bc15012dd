// The scripted gamepad backend.
#include "platform/input/ScriptedGamepadSystem.h"

#include <algorithm>

namespace platform::input {

namespace {

// Plays the part of a gamepad from state a test sets. A device holds no state of its own but works
// on the shared pad, so a test's change shows in the next call, and devices opened on the same pad
// share its record queue and its acquired flag. The system keeps the pads in the order they were
// added, lists the attached ones and opens a device by instance id. A read needs an earlier
// successful Acquire, unless a scripted result answers it first.
class ScriptedGamepadDevice final : public IGamepadDevice {
public:
    explicit ScriptedGamepadDevice(std::shared_ptr<ScriptedPad> pad) : m_pad(std::move(pad)) {}

    PadResult SetCooperativeLevel(uint32_t flags) override
    {
        m_pad->cooperativeFlags = flags;
        return m_pad->cooperativeLevelResult;
    }

    PadResult SetDataFormat() override { return m_pad->dataFormatResult; }

    PadResult SetBufferSize(uint32_t records) override
    {
        m_pad->bufferSize = records;
        return m_pad->bufferSizeResult;
    }

    PadResult Acquire() override
    {
        // Counted before the checks, so failed attempts count too.
        ++m_pad->acquireCalls;
        if (!m_pad->attached)
            return kPadErrNoDevice;
        if (PadSucceeded(m_pad->acquireResult))
            m_pad->acquired = true;
        return m_pad->acquireResult;
    }

    PadResult GetCapabilities(PadCapabilities* capabilities) override
    {
        *capabilities = m_pad->capabilities;
        return m_pad->capabilitiesResult;
    }

    PadResult EnumObjects(uint32_t kinds, const std::function<void(const PadObjectInfo&)>& visit) override
    {
        if (!PadSucceeded(m_pad->enumObjectsResult))
            return m_pad->enumObjectsResult;
        if (kinds & kPadObjectAxes) {
            // Axes sit four bytes apart: the default 8 give offsets 0 to 28, ending just below the
            // first hat at 32.
            for (int i = 0; i < m_pad->capabilities.axes; ++i)
                visit({static_cast<uint32_t>(i) * 4, "Axis " + std::to_string(i)});
        }
        if (kinds & kPadObjectButtons) {
            for (int i = 0; i < m_pad->capabilities.buttons; ++i)
                visit({kPadOffsetButton0 + static_cast<uint32_t>(i), "Button " + std::to_string(i)});
        }
        return kPadOk;
    }

    PadResult Poll() override
    {
        ++m_pad->pollCalls;
        return m_pad->acquired ? kPadOk : kPadErrNotAcquired;
    }

    PadResult GetDeviceData(PadObjectData* records, uint32_t* count) override
    {
        // The count is the capacity on the way in and the number read on the way out; it is zeroed
        // first so that every early return reports no records.
        const uint32_t capacity = *count;
        *count = 0;
        // One scripted result answers one read, ahead of the attached and acquired checks, and
        // leaves the queued records for later reads, even when it is kPadOk.
        if (!m_pad->dataResults.empty()) {
            const PadResult result = m_pad->dataResults.front();
            m_pad->dataResults.pop_front();
            if (result == kPadErrInputLost)
                m_pad->acquired = false;
            return result;
        }
        if (!m_pad->attached) {
            // The old flag tells the first read after an unplug (input lost) from the later ones
            // (not acquired).
            const bool wasAcquired = m_pad->acquired;
            m_pad->acquired = false;
            return wasAcquired ? kPadErrInputLost : kPadErrNotAcquired;
        }
        if (!m_pad->acquired)
            return kPadErrNotAcquired;
        while (*count < capacity && !m_pad->records.empty()) {
            records[(*count)++] = m_pad->records.front();
            m_pad->records.pop_front();
        }
        return kPadOk;
    }

private:
    std::shared_ptr<ScriptedPad> m_pad;
};

}  // namespace

std::shared_ptr<ScriptedPad> ScriptedGamepadSystem::AddPad(const std::string& productName)
{
    auto pad = std::make_shared<ScriptedPad>();
    // Pads are never removed from the list, so its size gives an unused id: scripted-0, then
    // scripted-1.
    pad->instance.instanceId = "scripted-" + std::to_string(m_pads.size());
    pad->instance.instanceName = productName;
    pad->instance.productName = productName;
    m_pads.push_back(pad);
    return pad;
}

PadResult ScriptedGamepadSystem::EnumDevices(const std::function<bool(const PadDeviceInstance&)>& visit)
{
    if (!PadSucceeded(m_enumResult))
        return m_enumResult;
    for (const std::shared_ptr<ScriptedPad>& pad : m_pads) {
        if (pad->attached && !visit(pad->instance))
            break;
    }
    return kPadOk;
}

PadResult ScriptedGamepadSystem::CreateDevice(const std::string& instanceId, std::unique_ptr<IGamepadDevice>* device)
{
    auto found = std::find_if(m_pads.begin(), m_pads.end(),
                              [&](const std::shared_ptr<ScriptedPad>& pad) { return pad->instance.instanceId == instanceId; });
    if (found == m_pads.end() || !(*found)->attached)
        return kPadErrNoDevice;
    if (!PadSucceeded((*found)->createResult))
        return (*found)->createResult;
    *device = std::make_unique<ScriptedGamepadDevice>(*found);
    return kPadOk;
}

}  // namespace platform::input

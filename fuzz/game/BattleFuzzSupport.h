// What the battle command fuzz targets share: a host with two players in the world (net ids 5 and 6)
// that records which battle each is marked for, and the reading of one command's fields and extra
// data from the input.
#pragma once

#include "items/BattleHost.h"
#include "session/ZezuUpdatePacket.h"

#include "fuzz/game/TypeEndMutation.h"

#include <cstring>
#include <map>
#include <vector>

class FuzzBattleHost final : public BattleHost {
public:
    explicit FuzzBattleHost(int32_t localNetId) : m_localNetId(localNetId) {}

    bool GetAvatarRect(int32_t netId, CL_Rect<float>* rect) const override
    {
        if (netId != 5 && netId != 6)
            return false;
        const float x = netId == 5 ? 100.0f : 300.0f;
        *rect = {x, 200.0f, x + 20.0f, 230.0f};
        return true;
    }
    void SetAvatarPetBattle(int32_t netId, int32_t battleId) override { petBattleOf[netId] = battleId; }
    void SetAvatarCardBattle(int32_t netId, int32_t battleId) override { cardBattleOf[netId] = battleId; }
    int32_t GetLocalPlayerNetId() const override { return m_localNetId; }

    std::map<int32_t, int32_t> petBattleOf;
    std::map<int32_t, int32_t> cardBattleOf;

private:
    int32_t m_localNetId;
};

template <typename T>
bool TakeFuzzValue(const uint8_t*& data, size_t& size, T* value)
{
    if (size < sizeof(T))
        return false;
    std::memcpy(value, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
    return true;
}

// One command: its byte, the side (i32 at 4), the values at 8 and 20 (i32), the float at 40 when
// `withFloat`, the value at 48 (i32), then a u16 length and that many bytes of extra data, cut at
// the input's end. False when the input ends before the fields do.
inline bool TakeFuzzCommand(const uint8_t*& data, size_t& size, bool withFloat, ZezuUpdatePacket* record,
                            std::vector<uint8_t>* extra)
{
    uint16_t extraSize = 0;
    if (!TakeFuzzValue(data, size, &record->byte3) || !TakeFuzzValue(data, size, &record->netID) ||
        !TakeFuzzValue(data, size, &record->targetNetID) || !TakeFuzzValue(data, size, &record->value) ||
        (withFloat && !TakeFuzzValue(data, size, &record->valueF2)) || !TakeFuzzValue(data, size, &record->tileY) ||
        !TakeFuzzValue(data, size, &extraSize))
        return false;
    const size_t taken = extraSize < size ? extraSize : size;
    // A copy of just the extra data, so that a read past it is caught.
    extra->assign(data, data + taken);
    data += taken;
    size -= taken;
    return true;
}

// The numeric fields of a run of commands as TakeFuzzCommand reads them, and in the extra data of a
// start command (`startCommand`) those of the start message, as `readStart` takes it and its own
// function lists them (TypeEndMutation.h). The input stays as it is.
template <typename Start>
ListedFields ListBattleCommandFields(const uint8_t* data, size_t size, bool withFloat, uint8_t startCommand,
                                     bool (*readStart)(const uint8_t*, size_t, Start*))
{
    ListedFields listed;
    listed.bytes.assign(data, data + size);
    const uint8_t* at = data;
    size_t left = size;
    for (int step = 0; step < 64; ++step) {
        const int base = static_cast<int>(at - data);
        ZezuUpdatePacket record{};
        std::vector<uint8_t> extra;
        if (!TakeFuzzCommand(at, left, withFloat, &record, &extra))
            break;
        int field = base + 1;
        for (int i = 0; i < 3; ++i, field += 4)
            listed.fields.push_back({FieldKind::kI32, field, 4, {}});
        if (withFloat) {
            listed.fields.push_back({FieldKind::kF32, field, 4, {}});
            field += 4;
        }
        listed.fields.push_back({FieldKind::kI32, field, 4, {}});
        const int extraStart = field + 4 + 2;
        Start start;
        if (record.byte3 == startCommand && readStart(extra.data(), extra.size(), &start)) {
            int measured = 0;
            AppendVisitedFields(listed, extraStart, [&] { start.Serialize(nullptr, 0, &measured, true); });
        }
    }
    return listed;
}
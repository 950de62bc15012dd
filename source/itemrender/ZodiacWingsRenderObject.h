// The zodiac wings (back 10054).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Two mirrored wings from a ground or an air sequence, a walking trail, and on the extra jump a burst
// whose texture cell is the zodiac sign of the date the server announced.
class ZodiacWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The walking trail's emitter; the next one starts once it has burst.
        EmitterHandle m_walkTrail;
    };

    ZodiacWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    void BuildFrameLists();
    void BuildSignTable();
    // The burst's cell: the sign of today's date once Init has run, else the avatar's own counter
    // of signs.
    ItemCell GetSignCell(AvatarRenderData& d);
    void StartWalkTrail();
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
    // Zodiac sign -> the burst's texture cell.
    std::map<int32_t, ItemCell> m_signCells;
    ItemCell m_signCell{0, 0};
    bool m_bInitialised = false;
    bool m_bSignByDate = false;
};

// The zodiac sign of a date: 0 for the sign that begins on 21 March, then in calendar order; a month
// outside 1..12 leaves `sign` as it is.
void GetZodiacSignForDate(int32_t month, int32_t day, int32_t& sign);

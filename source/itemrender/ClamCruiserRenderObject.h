// The clam cruiser (feet 11306) and its royal variant (11308): a shell the avatar sits in, with a
// second layer in front and, for the royal shell, an overlay that glows while the avatar rests.
// Which cells each shell shows is a row of constants (kClamCruiserFrames in the .cpp); the object
// made for 11306 is the registry's prototype of the other (IRenderObjectProto). Per avatar it keeps
// four managed emitters: drive dust, the royal trail and two landing bursts. The avatar code asks it
// where the cannon shots of punch 232 leave and treats it as ridden, group-A footwear.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/IRenderObjectProto.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/RestGlow.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The cells of one shell: its sheet rows and whether it has the resting overlay.
struct ClamCruiserFrames {
    int32_t itemId;
    // Row of the shell's cells on the main sheet and of its second layer on the second sheet.
    int32_t row;
    int32_t secondRow;
    bool hasOverlay;
    ItemCell overlay;
    ItemCell secondOverlay;
    bool royalTrail;
};

class ClamCruiserRenderObject : public GenericAvatarRenderObject, public IRenderObjectProto {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_driveHandle{-1, 945};
        EmitterHandle m_royalTrailHandle{-1, 952};
        std::array<EmitterHandle, 2> m_landHandles{{{-1, 943}, {-1, 944}}};
        RestGlow m_glow;
        // The overlay is hidden (and its cycle held at the start) while the avatar moves or punches.
        uint8_t m_glowPaused = 0;
    };

    explicit ClamCruiserRenderObject(int32_t itemId);

    AvatarRenderObject* Clone(int32_t itemId) override { return new ClamCruiserRenderObject(itemId); }

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    void AdjustAirborneArms(AvatarRenderData* d, float& backTarget, float& turnStep, float& frontTarget) override;
    CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) override;
    bool ActsAsFootwearGroupA() override { return true; }
    bool ActsAsRiddenFootwear() override { return true; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // Chooses the shell's row of cells by item id (none for other ids) and loads its two sheets.
    void SelectFrameDefinitions();

    // The shell's cells; null for an item id without a row (it then draws from the item's sheet).
    const ClamCruiserFrames* m_frameDefs = nullptr;
    SurfaceAnim* m_secondTexture = nullptr;
    std::vector<ItemCell> m_secondLayerCells;

private:
    bool HasOverlay() const { return m_frameDefs && m_frameDefs->hasOverlay; }
};

// The five character weapons of the mystic tonfa set (hand items 10952, 10954, 10956, 10958 and
// 10960). Held, each draws its weapon in the hand; while the avatar's state bit 0x40000 is set the
// whole avatar is replaced by the character's animated sprite from "game/nk_trut.hxtex". A change
// of the bit starts a one-second transition: no weapon, the avatar invisible for the first part of
// it, and three particle effects at the avatar. The character's own punch shoots its effect from the
// fist or weapon to the punched tile. The characters differ only in a row of constants
// (kMysticTonfaCharacters in the .cpp), which the four parts below read; per avatar everything lives
// in the State.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct MysticTonfaCharacter;

class MysticTonfaRenderObject : public DefaultReplacementSpriteRenderObject {
public:
    // A transition effect: its emitter and the share of the transition after which it starts.
    struct RespawnEffect {
        EmitterHandle handle;
        float delayFactor = 0.0f;
    };

    // The character's sprite animation.
    class TransformationImpl {
    public:
        explicit TransformationImpl(const MysticTonfaCharacter& character) : m_character(character) {}
        int32_t GetDurationMS() const;
        float GetHiddenFraction() const;
        std::vector<ItemCell> GetIdleFrames() const;
        std::vector<ItemCell> GetWalkFrames() const;
        std::vector<ItemCell> GetPunchFrames() const;
        std::vector<ItemCell> GetJumpUpFrames() const;
        std::vector<ItemCell> GetJumpDownFrames() const;
        int32_t GetFramePeriodMS(const AvatarRenderData* d) const;

    private:
        const MysticTonfaCharacter& m_character;
    };

    // The character's weapon in the hands.
    class HandItemImpl {
    public:
        explicit HandItemImpl(const MysticTonfaCharacter& character) : m_character(character) {}
        ItemCell GetHandCell() const;
        // (-1, -1): no weapon in the back hand.
        ItemCell GetBackHandCell() const;
        CL_Vec2<float> GetItemOffset(float angle) const;
        CL_Vec2<float> GetArmOffset(const AvatarRenderData* d) const;
        float GetItemAngleOffset(const AvatarRenderData* d) const;
        float GetDisplayAngle() const;
        float GetDisplayBackAngle() const;
        void UpdateArms(AvatarRenderData* d) const;
        bool DrawItemUnderArm() const;

    private:
        const MysticTonfaCharacter& m_character;
    };

    // The character's transition effects.
    class RespawnImpl {
    public:
        explicit RespawnImpl(const MysticTonfaCharacter& character) : m_character(character) {}
        std::vector<RespawnEffect> GetRespawnEffects() const;

    private:
        const MysticTonfaCharacter& m_character;
    };

    // The character's punch effect.
    class PunchImpl {
    public:
        explicit PunchImpl(const MysticTonfaCharacter& character) : m_character(character) {}
        CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) const;
        CL_Vec2<float> GetTransformedOffset(int32_t facingSign) const;
        CL_Vec2<float> GetTransformedPunchOrigin(const AvatarRenderData* d) const;
        int32_t GetEffectType() const;
        int32_t GetPunchEffectID() const;
        bool UpdatePunchEffect(AvatarRenderData* d, EmitterHandle& emitter, bool transformed) const;
        // The punch's emitter is started for `owner`.
        void StartPunch(AvatarRenderData* d, EmitterOwner owner, CL_Vec2<float> target, bool* handled,
                        EmitterHandle& emitter, bool transformed) const;

    private:
        CL_Vec2<float> OriginNow(AvatarRenderData* d, bool transformed) const;

        const MysticTonfaCharacter& m_character;
    };

    struct State : AvROState {
        // The tick at which the latest transition began, kept whole (a float loses milliseconds
        // after hours of uptime).
        uint32_t m_transitionStartMS = 0;
        std::vector<RespawnEffect> m_respawnEffects;
        EmitterHandle m_punchEmitter{-1, 0};
        uint32_t m_lastStateFlags2 = 0;
        bool m_transitionStarted = false;

        // A change of the transformation bit seen while the avatar's specials are on starts a
        // transition.
        void TrackTransformation(const AvatarRenderData* d);
        bool IsTransitionActive(const TransformationImpl& transformation) const;
        bool IsTransitionHidden(const AvatarRenderData* d, const TransformationImpl& transformation,
                                bool transformed) const;
    };

    explicit MysticTonfaRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;
    void OnRespawned(AvatarRenderData* d) override;
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;
    void SetFrames(std::string_view text) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // Transformed unless the avatar is drawn as a world tile's figure (render mode 5).
    bool IsTransformed(const AvatarRenderData* d) const;
    void SetTransformedMode(bool on);

    SurfaceAnim* m_pTransformSurface = nullptr;
    SurfaceAnim* m_pItemSurface = nullptr;
    // Null for an item id outside the five.
    std::unique_ptr<TransformationImpl> m_pTransformation;
    std::unique_ptr<RespawnImpl> m_pRespawn;
    std::unique_ptr<HandItemImpl> m_pHandItem;
    std::unique_ptr<PunchImpl> m_pPunch;

private:
    void SelectCharacterParts();
};

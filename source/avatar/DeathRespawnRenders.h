// The death and respawn animations an avatar can carry (ids 1 to 3 each): one shared object per
// animation, never worn, reached through the death and respawn registry. Each carries the preview
// the options menu shows for it. The hooks act only on the record they are given and on emitters of
// the world's particle manager, so one object serves every avatar at once.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <string>

// The preview thumbnail of one animation: a cell of a sheet of the game folder.
struct DeathRespawnPreview {
    const char* texture;
    float cellSize;
    int32_t cellX;
    int32_t cellY;
};

class DeathRespawnRender : public GenericAvatarRenderObject {
public:
    DeathRespawnRender();

    // The generic set-up, then the preview back to its defaults.
    void Init() override;
    virtual void OnDeathRender(AvatarRenderData* d) { m_pAvatarRenderData = d; }

    std::string m_previewTexture;
    float m_previewCellSize = 32.0f;
    int32_t m_previewCellX = 0;
    int32_t m_previewCellY = 0;

protected:
    void SetPreview(const DeathRespawnPreview& preview);
};

class DeathRender : public DeathRespawnRender {
public:
    virtual void EndDeathRender(AvatarRenderData* d) { (void)d; }
};

class RespawnRender : public DeathRespawnRender {
public:
    virtual void OnRespawnRender(AvatarRenderData* d, float x, float y)
    {
        (void)x;
        (void)y;
        m_pAvatarRenderData = d;
    }
};

// A concrete animation: its base and preview; classes whose own Init sets the preview again say so.
template <typename Base, const DeathRespawnPreview& kPreview, bool kInitSetsPreview>
class PreviewedDeathRespawnRender : public Base {
public:
    PreviewedDeathRespawnRender() { this->SetPreview(kPreview); }

    void Init() override
    {
        Base::Init();
        if (kInitSetsPreview)
            this->SetPreview(kPreview);
    }
};

inline constexpr DeathRespawnPreview kSeasonsClosePreview{"game/pv_rspdt.hxtex", 64.0f, 1, 0};
inline constexpr DeathRespawnPreview kComingHomePreview{"game/pv_rspdt2.hxtex", 64.0f, 0, 3};
inline constexpr DeathRespawnPreview kDeathStandingPreview{"game/pv_rspdt.hxtex", 64.0f, 2, 0};
inline constexpr DeathRespawnPreview kNaturesBlessingPreview{"game/pv_rspdt.hxtex", 64.0f, 1, 1};
inline constexpr DeathRespawnPreview kBornFirePreview{"game/pv_rspdt2.hxtex", 64.0f, 0, 0};
inline constexpr DeathRespawnPreview kAngelOfMercyPreview{"game/pv_rspdt.hxtex", 64.0f, 2, 1};

class SeasonsCloseDeathRender : public PreviewedDeathRespawnRender<DeathRender, kSeasonsClosePreview, false> {
public:
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnDeathRender(AvatarRenderData* d) override;
};

class ComingHomeDeathRender : public PreviewedDeathRespawnRender<DeathRender, kComingHomePreview, true> {
public:
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnDeathRender(AvatarRenderData* d) override;
};

class DeathStandingDeathRender : public PreviewedDeathRespawnRender<DeathRender, kDeathStandingPreview, true> {
public:
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnDeathRender(AvatarRenderData* d) override;
    void EndDeathRender(AvatarRenderData* d) override;
};

class NaturesBlessingRespawnRender : public PreviewedDeathRespawnRender<RespawnRender, kNaturesBlessingPreview, false> {
public:
    void OnRespawnRender(AvatarRenderData* d, float x, float y) override;
};

class BornFireRespawnRender : public PreviewedDeathRespawnRender<RespawnRender, kBornFirePreview, true> {
public:
    void OnRespawnRender(AvatarRenderData* d, float x, float y) override;
};

class AngelOfMercyRespawnRender : public PreviewedDeathRespawnRender<RespawnRender, kAngelOfMercyPreview, true> {
public:
    void OnRespawnRender(AvatarRenderData* d, float x, float y) override;
};

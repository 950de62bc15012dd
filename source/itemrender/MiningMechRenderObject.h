// The mining mech (9376): a robot from a sheet of its own drawn behind the avatar, animated from the
// item's two frame lists (the second while punching) and dyed as the clothing layers are.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <string>

class SurfaceAnim;

class MiningMechRenderObject : public GenericAvatarRenderObject {
public:
    MiningMechRenderObject(const char* secondTextureFile, int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    std::string m_secondTextureFile;
    SurfaceAnim* m_pBotSurface = nullptr;
};

// The GO state overlays, the family of overlays the avatar's state adds in front of everything it
// wears while one of four state bits is set: dirt in the hair (8424), a licked face (8422), a
// spaced-out shirt (8420) and a webbed hand (8418). Each draws its own layer after all the others,
// in the pass colour or white.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"

#include <cstdint>
#include <string>

class GODirtGrossBeanHairOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    GODirtGrossBeanHairOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void RenderFront(float x, float y, uint32_t tint) override;
};

class GOSickLickedOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    GOSickLickedOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void RenderFront(float x, float y, uint32_t tint) override;
};

class GOSpaceFacedOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    GOSpaceFacedOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void RenderFront(float x, float y, uint32_t tint) override;
};

class GOWebbedHandOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    GOWebbedHandOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void RenderFront(float x, float y, uint32_t tint) override;
};

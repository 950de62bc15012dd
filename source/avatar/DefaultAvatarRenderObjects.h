// The default objects the registry chooses by an item's render flags besides the plain generic one
// (an overlay texture, a replacement sprite, a cape with a front and a back part), the face and hair
// defaults and the custom animated base that item classes derive from. They draw as the generic
// object does; what sets each apart is added with the item classes that need it.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <string>

class DefaultOverlayRenderObject : public GenericAvatarRenderObject {
public:
    // `textureFile` (a name in the game folder) replaces the item's own sheet when it is not empty.
    DefaultOverlayRenderObject(const std::string& textureFile, int32_t itemId)
        : GenericAvatarRenderObject(kSlotFromItemRecord, itemId), m_textureFile(textureFile)
    {
    }

    void Init() override;

    std::string m_textureFile;
};

class DefaultReplacementSpriteRenderObject : public GenericAvatarRenderObject {
public:
    DefaultReplacementSpriteRenderObject() = default;
    DefaultReplacementSpriteRenderObject(int32_t clothingSlot, int32_t itemId)
        : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }
};

class FrontBackCapeRenderObject : public GenericAvatarRenderObject {
public:
    FrontBackCapeRenderObject() = default;
    FrontBackCapeRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }
};

class DefaultFaceRenderObject : public GenericAvatarRenderObject {
public:
    DefaultFaceRenderObject() = default;
    DefaultFaceRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}
};

class DefaultHairRenderObject : public GenericAvatarRenderObject {
public:
    DefaultHairRenderObject() = default;
    DefaultHairRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId) {}
};

class CustomAnimatedRenderObject : public GenericAvatarRenderObject {
public:
    CustomAnimatedRenderObject() = default;
    CustomAnimatedRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }
};

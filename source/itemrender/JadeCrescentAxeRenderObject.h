// The jade crescent axe (7044).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// The generic hand item whose frame list is its cell twice and the cell right of it once.
class JadeCrescentAxeRenderObject : public GenericAvatarRenderObject {
public:
    JadeCrescentAxeRenderObject();
};

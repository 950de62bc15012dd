// The second interface of the render classes that make a fresh object of their own class for another
// item (an item whose render flags name them as its prototype).
#pragma once

#include <cstdint>

class AvatarRenderObject;

class IRenderObjectProto {
public:
    virtual ~IRenderObjectProto() = default;
    // A new object of the implementing class for `itemId`, owned by the caller.
    virtual AvatarRenderObject* Clone(int32_t itemId) = 0;
};

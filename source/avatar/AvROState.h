// Base of the per-avatar working state of an item render object. The render object is shared by
// every avatar wearing its item, so what it remembers per avatar lives in a record derived from
// this, kept by the avatar's render state under the item id (AvatarRenderData::GetState).
#pragma once

struct AvROState {
    virtual ~AvROState() = default;
};

// The pool emitters that the items an avatar wears have started, held by the avatar's render record.
// Every such emitter is started for this record's wearer id and the item's id (an EmitterOwner), so
// whatever an item class remembers or forgets, what it started ends with its wearing: the record
// stops the emitters of items it no longer wears (taken off, or hidden by a change of form) once a
// frame, and all of them when the avatar leaves the world or its record goes.
#pragma once

#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <vector>

class AvatarRenderObject;

class WornItemEmitters {
public:
    WornItemEmitters();
    // A copy (a preview of the avatar) is a wearer of its own and owns nothing the original started.
    WornItemEmitters(const WornItemEmitters& other);
    // Moving takes the wearer id along; the record moved from owns nothing.
    WornItemEmitters(WornItemEmitters&& other) noexcept;
    WornItemEmitters& operator=(WornItemEmitters&& other) noexcept;
    WornItemEmitters& operator=(const WornItemEmitters&) = delete;
    ~WornItemEmitters();

    // Whom an emitter that item `itemId` starts for this wearer belongs to.
    EmitterOwner OwnerFor(int32_t itemId) const { return {m_wearer, itemId}; }
    uint32_t GetWearer() const { return m_wearer; }
    // Stops this wearer's emitters of every item that none of `worn` is the object of.
    void StopAllBut(const std::vector<AvatarRenderObject*>& worn) const;
    // Stops every emitter this wearer's items started.
    void StopAll() const;

private:
    uint32_t m_wearer = 0;
};

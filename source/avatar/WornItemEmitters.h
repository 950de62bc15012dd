// The pool emitters started for an avatar, held by the avatar's render record: those the items it
// wears have started, and its own (its outfit trail, hit effects, punches, changes of form and the
// bursts of its moves). Every such emitter is started for this record's wearer id and the item's id,
// or kAvatarEffects for the avatar's own (an EmitterOwner), so whatever a class remembers or forgets,
// what it started ends with its wearing: the record stops the emitters of items it no longer wears
// (taken off, or hidden by a change of form) once a frame, and all of them, its own too, when the
// avatar leaves the world or its record goes.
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

    // The item id in the owner of the avatar's own emitters, which no worn item started: none a
    // render object has (item ids, and -1 for the held weapons no layer draws).
    static constexpr int32_t kAvatarEffects = INT32_MIN;

    // Whom an emitter that item `itemId` starts for this wearer belongs to.
    EmitterOwner OwnerFor(int32_t itemId) const { return {m_wearer, itemId}; }
    // Whom an emitter of the avatar's own belongs to.
    EmitterOwner OwnerForAvatar() const { return OwnerFor(kAvatarEffects); }
    uint32_t GetWearer() const { return m_wearer; }
    // Stops this wearer's emitters of every item that none of `worn` is the object of (the avatar's
    // own run on).
    void StopAllBut(const std::vector<AvatarRenderObject*>& worn) const;
    // Stops every emitter started for this wearer, its items' and its own.
    void StopAll() const;

private:
    uint32_t m_wearer = 0;
};

// An avatar's per-avatar logic objects by item id, owned. Moving the map takes the objects along
// and leaves the source empty; a copy starts empty, because a logic object belongs to exactly one
// avatar record.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"

#include <cstdint>
#include <map>
#include <memory>

class AvatarLogicsMap : public std::map<int32_t, std::unique_ptr<AvatarRenderObjectLogics>> {
public:
    AvatarLogicsMap() = default;
    AvatarLogicsMap(const AvatarLogicsMap&) : map() {}
    AvatarLogicsMap& operator=(const AvatarLogicsMap& other)
    {
        if (this != &other)
            clear();
        return *this;
    }
    AvatarLogicsMap(AvatarLogicsMap&& other) noexcept : map(std::move(other)) { other.clear(); }
    AvatarLogicsMap& operator=(AvatarLogicsMap&& other) noexcept
    {
        if (this != &other) {
            map::operator=(std::move(other));
            other.clear();
        }
        return *this;
    }
    ~AvatarLogicsMap() = default;
};

// The views the library caches of what a change of the service's state may change, by kind. A changing job names
// its list of them once (JobCorservicesCall::getChangedViews): every view on the list is dropped as the job ends
// when the service made the change or may have, unless the job brought that view in line with the service's answer
// itself; the change counts as reconciled only once every view on its list is in line or gone.
#pragma once

#include <cstdint>

namespace corservices {

struct ChangedView {
    enum Enum : std::uint32_t {
        // A space's rewards (with the actions they require).
        Rewards = 1u << 0,
        // A space's progression panel address.
        Panel = 1u << 1,
        // A space's badges (with their requirements and completion).
        Badges = 1u << 2,
        // A space's condition, unit-action and XP lists.
        ProgressionLists = 1u << 3,
        // The session's progressions of a space, which those lists are cut from.
        SessionProgressions = 1u << 4,
        // A space's challenge lists of the player and of the community.
        Challenges = 1u << 5,
        Friends = 1u << 6,
        // The player's legal opt-ins status.
        LegalOptIns = 1u << 7,
        Populations = 1u << 8,
    };
    static constexpr std::uint32_t kLast = Populations;
};

// A set of views: the bits of ChangedView.
using ChangedViews = std::uint32_t;

}  // namespace corservices

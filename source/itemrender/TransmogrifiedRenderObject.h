// The transmogrification costumes: three replacement sprites that draw the avatar as an animated
// creature in place of its body (the replacement sprite picks the cell list by the avatar's motion).
// The big costume (entry 5481) is reached by its five-piece clothes set, the bot (7480) by its own
// item, the walking bot (9173) by the other five-piece set; the two bots step audibly in the
// stepping form of feet 7384.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"

#include <cstdint>

struct TransmogrifiedLook;

// The costume's sheet, cells, loops, branches and frame period from its look.
class TransmogrifiedCostume : public DefaultReplacementSpriteRenderObject {
public:
    void Init() override;

protected:
    explicit TransmogrifiedCostume(const TransmogrifiedLook& look);

private:
    const TransmogrifiedLook& m_look;
};

// A costume that plays a step sound at most every 500 ms while the avatar walks in the stepping form.
class SteppingTransmogrifiedCostume : public TransmogrifiedCostume {
public:
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

protected:
    using TransmogrifiedCostume::TransmogrifiedCostume;
};

class TransmogrifiedRenderObject : public TransmogrifiedCostume {
public:
    TransmogrifiedRenderObject();
};

class TransmogrifiedRenderObjectBot : public SteppingTransmogrifiedCostume {
public:
    TransmogrifiedRenderObjectBot();
};

class TransmogrifiedRenderObjectWBot : public SteppingTransmogrifiedCostume {
public:
    TransmogrifiedRenderObjectWBot();
};

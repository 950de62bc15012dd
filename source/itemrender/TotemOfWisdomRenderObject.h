// The Totem of Wisdom set: the chest item 3236 worn with one of the extra items 5126 to 5134. The
// registry's combination of the chest item with the extra item picks one of two winter robes, drawn
// in the chest layer in place of the chest item's own; the extra items 5132 and 5134 add a small moon
// that circles the avatar.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/OrbitSet.h"

#include <cstdint>

// A robe whose two cells alternate every 200 ms of the system clock; `column` is its first cell's.
class TotemOfWisdomWinterRobe : public AvatarRenderObject {
public:
    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;

protected:
    explicit TotemOfWisdomWinterRobe(int32_t column);

private:
    // Loads the robe sheet and names the chest item once the server serves the sets.
    void LoadWhenServed();

    int32_t m_column;
};

class TotemOfWisdomWinterRobe_1 : public TotemOfWisdomWinterRobe {
public:
    TotemOfWisdomWinterRobe_1();
};

class TotemOfWisdomWinterRobe_2 : public TotemOfWisdomWinterRobe {
public:
    TotemOfWisdomWinterRobe_2();
};

// The moon circling the avatar, a fixed cell in faint white.
class TotemOfWisdomMoon : public OrbitingPieceRenderObject {
public:
    TotemOfWisdomMoon();

protected:
    OrbitSprite Sprite() const override;
};

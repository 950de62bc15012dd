// The Lens of Riches set: face item 310 worn with one of the extra items 5180 to 5188. The registry's
// combination of the face item with the extra item picks one of two monocles drawn in the face layer; the
// extra items 5186 and 5188 add a gem that circles the avatar.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/OrbitSet.h"

#include <cstdint>

// The monocle showing one cell.
class LensOfRichesMonocle_1 : public AvatarRenderObject {
public:
    LensOfRichesMonocle_1();

    void Init() override;
    void Update() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

protected:
    // The monocle's cell at this moment.
    virtual ItemCell MonocleCell() const;

private:
    // Loads the monocle sheet and names the face item once the server serves the set.
    void LoadWhenServed();
};

// The monocle alternating two cells every 200 ms of the system clock.
class LensOfRichesMonocle_2 : public LensOfRichesMonocle_1 {
protected:
    ItemCell MonocleCell() const override;
};

// The gem circling the avatar, a quarter of a tile in size.
class LensOfRichesOrbitGem : public OrbitingPieceRenderObject {
public:
    LensOfRichesOrbitGem();

protected:
    OrbitSprite Sprite() const override;
};

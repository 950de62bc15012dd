// The Tesseract of Dimensions set: face item 3790 worn with one of the extra items 5144 to 5152.
// The registry's combination of the face item with the extra item picks one of two visors drawn in
// the face layer in its place; the extra items 5150 and 5152 add a small stone that circles the
// avatar, tilting as it goes.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/OrbitSet.h"

#include <cstdint>

// The visor showing one cell.
class TesseractOfDimensionsTechnoVisor_1 : public AvatarRenderObject {
public:
    TesseractOfDimensionsTechnoVisor_1();

    void Init() override;
    void Update() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

protected:
    // The visor's cell at this moment.
    virtual ItemCell VisorCell() const;

private:
    // Loads the visor sheet and names the face item once the server serves the sets.
    void LoadWhenServed();
};

// The visor alternating two cells every 300 ms of the system clock.
class TesseractOfDimensionsTechnoVisor_2 : public TesseractOfDimensionsTechnoVisor_1 {
protected:
    ItemCell VisorCell() const override;
};

// The stone circling the avatar, turned by its orbit value.
class TesseractOfDimensionsOrbitTechStone : public OrbitingPieceRenderObject {
public:
    TesseractOfDimensionsOrbitTechStone();

protected:
    OrbitSprite Sprite() const override;
};

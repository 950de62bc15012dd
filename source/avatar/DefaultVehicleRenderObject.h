// A feet-slot item drawn as a ridden vehicle: the vehicle's two rows at the feet, optionally two
// animated legs, and optionally a train of cars that follows the avatar on a leash line, with a
// particle effect run in the feet emitter. The registry builds the built-in vehicles with their
// settings; one item class derives from it.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <vector>

inline constexpr int32_t kVehicleClothingSlot = 3;

class DefaultVehicleRenderObject : public GenericAvatarRenderObject {
public:
    DefaultVehicleRenderObject(int32_t itemId, bool hasCars, int32_t carItemId, int32_t carCount, float carSpacing,
                               bool drawLeash, uint32_t leashColor, int32_t feetEffectType, bool effectOnlyWhenMoving,
                               bool drawCars)
        : GenericAvatarRenderObject(kVehicleClothingSlot, itemId), m_hasCars(hasCars), m_carItemId(carItemId),
          m_carCount(carCount), m_carSpacing(carSpacing), m_drawLeash(drawLeash), m_leashColor(leashColor),
          m_feetEffectType(feetEffectType), m_effectOnlyWhenMoving(effectOnlyWhenMoving), m_drawCars(drawCars)
    {
    }

    void SetupVehicle(CL_Vec2<float> leashAnchor, CL_Vec2<float> bodyOffset, bool drawLegs,
                      bool legsFixedOnlyWhenWalking, float fixedLegOffset)
    {
        m_leashAnchor = leashAnchor;
        m_bodyOffset = bodyOffset;
        m_drawLegs = drawLegs;
        m_legsFixedOnlyWhenWalking = legsFixedOnlyWhenWalking;
        m_fixedLegOffset = fixedLegOffset;
    }

    void Init() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // One point per car, `m_carSpacing` apart behind the avatar and `lateralStep` apart every other
    // car (the other ones when `alternate`); in the air the cars trail by the avatar's lean and stop
    // above solid tiles while it falls.
    virtual void ComputeCarPositions(float x, float y, CL_Vec2<float> offset, bool facingLeft,
                                     std::vector<CL_Vec2<float>>& positions, float lateralStep, bool alternate);
    virtual void DrawCars(const std::vector<CL_Vec2<float>>& positions, uint32_t color, bool facingLeft);
    virtual void DrawVehicleBody(float x, float y, float frontOffset, float backOffset, float yOffset, bool facingLeft,
                                 uint32_t color);
    // The leash from the vehicle to the first car and from car to car, in screen pixels.
    virtual void DrawLeash(const std::vector<CL_Vec2<float>>& positions, float x, float y, uint32_t color,
                           bool facingLeft);
    // The two legs of the items that show them (7432, 7908).
    void DrawLegs(float x, float y, int32_t feetItem, uint32_t color, bool facingLeft);

    CL_Vec2<float> m_leashAnchor{8.0f, -14.0f};
    CL_Vec2<float> m_bodyOffset;
    bool m_drawLegs = false;
    bool m_legsFixedOnlyWhenWalking = false;
    float m_fixedLegOffset = 0.0f;
    bool m_hasCars = false;
    int32_t m_carItemId = 0;
    SurfaceAnim* m_pCarSurface = nullptr;
    int32_t m_carCount = 0;
    float m_carSpacing = 0.0f;
    bool m_drawLeash = false;
    uint32_t m_leashColor = 0xFFFFFFFF;
    int32_t m_feetEffectType = 0;
    bool m_effectOnlyWhenMoving = false;
    bool m_drawCars = false;

protected:
    // For vehicle classes that set their own cars.
    DefaultVehicleRenderObject(int32_t clothingSlot, int32_t itemId) : GenericAvatarRenderObject(clothingSlot, itemId)
    {
    }

private:
    // The cars' cell for the car item's animation.
    CL_Vec2<int32_t> CarCell() const;
};

// A feet-slot item drawn as a ridden vehicle, optionally pulling a train of cars on a leash. The
// registry builds the four built-in vehicles with their settings; the drawing of the cars, the legs
// and the leash is still to come, so a vehicle draws as a generic item for now.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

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
};

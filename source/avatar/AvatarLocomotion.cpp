// The arm routines that the movement poses share with the punch.
#include "avatar/AvatarRenderData.h"

#include "engine/util/MathUtils.h"

void AvatarRenderData::HangArmsWithLegs()
{
    TurnAngleTowards(&m_backArmAngle, 270 - 10 * m_backLegOffset, 300 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 280 - 10 * m_frontLegOffset, 300 * m_frameDelta);
}

void AvatarRenderData::RelaxArms()
{
    TurnAngleTowards(&m_backArmAngle, -30, 800 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 5, 800 * m_frameDelta);
}

/*
 * Takes its behaviour from the roller skates base class and replaces only the list of wheel glow
 * cells.
 */
#include "itemrender/BlackRadicalRollersRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

BlackRadicalRollersRenderObject::BlackRadicalRollersRenderObject(int32_t itemId)
    : RadicalRollerRidersRenderObject(itemId)
{
    // The qualified name calls the base version directly, without virtual dispatch.
    RadicalRollerRidersRenderObject::Init();
}

std::vector<ItemCell> BlackRadicalRollersRenderObject::GetWheelGlowCells() const { return {{7, 4}, {8, 4}, {9, 4}}; }

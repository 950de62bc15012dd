// Switching widgets on and off and giving them input behaviour by component name: focus roots,
// opening a text field's keyboard, mirroring and choosing an image's frame, a continuous bob, and
// enabling or disabling the buttons of a whole subtree, at once or after a delay (a delayed change
// is dropped when its component dies first). A null entity changes nothing.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class EntityComponent;

// Makes the entity a focus root unless it or an ancestor already has each focus component; the
// update and render roots are added after `focusDelayMs`, the input root after `inputDelayMs`,
// and with `linkMoveMessages` the input root's "LinkMoveMessages" is called once it exists.
void AddFocusEntity(Entity* entity, bool linkMoveMessages, uint32_t inputDelayMs, uint32_t focusDelayMs);
// Calls "ActivateKeyboard" of the entity's "InputTextRender" (else "InputAreaRender") component.
void ActivateKeyboardEntity(Entity* entity);
void SetOverlayFlipEntity(Entity* entity, bool flipX, bool flipY);
// Shows one frame of the entity's image (and stops its "ic_anim" frame animation), after `delayMs`.
void AnimateOverlayFramesEntity(Entity* entity, uint32_t delayMs, uint32_t frameX, uint32_t frameY);
// Bobs the entity `amount` pixels down and back until StopBobEntity, which puts it back.
void BobEntity(Entity* entity, float amount, uint32_t delayMs, uint32_t durationMs);
void StopBobEntity(Entity* entity);
// The upper-left corner of an entity whose alignment point is at `position` (written back into it
// too); (0, 0) for a null entity.
CL_Vec2<float> RemoveAlignmentOffset(CL_Vec2<float>* position, Entity* entity);
// "disabled" = 1 on the entity's button-like components, and on its descendants' when `recursive`.
void DisableAllButtonsEntity(Entity* entity, bool recursive);
// "disabled" = 0 on the entity's "Button2D" (else "TouchDrag", else "EmitVirtualKey") and
// "TouchHandlerArcade" components, after `delayMs` on `timingSystem`.
void EnableAllButtonsEntity(Entity* entity, bool recursive, uint32_t delayMs, uint32_t timingSystem);
// "disabled" of the entity's component of that name, at once or after `delayMs`; the component or
// null.
EntityComponent* DisableComponentByName(Entity* entity, const std::string& componentName, uint32_t delayMs);
EntityComponent* EnableComponentByName(Entity* entity, const std::string& componentName, uint32_t delayMs);
// The entity of that name in `root`'s tree, with its button-like components switched; or null.
Entity* DisableButtonEntityByName(const std::string& entityName, Entity* root);
Entity* EnableButtonEntityByName(const std::string& entityName, Entity* root);
// The value in decimal, with a minus sign when negative.
std::string IntToString(int32_t value);

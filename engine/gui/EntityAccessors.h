// Reading and changing an entity's standard variables, and the variables of the components it
// holds, by name, without knowing the component classes; measuring an entity with its children,
// its position on the screen, scaling it to a size, and the fixed-screen-size adaptation. Every
// function accepts a null entity and a missing component (a neutral result or no effect). Getters
// create a missing variable as a zero of its type; setters always announce the change. Components
// are looked up on the entity itself, never on its ancestors.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class EntityComponent;

CL_Vec2<float> GetPos2DEntity(Entity* entity);
CL_Vec2<float> GetScale2DEntity(Entity* entity);
CL_Vec2<float> GetSize2DEntity(Entity* entity);
// 4 (lower left) for a null entity.
uint32_t GetAlignmentEntity(Entity* entity);
bool IsCheckboxChecked(Entity* entity);
// The "disabled" of the "Button2D" component, else of the "TouchDrag" component.
bool IsButtonDisabledEntity(Entity* entity);
CL_Vec2<float> GetScrollProgressEntity(Entity* entity);
EntityComponent* GetScrollComponent(Entity* entity);
EntityComponent* GetTouchDragComponent(Entity* entity);
EntityComponent* GetLogDisplayComponent(Entity* entity);

void SetPos2DEntity(Entity* entity, const CL_Vec2<float>& pos);
void SetScale2DEntity(Entity* entity, const CL_Vec2<float>& scale);
void SetSize2DEntity(Entity* entity, const CL_Vec2<float>& size);
void SetAlignmentEntity(Entity* entity, uint32_t alignment);
void SetAlphaEntity(Entity* entity, float alpha);
void SetVisibleEntity(Entity* entity, bool visible);
void SetTouchPaddingEntity(Entity* entity, const CL_Rect<float>& padding);
void ClearTouchPaddingEntity(Entity* entity);
void SetButtonRepeatDelayEntity(Entity* entity, uint32_t delayMs);
// The button's next press counts at once, though its repeat delay since the last has not passed.
void EndButtonRepeatDelayEntity(Entity* entity);
// "buttonStyle" / "visualStyle" of the "Button2D" component; the component or null.
EntityComponent* SetButtonStyleEntity(Entity* entity, uint32_t style);
EntityComponent* SetButtonVisualStyleEntity(Entity* entity, uint32_t style);
void SetProgressBarEntity(Entity* entity, float progress);
// Calls the "Scroll" component's "SetProgress" with the progress.
void SetScrollProgressEntity(Entity* entity, const CL_Vec2<float>& progress);
// "text" of the first of "TextRender", "TextBoxRender", "InputTextRender"; the component or null.
EntityComponent* SetTextEntity(Entity* entity, const std::string& text);
// "shadowColor" of the first of "TextRender", "TextBoxRender", "LogDisplay", "InputTextRender".
void SetTextShadowColorEntity(Entity* entity, uint32_t color);
void SetUnloadImageOnKillEntity(Entity* entity);
// The image of the "OverlayRender" component: at once (with the base-folder choice), or after
// `delayMs` (the file name only; dropped when the component dies first). The component or null.
EntityComponent* SetOverlayImageEntity(Entity* entity, const std::string& fileName, uint32_t delayMs,
                                       bool addBasePath);
// "disabled" of every component of the entity and of all its descendants.
void SetAllComponentsDisabledEntity(Entity* entity, bool disabled);

// Font and size of whatever text component the entity has (a scale of 0 sets the font only).
// Without one, the log display of the entity "LogDisplayEntity" gets them.
void SetupTextEntity(Entity* entity, uint32_t fontId, float scale);
// Sets "scale2d" so that "size2d" becomes `size`. With `keepAspect` one side of `size` is changed
// (visible to the caller) to the entity's aspect: `fit` keeps it inside the box, else covering it.
void SetScaleBySizeEntity(Entity* entity, CL_Vec2<float>* size, bool keepAspect, bool fit);
// The bounding rectangle of the entity and its children (each in its own parent's coordinates),
// the entity at (0, 0) with `ignorePosition`. A child's rectangle replaces an empty one, and then
// `sizeOut` (when given) gets how much the union of the two is larger than the child's rectangle.
CL_Rect<float> MeasureEntityAndChildren(Entity* entity, CL_Vec2<float>* sizeOut, bool ignorePosition);
// `offset` plus the upper-left corners of the entity and its ancestors.
CL_Vec2<float> GetScreenPositionEntity(Entity* entity, CL_Vec2<float> offset);
// Adds the "pos2d" of the entity and of every ancestor that has one (no alignment correction).
void AddEntityAndParentPositions(Entity* entity, CL_Vec2<float>* pos);
// The layout of a 480 x 320 design on a few fixed screen sizes; false (and nothing changed) on
// any other screen.
bool AdjustEntityForScreenSize(Entity* entity, bool adjustPosition, bool adjustScale, bool includeTablet,
                               bool keepAspect);

// Animating entities and removing them later: fades, a full-screen dimming overlay, slides, moves,
// scale and colour animations, a bob, delayed deletion, a floating text message, and setting up a
// typing effect or an image's frame grid. Every animation is an InterpolateComponent; its name is
// part of the contract ("ic_fade", "ic_scale", "ic_bob", "ColorModIC", "ic_pos", "ic_pos_multi",
// "ic_" + a variable name), since other code finds, stops and tests animations by name. Unless a
// function takes a timing system, it uses GetTiming's. A null entity does nothing (null result).
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class EntityComponent;
class InterpolateComponent;
class TyperComponent;
class VariantList;

void FadeEntity(Entity* entity, bool recursive, float targetAlpha, uint32_t durationMs, uint32_t delayMs,
                bool keepOtherFades);
void FadeInEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, float targetAlpha,
                  uint32_t timing);
void FadeOutEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing);
// The same two under the entity's one "ic_fade" (each child's, when recursive): a fade asked for again
// replaces the one running, so that the last one asked for shows however many came before it.
void FadeInEntityNamed(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, float targetAlpha,
                       uint32_t timing);
void FadeOutEntityNamed(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing);
// Fades out, then deletes the entity when the fade ends.
void FadeOutAndKillEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing);
InterpolateComponent* AnimateVariableEntity(Entity* entity, const std::string& varName, const CL_Vec2<float>& target,
                                            uint32_t durationMs, uint32_t curve, uint32_t delayMs);
InterpolateComponent* AnimateSizeEntity(Entity* entity, const CL_Vec2<float>& size, uint32_t durationMs,
                                        uint32_t curve, uint32_t delayMs);
InterpolateComponent* AnimatePositionEntity(Entity* entity, const CL_Vec2<float>& position, uint32_t durationMs,
                                            uint32_t curve, uint32_t delayMs);
InterpolateComponent* MoveByOffsetEntity(Entity* entity, const CL_Vec2<float>& offset, uint32_t durationMs,
                                         uint32_t curve, uint32_t delayMs);
// Jumps to `start`, then moves back to where the entity was.
InterpolateComponent* MoveFromPositionEntity(Entity* entity, const CL_Vec2<float>& start, uint32_t durationMs,
                                             uint32_t curve, uint32_t delayMs);
// Jumps by `offset`, then moves back to where the entity was.
InterpolateComponent* MoveToPositionEntity(Entity* entity, const CL_Vec2<float>& offset, uint32_t durationMs,
                                           uint32_t curve, uint32_t delayMs);
// A new "ic_pos_multi" animation every call.
InterpolateComponent* MoveToPositionMultiEntity(Entity* entity, const CL_Vec2<float>& position, uint32_t durationMs,
                                                uint32_t curve, uint32_t delayMs);
// In from the left (a screen width away) to where it is, or out to the right edge.
InterpolateComponent* SlideScreenEntity(Entity* entity, bool slideIn, uint32_t durationMs, uint32_t delayMs);
// In from above the screen to y 0, or out below the bottom edge.
InterpolateComponent* SlideScreenVerticalEntity(Entity* entity, bool slideIn, uint32_t durationMs, uint32_t delayMs);
// Down by `amount` and back once; nothing while the entity has an "ic_bob".
void BobOnceEntity(Entity* entity, float amount, uint32_t delayMs, uint32_t durationMs);
// Bounces "colorMod" between its present value and `color` until removed.
InterpolateComponent* PulseColorModEntity(Entity* entity, bool recursive, uint32_t color, uint32_t durationMs);
// Scales from `start` (unless it is (-1, -1): from the present scale) to `target`.
void ScaleEntity(Entity* entity, const CL_Vec2<float>& start, const CL_Vec2<float>& target, uint32_t durationMs,
                 uint32_t delayMs, uint32_t curve);
void ScaleUniformEntity(Entity* entity, float start, float target, uint32_t durationMs, uint32_t delayMs,
                        uint32_t curve);

// Deletes the entity after `delayMs` (dropped when it is deleted first), or with 0 tags it for
// deletion at once (name searches skip it from then on).
void KillEntity(Entity* entity, uint32_t delayMs, uint32_t timing);

// Fades the entity's full-screen black overlay "black_overlay" (made when missing, at
// `startAlpha`) to `targetAlpha`; with `deleteWhenDone` the overlay is deleted afterwards.
Entity* FadeScreenEntity(Entity* entity, float startAlpha, float targetAlpha, uint32_t durationMs,
                         bool deleteWhenDone);
// A dark box with the text in the middle of the screen for `displayMs`, after `delayMs` of the
// system clock (so also while the game is paused), fading out over a second afterwards. The log
// keeps what the player was told: "Message shown: " and the text, as the box appears.
void ShowTextMessage(const std::string& text, uint32_t displayMs, uint32_t delayMs);
// The delayed call behind ShowTextMessage: item 0 the text, item 1 the display time.
void ShowTextMessageNow(VariantList* list);
// Moves the focus components of the entity in item 0 to the end of the application's order, so it
// is drawn above everything opened since.
void OnMoveToTop(VariantList* list);
// Types `text` (or the text the entity's label shows now, when empty) into the entity's label at
// `speedMS` per byte, after `delayMs`; null without a label.
TyperComponent* SetupTyperEntity(Entity* entity, uint32_t delayMs, uint32_t speedMS, uint32_t mode,
                                 const std::string& text);
void RemoveFocusEntity(Entity* entity);
void RemoveFocusInputEntity(Entity* entity);
// Cuts the entity's image into framesX x framesY and shows frame (frameX, frameY) (-1 keeps either).
EntityComponent* SetupAnimEntity(Entity* entity, uint32_t framesX, uint32_t framesY, int32_t frameX, int32_t frameY);

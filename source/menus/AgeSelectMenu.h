// The age select menu: the first screen of a first start. The player sets an age from 0 to 60
// ("60+"); Confirm Age keeps it and opens the legal menu. Game thread only.
#pragma once

#include <cstdint>

class Entity;
class Variant;
class VariantList;

Entity* CreateAgeSelectMenu(Entity* parent);
// The slider's "progress" changed: the age, its label and the Confirm button follow.
void OnAgeSliderChanged(Variant* changed);
// "OnButtonSelected" of "Accept"; item 1 the entity.
void AgeSelectMenuOnButton(VariantList* list);
// The age a slider position stands for: progress × 60, truncated, within 0 to 60.
int32_t AgeFromSliderProgress(float progress);

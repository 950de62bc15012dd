// The event widget on the world screen during a holiday event: a progress counter with a claim
// button and a pulsing icon, or a single button that asks the server for the daily reward or the
// winter rally menu. The active holiday the server named at logon picks the widget; the server's
// progress calls drive its look through the game logic. Every operation finds its entities by name
// and does nothing without them. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// The widget for the active holiday under the game menu, or null when the holiday has none.
Entity* CreateProgressUI(Entity* gameMenu);
Entity* CreateDailyRewardButton(Entity* gameMenu);
Entity* CreateWinterRallyButton(Entity* gameMenu);
// Shows or hides the counter, and switches between the idle and the claimable look.
void UpdateProgressUI(bool show, bool claimable, bool alternate);
// Writes "current/goal" and updates the look (claimable once the goal is reached).
void UpdateProgressUIValue(int32_t current, int32_t goal, bool alternate);
// The same; the extra value has no visible effect.
void SetProgressUIValues(int32_t current, int32_t goal, uint32_t extra, bool alternate);
void SetProgressClaimEnabled(bool enabled);
void SetProgressUILabelText(const std::string& text);
// Item 1 is the claim, daily reward or winter rally button.
void OnProgressUIButton(VariantList* list);
std::string GetProgressUIBackgroundName();
std::string GetProgressUIAnimIconName();
// The side of every widget: the HUD bar's button size.
float GetProgressUISize();

// The party panel on the left of the game menu: one button per party member with the member's name
// and a health bar; pressing a button asks the server for that member's profile. The server fills
// the party ("OnPartyUIUpdate", kept by the game logic) and the panel follows on each update.
// Game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Entity;
class ProgressBarComponent;
class VariantList;

// The game logic's party slots, bounded: an index outside 0 to 2 is an empty slot with id -1, the
// name "N/A" and no health.
int32_t PartySlotId(int32_t slot);
std::string PartySlotName(int32_t slot);
float PartySlotHealthFraction(int32_t slot);
bool IsPartySlotEmpty(int32_t slot);

// Needs the HUD's "MENU" button and "GameMenu" under "WorldSpecificGUI"; makes "partyContainer"
// when missing and brings the three member buttons up to date.
void UpdatePartyUI();
void UpdatePartyMember(Entity* container, const std::string& name, int32_t slot);
Entity* CreatePartyMemberButton(Entity* container, int32_t slot);
bool UpdatePartyMemberName(Entity* button, int32_t slot);
bool UpdatePartyMemberHP(Entity* button, int32_t slot);
// Shows a member's "partyMemberPic" child while the slot is in use and removes it otherwise; false
// without that child. The buttons are made without one, so its absence does not remove a button.
bool UpdatePartyMemberPic(Entity* button, int32_t slot);
// The health bar's component.
std::unique_ptr<ProgressBarComponent> MakeProgressBarComponent();
void OnPartyMemberButton(VariantList* list);

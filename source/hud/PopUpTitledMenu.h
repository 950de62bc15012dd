// The titled pop-up: a title, an optional banner picture, a message, one wide action button (with a
// currency icon, grey when disabled, green when highlighted) and a close cross. It shares the
// pop-up's darkening, one-at-a-time rule and button handler; in first-time-user mode its buttons
// also hide the HUD and tell the server that the start pop-up was closed.
#pragma once

#include <cstdint>
#include <string>

class Entity;
class VariantList;

// The "PopUpMenu" entity, or null while a pop-up is open. `ignored` has no effect; with layout 2
// the message moves 250 pixels to the right. Currency codes: 1 gems, 2 tokens, 3 " Video Credits"
// after the label, 5 event tokens (extended servers only), 6 vouchers.
Entity* CreateTitledPopUpMenu(Entity* parent, std::string title, std::string text, std::string button1Name,
                              std::string button1Label, std::string closeName, std::string imageFile,
                              int32_t frameX, int32_t frameY, bool highlighted, int32_t enabled,
                              std::string ignored, int32_t currency, int32_t layout, bool ftueMode);
// The first-time-user start pop-up the server asks for with its title and message.
Entity* CreateStartFTUEPopUp(const std::string& title, const std::string& text);
void OnFtuePopUpButton(VariantList* list);
// The bar's buttons go through the screens over the world, which keep them away until a world is
// entered (a new size builds them again hidden).
void HideHudForFtuePopUp();

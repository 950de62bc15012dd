// The client's one modal question box: a message in a framed box over a darkened screen with up to
// three buttons. It is made under a caller's menu (its finish target); a pressed button closes it
// and its name decides what follows: "url" opens the pop-up's web page (a desktop that cannot open it
// is told in a pop-up with the address), "cancel" nothing more, any
// other name is called as that function object of the finish target with (target, name). Only one
// pop-up is open at a time (the titled pop-up shares the rule, the darkening and the handler).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Entity;
class VariantList;

// The "PopUpMenu" entity, or null while a pop-up is open. The flag has no effect; with layout 2
// the message moves 250 pixels to the right. The url is kept on every button.
Entity* CreatePopUpMenu(Entity* parent, std::string text, std::string url, std::string button1Name,
                        std::string button1Label, std::string button2Name, std::string button2Label, bool flag,
                        std::string button3Name, std::string button3Label, int layout, std::string description);
// For a new size of the screen: the open pop-up (the same entity) and its darkening are laid out anew,
// with the message and buttons it was asked for; one fading away is left to go.
void LayOutOpenPopUpForScreen();
// What lays the pop-up `menu` out anew: its parts go, and `layOut` builds them for the screen.
void OnPopUpLaidOutAnew(Entity* menu, std::function<void(Entity*)> layOut);
// The "OnButtonSelected" handler of every pop-up button; item 1 is the pressed button.
void OnPopUpButton(VariantList* list);
// The entity named by the "finishMenuName" of the button's pop-up, searched under the root entity.
Entity* GetPopUpFinishEntity(Entity* button);

// Shared with the titled pop-up: whether a pop-up is open, and the darkening layer
// "pop_up_darken" under the parent that takes every touch below the pop-up (null when the parent
// refused it). A pop-up that is itself refused takes its darkening away with
// RemovePopUpDarkening, or it would cover the screen and count as open for ever.
bool IsPopUpOpen();
// Whether a pop-up (plain or titled, named "PopUpMenu") stands and holds the presses of the screen
// it was asked over. One that a press closed fades away as it stands and holds none: the player's
// next press on that screen is the screen's.
bool IsPopUpStanding();
// Marks the pop-up `menu` as closing, for a close handler of its own (the plain and the titled
// pop-up's handler marks it itself): it is laid out anew no more and holds no presses.
void MarkPopUpClosing(Entity* menu);
Entity* CreatePopUpDarkening(Entity* parent);
// The darkening of a pop-up that a press closed: it fades away, unnamed at once (so that the next
// pop-up may open during the fade), and takes no more touches; it goes after the fade by `timing`.
void FadePopUpDarkeningAway(Entity* darken, uint32_t timing);
void RemovePopUpDarkening(Entity* parent, Entity* darken);
// The border image and its tint on a rectangle entity's "RectRender".
void SetMenuBoxBorder(Entity* box, const char* image, uint32_t color);

// The web pages pop-up buttons may open that have a tracking event of their own; each is a setting
// ("supportPageURL", "androidStorePageURL", "iosStorePageURL") with a default address.
std::string GetSupportPageAddress();
std::string GetAndroidStorePageAddress();
std::string GetIosStorePageAddress();

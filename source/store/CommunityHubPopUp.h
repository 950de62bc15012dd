// The community hub's link pop-up: an influencer's web link offered with Launch and Cancel, in the
// look and under the names of the generic pop-up (so everything that waits for "PopUpMenu" waits for
// it too), its buttons carrying the influencer's name for their tracking events. One at a time.
#pragma once

#include <string>

class Entity;
class VariantList;

// The "PopUpMenu" entity under `parent` (the hub's container); null without a parent or while a
// "pop_up_darken" exists.
Entity* CreateCommunityHubPopUp(Entity* parent, const std::string& text, const std::string& link,
                                const std::string& firstName, const std::string& firstLabel,
                                const std::string& secondName, const std::string& secondLabel,
                                const std::string& displayKey);
// The "OnButtonSelected" of both buttons: item 1 the pressed text button.
void OnCommunityHubPopUpButton(VariantList* list);
// The generic confirmation of a hub link under the hub's container: the text, then Cancel and Launch.
Entity* CreatePopUpMenuForHubLink(const std::string& text, const std::string& link);

// The closing that the store subsystem's server-fed panels share (the store, the community hub, the
// help and club rewards menus): the panel takes its closing name, so look-ups count it closed at
// once; panel and scroll area shrink, the local player leaves the menu state, the container's
// buttons stop working, the named parts fade away and the container deletes itself half a second
// later; the inventory panel and the console come back with their dragging enabled.
#pragma once

#include <initializer_list>

class Entity;

// `panel` holds the "scroll_child" of its scroll area and sits in its container. False, with nothing
// changed, when the scroll content, the scroll area or the container is missing.
bool CloseServerPanel(Entity* panel, const char* closingName, std::initializer_list<const char*> fadedParts);

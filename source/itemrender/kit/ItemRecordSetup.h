// Classes whose look comes from their item record (the item database the server sends) take it
// through here: the record's frame lists, render flags and animation period, each as the class's
// Part asks. The lists replace what the object had, so a repeated Init (the generic Update runs Init
// again while the object has no sheet) never grows them. A record with empty or "|||" frame lists
// leaves them empty, and a period of 0 stays 0: the drawing then shows nothing and every division
// by the period goes through NonZeroPeriod (FrameCycle.h).
#pragma once

#include <cstdint>

class GenericAvatarRenderObject;

struct ItemDataSetup {
    bool frames = true;
    bool secondFrames = false;
    bool flags = false;
    bool period = false;
    // The period a record without one (0) gives; 0 keeps the record's 0.
    uint32_t periodWhenZero = 0;
};

// False without a record (nothing changed).
bool InitFromItemData(GenericAvatarRenderObject& object, const ItemDataSetup& setup);

// Dialog icon buttons and check icons laid out in rows (an item or team icon with an optional count
// and caption; rows break when the next icon would pass the area's right edge or at a row marker),
// and the text buttons with sprite icons in front of their caption. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

struct DialogIconButtonSpec {
    std::string name;
    std::string caption;
    std::string options;
    // An item id; -1 builds nothing; -10 or less is team icon -id - 10.
    int32_t iconID = -1;
    // Shown in the icon's corner when not empty: the count as the line's number reads.
    std::string count;
    bool checkIcon = false;
    bool checked = false;
};

// The icon, or null when nothing stays (no icon, a part that cannot be made, or a row marker).
Entity* AddDialogIconButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                            const DialogIconButtonSpec& spec);

struct DialogSpriteIcon {
    std::string sheet;
    int32_t column = 0;
    int32_t row = 0;
    int32_t frameSize = 0;
};

// A text button with a sprite icon in front of its caption (none when the frame is negative or its
// size below 1); a friend button may add the two marks of "game/tiles_page14.hxtex" after it. Null
// when any part cannot be made.
Entity* AddDialogInnerImageLabelButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                       const std::string& caption, const DialogSpriteIcon& icon);
Entity* AddDialogFriendImageLabelButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                        const std::string& caption, const DialogSpriteIcon& icon, bool firstMark,
                                        bool secondMark);

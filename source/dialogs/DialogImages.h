// Pictures in a dialog: a free image placed by fractions of the area, and the image buttons that
// line up in rows of one, three or five. File names from the server stay inside the game's folders;
// frame grids and frame sizes of 0 are refused rather than divided by.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
struct DialogNumberPlace;

// The game folder's path of a file the server names; empty (with a log line) for a name that would
// leave the folder.
std::string DialogFilePath(const std::string& file);
// Shows the game folder's picture `file` (a name the server gave, refused with a log line when it
// would leave the folder) on an overlay entity just made with no file. False when refused or when
// there is no overlay; the entity, if any, is then tagged for deletion.
bool ShowDialogPicture(Entity* image, const std::string& file);

// With "display:block" in the options the cursor moves below it; otherwise it stays.
void AddDialogImage(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& parentPos,
                    const CL_Vec2<float>& area, const std::string& file, float xFraction, float yFraction, float scale,
                    const std::string& options);

struct DialogImageRow {
    int32_t* index = nullptr;
    float* height = nullptr;
};

// Returns the image button, or null when nothing was made.
Entity* AddDialogImageButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                             const std::string& file, const std::string& layout, const std::string& frames,
                             const std::string& frameSize, float offset, DialogImageRow row);

// The frame grid "flag_frames:a,b,c,d" (a × b frames, frame (c, d) shown) and the frame size
// "flag_surfsize:w,h"; false for another form, fewer than one frame or a frame outside the grid.
struct DialogFrameGrid {
    uint32_t across = 0;
    uint32_t down = 0;
    int32_t frameX = 0;
    int32_t frameY = 0;
};
// A dialog's field gives its place (the line's command and the field), and its numbers are read
// through the mark-up's number table (DialogMarkupNumbers.h).
bool ParseDialogFrameGrid(const std::string& field, DialogFrameGrid* grid, const DialogNumberPlace* place = nullptr);
bool ParseDialogFrameSize(const std::string& field, uint32_t* width, uint32_t* height,
                          const DialogNumberPlace* place = nullptr);

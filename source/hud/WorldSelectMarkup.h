// The world select menu's buttons as the server describes them: a mark-up of lines split at "|",
// field 0 the command ("default", "add_floater", "add_button", "add_heading", "add_filter",
// "set_max_rows"). The reader turns the text into commands and never reads past a line's fields;
// the builder lays the commands out as wrapping rows of buttons between the world-name input and
// the Back button of the open "WorldSelectMenu".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Entity;

struct WorldSelectCommand {
    enum class Kind { kDefault, kFloater, kButton, kHeading, kFilter, kMaxRows, kStop };
    Kind kind = Kind::kStop;
    // The default world's name, the floater's name, the button's label or the heading's text.
    std::string text;
    // The plain button's name.
    std::string name;
    int32_t count = 0;
    float scale = 0.0f;
    uint32_t color = 0;
    int32_t limit = 0;
};

// The commands of the mark-up in order. Unknown commands and empty lines are left out, and so is a
// line with fewer fields than its command reads (with a log line); "set_max_rows" without its limit
// becomes kStop, with which a server of row limits ends the reading.
std::vector<WorldSelectCommand> ReadWorldSelectMarkup(const std::string& markup);

// Reads the mark-up into the open "WorldSelectMenu", replacing its buttons.
void WorldSelectMenuParseMarkup(const std::string& markup);
// Deletes the mark-up's buttons, backgrounds, headings and the filter button of the menu.
void ClearWorldSelectButtons(Entity* menu);
// The row limit a "set_max_rows" line sets lasts for the whole run; this puts it back to none.
void ResetWorldSelectRowLimit();

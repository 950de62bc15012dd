// The world select mark-up; see WorldSelectMarkup.h.
#include "source/hud/WorldSelectMarkup.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/RandomUtils.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// From this server protocol on, headings, the category filter, row limits, the stop command and
// the START replacement take effect. Below it those commands are still parsed but change nothing.
constexpr int32_t kMarkupRowsProtocol = 138;
constexpr uint32_t kCategoryFilterColor = 0xFFBF00FF;
// A name over 13 bytes is cut to 10 plus "...", so the cut form is 13 long again; a name of
// exactly 13 stays whole.
constexpr size_t kFloaterNameLimit = 13;
constexpr size_t kFloaterNameShown = 10;
// The buttons, headings and filters one reading builds. A screen shows a few dozen; each adds one
// or two entities to the menu, whose child list must stay below the thousand children at which the
// engine refuses more (and the name box, Start and Back must stay in it).
constexpr size_t kMaxWorldSelectElements = 200;

// Lives for the whole run: only floaters and "set_max_rows" change it.
int32_t g_maxWorldRows = -1;
// Starts at 1 and carries over from one reading to the next; ResetWorldSelectRowLimit or a
// "set_max_rows" line puts it back to 1.
int32_t g_worldRowCount = 1;
// The largest button scale of the current row; 0 at the start of each reading.
float g_floaterMaxScale = 0.0f;

// Ties a line's first piece to its command kind and to the least number of pieces that must
// follow; extra pieces are ignored.
struct WorldSelectCommandShape {
    const char* command;
    WorldSelectCommand::Kind kind;
    // Fields after the command that the line must carry.
    size_t fields;
};

constexpr std::array<WorldSelectCommandShape, 6> kWorldSelectCommands = {{
    {"default", WorldSelectCommand::Kind::kDefault, 1},
    {"add_floater", WorldSelectCommand::Kind::kFloater, 4},
    {"add_button", WorldSelectCommand::Kind::kButton, 4},
    {"add_heading", WorldSelectCommand::Kind::kHeading, 1},
    {"add_filter", WorldSelectCommand::Kind::kFilter, 0},
    {"set_max_rows", WorldSelectCommand::Kind::kMaxRows, 1},
}};

// Piece `index` of a line, as a number; each read is noted (OutsideNumberReads.h).
int32_t MarkupInt(const std::vector<std::string>& fields, size_t index, const NumberSource& where = {})
{
    NoteLinePieceRead(where, fields[0], index);
    errno = 0;
    const long long value = std::strtoll(fields[index].c_str(), nullptr, 10);
    // Out-of-range numbers stick to the nearest limit instead of wrapping: "3000000000" gives
    // 2147483647. Text that is no number gives 0.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Gives 0 for text that is no number and for anything not finite: "1e99" overflows to infinity and
// reads as 0. This keeps infinities and NaN out of the layout sums. The caller must have checked
// that the piece exists.
float MarkupFloat(const std::vector<std::string>& fields, size_t index, const NumberSource& where = {})
{
    NoteLinePieceRead(where, fields[0], index);
    const float value = std::strtof(fields[index].c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

// Decimal, hexadecimal after "0x" or octal after a leading 0; the low 32 bits.
uint32_t MarkupColor(const std::vector<std::string>& fields, size_t index, const NumberSource& where = {})
{
    NoteLinePieceRead(where, fields[0], index);
    return static_cast<uint32_t>(std::strtoull(fields[index].c_str(), nullptr, 0));
}

// Returns at least one piece, even for an empty line, so callers may read fields[0] unchecked.
// Empty pieces are kept and so hold their position: "add_button||x" gives "add_button", "" and
// "x".
std::vector<std::string> SplitMarkupLine(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// The cursor of one reading. The functions that add elements place them at (x, y), move the cursor
// on, and return to x0 for a new row; xLimit and yLimit bound what they may fill.
struct WorldSelectLayout {
    Entity* menu;
    float x0;
    float y0;
    float xLimit;
    float yLimit;
    float x;
    float y;
    // Floater rows still allowed under the current heading: -1 is no limit, and 0 means the rows
    // are full and further floaters are dropped until another heading sets it anew.
    int32_t rowsLeft = -1;
    // Set by a "<ROW2>" heading; lets one START button take the place of the floater that
    // overflows the last row.
    bool startSlot = false;
    float sizeFactor;
};

struct ButtonMetrics {
    float scale;
    float rowHeight;
    float textScale;
    float gap;
};

HXFont* MarkupFont(uint32_t id)
{
    App* app = GetExistingApp();
    return app ? app->GetFont(static_cast<int>(id)) : nullptr;
}

// Besides computing sizes, this raises the row's largest scale, so the order of calls matters: a
// button of scale 1.0 that follows one of 1.5 still gets the row height of 1.5. Callers that begin
// a new row must set g_floaterMaxScale back to their own scale.
ButtonMetrics GetButtonMetrics(float commandScale, const WorldSelectLayout& layout)
{
    const float fontScale = ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 11.6f);
    const float scale = commandScale * layout.sizeFactor;
    g_floaterMaxScale = std::max(g_floaterMaxScale, scale);
    // With a line height of 30 the row is 30 * 1.2 + 14 = 50 high, and the gap after a button is
    // 50 * 0.4 + 14 = 34.
    const float rowHeight = MarkupFont(1)->GetLineHeight(g_floaterMaxScale * fontScale) * 1.2f + 14.0f;
    return {scale, rowHeight, fontScale * scale, rowHeight * 0.4f + 14.0f};
}

Entity* AddMarkupTextButton(const WorldSelectLayout& layout, const std::string& name, const std::string& label,
                            float textScale)
{
    // The "button|" prefix is what ClearWorldSelectButtons looks for when it removes the buttons
    // of the previous reading.
    Entity* button = CreateTextButtonEntity(layout.menu, "button|" + name, layout.x, layout.y, label);
    if (!button)
        return nullptr;
    SetupTextEntity(button, 1, textScale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&WorldSelectOnButton);
    SetButtonRepeatDelayEntity(button, 1000);
    return button;
}

// If the background can't be made, the button is tagged for deletion as well, so none stays
// without its background. On null the caller must not go on with the button.
Entity* AddMarkupButtonBackground(Entity* button, uint32_t color, float textScale)
{
    Entity* background = AddBGRectBehindEntity(button, color, color, MapXFrom1024(5.0f), true, textScale, 1);
    if (!background) {
        button->TagForDeletion();
        return nullptr;
    }
    background->SetName("buttonbg|");
    return background;
}

// The sign of the count picks the suffix: 5 adds " (`w5``)", -3 adds " `9#3``" and 0 adds nothing.
// The count is widened before it is negated because MarkupInt can return INT32_MIN, whose negation
// does not fit in 32 bits.
std::string FloaterLabel(const std::string& name, int32_t count)
{
    std::string label = name.size() > kFloaterNameLimit ? name.substr(0, kFloaterNameShown) + "..." : name;
    if (count > 0)
        label += " (`w" + std::to_string(count) + "``)";
    else if (count < 0)
        label += " `9#" + std::to_string(-static_cast<int64_t>(count)) + "``";
    return label;
}

// Places a floater at the cursor, wrapping to a new row when it does not fit. Two limits apply:
// g_maxWorldRows for the whole menu and layout.rowsLeft for the current heading. A floater that
// breaks either one is dropped, except where START takes its place.
void AddWorldFloaterButton(WorldSelectLayout& layout, const WorldSelectCommand& command)
{
    if (layout.rowsLeft == 0)
        return;
    const ButtonMetrics m = GetButtonMetrics(command.scale, layout);
    std::string name = command.text;
    std::string label = FloaterLabel(name, command.count);
    const float textWidth = MarkupFont(1)->MeasureText(label, m.textScale).x;
    const float startWidth = MarkupFont(1)->MeasureText("START", m.textScale).x;
    float right = layout.x + textWidth + m.gap;
    // On the last allowed row, room for START is reserved behind each floater. With xLimit 1000, x
    // 700, text 150, gap 30 and START 110 wide, the edge is 880 + 140 = 1020, so this floater
    // gives way to START, which then fits at x 700.
    const bool startCase =
        GetServerProtocolVersion() >= kMarkupRowsProtocol && layout.rowsLeft == 1 && layout.startSlot;
    if (startCase)
        right += startWidth + m.gap;
    if (right > layout.xLimit) {
        if (!startCase) {
            g_worldRowCount += 1;
            layout.x = layout.x0;
            // Past the row limit the cursor does not move down; the row count alone makes the
            // check further on drop the floater.
            if (g_maxWorldRows == -1 || g_worldRowCount <= g_maxWorldRows)
                layout.y += m.rowHeight;
            // The new row holds just this floater so far, so its scale replaces the old row's
            // maximum. m.rowHeight was computed before this, so the step down still clears the
            // tallest button of the old row.
            g_floaterMaxScale = m.scale;
        }
        if (layout.rowsLeft != -1 && --layout.rowsLeft == 0) {
            if (!startCase) {
                // Takes back the step down made above: the heading's rows are used up and nothing
                // goes on the new one.
                layout.y -= m.rowHeight;
                return;
            }
            // START goes where the floater would have stood, on the same row, as the cursor was
            // not moved in this case. rowsLeft is now 0, so later floaters return at the top.
            name = label = "START";
            layout.startSlot = false;
        }
    }
    if ((g_maxWorldRows != -1 && g_worldRowCount > g_maxWorldRows) || layout.y + m.rowHeight > layout.yLimit)
        return;
    Entity* button = AddMarkupTextButton(layout, name, label, m.textScale);
    if (!button)
        return;
    Entity* background = AddMarkupButtonBackground(button, command.color, m.textScale);
    if (!background)
        return;
    const float amplitude = RandomRangeFloat(1.0f, 4.0f);
    const auto period = static_cast<uint32_t>(RandomRangeInt(500, 1500));
    const auto fadeMs = static_cast<uint32_t>(RandomRangeInt(600, 1500));
    const auto fadeDelayMs = static_cast<uint32_t>(RandomRangeInt(500, 1600));
    // The random values are drawn once and given to both entities, so a label and its background
    // move and fade as one while different floaters stay out of step.
    for (Entity* entity : {button, background}) {
        BobEntity(entity, amplitude, 0, period);
        FadeInEntity(entity, false, fadeMs, fadeDelayMs, 1.0f, GetTiming());
    }
    layout.x += textWidth + m.gap;
}

// Places a button with its own name and label. Unlike a floater it ignores the row limits and just
// wraps at the right edge.
void AddWorldSelectButton(WorldSelectLayout& layout, const WorldSelectCommand& command)
{
    std::string label = command.text;
    // "<CR>" may stand anywhere in the label and ends the row after this button. It is removed
    // before measuring so that it adds no width.
    const bool newRowAfter = label.find("<CR>") != std::string::npos;
    StringReplaceAll("<CR>", "", &label);
    const ButtonMetrics m = GetButtonMetrics(command.scale, layout);
    const float textWidth = MarkupFont(1)->MeasureText(label, m.textScale).x;
    if (layout.x + textWidth + m.gap > layout.xLimit) {
        layout.x = layout.x0;
        layout.y += m.rowHeight;
        g_floaterMaxScale = m.scale;
    }
    // As a floater does, a button stops at the Back row: below it there is no room on the menu.
    if (layout.y + m.rowHeight > layout.yLimit)
        return;
    Entity* button = AddMarkupTextButton(layout, command.name, label, m.textScale);
    if (!button)
        return;
    Entity* background = AddMarkupButtonBackground(button, command.color, m.textScale);
    if (!background)
        return;
    for (Entity* entity : {button, background})
        FadeInEntity(entity, false, 400, 1, 1.0f, GetTiming());
    layout.x += textWidth + m.gap;
    // Reached only when the button was built, so a "<CR>" on one that found no room does not move
    // the cursor.
    if (newRowAfter) {
        layout.x = layout.x0;
        layout.y += m.rowHeight;
        g_floaterMaxScale = m.scale;
    }
}

// Starts a section: sets how many floater rows may follow, puts the heading at the left edge and
// moves the cursor below it. The row allowance and any extra spacing are applied before the check
// for room, so they hold even when the heading itself is not drawn.
void AddWorldSelectHeading(WorldSelectLayout& layout, const std::string& heading)
{
    uint32_t font = 1;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 32.0f);
    const float lineHeight = MarkupFont(font)->GetLineHeight(scale);
    // Screens less than 1000 high get a further 10 mapped units below the heading.
    const float lineStep = MapYFrom768(lineHeight) + MapYFrom768(2.0f) +
                           (GetScreenHeightF() < 1000.0f ? MapYFrom768(10.0f) : 0.0f);
    // A plain heading lifts the row limit; "<CR>" allows one row and "<ROW2>" two. With both marks
    // in the text, "<ROW2>" is handled last and wins.
    layout.rowsLeft = -1;
    std::string text = heading;
    if (text.find("<CR>") != std::string::npos) {
        layout.y += lineStep;
        StringReplaceAll("<CR>", "", &text);
        layout.rowsLeft = 1;
    }
    if (text.find("<ROW2>") != std::string::npos) {
        layout.y += MapYFrom768(2.0f);
        StringReplaceAll("<ROW2>", "", &text);
        layout.rowsLeft = 2;
        layout.startSlot = true;
    }
    layout.x = layout.x0;
    if (MapYFrom768(lineHeight) + layout.y > layout.yLimit)
        return;
    Entity* label = CreateTextLabelEntity(layout.menu, "heading_" + text, layout.x, layout.y + 2.0f,
                                          "`w" + text + ":``");
    if (!label) {
        // Gives up the whole menu; WorldSelectMenuParseMarkup sees the tag after this command and
        // stops reading.
        layout.menu->TagForDeletion();
        return;
    }
    SetupTextEntity(label, font, scale);
    layout.x = layout.x0;
    layout.y += lineStep;
}

// Puts the filter button on the cursor's row without moving the cursor, so the next element starts
// from the same place. A menu without the name box gets no filter.
void AddWorldCategoryFilterButton(const WorldSelectLayout& layout)
{
    if (!layout.menu->GetEntityByName("name_input_box"))
        return;
    uint32_t font = 1;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 35.0f);
    Entity* button =
        CreateTextButtonEntity(layout.menu, "_catselect_", MapXFrom1024(600.0f), layout.y, "Filter World Categories");
    if (!button) {
        layout.menu->TagForDeletion();
        return;
    }
    SetupTextEntity(button, font, scale);
    // The x given at creation is just the fallback; with a Start button present the right edges
    // are lined up. Start at 900 and 100 wide, with a filter 220 wide, gives x = 1000 - 220 = 780.
    // The text is set up first because this reads the button's size.
    if (Entity* start = layout.menu->GetEntityByName("Start")) {
        const float right = GetPos2DEntity(start).x + GetSize2DEntity(start).x;
        SetPos2DEntity(button, {right - GetSize2DEntity(button).x, layout.y});
    }
    Entity* background =
        AddBGRectBehindEntity(button, kCategoryFilterColor, kCategoryFilterColor, MapYFrom768(5.0f), true, scale, font);
    if (!background) {
        button->TagForDeletion();
        layout.menu->TagForDeletion();
        return;
    }
    // Shares the "_catselect_" prefix with the button, so one removal by prefix covers both.
    background->SetName("_catselect_BGRect");
    button->GetFunction("OnButtonSelected")->sig_function.connect(&WorldSelectOnButton);
}

}  // namespace

// Turns the text into commands in line order and touches no entity. Unknown words are skipped
// silently, and known ones with too few pieces are logged and skipped, so one bad line does not
// cost the rest.
std::vector<WorldSelectCommand> ReadWorldSelectMarkup(const std::string& markup)
{
    std::vector<WorldSelectCommand> commands;
    size_t start = 0;
    // The "<=" lets a last line without a newline through and ends the loop after it, as start
    // then becomes size + 1. A trailing newline yields one more empty line, which matches no
    // command.
    while (start <= markup.size()) {
        size_t end = markup.find('\n', start);
        if (end == std::string::npos)
            end = markup.size();
        std::string line = markup.substr(start, end - start);
        start = end + 1;
        // Lines ending in "\r\n" would otherwise keep the "\r" in their last piece.
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        const std::vector<std::string> fields = SplitMarkupLine(line);
        const auto shape = std::find_if(kWorldSelectCommands.begin(), kWorldSelectCommands.end(),
                                        [&](const WorldSelectCommandShape& row) { return fields[0] == row.command; });
        if (shape == kWorldSelectCommands.end())
            continue;
        WorldSelectCommand command;
        command.kind = shape->kind;
        // The command word is itself a piece, hence the + 1: "add_floater" needs five in all.
        if (fields.size() < shape->fields + 1) {
            if (shape->kind == WorldSelectCommand::Kind::kMaxRows) {
                // Unlike other short lines, this one leaves a default command at its place in the
                // sequence.
                commands.push_back({});
                continue;
            }
            LogMessage("World select mark-up: a %s line without its fields is skipped", shape->command);
            continue;
        }
        switch (shape->kind) {
        case WorldSelectCommand::Kind::kDefault:
        case WorldSelectCommand::Kind::kHeading: command.text = fields[1]; break;
        case WorldSelectCommand::Kind::kFloater:
            command.text = fields[1];
            command.count = MarkupInt(fields, 2);
            command.scale = MarkupFloat(fields, 3);
            command.color = MarkupColor(fields, 4);
            break;
        case WorldSelectCommand::Kind::kButton:
            command.text = fields[1];
            command.name = fields[2];
            command.scale = MarkupFloat(fields, 3);
            command.color = MarkupColor(fields, 4);
            break;
        case WorldSelectCommand::Kind::kMaxRows: command.limit = MarkupInt(fields, 1); break;
        case WorldSelectCommand::Kind::kFilter:
        case WorldSelectCommand::Kind::kStop: break;
        }
        commands.push_back(command);
    }
    return commands;
}

// Row limit and count outlive a reading, and ClearWorldSelectButtons leaves them alone, so they
// need this reset of their own.
void ResetWorldSelectRowLimit()
{
    g_maxWorldRows = -1;
    g_worldRowCount = 1;
}

// Removes what an earlier reading built, by name prefix; the name box, Start and Back carry other
// names and stay.
void ClearWorldSelectButtons(Entity* menu)
{
    if (!menu)
        return;
    menu->RemoveEntitiesByPrefixNow("button|", false);
    menu->RemoveEntitiesByPrefixNow("buttonbg|", false);
    // Older protocols build no headings or filters, so there are none to remove.
    if (GetServerProtocolVersion() >= kMarkupRowsProtocol) {
        menu->RemoveEntitiesByPrefixNow("heading_", false);
        menu->RemoveEntitiesByPrefixNow("_catselect_", true);
    }
    g_floaterMaxScale = 0.0f;
}

// Rebuilds the menu from the mark-up: clears the old elements, sets up the cursor between the name
// box and the Back button, then carries out the parsed commands in order. Order matters, as a
// heading or row limit governs the floaters that come after it.
void WorldSelectMenuParseMarkup(const std::string& markup)
{
    Entity* root = GetEntityRoot();
    Entity* menu = root ? root->GetEntityByName("WorldSelectMenu") : nullptr;
    if (!menu)
        return;
    // Done before the lookups below, so a menu without its name box or Back button ends up cleared
    // and not half old.
    ClearWorldSelectButtons(menu);
    Entity* input = menu->GetEntityByName("name_input_box");
    Entity* back = menu->GetEntityByName("Back");
    if (!input || !back)
        return;
    const float x0 = MapXFrom1024(25.0f);
    // The first row starts 0.7 of the box's height below it: a box at y 100 and 40 high gives 168.
    const float y0 = GetPos2DEntity(input).y + 1.7f * GetSize2DEntity(input).y;
    // The right limit lies one margin past the screen width, but the edge tested against it
    // includes the gap after the text: with width 1024, margin 25 and gap 34, text may end at
    // 1015. Screens 1440 high or more enlarge the buttons by 1.8.
    WorldSelectLayout layout{menu, x0, y0, GetScreenWidthF() + x0, GetPos2DEntity(back).y, x0, y0, -1, false,
                             GetScreenHeightF() >= 1440.0f ? 1.8f : 1.0f};
    const bool rowsProtocol = GetServerProtocolVersion() >= kMarkupRowsProtocol;
    size_t elements = 0;
    size_t refused = 0;
    for (const WorldSelectCommand& command : ReadWorldSelectMarkup(markup)) {
        using Kind = WorldSelectCommand::Kind;
        const bool builds = command.kind == Kind::kFloater || command.kind == Kind::kButton ||
                            command.kind == Kind::kHeading || command.kind == Kind::kFilter;
        // Counts elements as they are asked for, even if they later find no room. Past the limit
        // just the building commands are passed over; defaults and row limits still apply.
        if (builds && elements++ >= kMaxWorldSelectElements) {
            ++refused;
            continue;
        }
        switch (command.kind) {
        case Kind::kStop:
            // Ends the reading; what was built before it stays.
            if (rowsProtocol)
                return;
            break;
        case Kind::kDefault:
            // START is the button's own word and not remembered as the last world.
            if (command.text != "START") {
                if (App* app = GetExistingApp())
                    app->GetVar("lastworld")->SetString(command.text);
            }
            break;
        case Kind::kMaxRows:
            if (rowsProtocol) {
                g_maxWorldRows = command.limit;
                g_worldRowCount = 1;
            }
            break;
        case Kind::kFloater:
            // While this state is active no element is built, though defaults and row limits are
            // still taken over.
            if (!IsFTUEStateActive())
                AddWorldFloaterButton(layout, command);
            break;
        case Kind::kButton:
            if (!IsFTUEStateActive())
                AddWorldSelectButton(layout, command);
            break;
        case Kind::kHeading:
            if (rowsProtocol && !IsFTUEStateActive())
                AddWorldSelectHeading(layout, command.text);
            break;
        case Kind::kFilter:
            if (rowsProtocol && !IsFTUEStateActive())
                AddWorldCategoryFilterButton(layout);
            break;
        }
        // A heading or filter that failed has tagged the menu; going on would add children to a
        // menu about to be deleted.
        if (menu->IsTaggedForDeletion())
            return;
    }
    // One message per reading with the total, so a very long mark-up does not fill the log.
    if (refused > 0)
        LogMessage("World select mark-up: %zu buttons, headings and filters beyond the first %zu refused", refused,
                   kMaxWorldSelectElements);
}

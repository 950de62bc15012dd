// The dialog mark-up parser: lexing, field decoding, the parse state and the commands that only
// change that state. Builders never see a field index the line does not have.
#include "source/dialogs/DialogMarkupParser.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextPieces.h"
#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogCommandTable.h"
#include "source/dialogs/DialogElementBuilder.h"
#include "source/dialogs/DialogMarkupNumbers.h"
#include "source/dialogs/DialogOptions.h"
#include "source/dialogs/DialogRows.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

using DialogFields = std::vector<std::string>;

// What one dialog lays out: 300 lines are already many screens of scrolling, 64 KiB of mark-up some
// forty screens of text, and kMaxDialogEntities entities (DialogRows.h) more than those lines build
// but for lists of thousands of entries. Each line builds into a row of its own (DialogRows.h), so
// whatever fits these bounds is built whole. Lines beyond any bound are refused (a list stops before
// a whole entry), and the dialog says so where it was cut, but for the dialog's first end, which
// gives it its name and buttons; a later end is refused wherever it stands.
constexpr size_t kMaxDialogLines = 300;
constexpr size_t kMaxDialogBytes = 64 * 1024;
constexpr std::string_view kEndDialogCommand = "end_dialog|";
// The line the dialog shows where the bounds cut it.
constexpr const char* kDialogCutNotice = "add_smalltext|`4This dialog goes on beyond what can be shown.``|left|";

// The state of one parse.
struct DialogParseState {
    Entity* dialog = nullptr;
    Entity* scrollChild = nullptr;
    Entity* target = nullptr;
    CL_Vec2<float> cursor;
    CL_Vec2<float> inlineCursor;
    CL_Vec2<float> areaSize;
    std::string defaultTextColor = "`$";
    std::string embedText;
    int32_t imageRowIndex = 0;
    float imageRowHeight = 0.0f;
    int32_t textInputCount = 0;
    // The entities the lines built so far, and whether a line's entries stopped at the bound.
    size_t builtEntities = 0;
    bool entriesCut = false;
    bool result = true;
};

// Server numbers that do not read as a finite number count as 0, so no builder divides by or
// draws with infinity.
float DialogFieldFloat(const DialogNumberPlace& place, const std::string& text)
{
    return ReadDialogDecimal(place, text, 0.0f);
}

struct TexturedBarLayout {
    CL_Vec2<float> size;
    float xOffset = 0.0f;
    float fillXOffset = 0.0f;
};

TexturedBarLayout MeasureTexturedBar(const DialogCommand& command, const DialogFields& fields,
                                     const CL_Vec2<float>& area)
{
    const auto field = [&](uint8_t index) { return DialogFieldFloat({command.keyword, index}, fields[index]); };
    const std::string& mode = fields[7];
    const float f8 = field(8);
    const float f9 = field(9);
    const float f10 = field(10);
    const float f13 = field(13);
    if (mode == "fixed")
        return {{f8, f9}, f10, f13};
    if (mode == "relative")
        return {{f8 * area.x, f9 * area.y}, f10 * area.x, f13 * area.x};
    if (mode == "pre_icon")
        return {{DialogPreIconSide() * 1.5f * f8, f9 * area.y}, f10 * area.x, f13 * area.x};
    if (mode == "iconlist")
        return {{GetDialogLayoutState().iconListWidth, f9 * area.y}, f10 * area.x, f13 * area.x};
    return {area, 0.0f, 0.0f};
}

// Field `index` of the line, or `fallback` when the line is shorter.
const std::string& FieldOr(const DialogFields& fields, size_t index, const std::string& fallback)
{
    return index < fields.size() ? fields[index] : fallback;
}

// One value of the `values` column of the command table.
Variant DecodeDialogValue(const DialogCommand& command, std::string_view token, const DialogFields& fields,
                          const DialogParseState& state, const TexturedBarLayout& bar)
{
    Variant value;
    if (token == "A") {
        value.SetVector2(state.areaSize);
    } else if (token == "P") {
        value.SetVector2(state.target ? state.target->GetPos2D() : CL_Vec2<float>());
    } else if (token == "D") {
        value.SetString(state.defaultTextColor);
    } else if (token == "E") {
        value.SetString(std::string());
    } else if (token == "W") {
        value.SetVector2(bar.size);
    } else if (token == "X") {
        value.SetFloat(bar.xOffset);
    } else if (token == "Z") {
        value.SetFloat(bar.fillXOffset);
    } else if (token[0] == '#') {
        value.SetInt32(StringToInt(std::string(token.substr(1))));
    } else {
        const bool optional = token[0] == '?';
        if (optional)
            token.remove_prefix(1);
        const char form = token[0];
        const size_t equals = token.find('=');
        const size_t index = static_cast<size_t>(StringToInt(std::string(token.substr(1, equals - 1))));
        const std::string fallback = optional && equals != std::string_view::npos ? std::string(token.substr(equals + 1)) : "";
        const std::string& field = FieldOr(fields, index, fallback);
        const DialogNumberPlace place{command.keyword, static_cast<uint8_t>(index)};
        switch (form) {
        case 'S': value.SetString(field); break;
        case 'T': value.SetString(state.defaultTextColor + field + "``"); break;
        case 'I': value.SetInt32(ReadDialogInteger(place, field)); break;
        case 'F': value.SetFloat(DialogFieldFloat(place, field)); break;
        case 'B': value.SetInt32(field == "big" ? 1 : 0); break;
        case 'L': value.SetInt32(field == "center" ? 5 : 0); break;
        case 'N': value.SetInt32(DialogFieldFloat(place, field) != 0.0f ? 1 : 0); break;
        case 'Q': value.SetInt32(field != "0" ? 1 : 0); break;
        case 'U': value.SetInt32(field == "1" ? 1 : 0); break;
        default: break;
        }
    }
    return value;
}

std::vector<Variant> DecodeDialogValues(const DialogCommand& command, const DialogFields& fields,
                                        const DialogParseState& state)
{
    TexturedBarLayout bar;
    if (command.action == DialogCommandAction::TexturedBar)
        bar = MeasureTexturedBar(command, fields, state.areaSize);
    std::vector<Variant> values;
    std::string_view rest = command.values;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        if (!token.empty())
            values.push_back(DecodeDialogValue(command, token, fields, state, bar));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return values;
}

Entity* CallDialogBuilder(DialogElementBuilder& builder, const DialogCommand& command, DialogParseState& state,
                          Entity* target, CL_Vec2<float>* cursor, const std::vector<Variant>& values)
{
    DialogBuildContext context;
    context.target = target;
    context.dialog = state.dialog;
    context.cursor = cursor;
    context.dialogCursor = &state.cursor;
    context.areaSize = state.areaSize;
    context.imageRowIndex = &state.imageRowIndex;
    context.imageRowHeight = &state.imageRowHeight;
    return builder.BuildElement(command.keyword, context, values);
}

void SetUnsignedOnTarget(DialogParseState& state, const DialogCommand& command, const char* name,
                         const std::string& field)
{
    if (state.target)
        state.target->GetVar(name)->SetUint32(static_cast<uint32_t>(ReadDialogInteger({command.keyword, 1}, field)));
}

void SetLabelXMult(Entity* target, float value)
{
    if (!target)
        return;
    Variant* mult = target->GetVar("labelXMult");
    if (mult->GetType() != kVariantFloat)
        mult->Reset();
    mult->SetFloat(value == 0.0f ? 1.5f : value);
}

void CountTextInput(DialogParseState& state, Entity* input)
{
    if (!input)
        return;
    if (++state.textInputCount == 1)
        ActivateKeyboardEntity(input);
}

void SetCustomSpacing(const std::string& optionText)
{
    const DialogOptions options("set_custom_spacing", 1, optionText);
    GetDialogLayoutState().customSpacingX = options.Decimal("x", 0.0f);
    GetDialogLayoutState().customSpacingY = options.Decimal("y", 0.0f);
}

void SetCustomStart(const std::string& optionText)
{
    const DialogOptions options("set_custom_start", 1, optionText);
    GetDialogLayoutState().customStartX = options.Decimal("x", 0.0f);
}

void AppendEmbedLine(DialogParseState& state, const DialogFields& fields)
{
    for (size_t i = 1; i < fields.size(); ++i)
        state.embedText += fields[i] + "|";
    state.embedText += "\n";
}

// Builds the line into a row of its own at the end of the target, which goes again when the line
// built nothing into it.
Entity* CallDialogBuilderInRow(DialogElementBuilder& builder, const DialogCommand& command, DialogParseState& state,
                               CL_Vec2<float>* cursor, const std::vector<Variant>& values)
{
    Entity* row = AddDialogRow(state.target);
    if (!row)
        return nullptr;
    SetDialogRowRoom(row, kMaxDialogEntities - std::min(state.builtEntities, kMaxDialogEntities));
    Entity* built = CallDialogBuilder(builder, command, state, row, cursor, values);
    if (DialogRowWasCut(row))
        state.entriesCut = true;
    if (row->GetChildren().empty())
        state.target->RemoveEntityByAddress(row);
    else
        state.builtEntities += CountDialogEntities(row);
    return built;
}

// Runs the command of one line whose field count is enough.
void RunDialogCommand(const DialogCommand& command, const DialogFields& fields, DialogParseState& state,
                      DialogElementBuilder& builder)
{
    using enum DialogCommandAction;
    const float startX = GetDialogLayoutState().customStartX;
    switch (command.action) {
    case Build:
    case TexturedBar:
    case ImageRow:
    case Spacer:
    case LayoutSpacer:
        CallDialogBuilderInRow(builder, command, state, &state.cursor, DecodeDialogValues(command, fields, state));
        break;
    case InlineLabel:
        CallDialogBuilderInRow(builder, command, state, &state.inlineCursor, DecodeDialogValues(command, fields, state));
        break;
    case TextInput:
        CountTextInput(state, CallDialogBuilderInRow(builder, command, state, &state.cursor,
                                                     DecodeDialogValues(command, fields, state)));
        break;
    case UrlButton:
    case EmbeddedUrlButton: {
        if (fields[1] == "survey")
            break;
        DialogFields changed = fields;
        if (command.action == EmbeddedUrlButton)
            changed[4] = GetDialogLayoutState().embeddedImageUrl;
        CallDialogBuilderInRow(builder, command, state, &state.cursor, DecodeDialogValues(command, changed, state));
        break;
    }
    case QuickExit: {
        Entity* scroll = state.target ? state.target->GetParent() : nullptr;
        Entity* dialog = scroll ? scroll->GetParent() : nullptr;
        if (!dialog)
            break;
        Variant size;
        size.SetVector2(scroll->GetVar("size2d")->GetVector2());
        CallDialogBuilder(builder, command, state, dialog, &state.cursor, {size});
        break;
    }
    case StartTabs:
        if (Entity* tabs = CallDialogBuilderInRow(builder, command, state, &state.cursor, {}))
            state.target = tabs;
        break;
    case EndTabs:
        if (state.target && state.target->GetName() == "DialogTabs") {
            state.cursor.x = startX;
            state.target = state.scrollChild;
        }
        break;
    case Embed: AppendEmbedLine(state, fields); break;
    case EndDialog:
        CallDialogBuilderInRow(builder, command, state, &state.cursor, DecodeDialogValues(command, fields, state));
        SetLabelXMult(state.target, 1.5f);
        break;
    case DisableResize: state.result = false; break;
    case DefaultColor: state.defaultTextColor = fields[1]; break;
    case TextScaling: GetDialogLayoutState().textScalingString = fields[1]; break;
    case MaxChecks: SetUnsignedOnTarget(state, command, "max_checks", fields[1]); break;
    case MinChecks: SetUnsignedOnTarget(state, command, "min_checks", fields[1]); break;
    case LabelXMult: SetLabelXMult(state.target, DialogFieldFloat({command.keyword, 1}, fields[1])); break;
    case CustomSpacing: SetCustomSpacing(fields[1]); break;
    case CustomStart: SetCustomStart(fields[1]); break;
    case ResetX: state.cursor.x = startX; break;
    case Ignore: break;
    }
}

void ParseDialogLine(const std::string& line, DialogParseState& state, DialogElementBuilder& builder)
{
    if (line.empty())
        return;
    const DialogFields fields = SplitString(line, "|");
    if (fields.empty())
        return;
    const DialogCommand* command = FindDialogCommand(fields[0]);
    if (!command)
        return;
    if (fields.size() < command->minFields) {
        if (command->message)
            LogMessage("%s", command->message);
        // end_dialog resets the icon advance even when it builds nothing.
        if (command->action == DialogCommandAction::EndDialog)
            SetLabelXMult(state.target, 1.5f);
        return;
    }
    RunDialogCommand(*command, fields, state, builder);
}

}  // namespace

float DialogPreIconSide()
{
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, 13.0f);
    BaseApp* app = GetBaseApp();
    return app ? app->GetFont(static_cast<int>(fontId))->GetLineHeight(scale * 1.5f) : 0.0f;
}

DialogLayoutState& GetDialogLayoutState()
{
    static DialogLayoutState state;
    return state;
}

bool DialogMarkupParse(Entity* dialog, const std::string& markup, int32_t* textInputCount,
                       DialogElementBuilder& builder)
{
    if (!dialog)
        return false;
    DialogParseState state;
    state.dialog = dialog;
    const CL_Vec2<float> size = dialog->GetVar("size2d")->GetVector2();
    state.areaSize = {size.x - 60.0f, size.y};
    state.scrollChild = dialog->GetEntityByName("scroll_child");
    state.target = state.scrollChild;
    state.cursor = {GetDialogLayoutState().customStartX, 5.0f};
    state.inlineCursor = state.cursor;
    state.embedText.reserve(256);

    // Read line by line as the bounds allow: a text of megabytes is never split whole.
    TextPieces lines(markup, '\n');
    std::string_view piece;
    size_t laidOutLines = 0;
    size_t laidOutBytes = 0;
    size_t refused = 0;
    bool endRead = false;
    bool cut = false;
    while (lines.Next(&piece)) {
        const size_t size = piece.size() - static_cast<size_t>(std::count(piece.begin(), piece.end(), '\r'));
        if (size == 0)
            continue;
        // The first end is read beyond the bounds too; a later one never is, since each would build
        // the dialog's buttons again.
        const bool end = piece.starts_with(kEndDialogCommand);
        const bool beyond = laidOutLines >= kMaxDialogLines || laidOutBytes + size > kMaxDialogBytes ||
                            state.builtEntities >= kMaxDialogEntities;
        if (end ? endRead : beyond) {
            ++refused;
            // Said once, where the content stops: before the end's buttons when they come later.
            if (!end && !cut) {
                cut = true;
                ParseDialogLine(kDialogCutNotice, state, builder);
            }
            continue;
        }
        endRead = endRead || end;
        ++laidOutLines;
        laidOutBytes += size;
        std::string line(piece);
        std::erase(line, '\r');
        ParseDialogLine(line, state, builder);
        // A list whose later entries were refused is where the content stops.
        if (state.entriesCut && !cut) {
            cut = true;
            LogMessage("Dialog mark-up: a list's entries refused beyond %zu entities", kMaxDialogEntities);
            ParseDialogLine(kDialogCutNotice, state, builder);
        }
    }
    if (refused > 0)
        LogMessage("Dialog mark-up: %zu lines refused beyond %zu lines or %zu bytes or %zu entities", refused,
                   kMaxDialogLines, kMaxDialogBytes, kMaxDialogEntities);

    // Before the content is measured, and only now: a custom break still placed against the last
    // element built, whether it stays or not.
    RemoveDialogRowsWithoutElements(state.scrollChild);
    if (textInputCount)
        *textInputCount = state.textInputCount;
    if (state.target) {
        state.target->GetVar("embed_data")->SetString(state.embedText);
        if (Entity* parent = state.target->GetParent()) {
            VariantList list;
            list.Get(0).SetEntity(parent);
            ResizeScrollBounds(&list);
        }
    }
    return state.result;
}

int DialogColorIndex(const std::string& name)
{
    static constexpr const char* kDialogColorNames[] = {"blue",   "beige",  "red",  "green", "yellow",
                                                         "purple", "orange", "grey", "white", "pink"};
    for (int i = 0; i < static_cast<int>(std::size(kDialogColorNames)); ++i) {
        if (name == kDialogColorNames[i])
            return i;
    }
    return -1;
}

void FlowCustomElement(Entity* element, CL_Vec2<float>* cursor, Entity* container, const CL_Vec2<float>& areaSize,
                       const std::string& display)
{
    if (!element || !cursor)
        return;
    const DialogLayoutState& layout = GetDialogLayoutState();
    const float gapX = MapXFrom1024(layout.customSpacingX);
    const float gapY = MapYFrom768(layout.customSpacingY);
    const CL_Vec2<float> size = element->GetVar("size2d")->GetVector2();
    const float rememberedY = cursor->y;
    if (display == "inline") {
        cursor->x += size.x + gapX;
        Entity* list = DialogListFor(container);
        const float right = (list ? list->GetPos2D().x : 0.0f) + areaSize.x;
        if (size.x + cursor->x > right) {
            cursor->y += size.y + gapY;
            cursor->x = layout.customStartX;
        }
    } else if (display == "block") {
        cursor->y = rememberedY + size.y + gapY;
        cursor->x = layout.customStartX;
    } else if (display == "inline_free") {
        cursor->x += size.x + gapX;
    }
    Entity* list = DialogListOf(element);
    if (list && list->GetName() == "DialogTabs")
        cursor->y = rememberedY;
}

// The dialog mark-up's commands: one row per keyword, in the order the parser compares them.
#pragma once

#include <cstdint>
#include <string_view>

// What the parser does with a line once it has enough fields.
enum class DialogCommandAction : uint8_t {
    Build,              // decode the values and hand them to the element builder
    InlineLabel,        // Build at the inline cursor
    TextInput,          // Build; a made input counts, and the first one gets the keyboard
    ImageRow,           // Build with the image row state
    UrlButton,          // Build, except a button named "survey"
    EmbeddedUrlButton,  // UrlButton with field 4 replaced by the embedded image address
    TexturedBar,        // Build with the bar size of its sizing mode
    QuickExit,          // Build on the dialog rectangle with the scroll area's size
    StartTabs,          // Build; the tab bar made becomes the target
    EndTabs,            // back from the tab bar to the scroll_child
    Embed,              // append to the embed text
    EndDialog,          // Build; "labelXMult" becomes 1.5 even on a short line
    Spacer,             // Build with the cursor only
    LayoutSpacer,       // Build with the cursor and the image row state
    DisableResize,      // the parse's result becomes false
    DefaultColor,       // the colour prefix of coloured texts
    TextScaling,        // the process-wide text scaling string
    MaxChecks,          // the target's "max_checks"
    MinChecks,          // the target's "min_checks"
    LabelXMult,         // the target's "labelXMult"
    CustomSpacing,      // the process-wide custom spacing
    CustomStart,        // the process-wide custom start column
    ResetX,             // the cursor back to the start column
    Ignore,             // nothing
};

// `values` lists what the builder receives, space-separated, in order:
//   Sk field k as it is; Tk the colour prefix + field k + "``"; Ik field k as an integer; Fk as a
//   decimal; Bk 1 when field k is "big"; Lk 5 when field k is "center", else 0; Nk 1 when Fk is not
//   0; Qk 1 unless field k is "0"; Uk 1 when field k is "1"; A the usable area; P the target's
//   "pos2d"; D the colour prefix; E an empty text; #v the integer v; ?Xk=d an optional field k of
//   form X with the default text d; W, X and Z the bar size, x offset and fill x offset of a
//   textured bar.
// A line with fewer than `minFields` fields (keyword included) logs `message` (nothing when null)
// and builds nothing.
struct DialogCommand {
    const char* keyword;
    uint8_t minFields;
    const char* values;
    const char* message;
    DialogCommandAction action;
};

// The row of `keyword` (exact, case-sensitive); null when no row has it.
const DialogCommand* FindDialogCommand(const std::string_view& keyword);

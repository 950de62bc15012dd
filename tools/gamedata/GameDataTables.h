// The game folder's files, one row each: the file's name in the game folder, the code that loads
// it, and how the generator makes it. A Part that loads a new file by name adds one row here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Typefaces the fonts are rasterised from (DejaVu Sans, regular and bold).
enum class FontFace : uint8_t { Regular, Bold };

struct FontRow {
    const char* name;
    const char* loader;
    int16_t lineHeight;  // pixels from one line's top to the next
    FontFace face;
};

// What a picture shows. Sheets keep every cell different from the others, so a wrong cell shows.
enum class PictureStyle : uint8_t {
    CellSheet,        // cells of cellWidth x cellHeight, each a rounded emblem of its own colour
    BorderBox,        // a nine-part frame of 3 x 3 cells: white rounded border, white inside
    RaisedBorderBox,  // the same frame, white above and shaded below
    GlowBorderBox,    // the same frame in a yellow glow
    Checkbox,         // two cells side by side: an empty box and a ticked box
    RoundCaps,        // a disc: split in halves it gives the two rounded caps of a scroll bar's thumb
    MenuBackground,   // the default sky over layered hills
    WarningIcon,      // a rounded red square with a white exclamation mark
    Shape,            // one rounded emblem in its own colour with a symbol of its own
    FrameSheet,       // cells of cellWidth x cellHeight, each a frame in its own colour, clear inside
    Title,            // the game's name in large bold letters on a banner
    // The world's tiles (TileSheetStyles.h):
    TileSheet,  // materials in their connection frames (the main sheet's layout, TileSheetLayout.h)
    Liquid,     // water or fire in the 47 connection frames
    Crack,      // the cracks of a damaged tile, growing cell by cell
    // Things of the world (CreatureStyles.h):
    Creature,  // a creature per cell, or one across the picture (a tentacle when much wider than high)
    Seeds,     // a seed per cell
    // The avatar's body, one person-shaped part per cell (see BodyPartStyles.h):
    BodyTorso,     // head and torso; columns for a shirt and trousers worn, row 1 while riding
    FaceFeatures,  // rows 0-3 the mouth and brows of each expression, rows 4-7 its eyelids and nose
    EyeWhites,     // the whites of both eyes, opened as each expression wants
    Pupils,        // the pupils, looking where each expression looks
    Arm,           // an arm hanging from the top of the cell, its hand at the bottom
    PunchArm,      // arms stretched further cell by cell, a fist at the end
    Leg,           // a leg piece: the front leg, then the back leg in shade
    Sleeve,        // sleeves around the top of an arm, one style per cell
    SeveredHead,   // a head alone, its face different in each cell
    Clothing,      // a garment per column, where it sits on the body, in cloth colours by row
    ClothingIcons, // the clothing sheet's garments enlarged to fill their cells
    // The world backgrounds' scenery, each background in its own palette (SkyStyles.h):
    SkyGradient,  // a vertical gradient of the background's sky
    HillRow,      // hills, mountains, dunes, skylines or tree tops along the foot
    Cloud,        // soft clouds, or a band of them
    Sun,
    Moon,
    Stars,        // sparkles, one per cell
    SceneryProp,  // a thing of the background the name chooses (SceneryProps.h)
    // The HUD, menus and dialogs (HudStyles.h):
    HudButton,      // a round button with the symbol its name chooses
    HudIcon,        // an icon: a gem, a coin, a role's mark
    ChatTabs,       // the chat tabs with their names
    InventoryTabs,  // the inventory's tabs, their icons and the search switch
    Handle,         // a grab handle
    Knob,           // a slider's knob
    TileOverlays,   // white marks over tiles round the player, and the tappable icon
    Flag,           // a country's flag
    ShadeOverlay,   // a shade darkening toward the top and bottom
    ParticleSheet,  // cells of cellWidth x cellHeight, each a near-white particle of its own (ParticleArt.h)
    // Worn items with art of their own (WornItemStyles.h):
    WingSheet,  // a feathered wing a cell
    CapeSheet,  // a cape's drape a cell, the collar in the second row's first
    CompanionSheet,  // a pet that follows its owner, the same creature in every cell
};

struct PictureRow {
    const char* name;
    const char* loader;
    PictureStyle style;
    int32_t width;
    int32_t height;
    int32_t cellWidth;  // CellSheet, Checkbox, BorderBox: size of one cell; else 0
    int32_t cellHeight;
};

// The sound a file gets: the name decides pitch and colour, or a music file's key and melody.
enum class SoundStyle : uint8_t {
    Click,      // a few milliseconds of a falling tick
    Tone,       // a soft bell-like note
    RisingChirp,
    FallingChirp,
    NoiseBurst,  // filtered noise that dies away
    Music,       // a loop of a few bars, written as Ogg Vorbis
};

struct SoundRow {
    const char* name;
    const char* loader;
    SoundStyle style;
};

// The instruments whose notes the music blocks and note particles play: "<stem><n>.wav" for n from 0
// to noteCount - 1, a semitone apart (note 1 is the instrument's C), or a drum kit's hits.
enum class NoteTimbre : uint8_t {
    Piano,
    Bass,
    Sax,
    Lyre,
    ElectricGuitar,
    Spooky,
    Drum,
    Flute,
    SpanishGuitar,
    Violin,
    MexicanTrumpet,
    Festive,
};

struct NoteInstrumentRow {
    const char* stem;
    const char* loader;
    NoteTimbre timbre;
    int32_t noteCount;
};

std::span<const FontRow> FontRows();
std::span<const PictureRow> PictureRows();
std::span<const SoundRow> SoundRows();
std::span<const NoteInstrumentRow> NoteInstrumentRows();
// The file of an instrument's note: "audio/notes/piano_" and 12 give "audio/notes/piano_12.wav".
std::string NoteFileName(const NoteInstrumentRow& row, int32_t note);

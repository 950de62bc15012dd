// The scenery palettes; see SceneryPalettes.h. Rows are tried in order, so a longer fragment stands
// before a shorter one it contains ("mtn_vul" before "mtn_", "field2" before "field").
#include "tools/gamedata/SceneryPalettes.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PictureStyles.h"


namespace {

// Each row gives the fragment, sky top, sky bottom, ground, rim and shape. Order also settles
// names that hold two fragments: "su_hills" takes the "su_" row because it stands before "hills".
// A new row needs checking against the rows below it that it could hide, and against those above
// that could hide it.
constexpr SceneryPalette kPalettes[] = {
    {"monochrome", {72, 72, 78, 255}, {206, 206, 210, 255}, {112, 112, 116, 255}, {184, 184, 188, 255}, HillShape::Rolling},
    {"snow", {92, 140, 206, 255}, {222, 236, 250, 255}, {226, 236, 248, 255}, {255, 255, 255, 255}, HillShape::Rolling},
    {"icebg", {34, 60, 112, 255}, {156, 206, 236, 255}, {150, 196, 228, 255}, {236, 248, 255, 255}, HillShape::Peaks},
    {"desert", {82, 160, 226, 255}, {250, 226, 172, 255}, {222, 180, 108, 255}, {246, 214, 150, 255}, HillShape::Dunes},
    {"mars", {52, 16, 20, 255}, {200, 92, 60, 255}, {168, 70, 42, 255}, {214, 120, 76, 255}, HillShape::Peaks},
    {"night", {8, 12, 38, 255}, {44, 64, 118, 255}, {30, 48, 70, 255}, {60, 96, 120, 255}, HillShape::Rolling},
    {"city2", {74, 46, 110, 255}, {250, 152, 92, 255}, {60, 40, 78, 255}, {255, 200, 110, 255}, HillShape::Skyline},
    {"su_skyline", {30, 34, 60, 255}, {150, 130, 170, 255}, {52, 50, 80, 255}, {240, 226, 150, 255}, HillShape::Skyline},
    {"ld_cty", {24, 20, 46, 255}, {150, 90, 120, 255}, {46, 34, 70, 255}, {255, 180, 90, 255}, HillShape::Skyline},
    {"city", {44, 52, 76, 255}, {144, 156, 182, 255}, {54, 62, 90, 255}, {246, 220, 130, 255}, HillShape::Skyline},
    {"autumn", {200, 96, 52, 255}, {252, 200, 120, 255}, {186, 104, 40, 255}, {236, 160, 60, 255}, HillShape::Rolling},
    {"sunset", {84, 54, 126, 255}, {252, 156, 84, 255}, {96, 56, 80, 255}, {232, 132, 90, 255}, HillShape::Rolling},
    {"field2", {26, 10, 38, 255}, {120, 60, 100, 255}, {58, 38, 70, 255}, {112, 82, 126, 255}, HillShape::Rolling},
    {"spook", {26, 10, 38, 255}, {120, 60, 100, 255}, {52, 34, 64, 255}, {104, 76, 118, 255}, HillShape::Rolling},
    {"evil", {20, 6, 24, 255}, {140, 40, 60, 255}, {50, 20, 30, 255}, {120, 40, 50, 255}, HillShape::Peaks},
    {"field", {96, 170, 230, 255}, {230, 240, 250, 255}, {200, 168, 70, 255}, {236, 206, 104, 255}, HillShape::Rolling},
    {"jungle", {54, 132, 120, 255}, {200, 232, 190, 255}, {32, 100, 52, 255}, {70, 156, 64, 255}, HillShape::Forest},
    {"mtn_vul", {60, 36, 44, 255}, {224, 120, 76, 255}, {62, 46, 46, 255}, {230, 90, 40, 255}, HillShape::Peaks},
    {"mtn_skybg", {58, 38, 52, 255}, {226, 128, 84, 255}, {62, 46, 46, 255}, {150, 100, 80, 255}, HillShape::Peaks},
    {"mtn_", {98, 150, 218, 255}, {222, 236, 250, 255}, {98, 108, 140, 255}, {244, 248, 255, 255}, HillShape::Peaks},
    {"under", {8, 36, 80, 255}, {40, 140, 170, 255}, {30, 80, 100, 255}, {70, 150, 150, 255}, HillShape::Rolling},
    {"warp", {18, 0, 40, 255}, {122, 40, 164, 255}, {40, 16, 70, 255}, {160, 90, 220, 255}, HillShape::Peaks},
    {"drain", {0, 18, 10, 255}, {0, 64, 32, 255}, {0, 40, 20, 255}, {40, 200, 90, 255}, HillShape::Skyline},
    {"_pg", {246, 196, 208, 255}, {255, 240, 230, 255}, {70, 140, 120, 255}, {126, 192, 150, 255}, HillShape::Peaks},
    {"wlf", {18, 28, 60, 255}, {92, 112, 162, 255}, {30, 40, 64, 255}, {80, 100, 140, 255}, HillShape::Peaks},
    {"new_sky", {18, 28, 60, 255}, {92, 112, 162, 255}, {30, 40, 64, 255}, {80, 100, 140, 255}, HillShape::Peaks},
    {"st_asec", {250, 226, 170, 255}, {255, 250, 236, 255}, {236, 214, 150, 255}, {255, 255, 240, 255}, HillShape::Rolling},
    {"st_dsec", {58, 48, 50, 255}, {152, 120, 100, 255}, {80, 64, 56, 255}, {132, 100, 80, 255}, HillShape::Peaks},
    {"dun_", {18, 38, 28, 255}, {62, 92, 62, 255}, {24, 50, 32, 255}, {52, 92, 52, 255}, HillShape::Forest},
    {"float", {110, 184, 250, 255}, {222, 242, 255, 255}, {90, 160, 70, 255}, {160, 220, 100, 255}, HillShape::Rolling},
    {"heart", {250, 146, 186, 255}, {255, 222, 236, 255}, {230, 110, 150, 255}, {255, 190, 210, 255}, HillShape::Rolling},
    {"green_hills", {96, 180, 244, 255}, {210, 240, 255, 255}, {60, 170, 56, 255}, {140, 222, 90, 255}, HillShape::Rolling},
    {"b_hills", {96, 180, 244, 255}, {214, 240, 255, 255}, {92, 168, 58, 255}, {178, 222, 80, 255}, HillShape::Rolling},
    {"b_skybg", {104, 186, 250, 255}, {220, 244, 255, 255}, {92, 168, 58, 255}, {178, 222, 80, 255}, HillShape::Rolling},
    {"bramblia", {96, 176, 240, 255}, {214, 238, 255, 255}, {56, 148, 110, 255}, {120, 210, 140, 255}, HillShape::Rolling},
    {"su_", {70, 90, 130, 255}, {190, 200, 226, 255}, {100, 104, 140, 255}, {180, 182, 214, 255}, HillShape::Rolling},
    {"hills", {96, 176, 240, 255}, {214, 238, 255, 255}, {76, 164, 58, 255}, {150, 220, 88, 255}, HillShape::Rolling},
};

// Matches anywhere in the name and minds upper and lower case, so the fragment "under" is also
// found in "thunder".
bool Holds(std::string_view name, std::string_view fragment) { return name.find(fragment) != std::string_view::npos; }

// Drops the folders and everything from the first dot on: "a/b/mtn_vul.x.y" gives "mtn_vul". The
// result is a view into the caller's characters, so it must not outlive them.
std::string_view BaseName(std::string_view name)
{
    const size_t slash = name.rfind('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Without a dot, find returns npos and substr keeps the whole rest of the name.
    return name.substr(0, name.find('.'));
}

}  // namespace

// Rows are matched on the base name, so a folder called "snow" does not turn its pictures snowy.
SceneryPalette FindSceneryPalette(std::string_view name)
{
    const std::string_view base = BaseName(name);
    for (const SceneryPalette& palette : kPalettes) {
        if (Holds(base, palette.fragment))
            return palette;
    }
    // The full name is hashed here, folders and extension included, so equally named files in two
    // folders may get different colours even though they would share a table row.
    const uint32_t hue = HashName(name);
    const Rgba color = ColorAtHue(hue);
    // All four colours derive from the one hue, so the made-up palette still hangs together, and
    // its hills are rolling.
    return {"", ShadeColor(color, 40), MixColors(color, {255, 255, 255, 255}, 170), ShadeColor(color, 70), color,
            HillShape::Rolling};
}

// Words are tried before digits, so "back3" has depth 2 by its word, while "hills3", which holds
// none of the words, has depth 2 by its digit.
int32_t SceneryDepth(std::string_view name)
{
    const std::string_view base = BaseName(name);
    // This must come before the test for "back", which "backsky" also contains; in the other order
    // such a layer would get 2 instead of 3.
    if (Holds(base, "backsky") || Holds(base, "far"))
        return 3;
    if (Holds(base, "back") || Holds(base, "mainbg"))
        return 2;
    if (Holds(base, "mid"))
        return 1;
    if (Holds(base, "front") || Holds(base, "fro") || Holds(base, "fbot"))
        return 0;
    // The first digit from 1 to 4 decides and other digits are passed over: "hills05_3" skips 0
    // and 5 and gives 2. The digit counts from one and the depth from zero.
    for (const char digit : base) {
        if (digit >= '1' && digit <= '4')
            return digit - '1';
    }
    // A name with no known word and no usable digit counts as the nearest layer.
    return 0;
}

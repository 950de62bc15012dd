// The store's, hub's and ads' rows; see StoreArtTables.h.
#include "tools/gamedata/StoreArtTables.h"

namespace {

// Holds the fixed lists of picture and text files that StoreArt.cpp walks in order, one file per
// row. A row's name is a path below the game folder, and its style decides how the sizes and
// captions are read. Sheet rows give a cell size that divides the picture evenly, and their
// captions follow the cells or tabs by position, so moving a caption moves it to another cell.
// Captions may be fewer than cells: the 12-cell item sheet has nine, and its last three cards stay
// blank. The accessors at the end hand out views of both lists.
constexpr StoreArtRow kStoreArtRows[] = {
    {"interface/large/az_16x9_adv1.hxtex", "AdChannelManager (the 16:9 channels' placeholder)", StoreArtStyle::AdPoster,
     320, 180, 0, 0, "Your world here"},
    {"interface/large/az_16x9_adv2.hxtex", "AdChannelManager (the 16:9 channels' second placeholder)",
     StoreArtStyle::AdPoster, 320, 180, 0, 0, "Build. Share. Play."},
    {"interface/large/az_8x1_adv1.hxtex", "AdChannelManager (the wide channels' placeholder)", StoreArtStyle::AdPoster,
     512, 64, 0, 0, "Your banner here"},
    {"interface/large/az_8x1_adv2.hxtex", "AdChannelManager (the wide channels' second placeholder)",
     StoreArtStyle::AdPoster, 512, 64, 0, 0, "Visit the store"},
    {"interface/large/gui_store_top.hxtex", "AddStoreCurrencyInfo (the gem counter, 350 x 64)",
     StoreArtStyle::CounterPlate, 350, 64, 0, 0, ""},
    {"interface/large/gui_store_bramtoken_top.hxtex", "AddStoreCurrencyInfo (the token counter, 203 x 64)",
     StoreArtStyle::TokenPlate, 203, 64, 0, 0, ""},
    {"interface/large/gui_store_pvetoken_top.hxtex", "AddStoreCurrencyInfo (the dungeon token counter, 203 x 64)",
     StoreArtStyle::TokenPlate, 203, 64, 0, 0, ""},
    {"interface/large/store_buttons/store_buttons.hxtex",
     "StoreMenuSelectButton (the pressed item's highlight in the tabbed store, 256 x 160)", StoreArtStyle::Highlight,
     256, 160, 0, 0, ""},
    {"interface/large/store_buttons.hxtex",
     "StoreMenuSelectButton (classic store), HighlightTile, SelectHelpMenuButton (the pressed highlight, 256 x 128)",
     StoreArtStyle::Highlight, 256, 128, 0, 0, ""},
    {"interface/large/social_buttons01.hxtex", "AddOpenWorldButtons (the world picture before its own arrives)",
     StoreArtStyle::WorldSheet, 512, 256, 256, 128, "Start|Market|Garden|Arena"},
    // The demo server's store and hub pages.
    {"interface/large/store_buttons/store_demo_items.hxtex",
     "the demo server's store items (256 x 160 frames; a gem pack's amount under its name)",
     StoreArtStyle::CaptionSheet, 1024, 480, 256, 160,
     "Bag of Gems\n100 Gems|Gem Rain\n200 Gems|Seed Pack|Lock Pack|World Lock|Rain Boots|Magic Hat|Token Bag|"
     "Chest of Gems\n500 Gems"},
    {"interface/large/store_buttons/store_demo_tabs.hxtex",
     "the demo server's store tabs (228 x 92 frames, row 1 the current page's)", StoreArtStyle::TabColumns, 684, 184,
     228, 92, "Gems|Items|Locks"},
    {"interface/large/store_buttons/store_demo_banner.hxtex", "the demo server's store banner (985 x 64)",
     StoreArtStyle::Banner, 985, 64, 0, 0, "Welcome to the demo store"},
    {"interface/large/community_demo_tabs.hxtex",
     "the demo server's hub tabs (115 x 80 frames, a row each, column 1 the chosen tab's highlight)",
     StoreArtStyle::TabRows, 230, 240, 115, 80, "Home|Worlds|Videos"},
    {"interface/large/community_demo_tiles.hxtex", "the demo server's hub tiles (256 x 128 frames)",
     StoreArtStyle::CaptionSheet, 512, 256, 256, 128, "First steps|Building|Trading|Friends"},
    {"interface/large/community_demo_welcome.hxtex", "the demo server's hub welcome picture",
     StoreArtStyle::Banner, 512, 128, 0, 0, "Welcome to the hub"},
    {"interface/large/help_demo_topics.hxtex", "the demo server's help topics (256 x 128 frames, a title each)",
     StoreArtStyle::CaptionSheet, 512, 256, 256, 128, "How to play|Building|Chatting|The store"},
};

// The text is one string joined from adjacent literals. The raw ones keep the JSON's quotes
// without escapes; the line end needs an ordinary literal, as a raw one would keep the backslash
// and the n as two characters. Each pattern's %s marks the amount, so "$%s" puts the sign before
// it and "%s kr" after it. It is written out as it stands, not used as a format here.
constexpr StoreDataRow kStoreDataRows[] = {
    {"interface/currencies.json", "IAPManager::LoadCurrenciesConfig (the currencies' price patterns)",
     R"([{"code":"USD","format":"$%s"},{"code":"EUR","format":"%s €"},{"code":"GBP","format":"£%s"},)"
     R"({"code":"SEK","format":"%s kr"},{"code":"JPY","format":"¥%s"}])"
     "\n"},
};

}  // namespace

// A view of the constant array, which lasts as long as the program, so callers may keep it. Its
// length follows the array, and a new row needs no count changed.
std::span<const StoreArtRow> StoreArtRows() { return kStoreArtRows; }
std::span<const StoreDataRow> StoreDataRows() { return kStoreDataRows; }

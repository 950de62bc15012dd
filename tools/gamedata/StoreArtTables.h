// The store's, the community hub's and the in-world ads' files in the game folder, one row each:
// the pictures the client names (the currency counters of the store's header, the highlights of a
// pressed button, the ad channels' placeholder posters, the default world picture) and those the
// bundled demo server's pages name, and the price patterns of the currencies.
#pragma once

#include <cstdint>
#include <span>

// What a store picture shows; every cell of a sheet carries its caption.
enum class StoreArtStyle : uint8_t {
    AdPoster,      // a framed poster in the file's own hue: "AD" and a caption
    CounterPlate,  // a dark rounded plate with a gem (or a token) on its left
    TokenPlate,    // the same plate with a coin on its left
    Highlight,     // a glowing rounded frame, clear inside, one per cell
    CaptionSheet,  // cells of cellWidth x cellHeight, each a rounded card in its own colour with its caption
                   // (cards of 120 pixels and more keep their lower third clear for a price; a caption's
                   // second line, after a line break, is the amount a gem pack gives)
    TabRows,       // a tab per row, its caption once per row: column 0 plain, column 1 lit as the chosen one
    TabColumns,    // a tab per column, its caption once per column: row 0 plain, row 1 lit as the chosen one
    WorldSheet,    // cells of little landscapes under a sky, each with its caption
    Banner,        // a wide gradient strip with its caption in large letters
};

struct StoreArtRow {
    const char* name;
    const char* loader;
    StoreArtStyle style;
    int32_t width;
    int32_t height;
    int32_t cellWidth;  // 0: the whole picture is one cell
    int32_t cellHeight;
    const char* captions;  // one per cell (per tab), left to right then top to bottom, split at "|"
};

// A text file of the game folder.
struct StoreDataRow {
    const char* name;
    const char* loader;
    const char* text;
};

std::span<const StoreArtRow> StoreArtRows();
std::span<const StoreDataRow> StoreDataRows();

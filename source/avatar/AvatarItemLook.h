// What the avatar drawing reads of an item's record: its sheet, texture cell, visual kind,
// animation speed and the two colours that two-colour items take from the record after theirs, and
// the colour rules every clothing layer applies (one helper, so the layers and the item render
// objects agree on them).
#pragma once

#include <cstdint>
#include <string>

class AvatarRenderData;
class ItemInfo;
class SurfaceAnim;

// A sheet of the game folder, shared through the resource manager, drawn without smoothing and cut
// into cells of `width` x `height` pixels, or (byFrameCount) `width` cells across and `height` down;
// null without an application or when the file does not load.
SurfaceAnim* LoadAvatarSheet(const std::string& file, int32_t width, int32_t height, bool byFrameCount);
// The item's record in the game's item database; null for an id outside it.
const ItemInfo* FindAvatarItem(int32_t itemId);
// The item's texture sheet from the game folder, cut into 32-pixel cells; null when the record names
// no file, names one outside the game folder (refused with a log line, once per name) or the file
// does not load.
SurfaceAnim* GetAvatarItemSheet(const ItemInfo* item);
// The item's extra texture (its record's extra file, a path in the program folder) cut into cells of `width` x `height`; null as
// for the texture sheet.
SurfaceAnim* GetAvatarItemExtraSheet(const ItemInfo* item, int32_t width, int32_t height);
int32_t GetItemVisualKind(const ItemInfo* item);
// The item's animation period in ms; at least 1, so callers may divide by it.
int32_t GetItemSpeed(const ItemInfo* item);
// Periods, divisors and list lengths from item data pass through here before a division: 0 becomes 1.
inline uint32_t NonZeroPeriod(uint32_t period) { return period != 0 ? period : 1; }

namespace LayerColor {

// An alpha above 224 counts as opaque; the colour rules leave translucent passes (shadows) alone.
inline bool IsOpaque(uint32_t color) { return (color & 0xFF) > 224; }
// Visual kinds 20, 22, 27, 38 and 39 draw a base and an overlay in the colours of the record of
// item id + 1.
bool IsTwoColorKind(int32_t kind);
uint32_t FirstColor(const ItemInfo* item);
uint32_t SecondColor(const ItemInfo* item);
// Kind 25 with an opaque colour: combined with the item's rainbow colour.
uint32_t Rainbow(const ItemInfo* item, uint32_t color);
// The avatar's override colour replaces an opaque colour while it is active.
uint32_t Override(const AvatarRenderData& d, uint32_t color);
// Whole-body forms above 1 turn opaque colours green.
uint32_t BodyForm(int32_t bodyForm, uint32_t color);
// Two-colour kinds with an opaque colour: the first colour combined with `base`.
uint32_t TwoColorBase(const ItemInfo* item, uint32_t base, uint32_t color);
// The overlay pass colour of a two-colour kind: the second colour combined with `base`.
uint32_t TwoColorOverlay(const ItemInfo* item, uint32_t base);
// Kinds 19 and 45 pulse their glow frame: `color` with its alpha following the item's period at
// `tick`.
uint32_t PulseAlpha(const ItemInfo* item, uint32_t color, uint32_t tick);

}  // namespace LayerColor

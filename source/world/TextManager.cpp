// The floating texts' list, the persistent message and where a text stands on a tile.
#include "world/TextManager.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "source/session/ServerProtocolVersion.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldRenderer.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include <algorithm>

namespace {

// Owns the floating texts, finds or creates the bubble a new text belongs to, and anchors tile
// texts in the world. Talk bubbles are matched by avatar and tile texts by tile index and side,
// all in one list whose order is both the drawing order and the order of removal when it is full.
// Update has each bubble lay itself out and erases those left without lines; Render then draws
// from what that layout stored, so Update has to come first in a frame. Camera and tile map are
// looked up through the world view on each use, and are null when it is not a WorldRenderer.
constexpr int32_t kPurpleTextItem = 10924;
constexpr int32_t kTileSide = 32;

std::string WithTextReplacements(const std::string& text)
{
    // Tile texts and the persistent message pass through here; talk bubbles do not.
    if (GetServerProtocolVersion() <= 40)
        return text;
    return ApplyTextReplacements(GetTextReplacementDictionary(), text, false);
}

SurfaceAnim* LoadBoxSheet(const char* name)
{
    SurfaceAnim* sheet = LoadWorldSheet(name);
    // A null sheet is kept as it is: TextBubble::Draw then leaves out the box and draws the text
    // alone.
    if (sheet)
        sheet->SetupAnimBySize(10, 10);
    return sheet;
}

// The renderer of the world the world model is linked to: the game logic's current one.
WorldRenderer* FindTextRenderer() { return dynamic_cast<WorldRenderer*>(GetWorldView()); }

WorldTileMap* FindTextTileMap()
{
    WorldRenderer* renderer = FindTextRenderer();
    return renderer ? renderer->GetTileMap() : nullptr;
}

}  // namespace

WorldCamera* GetTextCamera()
{
    WorldRenderer* renderer = FindTextRenderer();
    return renderer ? renderer->GetCamera() : nullptr;
}

TextManager::TextManager() { LogMessage("TextManager initialized."); }

TextManager::~TextManager() = default;

bool TextManager::LoadSurfaces()
{
    m_pGreyBox = LoadBoxSheet("game/gui_box.hxtex");
    m_pWhiteBox = LoadBoxSheet("game/gui_box_white.hxtex");
    return true;
}

void TextManager::AddTalkBubble(uint32_t netId, const std::string& text, int32_t type, bool replace)
{
    // Checked before anything is added, because the bubble is laid out at the end of this call and
    // needs the camera for it.
    const WorldCamera* camera = GetTextCamera();
    if (!camera) {
        LogMessage("warning: No camera was active");
        return;
    }
    const int32_t id = static_cast<int32_t>(netId);
    auto found = std::find_if(m_bubbles.begin(), m_bubbles.end(),
                              [id](const TextBubble& bubble) { return bubble.m_netId == id; });
    if (found == m_bubbles.end())
        found = EmplaceBubble(true);
    TextBubble& bubble = *found;
    // The type is also stored as the kind of an added line, so type 1 pins the bubble to the
    // screen. SetText on a bubble that has lines leaves the kind unchanged.
    if (replace)
        bubble.SetText(text, type, 0);
    else
        bubble.AddLine(text, type, 0);
    if (type == 2)
        bubble.SetColors(MakeColor(30, 133, 15, 255), MakeColor(154, 230, 95, 255));
    else
        bubble.SetColors(TextBubble::kDefaultFill, TextBubble::kDefaultBorder);
    // Set before Layout, which looks up the avatar's rectangle by this id to place the anchor.
    bubble.m_netId = id;
    bubble.Layout(*camera);
    // The last speaker is drawn on top.
    m_bubbles.splice(m_bubbles.end(), m_bubbles, found);
}

TextBubble* TextManager::AddTileText(const Tile& tile, const std::string& text, bool append, bool onlyIfNew,
                                     int32_t durationType, bool belowTile)
{
    const int32_t index = tile.m_index;
    // The side is part of the match, so one tile can hold two texts at once, one above and one
    // below.
    auto found = std::find_if(m_bubbles.begin(), m_bubbles.end(), [index, belowTile](const TextBubble& bubble) {
        return bubble.m_tileIndex == index && bubble.m_bBelowTile == belowTile;
    });
    if (found != m_bubbles.end() && onlyIfNew)
        return nullptr;
    if (found == m_bubbles.end()) {
        found = EmplaceBubble(append);
        // Has to be set before PlaceAtTile, which chooses the anchor by it.
        found->m_bBelowTile = belowTile;
    }
    TextBubble& bubble = *found;
    bubble.SetText(WithTextReplacements(text), 0, durationType);
    bubble.m_tileIndex = index;
    PlaceAtTile(bubble, tile);
    // The list keeps its nodes in place, so the pointer holds until this bubble is removed, which
    // Update, ClearBubbles or a full list can do.
    return &bubble;
}

std::list<TextBubble>::iterator TextManager::EmplaceBubble(bool atEnd)
{
    // The list is in drawing order: the front was spoken (or put on its tile) longest ago.
    if (m_bubbles.size() >= kMaxBubbles) {
        static ServerLogLimiter limiter("Floating text list full");
        if (limiter.Allow(uint64_t{0}, GetWorldTick()))
            LogMessage("Floating texts: %zu shown already, the oldest removed", kMaxBubbles);
        // Removed before the new bubble goes in, so the list never exceeds the bound and a bubble
        // added at the front is not the one taken.
        m_bubbles.pop_front();
    }
    return m_bubbles.emplace(atEnd ? m_bubbles.end() : m_bubbles.begin());
}

void TextManager::PlaceAtTile(TextBubble& bubble, const Tile& tile) const
{
    const CL_Vec2<float> topLeft = tile.GetPixelPos();
    // This foreground takes precedence over the side: the text stands above the tile even when the
    // bubble is marked as below it.
    if (tile.GetVisibleForeground() == kPurpleTextItem) {
        bubble.m_anchor = {topLeft.x + 16.0f, topLeft.y};
        bubble.SetColors(MakeColor(132, 30, 126, 255), MakeColor(225, 51, 215, 255));
        return;
    }
    if (!bubble.m_bBelowTile) {
        bubble.m_anchor = {topLeft.x + 16.0f, topLeft.y};
        return;
    }
    const WorldCamera* camera = GetTextCamera();
    float zoom = camera ? camera->GetZoom().y : 1.0f;
    // Keeps the division below from dividing by zero.
    if (zoom == 0.0f)
        zoom = 0.1f;
    // A bubble is drawn above its anchor, so to appear below the tile the anchor goes some rows
    // further down, more of them the smaller the zoom. Zoom 1 gives 2 + 3 = 5 rows and an offset
    // of 32 pixels; zoom 4 gives 2 + 0 = 2 rows and 16 pixels.
    const int32_t rows = 2 + static_cast<int32_t>(3.0f / zoom);
    const float yOffset = zoom > 6.0f ? 0.0f : (zoom > 3.0f ? 16.0f : 32.0f);
    const WorldTileMap* map = FindTextTileMap();
    const Tile* standOn = &tile;
    // With 60 rows in the map and 5 to go down, a tile in row 54 uses row 59, the last one; from
    // row 55 on the text is anchored at its own tile, with the same offset.
    if (map && tile.m_y < map->GetHeight() - rows) {
        if (const Tile* below = map->GetTile(tile.m_x, tile.m_y + rows))
            standOn = below;
    }
    const CL_Vec2<float> at = standOn->GetPixelPos();
    bubble.m_anchor = {at.x + static_cast<float>(kTileSide / 2), at.y + yOffset};
}

const Tile* TextManager::FindWorldTile(int32_t tileIndex)
{
    const WorldTileMap* map = FindTextTileMap();
    return map ? map->GetTileByIndex(tileIndex) : nullptr;
}

void TextManager::SetPersistentMessage(int32_t tileIndex, const std::string& text, bool freeze, bool belowTile,
                                       int32_t durationType)
{
    // The bubble is created once and then reused, so `belowTile` takes effect with the first
    // message only.
    if (!m_pPersistentMessage) {
        m_pPersistentMessage = std::make_unique<TextBubble>();
        m_pPersistentMessage->m_bBelowTile = belowTile;
    }
    TextBubble& message = *m_pPersistentMessage;
    // Kind 1 keeps the message on the screen when its tile is out of view.
    message.SetText(WithTextReplacements(text), 1, durationType);
    if (freeze)
        message.Freeze();
    // Stored even when the current world has no such tile, so that OnWorldLoaded can look the
    // index up again in the next one.
    message.m_tileIndex = tileIndex;
    if (const Tile* tile = FindWorldTile(tileIndex))
        PlaceAtTile(message, *tile);
}

void TextManager::ReleasePersistentMessage()
{
    // A message that is not frozen is left to its own end time, which Unfreeze would overwrite.
    if (m_pPersistentMessage && m_pPersistentMessage->m_bFrozen)
        m_pPersistentMessage->Unfreeze();
}

void TextManager::OnWorldLoaded()
{
    if (!m_pPersistentMessage)
        return;
    // An index the new world does not have leaves the message where it stood.
    if (const Tile* tile = FindWorldTile(m_pPersistentMessage->m_tileIndex))
        PlaceAtTile(*m_pPersistentMessage, *tile);
    m_pPersistentMessage->ClearUnlessFrozen();
}

void TextManager::Update()
{
    const WorldCamera* camera = GetTextCamera();
    if (!camera)
        return;
    for (auto it = m_bubbles.begin(); it != m_bubbles.end();) {
        it->Layout(*camera);
        // Layout has just dropped the ended lines, so a bubble that lost its last one goes in the
        // same pass; erase returns the next valid iterator.
        it = it->m_lines.empty() ? m_bubbles.erase(it) : std::next(it);
    }
    // The message stays allocated when its lines run out, and the next SetText then adds a first
    // line to it again.
    if (m_pPersistentMessage)
        m_pPersistentMessage->Layout(*camera);
}

void TextManager::Render()
{
    for (const TextBubble& bubble : m_bubbles)
        bubble.Draw(m_pWhiteBox);
    if (m_pPersistentMessage)
        m_pPersistentMessage->Draw(m_pWhiteBox);
}

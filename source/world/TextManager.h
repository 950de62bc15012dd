// The floating texts of the world: talk bubbles over avatars, texts standing on tiles and the one
// persistent message the server sets and clears. The game logic keeps one, updates it every frame in
// a world and draws it right after the world; bubbles are drawn in list order, so the newest speaker
// is on top. Texts are placed through the camera of the world the world model is linked to.
#pragma once

#include "world/TextBubble.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>

class SurfaceAnim;
class Tile;
class WorldCamera;

class TextManager {
public:
    // Bubbles kept at once: twice the avatars a world holds, so every speaker and the tile texts of
    // a screen keep theirs. Each is laid out every frame and a line may stand for minutes, so a
    // server that has ever new avatars speak and leave would otherwise grow the list without end;
    // a new bubble beyond the bound takes the place of the one spoken longest ago.
    static constexpr size_t kMaxBubbles = 1000;

    TextManager();
    virtual ~TextManager();
    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    // The grey and white box sheets, cut into 10 x 10 frames.
    bool LoadSurfaces();

    // A line over the avatar `netId` (its bubble reused and brought on top); `replace` keeps one line.
    // Type 2 is a green bubble. Nothing without a world camera.
    void AddTalkBubble(uint32_t netId, const std::string& text, int32_t type, bool replace);
    // A text standing on the tile (below it with `belowTile`): the tile's bubble of that kind is
    // reused, or a new one goes to the end (`append`) or the front of the list. With `onlyIfNew` an
    // existing one is left alone and none is returned. The caller may recolour the result.
    TextBubble* AddTileText(const Tile& tile, const std::string& text, bool append, bool onlyIfNew,
                            int32_t durationType, bool belowTile);
    void SetPersistentMessage(int32_t tileIndex, const std::string& text, bool freeze, bool belowTile,
                              int32_t durationType);
    // A frozen persistent message fades out within a second.
    void ReleasePersistentMessage();
    // After a new world was read: the persistent message moves to its tile there, and goes unless frozen.
    void OnWorldLoaded();
    // Every bubble but the persistent message.
    void ClearBubbles() { m_bubbles.clear(); }

    // Lays every bubble out and removes those without lines; then the persistent message.
    void Update();
    // Draws the bubbles at their screen rects, then the persistent message.
    void Render();

    // The anchor of a bubble standing on `tile`.
    void PlaceAtTile(TextBubble& bubble, const Tile& tile) const;

    const std::list<TextBubble>& GetBubbles() const { return m_bubbles; }
    const TextBubble* GetPersistentMessage() const { return m_pPersistentMessage.get(); }

private:
    // Where a new bubble goes (`atEnd`, or the front), the oldest removed first when the list is full.
    std::list<TextBubble>::iterator EmplaceBubble(bool atEnd);
    // The persistent message's tile in the current world; null when the index lies outside it.
    static const Tile* FindWorldTile(int32_t tileIndex);

    SurfaceAnim* m_pGreyBox = nullptr;
    SurfaceAnim* m_pWhiteBox = nullptr;
    std::list<TextBubble> m_bubbles;
    std::unique_ptr<TextBubble> m_pPersistentMessage;
};

// The camera of the world the world model is linked to (its renderer's), or null outside a world.
WorldCamera* GetTextCamera();

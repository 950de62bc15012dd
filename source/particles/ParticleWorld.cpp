/*
 * Answers what the particle code asks about the running game: avatars, items, tiles, camera,
 * sheets and notes. One shared object implements the interface, fetches the game's managers at the
 * time of each lookup and gives false, null or a neutral value when one does not exist, so
 * particles also work without a world. Avatars and items are handed over as copied views rather
 * than pointers. Sheets go through a small cache tied to the current application, and the two
 * sheet getters then set the cut on the shared surface they return.
 */
#include "source/particles/ParticleWorld.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/App.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetAvatar.h"
#include "source/backgrounds/Background.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/Tile.h"
#include "source/world/TileSheetManager.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"

#include <algorithm>
#include <array>

namespace {

// Two octaves of a major scale, the top row highest.
constexpr std::array<int32_t, 14> kMusicRowNotes = {24, 22, 20, 18, 17, 15, 13, 12, 10, 8, 6, 5, 3, 1};

// Copies the values of this moment, so a caller that follows an avatar has to ask again each time
// and holds no pointer to an avatar that may be removed.
ParticleAvatarView ViewOfNetAvatar(const NetAvatar& avatar)
{
    const AvatarRenderData& data = avatar.m_renderData;
    ParticleAvatarView view;
    view.netId = avatar.m_netID;
    view.pos = avatar.m_pos;
    view.size = avatar.m_size;
    view.facing = avatar.m_bFacingLeft ? 1 : 0;
    view.drawOffset = data.m_renderOffset;
    view.velocity = {avatar.m_speedX, avatar.m_speedY};
    view.aimOffset = avatar.m_aimOffset;
    view.renderPos = data.m_pos;
    view.hand = data.GetHandPosition(false, 0.0f);
    // Item id 0 means no pet. The pet position is copied either way, so it counts only when this
    // flag is set.
    view.hasPet = avatar.m_pet.m_itemId != 0;
    view.petPos = avatar.m_pet.m_pos;
    // The low byte of the skin colour sets how dark the avatar's own shadow is drawn; copies and
    // silhouettes of it take the same strength.
    view.silhouetteByte = static_cast<int32_t>(static_cast<uint32_t>(avatar.m_avatarData.GetSkinColor()) & 0xFFu);
    // The worn extra item, which the server sends with the clothing.
    view.stateValue = static_cast<int32_t>(avatar.m_extraItemId);
    return view;
}

class GameParticleWorld final : public IParticleWorld {
public:
    // When the result is false, `out` is left as the caller passed it; the other lookups here that
    // fill an output argument behave the same.
    bool FindAvatar(int32_t netId, ParticleAvatarView& out) const override
    {
        NetObjectManager* objects = GetNetObjectManager();
        const NetAvatar* avatar = objects ? objects->GetObjectByNetID(netId) : nullptr;
        if (!avatar)
            return false;
        out = ViewOfNetAvatar(*avatar);
        return true;
    }

    bool FindAvatarAtPoint(CL_Vec2<float> point, ParticleAvatarView& out) const override
    {
        NetObjectManager* objects = GetNetObjectManager();
        // The registry's own lookup skips the avatars marked for removal.
        const auto* avatar = dynamic_cast<const NetAvatar*>(objects ? objects->FindObjectAtPoint(point) : nullptr);
        // The object found may be of another class, in which case the cast gives null and the
        // point counts as empty.
        if (!avatar)
            return false;
        out = ViewOfNetAvatar(*avatar);
        return true;
    }

    void StartAvatarState(int32_t netId, ParticleAvatarState state) override
    {
        NetObjectManager* objects = GetNetObjectManager();
        NetAvatar* avatar = objects ? objects->GetObjectByNetID(netId) : nullptr;
        // The avatar may have left since the particle was created, so an unknown id is ignored.
        if (!avatar)
            return;
        // There is no default case: a state outside these three does nothing.
        switch (state) {
        case ParticleAvatarState::kTimedState1: avatar->ReactSmile(); break;
        case ParticleAvatarState::kTimedState3: avatar->ReactFrown(); break;
        case ParticleAvatarState::kAnimState10: avatar->ReactNod(); break;
        }
    }

    int32_t GetLocalPlayerNetID() const override
    {
        GameLogicComponent* logic = GetGameLogic();
        const NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
        // -1 stands for no local player, which covers both a missing game logic and a player not
        // yet there.
        return player ? player->m_netID : -1;
    }

    bool GetItemColors(int32_t itemId, uint32_t& first, uint32_t& second) const override
    {
        const ItemInfoManager* items = GetItemInfoManager();
        const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
        // Both colours stay untouched for an unknown item, so the caller must test the result
        // before using them.
        if (!item)
            return false;
        first = item->baseColor;
        second = item->overlayColor;
        return true;
    }

    int32_t GetMusicNoteIndex(int32_t row, int32_t accidental, bool drum) const override
    {
        return MusicNoteIndexForRow(row, accidental, drum);
    }

    void PlayNoteSound(const char* file, float volume) override { ::PlayNoteSound(file, volume); }

    ParticleTileView GetTileAtPixel(CL_Vec2<float> point) const override
    {
        GameLogicComponent* logic = GetGameLogic();
        WorldTileMap* map = GetWorldTileMap();
        const Tile* tile = map ? map->GetTileAtPixel(point) : nullptr;
        if (!tile)
            return {};
        const World* world = logic ? logic->GetWorld() : nullptr;
        // The world may be null here and is passed on as it is. The leading true tells a real tile
        // from the default view returned above.
        return {true, tile->m_flags, tile->IsSolidFor(0, world, true)};
    }

    CL_Vec2<float> GetWorldSizeInTiles() const override
    {
        const WorldTileMap* map = GetWorldTileMap();
        // Without a map the size is zero, so a caller that divides by it has to check first.
        return map ? CL_Vec2<float>{static_cast<float>(map->GetWidth()), static_cast<float>(map->GetHeight())}
                   : CL_Vec2<float>{};
    }

    CL_Vec2<float> GetScreenSize() const override
    {
        const WorldCamera* camera = GetWorldCamera();
        if (!camera)
            return {};
        const CL_Rect<float> rect = camera->GetScreenRect();
        // Measured from the edges of the camera's rectangle, so its position does not matter.
        return {rect.right - rect.left, rect.bottom - rect.top};
    }

    CL_Vec2<float> GetCameraZoom() const override
    {
        const WorldCamera* camera = GetWorldCamera();
        // A zoom of 1 leaves sizes unchanged when they are multiplied by it.
        return camera ? camera->GetZoom() : CL_Vec2<float>{1.0f, 1.0f};
    }

    // The camera's own mapping, the one its sprites are drawn with, so lines and text of particles
    // meet the sprites they belong to.
    CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const override
    {
        const WorldCamera* camera = GetWorldCamera();
        // Without a camera the point comes back unchanged, which agrees with the zoom of 1 above.
        return camera ? camera->WorldToScreen(world) : world;
    }

    float GetGraphicDetail() const override
    {
        const App* app = GetExistingApp();
        return app ? app->GetGraphicDetail() : 1.0f;
    }

    // The flash is the background's white overlay, which falls back to clear over a second.
    void SetBackgroundExplosion(float value) override
    {
        WorldRenderer* renderer = GetWorldRenderer();
        // A missing renderer, a missing background and a background of another class all end as
        // null here, and the flash is dropped.
        if (auto* background = dynamic_cast<Background*>(renderer ? renderer->GetBackground() : nullptr))
            background->m_fadeAlpha = value;
    }

    SurfaceAnim* GetNamedSheet(const char* fileName) override
    {
        SurfaceAnim* sheet = LoadCachedSheet(fileName);
        // The surface is shared and asked for again and again, so it is cut only when it does not
        // have 16 columns yet. One that already has them keeps its rows and its smoothing.
        if (sheet && sheet->GetFramesX() != 16) {
            sheet->SetupAnim(16, 16);
            sheet->SetSmoothing(false);
        }
        return sheet;
    }

    SurfaceAnim* GetIconSheet(const char* fileName, int32_t w, int32_t h, bool bySize) override
    {
        SurfaceAnim* sheet = LoadCachedSheet(fileName);
        if (!sheet)
            return nullptr;
        // Unlike the named sheets, the cut is set on every call, because the same surface may have
        // been asked for with other numbers in between. The last request wins, so a caller has to
        // draw before the file is asked for in another cut.
        sheet->SetSmoothing(false);
        if (bySize)
            sheet->SetupAnimBySize(w, h);
        else
            sheet->SetupAnim(w, h);
        return sheet;
    }

    SurfaceAnim* GetItemSurface(int32_t itemId, bool icon) override
    {
        TileSheetManager* sheets = ::GetTileSheetManager();
        // The range is tested before the cast to 16 bits; otherwise 65536 would turn into item 0
        // and -1 into 65535.
        if (!sheets || itemId < 0 || itemId > 0xFFFF)
            return nullptr;
        return sheets->GetItemSurface(static_cast<uint16_t>(itemId), icon);
    }

    bool GetItemView(int32_t itemId, bool orFallback, ParticleItemView& out) const override
    {
        const ItemInfoManager* items = GetItemInfoManager();
        if (!items)
            return false;
        const ItemInfo* item = orFallback ? items->GetItemOrFallback(itemId) : items->GetItem(itemId);
        if (!item)
            return false;
        // With the fallback allowed, the record found may have another id than the one asked for.
        // The view carries the record's own id, and the next record below is counted from it too.
        out.id = item->id;
        out.textureCell = {item->textureX, item->textureY};
        GetItemIconFrame(item, &out.iconCell.x, &out.iconCell.y);
        out.visualEffect = item->visualEffect;
        const ItemInfo* next = items->GetItem(item->id + 1);
        out.hasNextRecord = next != nullptr;
        // A colour of 0 may also be a real value, so hasNextRecord is what tells the two cases
        // apart.
        out.nextOverlayColor = next ? next->overlayColor : 0;
        return true;
    }

    uint32_t GetRainbowColor(int32_t speed) const override { return ComputeRainbowColor(speed); }

    int32_t GetHandItem(int32_t netId) const override
    {
        NetObjectManager* objects = GetNetObjectManager();
        const NetAvatar* avatar = objects ? objects->GetObjectByNetID(netId) : nullptr;
        // Gives 0 when no avatar has this id.
        return avatar ? avatar->GetClothing(true)[5] : 0;
    }

private:
    struct CachedSheet {
        const char* fileName = nullptr;
        SurfaceAnim* sheet = nullptr;
    };

    // The particle code names its sheets with a handful of literals, asked for at every draw: the
    // surface found for each literal is kept while the same application runs, so a draw builds no
    // path string. A sheet that could not be loaded is asked for again next time.
    SurfaceAnim* LoadCachedSheet(const char* fileName)
    {
        BaseApp* app = GetBaseApp();
        if (!app)
            return nullptr;
        // The cached surfaces came from the resource manager of the application they were loaded
        // under. When the application changes, all entries are dropped, as their pointers may no
        // longer be valid.
        if (app != m_pCacheOwner) {
            m_cache = {};
            m_pCacheOwner = app;
        }
        for (CachedSheet& entry : m_cache) {
            // The addresses are compared, not the texts. The same name at another address only
            // takes an entry of its own, but a buffer refilled with another name would get the old
            // sheet, so callers must pass literals.
            if (entry.fileName == fileName && entry.sheet)
                return entry.sheet;
        }
        SurfaceAnim* sheet = app->GetResourceManager()->GetSurfaceAnim(ResolveFilePathForGui(fileName), false);
        if (!sheet)
            return nullptr;
        for (CachedSheet& entry : m_cache) {
            // Takes the first free entry. When all 16 are used the sheet is still returned but not
            // kept, and each later request goes through the resource manager again.
            if (!entry.fileName || entry.fileName == fileName) {
                entry = {fileName, sheet};
                break;
            }
        }
        return sheet;
    }

    std::array<CachedSheet, 16> m_cache{};
    // Only compared with the current application, never dereferenced, so it may outlive the object
    // it points to.
    const BaseApp* m_pCacheOwner = nullptr;
};

}  // namespace

// The pattern repeats every 14 rows. Row 16 with accidental 1 gives r = 2, so note 20 + 1 = 21, or
// drum 3. Row -1 gives r = -1, which reads entry 13 for note 1, or drum 6.
int32_t MusicNoteIndexForRow(int32_t row, int32_t accidental, bool drum)
{
    const int32_t r = row % 14;
    if (drum) {
        const int32_t degree = (r + accidental) % 7;
        return degree < 0 ? degree + 7 : degree;
    }
    // A negative row (above the world's top) wraps upward like the drum's degree instead of reading
    // before the table.
    const int32_t note = kMusicRowNotes[static_cast<size_t>(r < 0 ? r + 14 : r)] + accidental;
    // The table spans 1..24, so an accidental of -1 or 1 just fits 0..25; larger ones are held at
    // the ends.
    return std::clamp(note, 0, 25);
}

IParticleWorld& GetGameParticleWorld()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference,
    // and they all share one sheet cache.
    static GameParticleWorld world;
    return world;
}

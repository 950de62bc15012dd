// Stand-ins for the world model's neighbours in tests: a session that records what it is asked
// to send and play, a world view that records effects and draws, and a local player whose values
// the test sets and whose reactions it counts.
#pragma once

#include "items/PlayerItems.h"
#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

// Calls that would send or play something are appended to the public vectors, and questions are
// answered from the public fields. A test sets the fields before it runs the world code and reads
// the vectors afterwards.
class RecordingWorldSession : public IWorldSession {
public:
    // Null until the test sets the world field.
    World* GetWorld() override { return world; }
    void SendZezuPacket(const ZezuUpdatePacket& packet) override { sent.push_back(packet); }
    // Builds the full record and puts it in the same list as plain packets, so a test sees
    // everything sent in order of calling.
    void SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                            const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48) override
    {
        sent.push_back(MakeNpcActionRecord(ZEZU_WORLD_NPC, byte3, byte2, byte1, first, second, value40, value44, value48));
    }
    // Differs from the world version only in the packet type of the record, which is how a test
    // tells the two apart in the shared list.
    void SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                          const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48) override
    {
        sent.push_back(MakeNpcActionRecord(ZEZU_PVE_NPC, byte3, byte2, byte1, first, second, value40, value44, value48));
    }
    void PlayPositionedSound(CL_Vec2<float> position, const std::string& file) override
    {
        // File and position go into two lists in step, so entry i of one belongs to entry i of the
        // other. Note sounds have their own list and would not disturb this.
        sounds.push_back(file);
        soundPositions.push_back(position);
    }
    void PlayNoteSound(const std::string& file, float volume) override { notes.push_back({file, volume}); }
    bool HasMusicOverride() const override { return musicOverride; }
    int32_t GetServerTimeMs() const override { return serverTime; }
    // Kept as the raw arguments and not as a packet, so a tile request does not show up in sent.
    void SendTileChangeRequest(int32_t x, int32_t y, int32_t item, float value) override
    {
        tileRequests.push_back({x, y, item, value});
    }
    float GetPunchRangePixels() const override { return punchRange; }
    // Succeeds only for net ids the test has put into avatars. For any other id it returns false
    // and leaves the caller's rectangle untouched.
    bool GetAvatarRect(int32_t netID, CL_Rect<float>* rect) const override
    {
        const auto it = avatars.find(netID);
        if (it == avatars.end())
            return false;
        *rect = it->second;
        return true;
    }
    // Counts up from Part0, so names are predictable and no two calls on one session give the same
    // one.
    std::string GetRandomNamePart() override { return "Part" + std::to_string(nameParts++); }
    // The prefix proves that a text went through the filter; the second argument has no influence.
    std::string ApplySwearFilter(const std::string& text, bool) override { return "filtered:" + text; }

    struct TileRequest {
        int32_t x;
        int32_t y;
        int32_t item;
        float value;
    };

    World* world = nullptr;
    std::vector<ZezuUpdatePacket> sent;
    std::vector<std::string> sounds;
    std::vector<CL_Vec2<float>> soundPositions;
    std::vector<TileRequest> tileRequests;
    std::vector<std::pair<std::string, float>> notes;
    bool musicOverride = false;
    int32_t serverTime = 0;
    // Two tiles of 32 pixels.
    float punchRange = 64.0f;
    std::map<int32_t, CL_Rect<float>> avatars;
    int nameParts = 0;
};

// Nothing is drawn or animated: each request becomes an entry that a test can compare. Surfaces
// and robot lists are null until a test supplies them.
class RecordingWorldView : public IWorldView {
public:
    // Shared by three lists that fill it differently. Spawned effects use every field, emitters
    // use id, position and c, and particle moves keep the tag in id and the shift in position.
    struct Effect {
        int32_t id;
        CL_Vec2<float> position;
        float a;
        float b;
        int32_t c;
        int32_t d;
    };
    struct Draw {
        int32_t frameX;
        int32_t frameY;
        CL_Vec2<float> position;
        CL_Vec2<float> scale;
        uint32_t alignment;
        uint32_t color;
        float rotation;
        bool flipX;
    };

    bool IsTileOverridden(const Tile* tile) const override { return overridden.count(tile) != 0; }
    // Adds and drops go into one list as text such as "add 5,0", so their order relative to each
    // other can be checked.
    void AddTileEffect(int32_t x, int32_t y) override { tileEffects.push_back("add " + Cell(x, y)); }
    void DropTileEffect(int32_t x, int32_t y) override { tileEffects.push_back("drop " + Cell(x, y)); }
    void RefreshAdPlacements() override { ++adRebuilds; }
    void SpawnEffect(int32_t effect, CL_Vec2<float> position, float a, float b, int32_t c, int32_t d) override
    {
        effects.push_back({effect, position, a, b, c, d});
    }
    int32_t StartEmitter(int32_t type, CL_Vec2<float> position, int32_t setupValue) override
    {
        emitters.push_back({type, position, 0.0f, 0.0f, setupValue, 0});
        // Returns the index of the entry just added: 0 for the first emitter, 1 for the next. A
        // test can look the emitter up by the number the code under test received.
        return static_cast<int32_t>(emitters.size()) - 1;
    }
    void MoveTaggedParticles(int32_t tag, float dx, float dy) override { moves.push_back({tag, {dx, dy}, 0, 0, 0, 0}); }
    void DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, CL_Vec2<float> position,
                          CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation, bool flipX) override
    {
        // A draw without a surface is not recorded. As sheet starts as null, code that draws with
        // the surfaces given out below leaves draws empty until a test sets it.
        if (surface != nullptr)
            draws.push_back({frameX, frameY, position, scale, alignment, color, rotation, flipX});
    }
    // Every item id gets the same sheet, so a recorded draw shows the frame but not which item's
    // surface was asked for.
    SurfaceAnim* GetItemSurface(int32_t) override { return sheet; }
    SurfaceAnim* GetParticleSurface() override { return sheet; }
    int32_t GetFishMaxWeight(int32_t itemId) const override
    {
        const auto it = fishWeights.find(itemId);
        // A fish the test has not listed weighs at most 200, never 0.
        return it != fishWeights.end() ? it->second : 200;
    }
    RobotList* GetRobotList() override { return robots; }
    RobotShotList* GetRobotShots() override { return shots; }

    static std::string Cell(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

    std::set<const Tile*> overridden;
    std::vector<std::string> tileEffects;
    int adRebuilds = 0;
    std::vector<Effect> effects;
    std::vector<Effect> emitters;
    std::vector<Effect> moves;
    std::vector<Draw> draws;
    SurfaceAnim* sheet = nullptr;
    std::map<int32_t, int32_t> fishWeights;
    RobotList* robots = nullptr;
    RobotShotList* shots = nullptr;
};

// The getters read public fields, and the reactions only count or note that they were called.
// Apart from the two bounces, which change the caller's velocity, a reaction has no effect on the
// world code.
class FakeLocalPlayer : public ILocalPlayer {
public:
    int32_t GetNetID() const override { return netID; }
    int32_t GetUserID() const override { return userID; }
    int32_t GetGuildID() const override { return guildID; }
    int32_t GetGuildRole() const override { return guildRole; }
    bool IsFactionSwitchOn() const override { return factionOn; }
    int32_t GetFactionNumber() const override { return faction; }
    // A gate is on when its item id is in the set, so with the default empty set all gates are
    // off. The tile questions below work the same way, by the tile's address.
    bool IsGateSwitchOn(int32_t gateItem) const override { return gateSwitches.count(gateItem) != 0; }
    bool IsChallengeTile(const Tile* tile) const override { return challengeTiles.count(tile) != 0; }
    bool IsActingOnTile(const Tile* tile) const override { return actingOnTiles.count(tile) != 0; }
    bool IsInTeam() const override { return inTeam; }
    bool TouchedTilesContainItem(int32_t item) const override { return touchedItems.count(item) != 0; }
    bool IsFriendOfWorldOwner() const override { return friendOfOwner; }
    CL_Rect<float> GetRect() const override { return rect; }
    // Taken from the top left of rect, so moving the rectangle moves the render position with it.
    CL_Vec2<float> GetRenderPos() const override { return {rect.left, rect.top}; }
    uint32_t GetStateFlags() const override { return stateFlags; }
    bool HasInvisFlag() const override { return invisFlag; }
    int32_t GetRenderAnimState() const override { return animState; }
    // Writes the field that GetRenderAnimState reads, so a state set by the world code is seen by
    // the next reader.
    void SetRenderAnimState(int32_t state) override { animState = state; }
    int32_t GetPunchEffectId() const override { return punchEffect; }
    int32_t GetClothing(int32_t slot) const override
    {
        const auto it = clothing.find(slot);
        // An empty slot reads as item 0.
        return it != clothing.end() ? it->second : 0;
    }
    bool IsFacingLeft() const override { return facingLeft; }
    // Points into this object, so it is valid only as long as the fake lives.
    const PlayerItems* GetPlayerItems() const override { return &items; }
    void KnockBackFrom(CL_Vec2<float> point) override { knockedFrom.push_back(point); }
    void RequestSpikeRespawn() override { ++spikeRespawns; }
    // Really turns the speed round, 3 to -3, because the caller goes on with the changed value.
    // The second pointer is not used, but the first must not be null.
    void BounceHorizontally(float* velocityX, float*, bool) override
    {
        ++horizontalBounces;
        *velocityX = -*velocityX;
    }
    // The same for the vertical speed: here the second pointer must be valid and the first is not
    // used.
    void BounceVertically(float*, float* velocityY, bool) override
    {
        ++verticalBounces;
        *velocityY = -*velocityY;
    }
    void OnPveNpcTouch(const PveNpc&) override { ++npcTouches; }
    void OnPveShotHit(const PveShot&) override { ++shotHits; }
    void Flash(float factor, float blend) override
    {
        ++flashes;
        // Only the latest pair is kept; flashes tells how many there were.
        lastFlash = {factor, blend};
    }

    int32_t netID = 1;
    int32_t userID = 100;
    // Guild and role start at -1 and not 0, so 0 can be used in a test as a value of its own.
    int32_t guildID = -1;
    int32_t guildRole = -1;
    bool factionOn = false;
    int32_t faction = 0;
    std::set<int32_t> gateSwitches;
    std::set<const Tile*> challengeTiles;
    std::set<const Tile*> actingOnTiles;
    bool inTeam = false;
    std::set<int32_t> touchedItems;
    bool friendOfOwner = false;
    // Stands at the world's origin, 20 wide and 30 high, and so lies within the first 32-pixel
    // tile.
    CL_Rect<float> rect{0.0f, 0.0f, 20.0f, 30.0f};
    uint32_t stateFlags = 0;
    bool invisFlag = false;
    int32_t animState = 0;
    int32_t punchEffect = 0;
    std::map<int32_t, int32_t> clothing;
    bool facingLeft = false;
    PlayerItems items;
    std::vector<CL_Vec2<float>> knockedFrom;
    int spikeRespawns = 0;
    int horizontalBounces = 0;
    int verticalBounces = 0;
    int npcTouches = 0;
    int shotHits = 0;
    int flashes = 0;
    CL_Vec2<float> lastFlash;
};

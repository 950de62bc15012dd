// The avatar lab's drawing bench: a live application over the software renderer with the generated
// game folder in its program folder (its sheets read and decoded once in the test program), an item
// database of clothes drawn from the generated clothing sheet, a host whose render objects come from
// the real registry, and the avatar renderer drawing either into the picture or into a draw log.
// Header only: it writes the game folder with the generator, which only the test binaries that draw
// avatars link.
#pragma once

#include "avatar/AvatarData.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Console.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/avatar/RegistryAvatarLabHost.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Clothes of the lab's item database, each a cell of "player_clothes.hxtex".
struct LabClothes {
    static constexpr int32_t kHat = 120;
    static constexpr int32_t kShirt = 130;
    static constexpr int32_t kPants = 140;
    static constexpr int32_t kFeet = 150;
    static constexpr int32_t kHand = 160;
    static constexpr int32_t kHair = 170;
    static constexpr int32_t kBack = 180;
    static constexpr int32_t kChest = 190;
    // A back item whose render flags give it a generic object.
    static constexpr int32_t kGenericBack = 200;
    static constexpr int32_t kBareFeetSheet = 250;
    static constexpr int32_t kBareFeetCell = 832;
};

// One logged sprite: which sheet (by its short name) and cell.
struct LoggedCell {
    std::string sheet;
    int32_t cellX;
    int32_t cellY;

    bool operator==(const LoggedCell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LoggedCell& cell)
{
    return out << cell.sheet << " (" << cell.cellX << ", " << cell.cellY << ")";
}

// One wearable of the clothing sheet's cell (cellX, cellY) for clothing slot `slot`.
inline void AddLabWearable(ItemsDatBuilder& items, int32_t id, int32_t slot, uint8_t cellX, uint8_t cellY,
                           uint32_t color)
{
    ItemInfo& item = items.Item(id);
    item.bodyPart = slot;
    item.textureFile = "player_clothes.hxtex";
    item.textureX = cellX;
    item.textureY = cellY;
    item.material = 1;
    items.Item(id + 1).baseColor = color;
}

// The LabClothes items, for any test that dresses avatars from the generated clothing sheet.
inline void AddLabClothes(ItemsDatBuilder& items)
{
    AddLabWearable(items, LabClothes::kHat, 0, 1, 0, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kShirt, 1, 2, 0, 0xFFFFFFFF);
    items.Item(LabClothes::kShirt).material = 0;
    AddLabWearable(items, LabClothes::kPants, 2, 3, 0, 0x6080C0FF);
    AddLabWearable(items, LabClothes::kFeet, 3, 4, 0, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kHand, 5, 5, 0, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kHair, 7, 6, 0, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kBack, 6, 7, 0, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kChest, 8, 0, 1, 0xFFFFFFFF);
    AddLabWearable(items, LabClothes::kGenericBack, 6, 1, 1, 0xFFFFFFFF);
    items.Item(LabClothes::kGenericBack).renderFlags = 0x2;
    AddLabWearable(items, LabClothes::kBareFeetSheet, 3, 0, 0, 0xFFFFFFFF);
    // Bare feet: rows 4 (near foot) and 5 (far foot) of the sheet's shoe column.
    AddLabWearable(items, LabClothes::kBareFeetCell, 3, 4, 2, 0xFFFFFFFF);
}

// A networked avatar of 20 x 30 pixels at `pos` in `clothes` (hat first), its render state attached
// and at its own size, as its first update leaves it; another player's (with a packet receiver)
// when `remote`. Its user id is 100 + `netID`.
inline std::unique_ptr<NetAvatar> MakeDrawnNetAvatar(int32_t netID, CL_Vec2<float> pos,
                                                     const std::array<uint16_t, 9>& clothes, bool remote)
{
    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetNetID(netID);
    avatar->m_userID = 100 + netID;
    avatar->m_pos = pos;
    avatar->SetSize(20.0f, 30.0f);
    if (remote)
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    std::copy(clothes.begin(), clothes.end(), avatar->m_clothes.begin());
    avatar->m_renderData.AttachToNetAvatar(*avatar);
    avatar->m_renderData.m_scale = {1.0f, 1.0f};
    return avatar;
}

class AvatarDrawingLab : public AppRenderTest {
protected:
    AvatarDrawingLab(uint32_t width, uint32_t height) : AvatarDrawingLab(width, height, nullptr, false) {}
    // `prepare` changes the lab's items before their first load, for a lab whose database differs
    // from the start (one load in place of two). `readOnlyGame`: the lab's tests write and remove
    // no game file, so the program folder links the generated folders (LinkGeneratedGameFolders).
    AvatarDrawingLab(uint32_t width, uint32_t height, void (*prepare)(ItemsDatBuilder& items), bool readOnlyGame)
        : AppRenderTest(width, height)
    {
        EXPECT_TRUE(readOnlyGame ? LinkGeneratedGameFolders(m_program.Path())
                                 : LinkGeneratedGameData(m_program.Path()));
        AddLabClothes(m_items);
        if (prepare)
            prepare(m_items);
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_renderer = GetAvatarRenderer();
        m_renderer->LoadBodyTextures();
    }

    ~AvatarDrawingLab() override
    {
        // The body textures and item objects belong to this application's resources.
        DestroyAvatarRenderer();
        ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    // `record` standing at `pos` in `clothes` (hat first) and `roleSkin`, its worn objects from the
    // registry.
    void Dress(AvatarRenderData& record, CL_Vec2<float> pos, const std::array<uint16_t, 9>& clothes,
               uint32_t roleSkin = kNoRole)
    {
        AvatarData look;
        look.m_clothing = clothes;
        look.SetRoleSkin(roleSkin);
        record.m_pos = pos;
        record.m_skinColor = 0xB4C8F0FF;
        record.SetFromAvatarData(look);
        record.m_faceFrame = 0;
    }

    // Draws into a fresh draw log instead of the picture.
    RecordingFrameDrawer& LogDraws()
    {
        m_log.m_frames.clear();
        m_renderer->SetFrameDrawer(&m_log);
        return m_log;
    }

    // A short name for the renderer's sheet a logged sprite came from; "clothes" for any other
    // sheet, "none" for none.
    std::string SheetName(const SurfaceAnim* sheet) const
    {
        const AvatarRenderer& r = *m_renderer;
        const std::pair<SurfaceAnim*, const char*> named[] = {
            {r.m_pPlayerArm, "arm"},        {r.m_pPlayerHead, "body"},         {r.m_pPlayerExtraLeg, "leg"},
            {r.m_pPlayerEyes, "eyes"},      {r.m_pPlayerFace, "face"},         {r.m_pPlayerEyes2, "iris"},
            {r.m_pPlayerSleeve, "sleeve"},  {r.m_pPlayerSeveredHead, "severed"}, {r.m_pSpTran, "creature"},
            {r.m_pIoRcko, "rock"},          {r.m_pPlayerPunchArm, "punch arm"}, {r.m_pPbod, "alt body"},
            {r.m_pPrez, "whole face"},      {r.m_pLb9Parts, "lb9 parts"},      {r.m_pLb9Back, "lb9 back"},
        };
        for (const auto& [member, name] : named) {
            if (sheet == member)
                return name;
        }
        return sheet ? "clothes" : "none";
    }

    // The logged sprites as (sheet name, cell).
    std::vector<LoggedCell> LoggedCells() const
    {
        std::vector<LoggedCell> cells;
        for (const RecordedFrame& frame : m_log.m_frames)
            cells.push_back({SheetName(frame.frame.sheet), frame.frame.cellX, frame.frame.cellY});
        return cells;
    }

    // How many lines of the application's console so far contain `text`.
    int ConsoleLinesWith(const std::string& text) const
    {
        int count = 0;
        const Console& console = *m_app->GetConsole();
        for (size_t i = 0; i < console.GetLineCount(); ++i)
            count += console.GetLine(i).find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // Before the renderer and the registry load their sheets.
    SharedGameSheets m_sheets;
    RegistryAvatarLabHost m_host;
    ItemsDatBuilder m_items;
    AvatarRenderer* m_renderer = nullptr;
    RecordingFrameDrawer m_log;
};

}  // namespace testsupport

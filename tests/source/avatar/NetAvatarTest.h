// The fixture of the networked avatars' tests: the avatar lab's host with its clocks, a registry, the
// test worlds' item database, and helpers that add a local player (controller and sender) or
// another player's avatar (receiver), wired as the spawn call wires them, and run frames of the
// update pass.
#pragma once

#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetControllerLocal.h"
#include "avatar/NetObjectManager.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/NetAvatarWorld.h"
#include "tests/support/engine/HeadlessTest.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NetAvatarTest : public testsupport::HeadlessTest {
protected:
    using Items = testsupport::NetAvatarWorldItems;
    static constexpr uint32_t kFrameMs = 16;

    NetAvatarTest()
    {
        m_host.Advance(100000);
        m_host.deltaMs = kFrameMs;
        m_host.netObjects = &m_objects;
        m_host.inventory.insert(Items::kFist);
        testsupport::LoadNetAvatarItems();
    }

    void UseWorld(const std::vector<std::string>& rows)
    {
        m_world = testsupport::BuildNetAvatarWorld(rows);
        m_host.tileMap = m_world ? m_world->GetTileMap() : nullptr;
    }

    NetAvatar* AddLocal(CL_Vec2<float> pos, CL_Vec2<float> size = {20.0f, 30.0f})
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(1);
        avatar->m_userID = 1;
        avatar->m_pos = pos;
        avatar->SetSize(size.x, size.y);
        avatar->RegisterServerFunctions();
        avatar->AttachController(std::make_unique<NetControllerLocal>());
        avatar->AttachSender(std::make_unique<AvatarPacketSender>());
        NetAvatar* added = m_objects.AddObject(std::move(avatar));
        m_host.localAvatar = added;
        return added;
    }

    NetAvatar* AddRemote(int32_t netID, CL_Vec2<float> pos, CL_Vec2<float> size = {20.0f, 30.0f})
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(netID);
        avatar->m_userID = 100 + netID;
        avatar->m_pos = pos;
        avatar->SetSize(size.x, size.y);
        avatar->RegisterServerFunctions();
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
        return m_objects.AddObject(std::move(avatar));
    }

    // Moves the clocks by `ms` (also the frame time) and runs the update pass.
    void Frame(uint32_t ms = kFrameMs)
    {
        m_host.Advance(ms);
        m_objects.UpdatePass();
    }

    // Runs frames until `done` holds; false when it never did within `maxFrames`.
    bool RunUntilFrames(int maxFrames, const std::function<bool()>& done)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    static NetControllerLocal& ControllerOf(NetAvatar* avatar)
    {
        return *static_cast<NetControllerLocal*>(avatar->GetController());
    }

    static ZezuUpdatePacket StatePacket(float x, float y, uint32_t flags = 0)
    {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_AVATAR_STATE);
        packet.posX = x;
        packet.posY = y;
        packet.flags = flags;
        packet.tileX = -1;
        packet.tileY = -1;
        return packet;
    }

    testsupport::AvatarLabHost m_host;
    std::unique_ptr<World> m_world;
    // Goes first: the avatars may point at the world's tiles.
    NetObjectManager m_objects;
};

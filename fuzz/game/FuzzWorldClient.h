// What the whole-client targets that play a world share: the tile sheet their items name, a server
// record handed to the client as its connection hands one on, the local player's spawn, and the console
// emptied between inputs.
#pragma once

#include "fuzz/game/FuzzScreen.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include "engine/core/Console.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/LogDisplayComponent.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

// The tile sheet the targets' items name. Without it each frame would try to load the sheet of every
// item it draws again and print a line about it, so the console would be full of those lines and
// every frame would spend its time on them instead of on the input.
inline constexpr const char* kFuzzItemSheet = "tiles_page1.hxtex";

inline void WriteFuzzItemSheet()
{
    const std::vector<uint8_t> file = testsupport::MakePictureTextureFile(
        64, 64, 64, 64, true, [](int32_t x, int32_t y) { return testsupport::PictureColor{uint8_t(x * 4), uint8_t(y * 4), 90, 255}; });
    std::filesystem::create_directories(FuzzProgramFolder() / "game");
    std::ofstream out(FuzzProgramFolder() / "game" / kFuzzItemSheet, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out)
        std::abort();
}

// A zezu record with `extra` as the connection hands a received message on: its type word first.
inline void DeliverFuzzRecord(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extra)
{
    const std::vector<uint8_t> record = testsupport::ZezuRecordBytes(packet, extra);
    std::vector<uint8_t> message(4 + record.size());
    const uint32_t word = NET_MESSAGE_ZEZU_PACKET;
    std::memcpy(message.data(), &word, 4);
    std::memcpy(message.data() + 4, record.data(), record.size());
    GetExistingApp()->GetENetClient()->ReceiveMessage(message.data(), message.size());
}

// The local player, net id 1, standing at (64, 160) of the world the client is in.
inline void SpawnFuzzLocalPlayer()
{
    VariantList spawn = VariantListFromOne(VariantFromString("spawn|avatar\nnetID|1\nuserID|1\nname|Fuzz\ncountry|us\n"
                                                            "invis|0\nmstate|0\nsmstate|0\nposXY|64|160\n"
                                                            "colrect|0|0|20|30\ntype|local\n"));
    GetGameLogic()->GetFunction("OnSpawn")->Call(&spawn);
}

// The lines an input printed would stay on the console for the next ones, drawn in every later frame.
inline void ClearFuzzConsole()
{
    Entity* holder = GetEntityRoot()->GetEntityByName("LogDisplayEntity");
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    if (Console* console = display ? display->GetDisplayedConsole() : nullptr)
        console->Clear();
}

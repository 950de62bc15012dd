// Values the game client and the game server must agree on and that the protocol leaves to us: the
// name of the logon-accept function, the masks of the datagram extra header, the ping challenge
// answer, the client's version numbers, the item-name key and the constants of the device-identifier
// store. The loopback test server includes this header too, so both sides always agree.
#pragma once

#include <cstdint>

// The server-callable function that accepts the logon.
inline constexpr const char* kLogonAcceptFunctionName = "OnLogonAccepted";

// The protocol number the client announces in its login text ("protocol|").
inline constexpr int32_t ClientProtocolVersion = 147;
// The client's version, sent as "game_version|" and to the server-data script.
inline constexpr float kClientVersion = 3.75f;

// Item names in the item database are XOR-scrambled with these 16 printable characters; the server
// writes its item files with the same key. It only keeps names from reading as plain text in the
// file, so it is a shared setting, not a secret.
inline constexpr char kItemNameScrambleKey[] = "Br4mbl1a#It3ms!K";
static_assert(sizeof(kItemNameScrambleKey) == 16 + 1, "the item name key is 16 characters");

// The game server's default port and the offset of its TCP port.
inline constexpr uint32_t kDefaultGameServerPort = 16999;
inline constexpr uint32_t kTcpPortOffset = 10000;

// The third word of the datagram extra header: these bits are forced on, those forced off.
inline constexpr uint16_t kDatagramHeaderBitsOn = 0x4812;
inline constexpr uint16_t kDatagramHeaderBitsOff = 0x2140;

// The answer to the challenge value a ping carries at +20; the server checks it in its ping answer.
inline constexpr uint32_t kPingAnswerKey = 0x6A5D39C1;
inline constexpr uint32_t PingChallengeAnswer(uint32_t challenge)
{
    const uint32_t mixed = challenge ^ kPingAnswerKey;
    return (mixed << 7) | (mixed >> 25);
}

// The check value of an object pick-up request (its tile-x field), from the avatar position the
// request carries, so the server can tell the request was made by this client.
inline constexpr uint32_t kPickupCheckKey = 0x3C6EF372;
inline constexpr uint32_t PickupCheckValue(float x, float y)
{
    const uint32_t mixed = (static_cast<uint32_t>(static_cast<int32_t>(x)) * 31u) ^ static_cast<uint32_t>(static_cast<int32_t>(y));
    return mixed ^ kPickupCheckKey;
}

// The device-identifier store: the two letters after the hashed texts, the key the remembered texts
// are scrambled with, and the path of the store's first key (the CPU number follows it).
inline constexpr const char* kDeviceHashSuffix = "bq";
inline constexpr uint8_t kDeviceStoreScrambleKey = 0x5B;
inline constexpr const char* kDeviceStoreKeyPath = "Software\\Bramblia\\Store";

// The game's social-media account named in the connection time-out message.
inline constexpr const char* kSocialMediaAccountName = "BrambliaGame";

// A game server on 127.0.0.1 for tests and for running the client by hand. It speaks the game
// protocol over either transport: ENet (Debian's library, two channels, CRC32 checksums, range-coder
// compression, optionally reading and checking the client's datagram extra header) or the TCP
// fallback (Poco stream sockets, messages ended by "@.@!", listening on the game port + 10,000).
// The caller drives it with Poll (no thread of its own), sends any message, record or raw payload,
// and reads back everything the client sent: worlds, item databases, calls and records. Later issues
// extend it with avatars. Over either transport it serves several clients at once, one of them
// selected for sending.
#pragma once

#include "engine/core/VariantList.h"
#include "source/session/TcpFrameReader.h"
#include "source/session/ZezuUpdatePacket.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace Poco::Net {
class ServerSocket;
class StreamSocket;
}  // namespace Poco::Net

namespace testsupport {

class ItemsDatBuilder;

// One message a client sent.
struct ReceivedMessage {
    // The client that sent it: 1, 2, ... in the order the clients connected.
    int32_t client = 0;
    uint32_t type = 0;
    // The bytes after the type word, without the transport's ending (ENet's 0 byte, TCP's marker).
    std::vector<uint8_t> payload;
    // The bytes exactly as they arrived: the ENet packet, or the TCP frame with its marker.
    std::vector<uint8_t> wire;

    std::string Text() const { return std::string(payload.begin(), payload.end()); }
    // The record of a type-4 message (zeros when the payload is too short) and its extra data.
    ZezuUpdatePacket Packet() const;
    std::vector<uint8_t> ExtraData() const;
};

// A login or action text as its key|value lines, in order.
std::vector<std::pair<std::string, std::string>> SplitTextLines(const std::string& text);

class LoopbackGameServer {
public:
    enum class Transport { kENet, kTcp };
    // One TCP read.
    static constexpr size_t kReadBufferSize = 65536;
    // TCP connections not accepted yet that the system keeps waiting.
    static constexpr int kListenBacklog = 2048;

    struct Options {
        Transport transport = Transport::kENet;
        // 0 picks a free port.
        uint16_t port = 0;
        // Read the client's six-byte datagram prefix and drop datagrams without a valid one.
        bool expectDatagramPrefix = false;
        // Send the hello as soon as a client connects.
        bool sendHelloOnConnect = true;
    };

    LoopbackGameServer();
    explicit LoopbackGameServer(const Options& options);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    // The game port the client connects to (over TCP the client adds 10,000).
    uint16_t GetPort() const { return m_port; }
    Transport GetTransport() const { return m_options.transport; }
    bool IsListening() const { return m_port != 0; }

    // Accepts, receives and sends what is waiting; never blocks.
    void Poll();
    bool HasClient() const;
    // Several clients may be connected at once; everything sent goes to the selected one, which is
    // the one that connected last until another is selected.
    std::vector<int32_t> GetClients() const;
    void SelectClient(int32_t client);
    int32_t GetSelectedClient() const { return m_selected; }
    size_t GetConnectCount() const { return m_connectCount; }
    size_t GetDisconnectCount() const { return m_disconnectCount; }

    // Sending to the connected client; nothing is sent without one. Texts carry their 0 byte.
    void SendHello();
    void SendText(uint32_t type, const std::string& text);
    void SendPacket(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extraData = {});
    // A function call: `list` holds the function name in element 0 and its arguments after it.
    void SendCall(const VariantList& list, int32_t netID = -1, int32_t delayMs = -1);
    // The logon accept with the server variables ("proto=150|...").
    void SendLogonAccept(const std::string& serverVariables = "");
    // The same announcing `itemsHash` for the item database and `contentHost` for item files.
    void SendLogonAccept(const std::string& serverVariables, uint32_t itemsHash, const std::string& contentHost);
    void SendPing(uint32_t challenge);
    // The world-data record: the world blob (WorldBlobBuilder::Build) as its extra data, the value
    // the world keeps at +20 and the server's clock in milliseconds at +44.
    void SendWorld(const std::vector<uint8_t>& blob, int32_t worldDataValue = 0, int32_t serverClockMs = 0);
    // The item-database record: the database `items` builds as its extra data, zlib-packed with its
    // unpacked size at +20, or when not `packed` as it is with 0 at +20.
    void SendItemDatabase(const ItemsDatBuilder& items, bool packed = true);
    // A confirmed tile change: `item` put at (x, y) by the avatar `netID` (-1 for none).
    void SendTileChange(int32_t x, int32_t y, int32_t item, int32_t netID = -1);
    // A whole message (type word and payload), framed by the transport: over ENet one packet with
    // a 0 byte appended, over TCP followed by the end marker.
    void SendMessage(const std::vector<uint8_t>& message);
    // Bytes exactly as given, without framing (TCP only: for split markers and damaged streams).
    // What the socket does not take at once waits, in order, for the next polls, so the server can
    // send more than the client reads in a frame.
    void SendTcpBytes(const std::vector<uint8_t>& bytes);
    // Disconnects the selected client at once (the client sees the peer drop or the stream close);
    // bytes still waiting are sent first.
    void DropClient();
    // The same for the client `client`, as a server drops one that left it; the selection stays.
    void DropClient(int32_t client);
    // Aborts the selected client's TCP connection: its next read fails with a reset, and bytes still
    // waiting are never sent.
    void ResetClient();

    const std::vector<ReceivedMessage>& GetReceived() const { return m_received; }
    // The received messages, handed over and forgotten.
    std::vector<ReceivedMessage> TakeReceived();
    // The last text the client sent whose first line starts with `prefix`, or none.
    const ReceivedMessage* FindText(const std::string& prefix) const;
    // Datagram prefixes checked (with expectDatagramPrefix): valid ones and dropped datagrams.
    size_t GetValidPrefixCount() const { return m_validPrefixes; }
    size_t GetDroppedDatagramCount() const { return m_droppedDatagrams; }

private:
    void StartENet();
    // One connected TCP client: its stream, the frames it sends and the bytes waiting to go to it.
    struct TcpClient {
        std::unique_ptr<Poco::Net::StreamSocket> socket;
        // The client's texts end without a 0 byte.
        TcpFrameReader frames{false};
        // Bytes not sent yet, from outgoingSent on.
        std::vector<uint8_t> outgoing;
        size_t outgoingSent = 0;
    };

    void StartTcp();
    void PollENet();
    void PollTcp();
    // Reads what the client sent; false once its stream has ended or failed.
    bool ReadTcpClient(int32_t number, TcpClient& client);
    void OnClientConnected();
    // Sends the waiting bytes the client's socket takes now, or every one of them when `wait` is set.
    static void FlushTcp(TcpClient& client, bool wait);
    TcpClient* SelectedTcpClient();
    void ForgetTcpClient(int32_t number);
    void Record(std::vector<uint8_t> wire, size_t endingSize, int32_t client);
    static int InterceptDatagram(_ENetHost* host, _ENetEvent* event);

    Options m_options;
    uint16_t m_port = 0;
    _ENetHost* m_host = nullptr;
    // The selected client's peer, and every connected peer by client number.
    _ENetPeer* m_peer = nullptr;
    std::map<int32_t, _ENetPeer*> m_peers;
    int32_t m_selected = 0;
    std::unique_ptr<Poco::Net::ServerSocket> m_listener;
    std::map<int32_t, TcpClient> m_tcpClients;
    std::vector<uint8_t> m_readBuffer = std::vector<uint8_t>(kReadBufferSize);
    std::vector<ReceivedMessage> m_received;
    size_t m_connectCount = 0;
    size_t m_disconnectCount = 0;
    size_t m_validPrefixes = 0;
    size_t m_droppedDatagrams = 0;
};

// A game port on 127.0.0.1 where no game server answers, for moves to a server that is not there:
// over TCP a socket is bound to the port + 10,000 and never listens, so a connect is refused at once;
// over ENet a socket is bound to the port and never read, so a connect is never answered.
class SilentGamePort {
public:
    explicit SilentGamePort(LoopbackGameServer::Transport transport);
    ~SilentGamePort();
    SilentGamePort(const SilentGamePort&) = delete;
    SilentGamePort& operator=(const SilentGamePort&) = delete;

    // The game port a client is sent to.
    uint16_t GetPort() const { return m_port; }

private:
    int m_socket = -1;
    uint16_t m_port = 0;
};

}  // namespace testsupport

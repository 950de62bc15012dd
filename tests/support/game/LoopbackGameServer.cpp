// The loopback game server; see LoopbackGameServer.h.
#include "tests/support/game/LoopbackGameServer.h"

#include "engine/util/LittleEndian.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <Poco/Exception.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <enet/enet.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>

namespace testsupport {

namespace {

// Runs a game server in the caller's own thread: nothing arrives until Poll services the ENet host
// or accepts and reads the TCP streams, and Record turns what came in into entries of m_received.
// Sending runs the other way, from the record and text helpers through SendMessage to the client
// selected at that moment. Both transports number a client from m_connectCount + 1, select it,
// then call OnClientConnected, which raises the count and may send the hello; that order must
// hold. ENet's callbacks get no server pointer, so process-wide tables and a thread-local prefix
// carry the state they need.
constexpr size_t kMaxPeers = 8;
constexpr size_t kChannels = 2;

// The client number the server gave a peer when it connected.
int32_t ConnectedClientNumber(const ENetPeer* peer) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(peer->data)); }

// The server hosts of this process: their own sending passes hand ENet's checksum the host's buffer
// array; any other call checks a received datagram.
std::set<const ENetBuffer*>& ServerSendBuffers()
{
    static std::set<const ENetBuffer*> buffers;
    return buffers;
}

// The prefix the intercept took off the datagram now being read, for its checksum.
thread_local std::optional<DatagramPrefix> t_receivedPrefix;

// ENet calls this one function for outgoing and incoming datagrams and passes no host, so the
// address of the buffer array tells them apart: a sending host passes its own `buffers` member, a
// receive passes another buffer.
enet_uint32 ServerChecksum(const ENetBuffer* buffers, size_t bufferCount)
{
    if (ServerSendBuffers().count(buffers) != 0 || !t_receivedPrefix)
        return enet_crc32(buffers, bufferCount);
    // Copied out before the reset, which destroys the stored value. Each prefix serves one
    // checksum, so a later datagram read on this thread without a prefix gets the plain CRC.
    const DatagramPrefix prefix = *t_receivedPrefix;
    t_receivedPrefix.reset();
    return DatagramChecksumWithPrefix(prefix, buffers, bufferCount);
}

// The hosts that expect the prefix, with their servers.
std::vector<std::pair<ENetHost*, LoopbackGameServer*>>& PrefixedServers()
{
    // Looked up by host, the only identity ENet hands to the intercept callback.
    static std::vector<std::pair<ENetHost*, LoopbackGameServer*>> servers;
    return servers;
}

}  // namespace

ZezuUpdatePacket ReceivedMessage::Packet() const
{
    ZezuUpdatePacket packet{};
    // A payload of exactly kZezuPacketSize bytes is already a complete record; ExtraData() is then
    // empty.
    if (payload.size() >= kZezuPacketSize)
        std::memcpy(&packet, payload.data(), kZezuPacketSize);
    return packet;
}

std::vector<uint8_t> ReceivedMessage::ExtraData() const
{
    // Also keeps the range below valid: for a shorter payload its start would lie past the end.
    if (payload.size() <= kZezuPacketSize)
        return {};
    return std::vector<uint8_t>(payload.begin() + kZezuPacketSize, payload.end());
}

// Splits at the first bar only and keeps empty lines: "a|b|c\r\n\nx" gives ("a", "b|c"), ("", "")
// and ("x", ""). A line break at the very end adds no further pair, because the loop stops once
// `start` reaches the size.
std::vector<std::pair<std::string, std::string>> SplitTextLines(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t bar = line.find('|');
        // Without a bar, `bar` is npos, so the first substr takes the whole line as the key.
        lines.emplace_back(line.substr(0, bar), bar == std::string::npos ? std::string() : line.substr(bar + 1));
        start = end + 1;
    }
    return lines;
}

LoopbackGameServer::LoopbackGameServer() : LoopbackGameServer(Options()) {}

LoopbackGameServer::LoopbackGameServer(const Options& options) : m_options(options)
{
    if (m_options.transport == Transport::kENet)
        StartENet();
    else
        StartTcp();
}

LoopbackGameServer::~LoopbackGameServer()
{
    if (m_host) {
        // Must come before the host is destroyed, as the array is part of the host. An entry left
        // behind could match a later allocation at the same address and make ServerChecksum take a
        // received datagram for a sent one.
        ServerSendBuffers().erase(m_host->buffers);
        std::erase_if(PrefixedServers(), [this](const auto& entry) { return entry.second == this; });
        // Frees the peers without telling the clients, which notice only by their own timeout;
        // call DropClient first if they should see a disconnect.
        enet_host_destroy(m_host);
    }
    // An exception leaving a destructor would end the process. Sockets the loop does not reach are
    // still closed when their owners are destroyed.
    try {
        for (auto& [number, client] : m_tcpClients)
            client.socket->close();
        if (m_listener)
            m_listener->close();
    } catch (const Poco::Exception&) {
        // Closing a socket the client already dropped is of no consequence.
    }
}

void LoopbackGameServer::StartENet()
{
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = m_options.port;
    // The last two zeros leave incoming and outgoing bandwidth unlimited.
    m_host = enet_host_create(&address, kMaxPeers, kChannels, 0, 0);
    if (!m_host)
        throw std::runtime_error("the loopback game server could not open its ENet host");
    enet_host_compress_with_range_coder(m_host);
    // Checksum and compression change the datagrams themselves, so a client has to be set up with
    // the same ones or its traffic is not understood.
    m_host->checksum = ServerChecksum;
    ServerSendBuffers().insert(m_host->buffers);
    if (m_options.expectDatagramPrefix) {
        m_host->intercept = InterceptDatagram;
        // Registered before the first service call, so the intercept finds its server from the
        // first datagram on.
        PrefixedServers().emplace_back(m_host, this);
    }
    ENetAddress bound{};
    // Asks the socket rather than trusting `address`, whose port is 0 when the system was left to
    // choose.
    enet_socket_get_address(m_host->socket, &bound);
    m_port = bound.port;
}

void LoopbackGameServer::StartTcp()
{
    // Port 0 lets the system choose the TCP port; the game port is then 10,000 below it.
    const uint16_t tcpPort = m_options.port == 0 ? 0 : static_cast<uint16_t>(m_options.port + kTcpPortOffset);
    // Connections wait in the system's queue until a poll accepts them: a client that connects again
    // and again within one frame (a server's calls in a row) finds room instead of a blocked connect.
    m_listener = std::make_unique<Poco::Net::ServerSocket>(Poco::Net::SocketAddress("127.0.0.1", tcpPort),
                                                           kListenBacklog);
    // A requested port comes back unchanged: 17,000 listens on 27,000 and reports 17,000. The
    // highest usable game port is 55,535, whose TCP port is 65,535.
    m_port = static_cast<uint16_t>(m_listener->address().port() - kTcpPortOffset);
}

// ENet calls this for each raw datagram before it parses it. Returning 0 lets ENet go on with the
// datagram, returning 1 tells it that the datagram is dealt with, which here drops it.
int LoopbackGameServer::InterceptDatagram(ENetHost* host, ENetEvent*)
{
    const auto entry = std::find_if(PrefixedServers().begin(), PrefixedServers().end(),
                                    [host](const auto& candidate) { return candidate.first == host; });
    if (entry == PrefixedServers().end())
        return 0;
    LoopbackGameServer* server = entry->second;
    // The length test comes first so that the prefix is never read from a datagram shorter than
    // it.
    if (host->receivedDataLength < kDatagramExtraHeaderSize ||
        !IsClientDatagramPrefix(ReadDatagramPrefix(host->receivedData), server->m_port)) {
        ++server->m_droppedDatagrams;
        return 1;
    }
    DatagramPrefix prefix;
    std::copy_n(host->receivedData, prefix.size(), prefix.begin());
    t_receivedPrefix = prefix;
    // ENet parses from this pointer and length, so both must move together. It sets them anew for
    // the next datagram, so the shift does not add up.
    host->receivedData += kDatagramExtraHeaderSize;
    host->receivedDataLength -= kDatagramExtraHeaderSize;
    // Counts the prefix alone: ENet checks the checksum afterwards and may still reject the
    // datagram.
    ++server->m_validPrefixes;
    return 0;
}

void LoopbackGameServer::Poll()
{
    if (m_host)
        PollENet();
    else
        PollTcp();
}

void LoopbackGameServer::PollENet()
{
    ENetEvent event;
    // The timeout of 0 makes each call return at once. The call also sends what is queued, and an
    // error (a negative result) ends the loop just as an empty queue does.
    while (enet_host_service(m_host, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            // Numbers start at 1 and are not reused, so the initial m_selected of 0 matches no
            // client. The number itself is stored in the peer's data pointer, which points to no
            // memory.
            const auto client = static_cast<int32_t>(m_connectCount + 1);
            event.peer->data = reinterpret_cast<void*>(static_cast<intptr_t>(client));
            // Over loopback nothing is lost, but ENet's throttle drops unreliable packets (the
            // avatar's state) on both sides when a busy machine delays a round trip, and the tests
            // read every record the client sends. The command reaches the client's peer too.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
            // The map entry comes first because SelectClient looks the peer up there, and the
            // selection precedes OnClientConnected because the hello goes to the selected peer.
            m_peers[client] = event.peer;
            SelectClient(client);
            OnClientConnected();
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            m_peers.erase(ConnectedClientNumber(event.peer));
            // No other client is selected in its place: sends are dropped until a new client
            // connects or the caller selects one.
            if (event.peer == m_peer)
                m_peer = nullptr;
            ++m_disconnectCount;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // The bytes are copied because the packet is destroyed right after; the receiver of
            // the event owns it. The ending of 1 is the 0 byte that closes an ENet message.
            Record(std::vector<uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength), 1,
                   ConnectedClientNumber(event.peer));
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void LoopbackGameServer::PollTcp()
{
    try {
        while (m_listener->poll(Poco::Timespan(0), Poco::Net::Socket::SELECT_READ)) {
            const auto number = static_cast<int32_t>(m_connectCount + 1);
            TcpClient& client = m_tcpClients[number];
            client.socket = std::make_unique<Poco::Net::StreamSocket>(m_listener->acceptConnection());
            // Sends small messages at once instead of letting the system gather them.
            client.socket->setNoDelay(true);
            SelectClient(number);
            OnClientConnected();
        }
    } catch (const Poco::Exception&) {
        // A connection that failed while it was accepted is no client.
    }
    // Numbers are collected first, since ForgetTcpClient erases from the map this loop walks.
    std::vector<int32_t> ended;
    for (auto& [number, client] : m_tcpClients) {
        if (!ReadTcpClient(number, client))
            ended.push_back(number);
    }
    for (const int32_t number : ended)
        ForgetTcpClient(number);
}

bool LoopbackGameServer::ReadTcpClient(int32_t number, TcpClient& client)
{
    try {
        // Runs before the early return below, so waiting bytes move on even when the client sends
        // nothing.
        FlushTcp(client, false);
        if (!client.socket->poll(Poco::Timespan(0), Poco::Net::Socket::SELECT_READ))
            return true;
        // One read per client and poll, at most kReadBufferSize bytes; the rest stays in the
        // socket for the next poll. A count of 0 is the orderly end of the stream.
        const int count = client.socket->receiveBytes(m_readBuffer.data(), static_cast<int>(m_readBuffer.size()));
        if (count <= 0)
            return false;
        std::vector<std::vector<uint8_t>> messages;
        client.frames.Feed(m_readBuffer.data(), static_cast<size_t>(count), &messages);
        for (std::vector<uint8_t>& message : messages) {
            // Puts the marker back so that `wire` holds the whole frame; Record then leaves it out
            // of the payload.
            message.insert(message.end(), kTcpEndMarker, kTcpEndMarker + kTcpEndMarkerSize);
            Record(std::move(message), kTcpEndMarkerSize, number);
        }
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

// Destroys the client's socket and buffers, so a TcpClient pointer or reference to it is dead
// afterwards. Forgetting the same number twice counts one disconnect.
void LoopbackGameServer::ForgetTcpClient(int32_t number)
{
    if (m_tcpClients.erase(number) != 0)
        ++m_disconnectCount;
}

LoopbackGameServer::TcpClient* LoopbackGameServer::SelectedTcpClient()
{
    const auto found = m_tcpClients.find(m_selected);
    return found == m_tcpClients.end() ? nullptr : &found->second;
}

void LoopbackGameServer::OnClientConnected()
{
    ++m_connectCount;
    if (m_options.sendHelloOnConnect)
        SendHello();
}

void LoopbackGameServer::Record(std::vector<uint8_t> wire, size_t endingSize, int32_t client)
{
    ReceivedMessage message;
    message.client = client;
    // A message too short for a type word and its ending keeps type 0 and an empty payload, but
    // its bytes still reach `wire`. With a 4-byte type word, an ENet packet of 8 bytes yields 3
    // payload bytes.
    if (wire.size() >= kMessageTypeSize + endingSize) {
        message.type = ReadU32LE(wire.data());
        message.payload.assign(wire.begin() + kMessageTypeSize, wire.end() - static_cast<std::ptrdiff_t>(endingSize));
    }
    // Moved only after the payload was copied out of it.
    message.wire = std::move(wire);
    m_received.push_back(std::move(message));
}

bool LoopbackGameServer::HasClient() const { return m_peer != nullptr || m_tcpClients.contains(m_selected); }

// Only one of the two maps is ever filled, and its ascending numbers are the order of connection.
std::vector<int32_t> LoopbackGameServer::GetClients() const
{
    std::vector<int32_t> clients;
    for (const auto& [client, peer] : m_peers)
        clients.push_back(client);
    for (const auto& [client, connection] : m_tcpClients)
        clients.push_back(client);
    return clients;
}

// An unknown number is accepted: m_peer becomes null and sends do nothing. Over TCP the client is
// looked up at each send, so the number alone is enough.
void LoopbackGameServer::SelectClient(int32_t client)
{
    m_selected = client;
    if (!m_host)
        return;
    const auto found = m_peers.find(client);
    m_peer = found == m_peers.end() ? nullptr : found->second;
}

void LoopbackGameServer::SendMessage(const std::vector<uint8_t>& message)
{
    if (m_host) {
        if (!m_peer)
            return;
        std::vector<uint8_t> bytes = message;
        bytes.push_back(0);
        // ENet copies the bytes, so the local vector may go. A successful send hands the packet to
        // ENet; after a failed one it is still ours to destroy.
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(m_peer, 0, packet) != 0)
            enet_packet_destroy(packet);
        // Sends now instead of at the next Poll.
        enet_host_flush(m_host);
        return;
    }
    std::vector<uint8_t> frame = message;
    frame.insert(frame.end(), kTcpEndMarker, kTcpEndMarker + kTcpEndMarkerSize);
    SendTcpBytes(frame);
}

void LoopbackGameServer::SendTcpBytes(const std::vector<uint8_t>& bytes)
{
    TcpClient* client = SelectedTcpClient();
    if (!client)
        return;
    // Appended behind the bytes still waiting, which keeps the stream in order.
    client->outgoing.insert(client->outgoing.end(), bytes.begin(), bytes.end());
    try {
        FlushTcp(*client, false);
    } catch (const Poco::Exception&) {
        // `client` dangles from here on.
        ForgetTcpClient(m_selected);
    }
}

// Sent bytes stay in `outgoing` until all are gone, with outgoingSent marking the progress. In
// pieces of at most 65,536 bytes, 100,000 waiting bytes go out as 65,536 and 34,464 if the socket
// takes each piece whole.
void LoopbackGameServer::FlushTcp(TcpClient& client, bool wait)
{
    while (client.outgoingSent < client.outgoing.size()) {
        if (!wait && !client.socket->poll(Poco::Timespan(0), Poco::Net::Socket::SELECT_WRITE))
            return;
        const size_t piece = std::min(client.outgoing.size() - client.outgoingSent, kReadBufferSize);
        // A writable socket may have room for only part of the piece, and a blocking send would
        // then wait for the rest; MSG_DONTWAIT prevents that unless `wait` asks for it.
        const int written = client.socket->sendBytes(client.outgoing.data() + client.outgoingSent,
                                                     static_cast<int>(piece), wait ? 0 : MSG_DONTWAIT);
        if (written <= 0)
            return;
        client.outgoingSent += static_cast<size_t>(written);
    }
    client.outgoing.clear();
    client.outgoingSent = 0;
}

void LoopbackGameServer::SendHello() { SendText(NET_MESSAGE_HELLO, ""); }

// Over ENet the text ends in two 0 bytes, this terminator and the one SendMessage appends; over
// TCP the marker follows the terminator.
void LoopbackGameServer::SendText(uint32_t type, const std::string& text)
{
    // Texts from the server carry their terminator.
    SendMessage(BuildMessage(type, {text, std::string_view("", 1)}));
}

void LoopbackGameServer::SendPacket(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extraData)
{
    const std::vector<uint8_t> record = ZezuRecordBytes(packet, extraData);
    // The view is given its length because the record may contain 0 bytes, and it points into
    // `record`, which outlives the call.
    SendMessage(BuildMessage(NET_MESSAGE_ZEZU_PACKET,
                             {std::string_view(reinterpret_cast<const char*>(record.data()), record.size())}));
}

void LoopbackGameServer::SendWorld(const std::vector<uint8_t>& blob, int32_t worldDataValue, int32_t serverClockMs)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_WORLD_DATA);
    packet.value = worldDataValue;
    // In this record the field carries the clock, not a tile position.
    packet.tileX = serverClockMs;
    SendPacket(packet, blob);
}

void LoopbackGameServer::SendItemDatabase(const ItemsDatBuilder& items, bool packed)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_ITEM_DATABASE);
    const std::vector<uint8_t> blob = items.Build();
    // The unpacked size, taken from the same builder that packs below, so the two agree.
    packet.value = packed ? static_cast<int32_t>(blob.size()) : 0;
    SendPacket(packet, packed ? items.BuildCompressed() : blob);
}

void LoopbackGameServer::SendTileChange(int32_t x, int32_t y, int32_t item, int32_t netID)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TILE_CHANGE);
    packet.netID = netID;
    packet.value = item;
    packet.tileX = x;
    packet.tileY = y;
    SendPacket(packet);
}

void LoopbackGameServer::SendCall(const VariantList& list, int32_t netID, int32_t delayMs)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_CALL_FUNCTION);
    packet.netID = netID;
    packet.value = delayMs;
    std::vector<uint8_t> image;
    list.AppendImage(image);
    SendPacket(packet, image);
}

void LoopbackGameServer::SendLogonAccept(const std::string& serverVariables)
{
    SendLogonAccept(serverVariables, 0, "127.0.0.1");
}

void LoopbackGameServer::SendLogonAccept(const std::string& serverVariables, uint32_t itemsHash,
                                         const std::string& contentHost)
{
    // Element 4 is not set here and keeps what the list gives it by default.
    VariantList list;
    list.Get(0).SetString(kLogonAcceptFunctionName);
    list.Get(1).SetUint32(itemsHash);
    list.Get(2).SetString(contentHost);
    list.Get(3).SetString("cache/");
    list.Get(5).SetString(serverVariables);
    list.Get(6).SetUint32(0);
    SendCall(list);
}

void LoopbackGameServer::SendPing(uint32_t challenge)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_PING);
    // The cast keeps all 32 bits: a challenge of 0xFFFFFFFF travels as -1.
    packet.value = static_cast<int32_t>(challenge);
    SendPacket(packet);
}

void LoopbackGameServer::DropClient()
{
    if (m_peer) {
        // This call raises no disconnect event, so PollENet will not see it; the map, the selected
        // peer and the count are updated here instead.
        enet_peer_disconnect_now(m_peer, 0);
        m_peers.erase(ConnectedClientNumber(m_peer));
        m_peer = nullptr;
        ++m_disconnectCount;
    }
    if (TcpClient* client = SelectedTcpClient()) {
        try {
            // Blocks until the system has taken the last waiting byte, so unlike Poll it can wait
            // on a client that does not read.
            FlushTcp(*client, true);
            client->socket->close();
        } catch (const Poco::Exception&) {
            // Already closed by the client.
        }
        ForgetTcpClient(m_selected);
    }
}

// An unknown number drops nobody. If `client` was the selected one, restoring the selection finds
// no peer and leaves none selected for sending.
void LoopbackGameServer::DropClient(int32_t client)
{
    const int32_t selected = m_selected;
    SelectClient(client);
    DropClient();
    SelectClient(selected);
}

// Does nothing over ENet, where there are no TCP clients.
void LoopbackGameServer::ResetClient()
{
    TcpClient* client = SelectedTcpClient();
    if (!client)
        return;
    try {
        // Closing with a zero linger time sends a reset instead of the stream's orderly end.
        client->socket->setLinger(true, 0);
        client->socket->close();
    } catch (const Poco::Exception&) {
        // Already closed by the client.
    }
    ForgetTcpClient(m_selected);
}

std::vector<ReceivedMessage> LoopbackGameServer::TakeReceived()
{
    std::vector<ReceivedMessage> taken;
    taken.swap(m_received);
    return taken;
}

// The pointer goes into m_received: it is valid only until the next message is recorded or
// TakeReceived is called. An empty prefix matches the newest text.
const ReceivedMessage* LoopbackGameServer::FindText(const std::string& prefix) const
{
    for (auto message = m_received.rbegin(); message != m_received.rend(); ++message) {
        const bool isText = message->type == NET_MESSAGE_TEXT || message->type == NET_MESSAGE_GAME_TEXT;
        if (isText && message->Text().compare(0, prefix.size(), prefix) == 0)
            return &*message;
    }
    return nullptr;
}

SilentGamePort::SilentGamePort(LoopbackGameServer::Transport transport)
{
    const bool tcp = transport == LoopbackGameServer::Transport::kTcp;
    m_socket = socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Each step runs only if the one before succeeded. The port in `address` is 0, so bind picks a
    // free one and getsockname writes it back.
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the silent game port could not be bound");
    const uint16_t bound = ntohs(address.sin_port);
    // The system's ports lie far above 10,000, so the game port below a TCP one is a port too.
    if (tcp && bound <= kTcpPortOffset)
        throw std::runtime_error("the silent game port's TCP port lies below the TCP offset");
    // A TCP socket bound to 45,000 makes the game port 35,000.
    m_port = tcp ? static_cast<uint16_t>(bound - kTcpPortOffset) : bound;
}

SilentGamePort::~SilentGamePort()
{
    // Held open until here so that no other socket can take the port meanwhile.
    if (m_socket >= 0)
        close(m_socket);
}

}  // namespace testsupport

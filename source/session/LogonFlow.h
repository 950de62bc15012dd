// The connect flow: from the player's wish to play to the enter-game action. BeginConnection shows
// the connect overlay "InitConnection" (under "GUI") with its Cancel button and asks the server-data
// script for the game server (or fakes its reply when a server was given on the command line); the
// reply's server and port are checked before the ENet client connects. Once the server accepts the
// logon, the cached item database and tribute data are compared with the server's hashes, newer
// ones requested, the item files the database names brought up to date, and the game entered.
//
// A failed request or download shows its error and starts again with the other server-data host,
// at most kMaxConnectAttempts times in a row; the player starts the flow again from the online menu.
// An attempt keeps a connect screen that stands or is coming in, with its Cancel (only the last
// attempt's request and download leave it), and a failed attempt's retry goes on in the same log.
// A game server that refuses the connection is tried again after the time-out's wait, as one that
// never answers is.
//
// Where the flow stands is the session's one state (SessionPlace.h): a step runs only where that
// state takes it, so an answer, error or logon accept of a flow the session has left does nothing.
//
// A server's redirect of the player to another server ("OnRedirectServer") is a move the session's
// place keeps, with the server the session came from, until the new server shows its world: a flow
// that starts again before that (what failed the redirect said why), or the player's Cancel, goes
// back to the server the session came from.
#pragma once

#include <cstdint>
#include <string>

class VariantList;

inline constexpr int32_t kMaxConnectAttempts = 5;
// The bundled game server's server-data answer when it runs with its default ports.
inline constexpr const char* kDefaultServerDataAddress = "http://127.0.0.1:17090/";

// The server-data script's address ("serverdata=" on the command line): http only to the loopback
// interface, https elsewhere. False (the address kept) for one that is refused.
bool SetServerDataAddress(const std::string& address);

// Starts the flow anew (the player's Connect, "OnReconnect"); false when there is no connection
// object or the server-data address cannot be asked.
bool BeginConnection();
// The reply of the server-data request (element 1 the reply text); the faked reply goes here too.
void OnServerDataReceived(VariantList* list);
// A failed server-data request (element 1 the error code).
void OnConnectError(VariantList* list);
// The logon accept's file checks; enters at once for logon mode 2 or more. A renewal asked for while
// a world lives leaves the looks made from the old data (tile sheets, avatar render objects, cached
// sounds) to the world's end. False, with nothing done, for an accept the session refuses (no
// connection of the session could have sent it).
bool ProcessLogonAccept(int32_t itemsHash, uint32_t tributeHash, const std::string& contentHost,
                        const std::string& contentPath);
// Before a received item database of `recordCount` records, which will load, is read over the records
// in use. A count other than theirs moves or frees the records whose addresses render objects keep: a
// world drawn from them ends first, the render objects and item sheets made from them go, and the game
// is entered again once the item files are current. With the same count each record is read in its
// old place: a world goes on with them, and its end drops the looks made from the old ones.
void MakeWayForItemRecords(int32_t recordCount);
// Drops the looks a renewal left to the world's end; GameLogicComponent::DestroyWorld calls it once
// the world and its avatars have gone.
void DropItemLooksLeftForTheWorldsEnd();
// Lists the item files whose cached copies differ from the item database's hashes and starts on
// them; with nothing to fetch the game is entered. Only runs while the session brings its item data
// up to date, so an item database arriving in a world sends no second enter-game action.
void CheckItemFiles();
void UpdateNextFile();
// What the connect screen gives way to when it closes: a screen that slides in over it from the left
// (the online menu, the world select), or a world, drawn under it.
enum class ConnectScreenGivesWayTo { kTheNextScreen, kTheWorld };
// Closes the connect screen: it slides out to the right. One that has not come all the way in comes
// the rest of the way first when a screen follows it, and goes back out to the left when a world does.
void KillConnectMenu(ConnectScreenGivesWayTo next = ConnectScreenGivesWayTo::kTheNextScreen);
void AddConnectMenuURLButton(const std::string& url, const std::string& label);
void OnConnectMenuButton(VariantList* list);
// The item database hash the last logon accept announced.
uint32_t GetAnnouncedItemsHash();
std::string GetContentServerHost();
std::string GetContentServerPath();
// How many requests or downloads failed in a row since the player last started the flow.
int32_t GetFailedConnectAttempts();

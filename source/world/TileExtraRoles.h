// The roles the tile drawing gives the stored members of a tile extra. One place says which member
// plays which role, as source/backgrounds/TileSettings does for the backgrounds (whose item id and
// extra word these share): the shown item ids of holders and displays, the level of poles and
// banners, the held count, the team or sheet cell byte, the display stocks, the tint, and the stamp
// and duration of fading tiles.
#pragma once

#include "world/TileExtra.h"

#include <cstdint>

inline int32_t ExtraItemId(const TileExtra& e) { return static_cast<int32_t>(e.m_word1); }
inline int32_t ExtraItemId2(const TileExtra& e) { return static_cast<int32_t>(e.m_word2); }
inline int32_t ExtraLevel(const TileExtra& e) { return static_cast<int32_t>(e.m_word3); }
inline int32_t ExtraHeldCount(const TileExtra& e) { return static_cast<int32_t>(e.m_word5); }
inline int32_t ExtraStockA(const TileExtra& e) { return static_cast<int32_t>(e.m_word6); }
inline int32_t ExtraStockB(const TileExtra& e) { return static_cast<int32_t>(e.m_word7); }
inline uint32_t ExtraTint(const TileExtra& e) { return e.m_word8; }
// The extra word: two item ids, the high half with its sign kept.
inline int32_t ExtraWord(const TileExtra& e) { return static_cast<int32_t>(e.m_word22); }
inline int32_t ExtraWordHigh(int32_t word) { return word >> 16; }
inline int32_t ExtraWordLow(int32_t word) { return static_cast<int16_t>(static_cast<uint32_t>(word) & 0xFFFFu); }
// The background-ad switches of the ad-settings tile, three consecutive words of its extra, each
// on when not 0: the one that only keeps the reporting on, the moving banner and the billboards.
inline int32_t ExtraAdSwitchA(const TileExtra& e) { return static_cast<int32_t>(e.m_word1); }
inline int32_t ExtraAdMovingSwitch(const TileExtra& e) { return static_cast<int32_t>(e.m_word2); }
inline int32_t ExtraAdSwitchC(const TileExtra& e) { return static_cast<int32_t>(e.m_word3); }
// A team index, a sheet cell, a creature's gait: one byte.
inline uint8_t ExtraKind(const TileExtra& e) { return e.m_byteValue; }

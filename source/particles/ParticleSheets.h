// The particle sheets by file name, through the application's surface cache: cut into cells of the
// given size and switched to point sampling. Null without an application or when the file cannot
// be loaded (the cache logs it once). The sheets the bursts choose are named by a ParticleSheetId,
// so that choosing one for a particle looks nothing up by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class SurfaceAnim;

inline constexpr const char* kSharedParticleSheet = "game/particles.hxtex";

enum class ParticleSheetId : uint8_t {
    kParticles,
    kParticles2,
    kParticles3,
    kParticles4,
    kParticles5,
    kParticles6,
    kParticles7,
    kParticles8,
    kParticles9,
    kLarge1,
    kLarge2,
    kLarge3,
    kLarge4,
    kDeath,
    kSnowPow,
    kTick,
    kWave,
    kMinibot,
    kTrumpet,
    kRespawnDust,
    kRespawnDust2,
    kRewards,
    kPhoenix,
    kDust,
    kWeek,
    kZodiac,
    kTransform,
    kDeathFx,
    kLight,
    kVillainPix,
    kBlogox,
    kFisticuffs,
    kHair3,
    kValentine,
    kTilesPage1,
    kTilesPage2,
    kTilesPage9,
    kCount
};

inline constexpr int32_t kParticleSheetCount = static_cast<int32_t>(ParticleSheetId::kCount);

// The file of every sheet id, in id order.
inline constexpr std::array<const char*, kParticleSheetCount> kParticleSheetFiles = {
    "game/particles.hxtex",        "game/particles2.hxtex",       "game/particles3.hxtex",
    "game/particles4.hxtex",       "game/particles5.hxtex",       "game/particles6.hxtex",
    "game/particles7.hxtex",       "game/particles8.hxtex",       "game/particles9.hxtex",
    "game/particles_large1.hxtex", "game/particles_large2.hxtex", "game/particles_large3.hxtex",
    "game/particles_large4.hxtex", "game/gd_dth.hxtex",           "game/gd_snpw.hxtex",
    "game/gd_tic.hxtex",           "game/io_wav.hxtex",           "game/mi_minbot.hxtex",
    "game/nk_trut.hxtex",          "game/pv_rspdt.hxtex",         "game/pv_rspdt2.hxtex",
    "game/pv_rwds.hxtex",          "game/sf_pnxcaf.hxtex",        "game/wf_ddus.hxtex",
    "game/wn_week.hxtex",          "game/wn_zod.hxtex",           "game/bt_trans.hxtex",
    "game/dn_dth_fx.hxtex",        "game/d_rlight.hxtex",         "game/vilpix.hxtex",
    "game/blogox.hxtex",           "game/fisticuffs.hxtex",       "game/player_hair3.hxtex",
    "game/mx_valmoint.hxtex",      "game/tiles_page1.hxtex",      "game/tiles_page2.hxtex",
    "game/tiles_page9.hxtex",
};

inline const char* GetParticleSheetFile(ParticleSheetId id)
{
    return kParticleSheetFiles[static_cast<size_t>(id)];
}

SurfaceAnim* LoadParticleSheet(const std::string& fileName, int32_t cellWidth, int32_t cellHeight);
// The surface of a file through the application's cache, as it is (no grid or sampling set).
SurfaceAnim* LoadParticleSurface(const std::string& fileName, bool as3D);

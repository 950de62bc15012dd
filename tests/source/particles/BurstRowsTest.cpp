// The rows of the catalogue against values worked out by hand from the rows as written: for a table
// of types that together use every op, every value function, every recipe and every native burst,
// one burst on a pinned generator and the particles' fields compared one by one. A second test
// checks that the table does cover all of them, so a new op or recipe needs a case.
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/bursts/BurstTable.h"
#include "tests/support/game/particles/BurstTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::kSentinel;

// A case: the type, how its emitter is set up before the burst, and what the burst must give.
//
// Set-up words (defaults in brackets): pos x y (100 200), target x y (160 120), dir d (0),
// scale x y (1 1), offset x y (0 0), n count (1), rng k (0: every draw k) or seed s or
// script k1 k2 ..., param x y, item id, timeLeft t, interval t, endless b, toggle b,
// burstCount c, ownerNetId id, color r g b, tick ms (the game and system ticks, 0), items (the
// item records of InstallItems).
//
// Expectations: "#i" picks particle i (0 until changed); each word names a field of that particle
// followed by its values. Besides the particle's own fields: made n (records the burst took),
// draws n (random numbers drawn), started n (emitters running besides the bursting one), and for
// the k-th of those "em k type x y", "emTarget k x y", "emDir k d", "emDelay k t", "emItem k id",
// "emOffset k x y", "emScale k x y", "emCol k r g b", "emSound k b"; legacy n and "legacyType k t"
// for the legacy particles; "e.toggle b", "e.count c", "e.pos x y", "e.interval t",
// "e.ownerNetId id" for the bursting emitter.
struct BurstCase {
    int32_t type;
    const char* setup;
    const char* expect;
};

std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        word.erase(std::remove(word.begin(), word.end(), ','), word.end());
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

bool IsNumber(const std::string& word)
{
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !word.empty();
}

ParticleSheetId SheetNamed(const std::string& name)
{
    for (int32_t id = 0; id < kParticleSheetCount; ++id) {
        if (std::string(kParticleSheetFiles[static_cast<size_t>(id)]) == "game/" + name + ".hxtex")
            return static_cast<ParticleSheetId>(id);
    }
    ADD_FAILURE() << "no sheet " << name;
    return ParticleSheetId::kCount;
}

class BurstRowsTest : public testsupport::BurstTest {
protected:
    void Run(const BurstCase& c)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " (" + c.setup + ")");
        ClearPool();
        ParticleEmitter& e = m_rig->Start(c.type, {100.0f, 200.0f}, 0.0f);
        e.m_vars.m_value = 0.0f;
        e.m_vars.m_targetPos = {160.0f, 120.0f};
        e.m_vars.m_scale = {1.0f, 1.0f};
        e.m_vars.m_offset = {0.0f, 0.0f};
        e.m_vars.m_particlesPerBurst = 1;
        e.m_vars.m_itemID = 0;
        m_rig->m_random.SetConstant(0);
        m_rig->m_world.m_clock.SetTicks(0, 0);
        ApplySetup(e, Words(c.setup));
        const std::vector<ParticleV2*> made = m_rig->Burst(e);
        m_made = made;
        CheckAll(e, Words(c.expect));
    }

private:
    void ClearPool()
    {
        ParticleManager& m = m_rig->m_manager;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            if (m.GetEmitter(slot)->m_bActive)
                m.GetEmitter(slot)->Stop();
        }
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            m.GetParticleV2(i)->Reset();
            m.GetParticle(i)->m_type = 0;
        }
        m_rig->FillSentinels();
    }

    // Three item records with textures and icons of their own: 7314 and 8070 for the item-picture
    // throws, 20 for the icon throw (drawn tinted: the record of 21 exists).
    void InstallItems()
    {
        testsupport::TestParticleWorld& game = m_rig->m_world.m_game;
        for (const int32_t id : {7314, 8070, 20}) {
            for (const int32_t key : {id, -id}) {
                auto surface = std::make_unique<SurfaceAnim>();
                ASSERT_TRUE(surface->InitBlankSurface(256, 256));
                game.m_itemSurfaces[key] = surface.get();
                m_itemSurfaces.push_back(std::move(surface));
            }
        }
        game.m_items[7314] = {7314, {3, 4}, {5, 6}, 0, false, 0};
        game.m_items[8070] = {8070, {7, 1}, {2, 2}, 0, false, 0};
        game.m_items[20] = {20, {0, 0}, {1, 2}, 36, true, 0x11223344u};
    }

    // The legacy particles running, in pool order.
    std::vector<const Particle*> LegacyParticles()
    {
        std::vector<const Particle*> live;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            if (m_rig->m_manager.GetParticle(i)->m_type != 0)
                live.push_back(m_rig->m_manager.GetParticle(i));
        }
        return live;
    }

    static float Number(const std::vector<std::string>& w, size_t& at)
    {
        if (at >= w.size() || !IsNumber(w[at])) {
            ADD_FAILURE() << "a number expected at word " << at;
            return 0.0f;
        }
        return std::strtof(w[at++].c_str(), nullptr);
    }

    void ApplySetup(ParticleEmitter& e, const std::vector<std::string>& w)
    {
        ParticleEmitterVars& v = e.m_vars;
        for (size_t at = 0; at < w.size();) {
            const std::string key = w[at++];
            if (key == "pos") {
                v.m_pos.x = Number(w, at);
                v.m_pos.y = Number(w, at);
            } else if (key == "target") {
                v.m_targetPos.x = Number(w, at);
                v.m_targetPos.y = Number(w, at);
            } else if (key == "dir") {
                v.m_value = Number(w, at);
            } else if (key == "scale") {
                v.m_scale.x = Number(w, at);
                v.m_scale.y = Number(w, at);
            } else if (key == "offset") {
                v.m_offset.x = Number(w, at);
                v.m_offset.y = Number(w, at);
            } else if (key == "n") {
                v.m_particlesPerBurst = static_cast<int32_t>(Number(w, at));
            } else if (key == "rng") {
                m_rig->m_random.SetConstant(static_cast<int>(Number(w, at)));
            } else if (key == "seed") {
                m_rig->m_random.SetSeed(static_cast<uint32_t>(Number(w, at)));
            } else if (key == "script") {
                std::vector<int> numbers;
                while (at < w.size() && IsNumber(w[at]))
                    numbers.push_back(static_cast<int>(Number(w, at)));
                m_rig->m_random.SetScript(numbers);
            } else if (key == "param") {
                v.m_cell.x = static_cast<int32_t>(Number(w, at));
                v.m_cell.y = static_cast<int32_t>(Number(w, at));
            } else if (key == "item") {
                v.m_itemID = static_cast<int32_t>(Number(w, at));
            } else if (key == "timeLeft") {
                v.m_lifetime = Number(w, at);
            } else if (key == "interval") {
                v.m_interval = Number(w, at);
            } else if (key == "endless") {
                v.m_bEndless = Number(w, at) != 0.0f;
            } else if (key == "toggle") {
                v.m_bAlternate = Number(w, at) != 0.0f;
            } else if (key == "burstCount") {
                e.m_burstCount = static_cast<int32_t>(Number(w, at));
            } else if (key == "ownerNetId") {
                v.m_ownerNetID = static_cast<int32_t>(Number(w, at));
            } else if (key == "tick") {
                const auto tick = static_cast<uint32_t>(Number(w, at));
                m_rig->m_world.m_clock.SetTicks(tick, tick);
            } else if (key == "items") {
                InstallItems();
            } else if (key == "color") {
                v.m_color.r = Number(w, at);
                v.m_color.g = Number(w, at);
                v.m_color.b = Number(w, at);
            } else {
                ADD_FAILURE() << "unknown set-up word " << key;
                return;
            }
        }
    }

    // Values worked out by hand round trigonometry and divisions differently from float code.
    static void Near(const std::string& what, float actual, float expected)
    {
        const float tolerance = 1e-3f + 1e-5f * std::fabs(expected);
        EXPECT_NEAR(actual, expected, tolerance) << what;
    }

    // The k-th emitter running besides the bursting one, in slot order.
    ParticleEmitter* StartedEmitter(const ParticleEmitter& bursting, int32_t k)
    {
        int32_t seen = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* e = m_rig->m_manager.GetEmitter(slot);
            if (e == &bursting || !e->m_bActive)
                continue;
            if (seen++ == k)
                return e;
        }
        return nullptr;
    }

    int32_t StartedCount(const ParticleEmitter& bursting)
    {
        int32_t count = 0;
        while (StartedEmitter(bursting, count))
            ++count;
        return count;
    }

    void CheckAll(ParticleEmitter& e, const std::vector<std::string>& w)
    {
        size_t index = 0;
        for (size_t at = 0; at < w.size();) {
            const std::string key = w[at++];
            if (key[0] == '#') {
                index = static_cast<size_t>(std::atoi(key.c_str() + 1));
                continue;
            }
            if (!CheckEmitterWord(e, key, w, at) && !CheckParticleWord(index, key, w, at)) {
                ADD_FAILURE() << "unknown word " << key;
                return;
            }
        }
    }

    bool CheckEmitterWord(ParticleEmitter& e, const std::string& key, const std::vector<std::string>& w, size_t& at)
    {
        const auto started = [&](size_t& where) -> ParticleEmitter* {
            const auto k = static_cast<int32_t>(Number(w, where));
            ParticleEmitter* s = StartedEmitter(e, k);
            if (!s)
                ADD_FAILURE() << "no started emitter " << k;
            return s;
        };
        if (key == "made") {
            EXPECT_EQ(static_cast<float>(m_made.size()), Number(w, at)) << "records taken";
        } else if (key == "draws") {
            EXPECT_EQ(static_cast<float>(m_rig->LastBurstDraws()), Number(w, at)) << "random numbers drawn";
        } else if (key == "started") {
            EXPECT_EQ(static_cast<float>(StartedCount(e)), Number(w, at)) << "emitters started";
        } else if (key == "em") {
            ParticleEmitter* s = started(at);
            const float type = Number(w, at);
            const float x = Number(w, at);
            const float y = Number(w, at);
            if (s) {
                EXPECT_EQ(static_cast<float>(s->m_vars.m_effectType), type) << "started type";
                Near("started x", s->m_vars.m_pos.x, x);
                Near("started y", s->m_vars.m_pos.y, y);
            }
        } else if (key == "emTarget" || key == "emOffset" || key == "emScale") {
            ParticleEmitter* s = started(at);
            const float x = Number(w, at);
            const float y = Number(w, at);
            if (s) {
                const CL_Vec2<float> v = key == "emTarget"   ? s->m_vars.m_targetPos
                                         : key == "emOffset" ? s->m_vars.m_offset
                                                             : s->m_vars.m_scale;
                Near(key + " x", v.x, x);
                Near(key + " y", v.y, y);
            }
        } else if (key == "emParam") {
            ParticleEmitter* s = started(at);
            const float x = Number(w, at);
            const float y = Number(w, at);
            if (s) {
                EXPECT_EQ(static_cast<float>(s->m_vars.m_cell.x), x) << key;
                EXPECT_EQ(static_cast<float>(s->m_vars.m_cell.y), y) << key;
            }
        } else if (key == "emDir" || key == "emDelay" || key == "emItem" || key == "emSound") {
            ParticleEmitter* s = started(at);
            const float value = Number(w, at);
            if (s) {
                const float actual = key == "emDir"     ? s->m_vars.m_value
                                     : key == "emDelay" ? s->m_vars.m_startDelay
                                     : key == "emItem"  ? static_cast<float>(s->m_vars.m_itemID)
                                                        : (s->m_bPlaySound ? 1.0f : 0.0f);
                Near(key, actual, value);
            }
        } else if (key == "emCol") {
            ParticleEmitter* s = started(at);
            const float r = Number(w, at);
            const float g = Number(w, at);
            const float b = Number(w, at);
            if (s) {
                Near("started red", s->m_vars.m_color.r, r);
                Near("started green", s->m_vars.m_color.g, g);
                Near("started blue", s->m_vars.m_color.b, b);
            }
        } else if (key == "legacy") {
            EXPECT_EQ(static_cast<float>(LegacyParticles().size()), Number(w, at)) << "legacy particles";
        } else if (key == "legacyType") {
            const auto k = static_cast<size_t>(Number(w, at));
            const float type = Number(w, at);
            const std::vector<const Particle*> live = LegacyParticles();
            EXPECT_EQ(k < live.size() ? static_cast<float>(live[k]->m_type) : -1.0f, type) << "legacy type";
        } else if (key == "e.toggle") {
            EXPECT_EQ(e.m_vars.m_bAlternate ? 1.0f : 0.0f, Number(w, at)) << key;
        } else if (key == "e.count") {
            EXPECT_EQ(static_cast<float>(e.m_burstCount), Number(w, at)) << key;
        } else if (key == "e.interval") {
            Near(key, e.m_vars.m_interval, Number(w, at));
        } else if (key == "e.pos") {
            Near("emitter x", e.m_vars.m_pos.x, Number(w, at));
            Near("emitter y", e.m_vars.m_pos.y, Number(w, at));
        } else if (key == "e.ownerNetId") {
            EXPECT_EQ(static_cast<float>(e.m_vars.m_ownerNetID), Number(w, at)) << key;
        } else {
            return false;
        }
        return true;
    }

    bool CheckParticleWord(size_t index, const std::string& key, const std::vector<std::string>& w, size_t& at)
    {
        if (index >= m_made.size()) {
            ADD_FAILURE() << "no particle " << index << " for " << key;
            at = w.size();
            return true;
        }
        const ParticleV2& p = *m_made[index];
        const std::string where = "particle " + std::to_string(index) + " " + key;
        const auto vec = [&](CL_Vec2<float> actual) {
            Near(where + " x", actual.x, Number(w, at));
            Near(where + " y", actual.y, Number(w, at));
        };
        const auto one = [&](float actual) { Near(where, actual, Number(w, at)); };
        const auto flag = [&](bool actual) { EXPECT_EQ(actual ? 1.0f : 0.0f, Number(w, at)) << where; };
        const auto cell = [&](CL_Vec2<int> actual) {
            const float x = Number(w, at);
            const float y = Number(w, at);
            EXPECT_EQ(CL_Vec2<float>(static_cast<float>(actual.x), static_cast<float>(actual.y)), CL_Vec2<float>(x, y))
                << where;
        };
        if (key == "type") one(static_cast<float>(p.m_effectType));
        else if (key == "pos") vec(p.m_pos);
        else if (key == "vel") vec(p.m_startVelocity);
        else if (key == "velEnd") vec(p.m_endVelocity);
        else if (key == "lerpVel") flag(p.m_bLerpVelocity);
        else if (key == "acc") vec(p.m_gravity);
        else if (key == "grav") flag(p.m_bGravity);
        else if (key == "life") one(p.m_lifetime);
        else if (key == "rot") one(p.m_startRotation);
        else if (key == "rotEnd") one(p.m_endRotation);
        else if (key == "lerpRot") flag(p.m_bLerpRotation);
        else if (key == "spin") one(p.m_startSpin);
        else if (key == "spinEnd") one(p.m_endSpin);
        else if (key == "lerpSpin") flag(p.m_bLerpSpin);
        else if (key == "scale") vec(p.m_startScale);
        else if (key == "scaleEnd") vec(p.m_endScale);
        else if (key == "lerpScale") flag(p.m_bLerpScale);
        else if (key == "scalePhases") {
            flag(p.m_bScalePhases);
            one(p.m_scaleInEnd);
            one(p.m_scaleOutStart);
        } else if (key == "alpha") one(p.m_startAlpha);
        else if (key == "alphaEnd") one(p.m_endAlpha);
        else if (key == "fade") flag(p.m_bFadeAlpha);
        else if (key == "alphaPhases") {
            flag(p.m_bAlphaPhases);
            one(p.m_alphaInEnd);
            one(p.m_alphaOutStart);
        } else if (key == "alphaMid") {
            flag(p.m_bAlphaMid);
            one(p.m_midAlpha);
        } else if (key == "alphaWindow") flag(p.m_bAlphaWindow);
        else if (key == "alphaDelay") one(p.m_alphaDelay);
        else if (key == "col") {
            one(p.m_startColor.r);
            one(p.m_startColor.g);
            one(p.m_startColor.b);
        } else if (key == "colEnd") {
            one(p.m_endColor.r);
            one(p.m_endColor.g);
            one(p.m_endColor.b);
        } else if (key == "lerpCol") flag(p.m_bLerpColor);
        else if (key == "blend") one(static_cast<float>(p.m_particleBlend));
        else if (key == "align") one(static_cast<float>(p.m_alignment));
        else if (key == "flipX") flag(p.m_bFlipX);
        else if (key == "flipY") flag(p.m_bFlipY);
        else if (key == "cell") cell(p.m_frames[0]);
        else if (key == "frame") {
            const auto k = static_cast<size_t>(Number(w, at));
            cell(p.m_frames[k]);
        } else if (key == "frames") one(static_cast<float>(p.m_frameCount));
        else if (key == "frameTime") one(p.m_frameTime);
        else if (key == "timer") one(p.m_frameTimer);
        else if (key == "loop") flag(p.m_bLoopFrames);
        else if (key == "sheet") {
            const std::string name = w[at++];
            if (name == "shared") {
                EXPECT_EQ(p.m_pSurface, nullptr) << where;
            } else {
                EXPECT_EQ(p.m_sheetId, SheetNamed(name)) << where;
                EXPECT_NE(p.m_pSurface, nullptr) << where;
            }
        } else if (key == "itemSurface") {
            // itemSurface id icon: the texture (icon 0) or icon sheet (icon 1) of the item.
            const auto id = static_cast<int32_t>(Number(w, at));
            const bool icon = Number(w, at) != 0.0f;
            EXPECT_EQ(p.m_pSurface, m_rig->m_world.m_game.m_itemSurfaces[icon ? -id : id]) << where;
        } else if (key == "target") vec(p.m_target);
        else if (key == "follow") flag(p.m_bFollowEmitter);
        else if (key == "offset") vec(p.m_emitterOffset);
        else if (key == "owner") flag(p.GetLinkedEmitter() != nullptr);
        else if (key == "fg") flag(p.m_bBehind);
        else if (key == "avatar") flag(p.m_bAvatarLayer);
        else if (key == "face") flag(p.m_bAlignToVelocity);
        else if (key == "ownerDir") flag(p.m_bRotationFromEmitter);
        else if (key == "rotOffset") one(p.m_rotationOffset);
        else if (key == "homing") flag(p.m_bHoming);
        else if (key == "orbit") {
            flag(p.m_bOrbit);
            vec(p.m_orbitRadius);
            one(p.m_orbitPeriod);
            one(p.m_orbitScale);
        } else if (key == "phase") one(p.m_orbitPhase);
        else if (key == "curves") one(static_cast<float>(p.m_curves.GetCount()));
        else if (key == "key") {
            // key c k t x y: key k of curve c at time t with value (x, y); a float curve reads x only.
            const auto c = static_cast<int32_t>(Number(w, at));
            const auto k = static_cast<int32_t>(Number(w, at));
            if (c >= p.m_curves.GetCount() || k >= p.m_curves.GetKeyCount(c)) {
                ADD_FAILURE() << where << ": no key " << k << " of curve " << c;
                at += 3;
                return true;
            }
            const ParticleCurveKey& curveKey = p.m_curves.GetKey(c, k);
            one(curveKey.time);
            vec(curveKey.value);
        } else if (key == "keys") {
            const auto c = static_cast<int32_t>(Number(w, at));
            const float count = Number(w, at);
            EXPECT_EQ(c < p.m_curves.GetCount() ? static_cast<float>(p.m_curves.GetKeyCount(c)) : -1.0f, count) << where;
        } else if (key == "child") one(p.m_bChildEmitter ? static_cast<float>(p.m_childEffectType) : 0.0f);
        else if (key == "childAtEnd") flag(p.m_bChildOnDeath);
        else if (key == "childScale") vec(p.m_childScale);
        else if (key == "childTarget") {
            flag(p.m_bChildHasTarget);
            vec(p.m_childTarget);
        } else if (key == "childSound") flag(p.m_bChildSound);
        else if (key == "childTurns") flag(p.m_bChildFollowsRotation);
        else if (key == "carries") flag(p.GetChildEmitter() != nullptr);
        else if (key == "beam") flag(p.m_bBeam);
        else if (key == "smooth") flag(p.m_bSmooth);
        else if (key == "priority") one(static_cast<float>(p.m_priority));
        else if (key == "netId") one(static_cast<float>(p.m_param));
        else if (key == "rainbow") flag(p.m_bRainbow);
        else if (key == "pulseAlpha") {
            flag(p.m_bBlink);
            one(p.m_minAlpha);
            one(static_cast<float>(p.m_pulsePeriodMs));
        } else if (key == "pulseColour") flag(p.m_bPulseColor);
        else if (key == "pulseScale") flag(p.m_bPulseScale);
        else if (key == "sines") one(static_cast<float>(p.m_sineMovementCount));
        else if (key == "dirFrames") {
            flag(p.m_bFrameFromDirection);
            one(static_cast<float>(p.m_directionFrames));
            flag(p.m_bHalfCircleFrames);
        } else if (key == "mirrorSpin") flag(p.m_bSpinFlipsWithX);
        else if (key == "swapAlign") flag(p.m_bSwapAlignment);
        else if (key == "pivot") {
            one(p.m_pivotX);
            one(p.m_pivotY);
        } else return false;
        return true;
    }

    std::vector<ParticleV2*> m_made;
    std::vector<std::unique_ptr<SurfaceAnim>> m_itemSurfaces;
};

// Row texts and values worked out by hand. r(a, b) is a with every draw 0 and b with every draw
// 32767; ri(a, b) is a with 0 and a + 32767 mod (b - a) with 32767; rn(n) is 0 and 32767 mod n.
const BurstCase kCases[] = {
    // Particle 0 is type 17's flicker (bob with the game's pulse at 0: (8, 12 - 1.5)) in 119's own
    // colour without the colour pulse; particle 1 is not dropped (rn(8) = 0): an ember with bob(-8).
    {119, "n 2",
     "made 2 draws 7 #0 cell 13 12 life 0.75 pos 108 210.5 velEnd 0 -25 lerpVel 1 scale 0.5 0.1 scaleEnd 0 0.6 "
     "lerpScale 1 col 1 0.1 1 pulseAlpha 1 0.5 1000 pulseColour 0 blend 1 sheet shared "
     "#1 life 2 pos 108 202.5 vel -15 -30 velEnd -15 0 acc 0 10 grav 1 spin -720 spinEnd -720 lerpSpin 1 alpha 1 "
     "alphaEnd 0 fade 1 cell 6 5 scale 0.2 0.2 sheet particles2"},
    {17, "", "col 1 0.8 0.3 pulseColour 1 cell 13 12"},
    // The tick is even: ts = -1. wobble v = (-10, -1); both coins 0: mirrored both ways.
    {927, "",
     "draws 8 sheet particles8 cell 10 2 life 4 pos 92 192 rot 0 flipX 1 flipY 1 blend 1 curves 3 key 0 0 0 -10 -1 "
     "key 0 1 1 10 1 key 1 1 1 0.95 0.95 key 2 1 0.5 1 0 key 2 2 1 0 0"},
    {927, "tick 1 rng 32767 scale 2 1",
     "cell 11 2 pos 164 168 flipX 0 flipY 0 key 0 0 0 10 1 rot 360"},
    // Ten emitters of type 380 a tenth of the way apart from the emitter toward its target.
    {379, "",
     "sheet particles5 cell 11 4 life 0.25 vel 240 -320 target 160 120 face 1 started 10 em 0 380 100 200 "
     "em 1 380 106 192 em 9 380 154 128"},
    // a = -30: |sin a| < |cos a|, so w = (1, 0.7), and tan a < 0 differs from v: spin +15.
    {329, "",
     "draws 4 sheet io_wav cell 0 0 life 1.5 fg 1 follow 1 offset 0 -8 rot -30 scale 0.8 0.56 scaleEnd 1 0.7 "
     "alpha 0 alphaEnd 1 alphaPhases 1 0.15 0.45 spin 15"},
    // rn(4) = 3 and r(0, 60) = 60: a = 300, |sin a| > |cos a| and tan a < 0 agree: spin -(15 + 32767 mod 30).
    {328, "rng 32767", "fg 0 life 2 rot 300 scale 0.56 0.8 scaleEnd 0.7 1 spin -22"},
    // S = the emitter's position (m = 0); k = (16, 0); the angle toward the target is -53.13 + 360.
    {968, "",
     "draws 2 sheet particles9 cell 29 2 life 1 scale 0.5 0.5 flipY 0 curves 2 key 0 0 0 100 200 "
     "key 0 1 0.35 116 200 key 0 2 1 160 120 key 1 0 0 0 0 key 1 1 0.35 306.8699 0 key 1 2 1 306.8699 0 "
     "started 1 em 0 969 100 200 emTarget 0 160 120"},
    {968, "dir 1 target 40 200", "flipY 1 key 0 0 0 116 200 key 1 1 0.35 180 0"},
    // shatter: dir(30 + 90) x 80 with every draw 0, dir(330 + 90) x 200 with every draw 32767.
    {66, "",
     "draws 6 sheet particles2 cell 8 0 life 1 vel -40 69.282 acc 0 100 grav 1 rot 0 rotEnd 0 lerpRot 1 spin 15 "
     "spinEnd 5 lerpSpin 1 scale 1 1 scaleEnd 0.1 0.1 lerpScale 1"},
    {66, "rng 32767", "cell 9 0 vel 100 173.2051 rot 360 rotEnd 360 scaleEnd 0.4 0.4"},
    // jab3 with c (rn(3) = 0): w = 10; dx = r(0, 10) drawn first (32767: 10), then dy = r(-10, 0) (0: -10).
    {275, "script 0 32767 0",
     "draws 3 sheet particles4 frames 3 frame 0 4 5 frame 2 6 5 frameTime 0.1 life 1.5 pos 110 190 vel 10 -30 "
     "scale 0.5 0.5 flipX 1 alpha 1 alphaEnd 0 rainbow 1 blend 1 align 2"},
    {275, "dir 1 rng 32767", "pos 100 208 vel 0 24 scale 1 1 flipX 0"},
    // fly 800 over the 100 pixels to the target; the emitter at the end aims back at the spawn point.
    {193, "",
     "draws 0 sheet particles3 cell 0 0 life 0.125 vel 480 -640 target 160 120 face 1 child 194 childAtEnd 1 "
     "childTarget 1 100 200"},
    // k = 1 x 0.3 (damped below 170); w = r(-16, min(0.3, 16)).
    {221, "",
     "draws 5 sheet particles2 cell 13 13 life 0.8 vel 0.3 -70 velEnd 0 0 lerpVel 1 pos 84 200 acc 0 140 rot 0 "
     "spin 120 scale 0.5 0.5 scaleEnd 1 1 alpha 1 alphaEnd 0"},
    {221, "scale 200 1 rng 32767", "cell 14 13 vel 260 -70 pos 116 200 rot 360 spin -120"},
    // The five points of the arch, each moved by (-4, -4), ridden at minus the point.
    {460, "n 5",
     "made 5 #0 follow 1 offset -26 -8 frames 3 frame 1 6 12 frameTime 0.1666667 life 0.5 vel 0 -10 alpha 1 "
     "alphaEnd 0 blend 1 sheet particles2 #1 offset -26 -32 #2 offset 4 -52 #3 offset 34 -32 #4 offset 34 -8"},
    {553, "",
     "draws 2 sheet particles6 frames 9 frame 8 8 5 frameTime 0.2 timer 0.2 life 1.8 follow 1 offset -24 -28 fg 1 "
     "avatar 0 vel 0 5 alpha 0.1 alphaEnd 0 alphaMid 1 0.6 smooth 1"},
    {553, "ownerNetId 5", "fg 0 avatar 1"},
    {1013, "dir 1 item 11442",
     "draws 6 sheet particles9 frames 3 frame 0 3 6 frame 2 5 6 frameTime 0 life 1 pos 100 180 owner 1 vel -24 -20 "
     "scale 0.75 0.75 scaleEnd 0.975 0.975 alpha 0.2 alphaEnd 1 alphaPhases 1 0.2 0.4 flipX 0 align 2"},
    {1013, "dir -1 scale 2 2 rng 32767", "frame 0 3 5 pos 108 216 vel 32 -24 flipX 1 scale 1 1 scaleEnd 1.5 1.5"},
    // The default burst of type 801: curve shatter, fade, blend, sheet 7 replaced by sheet 8.
    {801, "",
     "draws 6 life 1 vel -40 69.282 acc 0 100 curves 4 key 0 0 0 15 0 key 0 1 1 5 0 key 1 1 1 0 0 "
     "key 2 1 1 0.1 0.1 key 3 1 1 0 0 blend 1 sheet particles8 cell 2 0"},
    {352, "", "draws 0 sheet particles5 cell 2 0 life 0.8 alpha 0.2 alphaEnd 1 alphaPhases 1 0.35 0.45 scaleEnd 0.5 0.5"},
    // a = 24: k = (1 - 24 / 32) x 10 = 2.5, so the orbit's radius is (16.5, -11.5).
    {490, "",
     "draws 3 sheet particles9 cell 10 4 life 10 follow 1 offset 0 -24 orbit 1 16.5 -11.5 10 0 phase 0 spin 180 "
     "alpha 0.5 alphaEnd 1 alphaPhases 1 1 8"},
    {1027, "item 10148", "sheet particles5 cell 12 13"},
    {1, "", "draws 3 cell 15 11 life 1 pos 92 200 vel -25 0 acc 0 30 face 1 scale 1 1 scaleEnd 0.25 0.25 alpha 1 "
            "alphaEnd 0"},
    {52, "", "draws 0 dirFrames 1 4 1 frame 0 7 15 frame 3 12 15 mirrorSpin 1 life 1000 follow 1 spin -720"},
    // The shot aims 30 pixels left of the target.
    {53, "",
     "sheet blogox cell 1 1 life 0.3 target 130 120 vel 100 -266.6667 face 1 scale 0.2 0.2 scaleEnd 1 1 flipX 0 "
     "child 54 childAtEnd 1"},
    {71, "",
     "draws 3 sheet particles2 cell 7 1 life 1 owner 1 pos 60 160 scale 0.25 0.25 scaleEnd 1 1 scalePhases 1 0.5 1 "
     "alpha 0 alphaEnd 1 alphaPhases 1 0.5 0.6 col 1 0.717647 0.964706"},
    {71, "script 0 0 3", "col 0.886275 0.886275 0.356863"},
    // The test world's rainbow is 0x11223300 plus the speed: red 0x3A, green 0x22, blue 0x11.
    {310, "", "sheet particles4 cell 11 10 life 0.25 target 160 120 vel 240 -320 face 1 col 0.227451 0.133333 0.0666667"},
    {471, "",
     "draws 1 sheet particles5 cell 12 12 life 0.5 target 160 120 vel 0 -500 homing 1 rot 270 face 1 carries 1 "
     "started 2 em 0 473 100 200 em 1 472 100 200 emTarget 1 160 120 emSound 1 1 emSound 0 0"},
    // The triangle's corner A with s = 0, its corner C with s = q = 1.
    {608, "", "draws 2 sheet particles6 frames 4 frameTime 0.25 life 1 follow 1 offset 0 -52 avatar 1 scale 0.5 0.5 "
              "blend 1 priority 255"},
    {608, "rng 32767 scale 2 1", "offset 56 -4"},
    // The fifth burst (5 / 5 odd) takes the second set of columns; the count moves on.
    {614, "dir 1 item 10492 burstCount 5",
     "draws 1 pos 71 204 vel -60 0 curves 1 key 0 0 0 0.3 0 key 0 1 0.5 1 0 flipX 1 align 2 sheet particles_large2 "
     "cell 3 4 blend 1 e.count 6"},
    {614, "dir -1 item 11382 burstCount 4", "pos 129 204 vel 60 0 flipX 0 sheet particles_large4 cell 7 7 e.count 5"},
    {614, "dir 1 item 5", "sheet shared cell 99 99 e.count 1"},
    // drift puff's y is drawn before its x: the script gives the cell 0, w = 10, y = -20, x = 2.
    {735, "dir 1 script 0 0 32767",
     "draws 7 sheet particles7 cell 0 8 life 0.85 pos 102 180 vel 10 0 fg 1 scale 0.4 0.4 scaleEnd 0.9 0.9 "
     "alpha 0.2 curves 1 key 0 1 0.5 1 0 rot 50 started 1 em 0 740 100 200 emDir 0 1"},
    {846, "",
     "sheet particles8 cell 11 1 life 0.25 vel 240 -320 face 1 spin 1440 flipY 0 started 10 em 0 847 100 200 "
     "emDelay 0 0 em 3 847 118 176 emDelay 3 0.075 emTarget 3 160 120"},
    {846, "target 40 200", "spin -1440 flipY 1"},
    // cellsA's first cell; kick away from the target (sx = -1) and up (r(0, 1) = 0 < 0.5).
    {847, "",
     "draws 7 sheet particles8 cell 7 1 life 0.5 owner 1 target 160 120 vel -15 -15 rot 0 rotEnd 0 scale 0.5 0.5 "
     "alpha 1 alphaEnd 0"},
    {847, "rng 32767 target 40 200", "sheet particles7 cell 4 12 vel 30 30 rot 360"},
    // The toggle flips before the particle: set, so the cell is (13, 5).
    {886, "dir -1 offset 5 6",
     "draws 0 sheet particles8 cell 13 5 life 0.4 target 160 120 vel 150 -200 curves 1 key 0 1 0.7 1 0 "
     "key 0 2 1 0.2 0 flipX 1 carries 1 started 2 em 0 887 100 200 emOffset 0 5 6 emTarget 0 160 120 emDir 0 -1 "
     "em 1 888 100 200 emTarget 1 160 120 e.toggle 1"},
    {886, "toggle 1 dir 1", "cell 14 5 flipX 0 emDir 0 1 e.toggle 0"},
    // spulse at 225 ms: sin(pi / 4) over 1800 ms, sin(pi / 2) over 900 ms.
    {10, "dir 90 tick 225",
     "cell 13 2 life 0.2 vel 400 0 rot 90 scale 1.106066 1 scaleEnd 0 0.75 alpha 1 alphaEnd 0 blend 1"},
    {10, "dir 270", "vel -400 0 rot 270 scale 1 1 scaleEnd 0 1"},
    {10, "dir 45", "vel 0 0 rot 45"},
    // The volley's first particle zeroes the interval; the counter moves on.
    {33, "interval 0.5",
     "draws 1 frames 2 frame 0 5 5 frame 1 13 2 frameTime 0.3 life 0.5 pos 85 185 vel -150 -150 rot -45 "
     "scale 0.5 0.5 scaleEnd 1.25 1.25 alpha 1 alphaEnd 0 blend 1 e.interval 0 e.count 1"},
    {33, "dir 270 burstCount 24 rng 32767", "pos 115 185 vel 150 -150 rot 45 e.count 0"},
    {56, "n 2",
     "#0 sheet player_hair3 life 1000 follow 1 swapAlign 1 frames 2 frame 0 6 2 frame 1 7 2 frameTime 0.1 "
     "timer 0.1 align 8 #1 frame 0 7 3 frame 1 6 3 align 6"},
    // waft with m = 1: R = -75, s = -50; an even particle takes x = -12 and y0 = -36 and the front pass.
    {59, "",
     "draws 7 cell 13 2 life 0.75 rot -75 vel -50 -50 acc 12.5 -10 pos 88 164 fg 1 scale 0.45 0.45 scaleEnd 0 1 "
     "alpha 0.5 alphaEnd 0 blend 1"},
    // side pair, mode 0: the even particle's V = (0, 0.2), the odd one's mirror V = (-1.2, 1).
    {67, "n 2",
     "made 2 #0 cell 7 3 life 0.5 follow 1 offset 15 -3 vel 0 1 acc 0 50 rot 0 rotEnd 0 spin 25 spinEnd 5 "
     "scale 0.7 0.7 scaleEnd 0.3 0.3 alpha 1 alphaEnd 0.5 fg 1 #1 offset -15 -3 vel -0.768221 0.640184 acc -45 50"},
    {116, "dir 3",
     "draws 7 sheet particles2 frames 2 frame 0 1 4 frameTime 0.1 life 0.5 follow 1 offset 15 -3 vel 0 -1 "
     "acc -30 -15 spin 25 spinEnd 5 scale 0.7 0.7 scaleEnd 0.5 0.5 fg 1"},
    {116, "dir 7", "life 0.6 acc 0 50"},
    // Mode 4 of 162: the odd particle's V, A and offset times the scale (2, 1) before V is normalised.
    {162, "dir 4 scale 2 1 n 2",
     "#1 sheet particles2 cell 9 8 life 0.5 offset -30 -3 vel -0.984429 0.175791 acc -500 -100 alpha 1 alphaEnd 0.5 "
     "fg 1"},
    // The direction's colour word 0x10203040: red 0x10, green 0x20, blue 0x30.
    {97, "dir 270544960 offset 4 0",
     "life 0.1 alpha 0 owner 1 started 3 em 0 98 104 200 em 1 99 104 200 em 2 100 104 200 "
     "emCol 0 0.0627451 0.12549 0.188235 emCol 2 0.0627451 0.12549 0.188235"},
    {147, "", "draws 0 sheet particles2 cell 14 6 life 0.5 target 160 120 vel 120 -460 acc 0 1200 spin 360 flipY 1"},
    // dart 60: from 60 pixels along the direction, over the remaining 40 at 400 pixels a second.
    {165, "", "sheet particles2 cell 13 8 pos 160 200 life 0.1 target 160 120 vel 240 -320 face 1 alpha 0.7"},
    {165, "target 100 200", "life -60 vel 0 0"},
    {167, "",
     "sheet particles2 cell 12 8 life 0.5 target 112 184 vel 24 -82 acc 0 50 spin 1000 rot 100 alpha 1 alphaEnd 0 "
     "started 1 em 0 168 100 200"},
    {169, "dir 45",
     "sheet particles2 cell 4 9 life 0.3 rot 45 scale 0.1 0.7 scaleEnd 1.5 1.5 alpha 1 alphaEnd 0.1 align 8"},
    {170, "dir 45", "sheet particles2 cell 5 9 life 0.3 rot 45 scale 1 1 scaleEnd 1.5 1.5 alpha 0.7 alphaEnd 0 align 5"},
    {177, "", "draws 2 cell 6 3 life 0.5 vel 40 0 pos 108 200 rot 0 scale 0.5 0.5 alpha 1 alphaEnd 0"},
    {177, "script 8192", "vel -0.00192 40 pos 99.99962 208 rot 90.00275"},
    {203, "n 2",
     "#0 life 30 follow 1 blend 1 cell 2 1 target 160 120 beam 1 align 6 #1 cell 3 1 spin 180 scale 0.6 0.55 beam 0"},
    // The paintball item 3478's colour word without opacity, 0x171BEF00; the splash is legacy effect
    // 168, ten particles of type 167.
    {209, "dir 3478",
     "sheet particles2 cell 13 11 life 0.25 vel 240 -320 target 160 120 face 1 col 0.937255 0.105882 0.0901961 "
     "child 210 childAtEnd 1 childScale 3478 0"},
    {210, "scale 3478 1",
     "sheet particles2 cell 12 11 life 0.3 alpha 1 alphaEnd 0 col 0.937255 0.105882 0.0901961 legacy 10 "
     "legacyType 0 167"},
    {256, "",
     "draws 3 sheet particles2 cell 0 15 life 1 follow 1 offset -18 -30 spin 180 scale 0 0 scaleEnd 1 1 "
     "scalePhases 1 0.3 0.5 alpha 0 alphaEnd 1 alphaPhases 1 0.3 0.7"},
    // d = (-1.5, 3), s = 80; acceleration x from the left range, y -1000 for rn(5) = 0.
    {257, "",
     "draws 5 frames 3 frameTime 0.1 life 0.5 vel -120 240 velEnd -240 240 acc -360 -1000 pos 92.5 215 face 1 "
     "rotOffset 90 scale 0.5 0.5 alpha 1 alphaEnd 0"},
    {260, "scale 1 2",
     "draws 5 sheet particles2 cell 15 4 life 0.3 vel -10 -10 acc 0 100 spin -360 pos 84 184 alpha 1 alphaEnd 0"},
    // The position from the offset alone; toward the target 16 below it at 45 pixels a second.
    {308, "",
     "draws 5 sheet particles4 cell 2 10 life 2 pos 3 -5 vel 36.1326 26.8223 acc 0 -40 scale 0.15 1 alpha 0.25"},
    {313, "",
     "sheet particles4 cell 4 10 life 0.1 scale 0.1 0.1 scaleEnd 2 2 alpha 0 alphaEnd 1 col 0 0 0 colEnd 1 1 1 "
     "lerpCol 1 blend 1"},
    // (a, b) = (-38, -20) turned by 30 degrees and 12 up; q = ((4 / 48) - 0.5) x 0.4.
    {326, "n 2",
     "#0 sheet particles4 pos 77.09103 151.6795 follow 0 life 0.5 cell 8 13 scale 0 0 scaleEnd 0.333333 0.333333 "
     "scalePhases 1 0.15 0.25 alpha 0 alphaEnd 1 alphaPhases 1 0.05 0.45 spin 180 #1 follow 1 offset -22.90897 -48.3205"},
    {358, "",
     "sheet particles5 cell 1 0 life 0.6 pos 85 185 scaleEnd 0.5 0.5 scalePhases 1 0.2 0.4 alpha 0 alphaEnd 1 "
     "alphaWindow 1"},
    // Three emitters across the line's middle; with every draw 0 the side is -1 and the shift 0.
    {381, "",
     "draws 7 sheet particles5 cell 13 4 life 0.25 vel 240 -320 face 1 scale 0.75 0.75 scaleEnd 1.25 1.25 alpha 1 "
     "alphaEnd 0 blend 1 started 3 em 0 382 70 240 emTarget 0 190 80 em 2 382 70 240"},
    {381, "rng 32767", "cell 12 4 em 0 382 79.6 247.2 emTarget 0 199.6 87.2"},
    {383, "",
     "draws 20 sheet particles5 cell 0 6 life 0.7 rot 0 rotEnd 180 scale 0.7 0.7 scaleEnd 1.25 1.25 "
     "scalePhases 1 0.2 0.5 alpha 0 alphaEnd 1 alphaPhases 1 0.2 0.5 started 10 em 0 384 116.9706 216.9706 "
     "emTarget 0 100 200"},
    // With the target at (1, 0) the turn is about (-1, 0): d = (2 cos(-30) - 1, 2 sin(-30)).
    {398, "target 1 0", "draws 2 sheet particles cell 4 14 life 0.75 vel 29.28203 -40 acc 0 60 face 1 alpha 0.5"},
    {415, "", "sheet particles4 frames 2 frameTime 0.1 life 1.5 pos 164 184 vel -64 0 alpha 1 alphaEnd 0 alphaDelay 0.2"},
    // The emitter walks toward its target: a third of the way, then a third of what is left, twice.
    {441, "n 3",
     "made 3 e.pos 146.6667 137.7778 #0 pos 100 200 #1 pos 100 200 #2 pos 120 173.3333 vel -22.5 -22.5 cell 9 8 "
     "life 0.2 rot 0 scale 0.5 0.5 alpha 1 alphaEnd 0"},
    {477, "ownerNetId 42", "life 0.25 fg 1 alpha 0.5 alphaEnd 0 netId 42"},
    {488, "", "draws 4 sheet particles5 cell 2 14 life 0.5 pos 160 120 vel 0 80 acc 0 100 face 1 scale 1 1 scaleEnd 0.1 0.1"},
    {496, "n 2",
     "#0 sheet particles cell 1 1 life 2 follow 1 offset -26 -8 vel -10 -10 velEnd 0 -20 rot 0 spin 720 scale 1 1 "
     "scaleEnd 0 0 pulseScale 1 #1 offset 12 -8"},
    // The offset's x times the scale and a drawn sign, less the offset the frame added.
    {501, "offset 10 0 scale 2 1 dir -1",
     "draws 7 sheet particles5 frames 3 frameTime 0.25 life 0.75 follow 1 offset -30 -14 vel 8 -8 rot -1 "
     "scale 0.3 0.5 scaleEnd 0.39 0.65 alpha 0.3 alphaEnd 0 flipX 1"},
    {506, "scale 2 1",
     "sheet particles3 frames 4 frameTime 0.1 loop 0 life 1.5 fg 1 scale 1 0.5 scaleEnd 2.4 1.2 alpha 1 alphaEnd 0.2 "
     "started 1 em 0 507 100 200"},
    // Direction -1 restarts the type with the direction doubled; 2 only flips.
    {522, "dir -1",
     "sheet particles6 cell 3 1 life 0.4 pos 160 120 vel -30 0 scale 0.8 0.8 scaleEnd 1.3 1.3 alpha 1 alphaEnd 0.3 "
     "flipX 0 started 1 em 0 522 100 200 emDir 0 -2 emSound 0 1 emTarget 0 160 120"},
    {522, "dir 2", "cell 5 1 vel 30 0 flipX 1 started 0"},
    // Only a direction that reaches 2 in a few doublings restarts it: from 1/1024 on, below 2 in size;
    // just below 1/1024, 0, not a number or out of all measure never does.
    {522, "dir 0.0009765625", "started 1 emDir 0 0.001953125"},
    {522, "dir 0.000976", "started 0"},
    {522, "dir -1.99", "started 1 emDir 0 -3.98"},
    {522, "dir 0", "started 0"},
    {522, "dir nan", "started 0"},
    {522, "dir -inf", "started 0"},
    {522, "dir -1e9", "started 0"},
    // The box 24 pixels to the right of the emitter (direction 1) and 24 up.
    {531, "param 3 4 dir 1",
     "draws 4 sheet particles6 cell 3 4 life 1 pos 108 152 vel 14.14214 14.14214 alpha 0 alphaEnd 1 "
     "alphaPhases 1 0.1 0.15 blend 1 flipX 1"},
    {560, "n 2",
     "#0 sheet particles6 cell 11 5 life 0.2 pos 80 207 vel -20 -10 scale 10.8 10.8 alpha 1 alphaEnd 0 flipX 0 "
     "align 2 #1 pos 128 207"},
    {560, "dir 180", "pos 120 207 vel 20 -10 flipX 1"},
    {563, "offset 5 5 scale 2 1 dir 30 param 1 0",
     "sheet particles6 cell 14 5 life 1.5 pos 100 200 rot 30 scale 0.4 0.4 scaleEnd 1 1 alpha 1 alphaEnd 0.1 "
     "pivot 48 2 started 1 em 0 564 100 200 emDir 0 30 emScale 0 2 1 emParam 0 1 0"},
    {588, "",
     "draws 3 sheet particles6 cell 14 6 life 0.75 scale 0.5 0.5 scaleEnd 1 1 scalePhases 1 0.375 0.375 alpha 0 "
     "alphaEnd 1 alphaPhases 1 0.375 0.375 blend 1 pos 95 195 vel 0 -20"},
    {588, "rng 32767", "cell 3 7 pos 105 195"},
    {592, "",
     "draws 2 sheet particles2 cell 15 9 life 1 pos 100 188 target 160 108 vel 60 -80 face 1 alpha 0 alphaEnd 0.7 "
     "alphaPhases 1 0.1 0.15"},
    {604, "", "sheet particles2 cell 4 8 life 2 vel 0 10 pos 70 200 scale 0.3 0.3 alpha 0 alphaEnd 0.8 alphaPhases 1 1 1"},
    {604, "dir 1 rng 32767", "vel 50 0 pos 100 248 scale 1 1"},
    {626, "dir 1 color 0.4 0.5 0.6",
     "sheet particles6 cell 11 14 life 0.2 rot -90 vel -100 0 scale 0.5 0.2 scaleEnd 0.5 1.5 col 1 1 1 alpha 0.4"},
    {626, "dir 0 color 0.4 0.5 0.6", "rot 90 vel 100 0"},
    // The third burst of the emitter (count 2) shifts by twice the drawn step.
    {630, "dir 1 burstCount 2",
     "sheet particles6 cell 11 13 life 0.7 pos 126 208 target 134 112 sines 1 key 0 0 0 0.9 0.9 key 0 1 1 1 1 "
     "started 1 em 0 631 134 112 emSound 0 1 emDelay 0 0.7 e.count 3"},
    // Three links for a target 100 pixels away, a third of 99 pixels apart, held back 0.1, 0.3, 0.5.
    {648, "",
     "sheet particles7 cell 3 0 life 0.5 face 1 carries 1 started 5 em 0 649 100 200 emTarget 0 160 120 "
     "em 1 651 100 200 emTarget 1 160 120 em 2 650 119.8 173.6 emDelay 2 0.1 emTarget 2 179.8 93.6 "
     "em 3 650 139.6 147.2 emDelay 3 0.3 em 4 650 159.4 120.8 emDelay 4 0.5"},
    {652, "",
     "draws 4 sheet particles5 cell 9 4 life 5 follow 1 offset 0 0 orbit 1 -28 -10 4 0.3 phase 0 scale 0.35 0.35 "
     "alpha 0 alphaEnd 1 alphaPhases 1 1.5 4.5"},
    {652, "rng 32767", "cell 10 4 offset 0 -32 orbit 1 -28 0 4 0.3 phase 1 alphaPhases 1 2.5 4.5"},
    {653, "",
     "draws 2 sheet particles7 cell 12 0 life 2.2 follow 1 offset -16 0 alpha 0.2 alphaEnd 1 alphaPhases 1 1.1 1.32 "
     "acc 0 -12 rot 90"},
    {657, "dir 1",
     "draws 5 sheet particles5 cell 9 4 life 1 pos 124 180 vel 100 -10 spin 100 scale 0.7 0.7 alpha 0 alphaEnd 1 "
     "alphaPhases 1 0.5 0.5 flipX 1"},
    {658, "",
     "draws 5 sheet particles5 cell 9 4 life 0.5 owner 1 vel -30 0 face 1 spin 100 scale 0.5 0.5 alpha 0.1 "
     "alphaEnd 1 alphaPhases 1 0.25 0.25"},
    // The carried emitter points along the flight, atan2(-80, 60).
    {659, "offset 3 4",
     "sheet particles7 frames 4 frameTime 0.1025 timer 0.1 life 0.41 vel 146.3415 -195.122 pos 103 194 scale 0.5 0.5 "
     "alpha 0.2 alphaEnd 1 carries 1 started 1 em 0 658 100 200 emDir 0 -53.1301 emTarget 0 160 120 emOffset 0 3 4"},
    // s = -1, a = wrap(-45) = 315 moved to 345; b = wrap(345 - 30 x 0.2) = 339; the arc on side 1.
    {739, "dir 1 param 1 0",
     "sheet particles7 frames 4 frame 0 4 9 frame 3 7 9 frameTime 0.1 life 0.2 follow 1 rot 153 spin -30 "
     "scale 1.158612 1.158612 scaleEnd 1.179476 1.179476 flipX 0 align 8"},
    // m = 0: the sweep from T + (16, -16) to T + (-16, 16), T 16 below the target.
    {745, "",
     "sheet particles7 life 0.5 follow 1 offset 0 0 curves 2 key 0 0 0 3.948279 1 key 0 1 1 2.534853 1 "
     "key 1 0 0 -46.4688 0 key 1 1 1 -47.48955 0 flipX 1 align 4 pivot 0 -16"},
    {776, "n 2",
     "#0 sheet particles7 cell 15 12 life 0.7 vel 85.71429 -114.2857 pos 100 200 rot 36.8699 blend 1 keys 0 8 "
     "key 0 0 0 0.15 0.15 key 0 1 0.2 -0.1 -0.1 key 0 2 0.2 0.15 0.15 key 0 7 0.8 -0.1 -0.1 key 1 0 0 0.2 0.2 "
     "#1 pos 104.8 193.6 key 0 0 0 0.3 0.3 key 1 7 0.8 0.15 0.15"},
    {781, "",
     "draws 6 sheet particles7 cell 8 13 life 1 vel -30 51.96152 acc 0 100 rot 0 rotEnd 0 spin 15 spinEnd 5 "
     "scale 1 1 scaleEnd 0.1 0.1 alpha 1 alphaEnd 0"},
    {787, "", "sheet particles7 cell 0 14 life 0.5 vel 120 -760 acc 0 2400 face 1 key 0 2 0.9 0 0"},
    {802, "", "life 0.5 curves 2 key 0 1 1 0 0 key 1 1 1 1.3 1.3 sheet particles7 cell 8 15"},
    {815, "", "sheet particles8 cell 8 0"},
    {862, "", "draws 8 sheet particles7 cell 2 12 life 0.5 pos 96 192 vel -10 -10 rot 0 rotEnd 0 scale 0.5 0.5 alpha 1 "
              "alphaEnd 0"},
    {862, "rng 32767", "cell 4 12 pos 104 208 vel -20 10 rot 360"},
    {864, "",
     "sheet particles8 cell 12 6 life 0.5 rot -53.1301 scale 1.3125 1 scaleEnd 2.625 1 align 6 curves 1 "
     "target 160 120 flipY 1"},
    {892, "",
     "sheet particles_large3 cell 2 2 life 0.75 vel 80 -106.6667 spin 600 scale 0.6 0.6 scaleEnd 0.9 0.9 blend 1 "
     "carries 1 childTurns 1 started 1 em 0 894 100 200"},
    {920, "dir 1",
     "draws 5 sheet particles8 cell 5 13 life 0.75 pos 100 194 vel -50 0 curves 4 key 0 0 0 15 0 key 0 1 1 5 0 "
     "key 2 1 1 0.1 0.1 key 3 0 0 1 0"},
    {921, "",
     "sheet particles8 frames 4 frame 3 13 14 frameTime 0.1 life 0.2 follow 1 flipX 0 rot -53.1301 scale 3.625 1 "
     "align 6 blend 1"},
    {921, "target 40 200", "flipX 1 rot 0 scale 2.375 1 align 8"},
    // An even tick puts the pop-up on the left; the alpha keys come latest first and are sorted.
    {925, "param 2 5 scale 2 1",
     "draws 3 sheet particles8 cell 2 14 life 0.85 pos 92 160 blend 1 curves 2 key 0 0 0 1 0.5 key 0 1 1 2 1 "
     "key 1 0 0 1 0 key 1 1 1 0 0"},
    {925, "param 2 5 tick 1 rng 32767", "cell 3 14 pos 115 191"},
    {940, "dir 1",
     "draws 7 sheet particles9 cell 8 0 life 1 vel 30 -40 rot 0 spin 75 curves 2 key 0 0 0 0.5 0.5 key 1 1 1 0 0"},
    {940, "dir 1 rng 32767", "cell 9 0 vel 60 40 spin -150 key 0 0 0 0.8 0.8"},
    {949, "item 11308",
     "sheet particles9 cell 24 1 life 0.5 rot -53.1301 flipY 1 align 6 curves 2 key 0 0 0 1.3125 1 key 0 1 1 2.625 1 "
     "key 1 1 1 0 0"},
    {949, "target 110 200", "cell 24 0 key 0 0 0 -0.09375 1 rot 0 flipY 1"},
    {967, "dir -1",
     "draws 8 sheet particles9 cell 23 3 life 1 pos 100 180 owner 1 vel 24 -16 scale 0.6 0.8 scaleEnd 0.78 1.04 "
     "alpha 0 alphaEnd 0.15 alphaPhases 1 0.2 0.4 flipX 1 align 2"},
    // Four particles in four directions, each at the reversed speed 50.
    {988, "n 4",
     "#0 sheet particles6 cell 3 3 life 0.75 vel -50 0 scale 0.5 0.5 curves 1 #1 vel 0 -50 #2 vel 50 0 #3 vel 0 50"},
    {997, "",
     "sheet particles9 cell 2 4 life 0.5 face 1 carries 1 started 5 em 0 998 100 200 emTarget 0 160 120 "
     "em 1 1000 100 200 emTarget 1 160 120 em 2 999 119.8 173.6 emTarget 2 179.8 93.6 emDelay 2 0.1 "
     "em 3 999 139.6 147.2 emDelay 3 0.3 em 4 999 159.4 120.8 emDelay 4 0.5"},
    {997, "target 110 200", "started 3 em 2 999 109 200 emDelay 2 0.1"},
    // Particle i lies i steps of 100 / 3 along the path, the first bent 45 degrees, then 116 / 3 back.
    {1012, "n 3 dir 1",
     "#0 sheet particles9 frames 3 frame 0 6 5 frameTime 0 life 0.8 vel 0 -32 scale 0.3 0.3 alpha 1 alphaEnd 0 "
     "pos 100 200 #1 pos 130.9983 193.286 #2 pos 151.8179 166.9883"},
    // The item picture of the first of the type's list, in 32-pixel cells of the item's texture.
    {125, "items", "life 0.2 vel 300 -400 face 1 flipY 0 itemSurface 7314 0 cell 3 4"},
    {224, "items dir 1", "flipY 1 itemSurface 8070 0 cell 7 1"},
    // Item 20's icon, tinted by the record of item 21.
    {222, "items dir 20",
     "itemSurface 20 1 cell 1 2 col 0.2 0.133333 0.0666667 life 0.2 vel 300 -400 spin 760 scale 0.5 0.5"},
    {254, "", "life 0 legacy 1 legacyType 0 303"},
    // -90 <= 90 <= 90: the shift is +4 x the scale; the shot aims at a point below the target.
    {35, "dir 90 scale 2 1",
     "draws 2 cell 4 14 pos 108 188 life 0.2 target 152 128 vel 260 -360 rot 90 scale 0.75 0.75 child 36 "
     "childAtEnd 1 childScale 0.5 0.5"},
    {35, "dir 100", "pos 96 188"},
    {812, "",
     "sheet particles8 cell 11 0 life 0.1 flipX 0 rot -53.1301 scale 3.625 1 curves 1 key 0 1 1 0 0 blend 1 align 6"},
};

// An emitter a burst starts belongs to the bursting emitter's owner (522 at -0.5 starts itself again
// at -1), so it stops with what its wearer started; a world emitter's burst starts the world's.
TEST_F(BurstRowsTest, AnEmitterABurstStartsBelongsToTheBurstingEmittersOwner)
{
    ParticleManager& manager = m_rig->m_manager;
    for (const EmitterOwner owner : {EmitterOwner{9, 10054}, EmitterOwner{}}) {
        SCOPED_TRACE(owner.m_wearer);
        for (const int32_t slot : m_rig->ActiveSlots())
            manager.GetEmitter(slot)->Stop();
        const EmitterHandle bursting = manager.StartOwnedEmitter(522, {100.0f, 200.0f}, -0.5f, false, owner);
        ParticleEmitter* emitter = manager.GetEmitter(bursting);
        ASSERT_NE(emitter, nullptr);
        emitter->m_vars.m_particlesPerBurst = 1;
        m_rig->m_random.SetConstant(0);
        m_rig->Burst(*emitter);
        const std::vector<int32_t> started = m_rig->ActiveSlots(bursting.m_slot);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_FLOAT_EQ(manager.GetEmitter(started[0])->m_vars.m_value, -1.0f);
        EXPECT_EQ(manager.GetEmitterOwner(started[0]), owner);
    }
}

TEST_F(BurstRowsTest, RowsGiveTheValuesWorkedOutByHand)
{
    ASSERT_EQ(m_sheetsCopied, kParticleSheetCount);
    for (const BurstCase& c : kCases) {
        if (c.type != 0)
            Run(c);
    }
}

// What the rows of some types reach: ops, value functions and sources, recipes, natives.
struct Reach {
    std::set<int> codes;
    std::set<int> fns;
    std::set<int> sources;
    std::set<int> recipes;
    std::set<const void*> natives;
};

void Walk(const burst::Op* begin, const burst::Op* end, Reach& reach, std::set<int>& rowsSeen)
{
    for (const burst::Op* op = begin; op < end; ++op) {
        reach.codes.insert(static_cast<int>(op->code));
        for (const burst::Val& v : op->v) {
            reach.fns.insert(static_cast<int>(v.fn));
            reach.sources.insert(static_cast<int>(v.a.src));
            if (!v.IsLeaf())
                reach.sources.insert(static_cast<int>(v.b.src));
        }
        if (op->code == burst::Code::kUse || op->code == burst::Code::kCall) {
            if (reach.recipes.insert(op->i0).second) {
                const burst::RowSpan recipe = burst::GetRecipe(static_cast<burst::Recipe>(op->i0));
                Walk(recipe.begin, recipe.end, reach, rowsSeen);
            }
        } else if (op->code == burst::Code::kUseRow) {
            if (rowsSeen.insert(op->i0).second) {
                if (const burst::RowSpan* row = burst::FindBurstRow(op->i0))
                    Walk(row->begin, row->end, reach, rowsSeen);
            }
        } else if (op->code == burst::Code::kNative) {
            reach.natives.insert(reinterpret_cast<const void*>(op->ptr.fn));
        }
    }
}

Reach ReachOfTypes(const std::vector<int32_t>& types)
{
    Reach reach;
    std::set<int> rowsSeen;
    for (const int32_t type : types) {
        if (const burst::RowSpan* row = burst::FindBurstRow(type))
            Walk(row->begin, row->end, reach, rowsSeen);
    }
    const burst::RowSpan fallback = burst::GetRecipe(burst::Recipe::kDefaultBurst);
    if (std::find(types.begin(), types.end(), 773) != types.end())
        Walk(fallback.begin, fallback.end, reach, rowsSeen);
    return reach;
}

template <typename T>
std::string Missing(const std::set<T>& all, const std::set<T>& tested)
{
    std::ostringstream text;
    for (const T& item : all) {
        if (!tested.count(item))
            text << item << " ";
    }
    return text.str();
}

TEST_F(BurstRowsTest, TheCasesReachEveryOpFunctionRecipeAndNativeBurst)
{
    std::vector<int32_t> all;
    for (int32_t type = 1; type <= burst::kBurstTypeCount; ++type)
        all.push_back(type);
    std::vector<int32_t> tested;
    for (const BurstCase& c : kCases)
        tested.push_back(c.type);
    const Reach whole = ReachOfTypes(all);
    const Reach cases = ReachOfTypes(tested);
    EXPECT_EQ(Missing(whole.codes, cases.codes), "") << "ops no case uses";
    EXPECT_EQ(Missing(whole.fns, cases.fns), "") << "value functions no case uses";
    EXPECT_EQ(Missing(whole.sources, cases.sources), "") << "value sources no case uses";
    EXPECT_EQ(Missing(whole.recipes, cases.recipes), "") << "recipes no case uses";
    EXPECT_EQ(whole.natives.size(), cases.natives.size()) << "native bursts no case uses";
}

}  // namespace

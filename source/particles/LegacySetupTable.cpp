// The starting state of each legacy effect id after the common part of Particle::Setup: one case
// group per row of the set-up table, and the rules several rows share (spray, music note, seed colour,
// bolt, local-player binding). Every random draw is its own statement, so the order of draws is the
// one written here on every compiler.
#include "engine/core/FloatToInt.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/LegacyRules.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace {

// Degrees to radians as a float. SetupDir multiplies by it before cos and sin, and
// SetupAimedUpward divides by it to turn an atan2 result back into degrees.
constexpr float kSetupDegToRad = 3.1415927f / 180.0f;
constexpr int32_t kSetupNetIdInScaleProtocol = 28;

// Each call is a step in the random sequence, and C++ leaves the order in which function arguments
// are evaluated open. Keep two draws out of one argument list: give the first its own statement,
// as the rows do, or the sequence may differ between compilers.
float SetupRnd(float a, float b)
{
    return RandomRangeFloat(a, b);
}

// One step into 0..360.
float SetupWrapOnce(float t)
{
    // Moves by one turn at most, so -5 becomes 355 and 363 becomes 3, but 800 becomes 440. Inputs
    // must lie from -360 to below 720 for the result to land in one turn.
    if (t < 0.0f)
        return t + 360.0f;
    if (t >= 360.0f)
        return t - 360.0f;
    return t;
}

// Overwrites both velocity components, so a row that adds jitter, an avatar's offset or a constant
// push must do that afterwards. Speed 60 at 90 degrees gives vx near 0 and vy 60. A negative speed
// reverses the heading, which ids 154 and 255 use.
void SetupDir(Particle& p, float speed, float degrees)
{
    p.m_vx = speed * std::cos(degrees * kSetupDegToRad);
    p.m_vy = speed * std::sin(degrees * kSetupDegToRad);
}

// Adds to the velocity instead of replacing it, so it must follow SetupDir. The x amount is drawn
// before the y amount, each on its own between -j and j, which bends the heading as well as the
// speed.
void SetupJitter(Particle& p, float j)
{
    const float jx = SetupRnd(-j, j);
    const float jy = SetupRnd(-j, j);
    p.m_vx += jx;
    p.m_vy += jy;
}

// A colour word from its channels: alpha in the low byte, then red, green and blue.
uint32_t SetupColorWord(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // The mask keeps a channel inside its own byte: 256 becomes 0 instead of spilling into the
    // next channel. Casting to unsigned before the shift matters for blue, where 128 or more moved
    // up 24 bits would not fit a signed int. Red 255, green 128, blue 0, alpha 255 gives
    // 0x0080FFFF.
    return static_cast<uint32_t>(alpha & 0xFF) | (static_cast<uint32_t>(red & 0xFF) << 8) |
           (static_cast<uint32_t>(green & 0xFF) << 16) | (static_cast<uint32_t>(blue & 0xFF) << 24);
}

// Keeps the bits, not the number, so a colour fits the signed members m_param and m_frame. Words
// with blue of 128 or more turn negative: 0xFF0000FF is stored as -16776961. A colour kept in
// m_frame must not pass through LegacyFrameFromServer, whose clamp would destroy it.
int32_t SetupColorParam(uint32_t word)
{
    return std::bit_cast<int32_t>(word);
}

// Works from general to special: two switches pick angle and frame, then later blocks override
// them for a few ids. The draws run in the order angle, frame, heading, jitter x, jitter y, so
// moving a block changes what the later draws return.
void SetupApplySprayRule(Particle& p, const LegacySetupArgs& a)
{
    switch (a.type) {
    case 57:
    case 68:
    case 142:
    case 301:
    case 367: p.m_angle = SetupRnd(0.0f, 360.0f); break;
    // These two keep the caller's angle, which Particle::Setup has already stored.
    case 243:
    case 347: break;
    default: p.m_angle = 0.0f; break;
    }
    switch (a.type) {
    case 68: p.m_frame = RandomRangeInt(0, 4); break;
    case 275: p.m_frame = LegacyFrameFromServer(a.value); break;
    case 323: p.m_frame = RandomRangeInt(0, 2); break;
    case 347: p.m_frame = RandomRangeInt(0, 3); break;
    // The parity of the whole part picks the frame: 7.9 truncates to 7 and gives 1, while 8 gives
    // 0. The remainder stays within -1 to 1, so the clamp of LegacyFrameFromServer is not needed.
    case 360: p.m_frame = TruncateToInt(a.value) % 2; break;
    default: p.m_frame = 0; break;
    }
    p.m_scale = 0.1f;
    p.m_alpha = 1.0f;
    p.m_life = 0.4f;
    // The flight heading strays up to 5 degrees from the caller's angle. The wrap covers the step
    // over a full turn: 358 plus 5 becomes 3. It is drawn before the early return below, so a
    // resting particle uses up this draw too.
    const float c = SetupWrapOnce(a.angle + SetupRnd(-5.0f, 5.0f));
    float s = a.scale;
    float j = 20.0f;
    // These ids face along their flight and start at full size, so this must come after the switch
    // and the assignments above, which it overrides.
    if (a.type == 71 || a.type == 323 || a.type == 360) {
        p.m_scale = 1.0f;
        p.m_angle = c;
    }
    // Life is a third longer and speed a quarter lower, so the distance stays the same. With scale
    // 30 the other ids move 150 x 0.4 = 60 units, and this one 112.5 x 0.5333, also about 60. Zero
    // jitter keeps the velocity on the angle set just above.
    if (a.type == 360) {
        p.m_life = 0.4f * 1.33333f;
        s = 0.75f * a.scale;
        j = 0.0f;
    }
    // Here -1 means no velocity: the particle keeps the zero velocity written by Particle::Setup.
    // Other negative values are real speeds against the heading, so -2 gives 5 x -2 = -10 along c
    // before the jitter.
    if (s == -1.0f)
        return;
    SetupDir(p, 5.0f * s, c);
    SetupJitter(p, j);
}

// The first part of a file name that SetupPlayMusicNote completes with the note number, so type 74
// with note 12 becomes audio/notes/piano_12.wav. Of the ids in the music row, 388 is the one that
// reaches the default.
const char* SetupMusicNotePrefix(int32_t type)
{
    switch (type) {
    case 74: return "audio/notes/piano_";
    case 75: return "audio/notes/bass_";
    case 76: return "audio/notes/drum_";
    case 224: return "audio/notes/sax_";
    case 263: return "audio/notes/lyre_";
    default: return "audio/notes/electric_guitar_";
    }
}

void SetupPlayMusicNote(ParticleManager& manager, const LegacySetupArgs& a)
{
    IParticleWorld& world = manager.GetWorld();
    // 0.03125 is 1/32, so the height becomes a row of 32 units: y 330 gives 10.3125 and row 10.
    const int32_t row = TruncateToInt(a.y * 0.03125f);
    // The base travels as a negative scale: a caller's -2 becomes base 2. It has to be read from
    // the arguments, since SetupNoteRow has already set the particle's own scale to 2.
    const int32_t base = TruncateToInt(-a.scale);
    const int32_t note = world.GetMusicNoteIndex(row, base, a.type == 76);
    // Built in place: a spawn storm of notes must not allocate.
    char file[64];
    // The longest prefix has 28 characters. With up to 11 for the number, 4 for the extension and
    // the closing zero that makes 44, so 64 bytes are enough. Check this sum again when adding a
    // longer prefix.
    std::snprintf(file, sizeof file, "%s%d.wav", SetupMusicNotePrefix(a.type), note);
    world.PlayNoteSound(file, 1.0f);
}

// Replaces the m_param that Particle::Setup copied from the param argument, so that argument has
// no effect on the ids using this. A float holds whole numbers exactly only up to 2^24: 16777217
// sent as a value would arrive as 16777216, while sending the bits loses nothing. It reads the
// argument because those rows give m_scale a size of their own.
void SetupApplyIdFromScale(Particle& p, const LegacySetupArgs& a)
{
    // Callers pass an avatar's net id through the float: as its bits from protocol 28 on.
    p.m_param = GetServerProtocolVersion() >= kSetupNetIdInScaleProtocol ? std::bit_cast<int32_t>(a.scale)
                                                                          : TruncateToInt(a.scale);
}

void SetupApplySeedColour(ParticleManager& manager, Particle& p, const LegacySetupArgs& a)
{
    // The integer division drops the lowest bit and the 1 sets it again, so both members of an
    // even and odd pair lead to the odd id: 10 and 11 both give 11.
    const int32_t itemId = TruncateToInt(a.scale) / 2 * 2 + 1;
    uint32_t first = 0;
    uint32_t second = 0;
    // For an item without colours m_param keeps the caller's value, and the colour draw below does
    // not take place.
    if (!manager.GetWorld().GetItemColors(itemId, first, second))
        return;
    // Only a draw of 0 picks the second colour, so the first one is favoured three to one when the
    // draw is even.
    p.m_param = SetupColorParam(RandomInt(4) != 0 ? first : second);
}

// Places the particle at a random point above the caller's position, inside a cone that widens
// with height. `limit` is the greatest height and `spread` the full width of the cone there. The
// height is drawn before the sideways offset because the offset's range depends on it.
void SetupApplyBoltRule(Particle& p, const LegacySetupArgs& a, float spread, float limit)
{
    p.m_frame = RandomInt(2);
    p.m_life = 0.5f;
    const float length = SetupRnd(32.0f, limit);
    p.m_y = a.y - length;
    // The width grows in proportion to the height. For id 193, with spread 64 and limit 96, a
    // length of 48 gives w = 32 and an offset of up to 16 to either side; the full length of 96
    // gives up to 32.
    const float w = length * spread / limit;
    p.m_x = a.x + SetupRnd(-w / 2.0f, w / 2.0f);
    const CL_Vec2<float> start{a.x, a.y};
    const CL_Vec2<float> now{p.m_x, p.m_y};
    p.m_angle = AngleBetweenPointsDeg(start, now);
    const float distance = std::hypot(start.x - now.x, start.y - now.y);
    // m_scale holds the length between the two points here, not a size factor. It is at least
    // about 32, since the height alone is that much.
    p.m_scale = distance;
    // The speed covers the whole distance in the life of 0.5 set above, so the two numbers must
    // change together. A length of 48 with an offset of 14 gives distance 50 and speed 100.
    SetupDir(p, distance / 0.5f, p.m_angle);
    p.m_alpha = 0.1f;
}

// Records the player's net id and drawn position at set-up. Particle::Setup clears the owner
// members before the row runs, so when no avatar is found the particle simply stays without an
// owner.
void SetupBindToLocalPlayer(ParticleManager& manager, Particle& p)
{
    IParticleWorld& world = manager.GetWorld();
    ParticleAvatarView player;
    if (!world.FindAvatar(world.GetLocalPlayerNetID(), player))
        return;
    p.m_bHasOwner = true;
    p.m_ownerNetID = player.netId;
    p.m_ownerStartX = player.renderPos.x;
    p.m_ownerStartY = player.renderPos.y;
}

// Takes m_param as an avatar's net id, so a row must call this before it puts something else into
// that member. Read `out` only when the result is true.
bool SetupFindParamAvatar(ParticleManager& manager, const Particle& p, ParticleAvatarView& out)
{
    return manager.GetWorld().FindAvatar(p.m_param, out);
}

// Rows whose velocity is `speed` x scale along the angle argument.
void SetupScaledDir(Particle& p, const LegacySetupArgs& a, float speed)
{
    // Uses the caller's scale, not m_scale, so a row may set its own size before or after the
    // call. The speed usually is one over the life: with life 0.25 and speed 4, a scale of 32
    // gives 128 and covers 32 units, so the scale is the distance travelled.
    SetupDir(p, speed * a.scale, a.angle);
}

// The swinging fall of ids 91 and 365: a sideways push from the angle argument, a drop from high up
// for scales above 3.
void SetupSwingVelocity(ParticleManager& manager, Particle& p, const LegacySetupArgs& a)
{
    // The angle argument is a horizontal speed here, not degrees: 30 gives a vx between 10 and 50.
    p.m_vx = a.angle + SetupRnd(-20.0f, 20.0f);
    p.m_vy = 0.0f;
    if (a.scale > 3.0f) {
        // The range follows the screen height: 720 gives a vy from -360 to 0. The draw takes place
        // only for scales above 3, so the random sequence depends on the argument.
        const float h = manager.GetWorld().GetScreenSize().y;
        p.m_vy = SetupRnd(-h / 2.0f, 0.0f);
    }
}

// The pendulum start of ids 91, 324, 361, 365 and 366: life from the scale, a random swing and tilt.
void SetupSwingStart(Particle& p, const LegacySetupArgs& a)
{
    // The scale argument is the life here, and m_scale is left to the calling row. The swing in
    // m_alpha is drawn before the tilt in m_angle.
    p.m_life = a.scale;
    p.m_alpha = SetupRnd(-90.0f, 90.0f);
    p.m_angle = SetupRnd(-90.0f, 90.0f);
}

// The angle and scale arguments are the x and y parts of a velocity here, not degrees and size. A
// vector of length 250 along the heading is taken off that velocity, and `pulse` is added to both
// parts.
void SetupAimedUpward(Particle& p, const LegacySetupArgs& a, float pulse)
{
    // Since the first argument is a fixed -250, atan2 never sees two zeros, and the heading falls
    // between -180 and 0 degrees. An angle argument of 0 gives -90, and 250 gives -45.
    const float heading = std::atan2(-250.0f, a.angle) / kSetupDegToRad;
    p.m_angle = heading;
    p.m_vx = a.angle + pulse - 250.0f * std::cos(heading * kSetupDegToRad);
    // The sine is negative here, so subtracting it adds up to 250. With angle 0 and no pulse, a
    // scale of 100 gives vy 350, while -300 would give -50 and is held at 0.
    p.m_vy = std::max(0.0f, a.scale + pulse - 250.0f * std::sin(heading * kSetupDegToRad));
}

void SetupRow18(Particle& p, const LegacySetupArgs& a)
{
    p.m_life = 2.0f;
    p.m_scale = 1.0f;
    p.m_angle = SetupRnd(0.0f, 360.0f);
    // Drift belongs to frame 0 alone: a scale such as 0.5 truncates to 0 and drifts, and any other
    // whole part keeps the zero velocity from Particle::Setup. The two velocity draws are skipped
    // in that case.
    if (TruncateToInt(a.scale) == 0) {
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
    }
    p.m_frame = LegacyFrameFromServer(a.scale);
}

void SetupRow31(Particle& p)
{
    p.m_life = 2.0f;
    p.m_scale = 0.0f;
    p.m_alpha = 1.0f;
    p.m_vx = SetupRnd(-2.0f, 2.0f);
    p.m_vy = -10.0f;
}

void SetupRow231(Particle& p)
{
    p.m_life = 0.75f;
    // The factors shrink the ranges that ids 32 and 98 use in full: the size falls between 0.54
    // and 0.9 and the opacity between 0.15 and 0.3.
    p.m_scale = 0.6f * SetupRnd(0.9f, 1.5f);
    p.m_alpha = 0.5f * SetupRnd(0.3f, 0.6f);
    // m_angle is a choice between two states here, 0 or 1, and not a number of degrees.
    p.m_angle = RandomInt(2) != 0 ? 0.0f : 1.0f;
    p.m_vx = 0.0f;
    p.m_vy = -20.0f;
}

// Folds a run of ids into one type and tells them apart by frame: id 39 with base 37 becomes type
// 37, frame 2. Code that goes by m_type after set-up sees only the base. The set-up sounds go by
// the id passed to Particle::Setup, so the change does not affect them.
void SetupRocketRow(Particle& p, const LegacySetupArgs& a, int32_t base)
{
    p.m_life = 10.0f;
    p.m_scale = 0.25f;
    p.m_alpha = 1.0f;
    SetupDir(p, a.scale, a.angle);
    p.m_frame = a.type - base;
    p.m_type = base;
}

// Makes three draws and leaves life and velocity to the calling row, which draws its velocity
// afterwards. m_alpha gets a range of -60 to 60 here, so it is not an opacity.
void SetupTumble(Particle& p)
{
    p.m_scale = SetupRnd(0.8f, 1.0f);
    p.m_alpha = SetupRnd(-60.0f, 60.0f);
    p.m_angle = SetupRnd(-10.0f, 10.0f);
}

void SetupNoteRow(Particle& p)
{
    p.m_life = 2.0f;
    p.m_scale = 2.0f;
    p.m_alpha = SetupRnd(-60.0f, 60.0f);
    p.m_angle = SetupRnd(-10.0f, 10.0f);
    p.m_vx = SetupRnd(-16.0f, 16.0f);
    p.m_vy = SetupRnd(-25.0f, -15.0f);
    p.m_frame = RandomInt(2);
}

// `count` must match the length of the table, since nothing checks it: when a colour is added, the
// number at the call has to be raised too.
uint32_t SetupPickColour(const uint32_t* colours, int32_t count)
{
    return colours[RandomInt(count)];
}

}  // namespace

// Particle::Setup has filled in the common part before this runs, so a row writes just what
// differs. `a` keeps the caller's values while `p` changes step by step: a row that has replaced
// m_angle or m_scale must still read its input from `a`. Many members change their meaning with
// the type, so m_scale, m_alpha or m_frame can only be read together with m_type.
void ApplyLegacySetupRow(ParticleManager& manager, Particle& p, const LegacySetupArgs& a)
{
    switch (a.type) {
    case 1:
    case 273:
        p.m_life = 0.5f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_frame = 0;
        break;
    case 2:
        p.m_life = 0.5f;
        p.m_alpha = 0.1f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        break;
    case 3:
    case 338:
        p.m_life = a.scale == 1.0f ? 2.0f : 7.5f;
        p.m_scale = a.scale == 1.0f ? 0.2f : 0.75f;
        p.m_alpha = 0.0f;
        p.m_angle = 0.0f;
        p.m_vy = -20.0f;
        break;
    case 4:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_angle = 0.0f;
        p.m_vy = 3.0f;
        break;
    case 5:
        p.m_life = 3.0f;
        SetupTumble(p);
        // The angle argument is a switch for the side: zero sends the particle towards positive x,
        // anything else towards negative x. It has to come from `a`, because SetupTumble has just
        // drawn a new m_angle.
        p.m_vx = a.angle != 0.0f ? SetupRnd(-16.0f, -6.0f) : SetupRnd(6.0f, 16.0f);
        p.m_vy = SetupRnd(-25.0f, -15.0f);
        break;
    case 6:
        p.m_life = 0.3f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.1f;
        p.m_angle = 0.0f;
        break;
    case 7:
        p.m_life = 2.0f;
        p.m_scale = SetupRnd(-720.0f, 720.0f);
        p.m_alpha = SetupRnd(0.5f, 2.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 60.0f, p.m_angle);
        // Moves the start a sixth of the velocity along the heading. At speed 60 that is 10 units,
        // so particles set up at one point begin on a ring around it. SetupDir must have run
        // first.
        p.m_x += p.m_vx / 6.0f;
        p.m_y += p.m_vy / 6.0f;
        break;
    case 8:
    case 33:
        p.m_life = 2.5f;
        p.m_scale = a.scale == 1.0f ? 0.2f : 0.05f;
        // m_alpha stores the caller's x here, which remains available when m_x changes.
        p.m_alpha = a.x;
        p.m_angle = 0.0f;
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = 0.0f;
        break;
    case 9:
        p.m_life = 0.5f;
        p.m_scale = 0.1f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 60.0f, p.m_angle);
        break;
    case 10:
    case 52:
    case 61:
    case 63:
    case 103:
    case 109:
    case 110:
    case 129:
    case 131:
    case 139:
    case 246:
    case 248:
    case 251:
    case 283:
    case 298:
    case 303:
    case 306:
    case 310:
    case 311:
    case 312:
    case 313:
    case 327:
    case 330:
    case 363:
    case 387:
        p.m_life = 0.2f;
        // A scale argument is a length in units and 32 of them make size 1, so 64 gives 2.
        p.m_scale = a.scale / 32.0f;
        p.m_alpha = 1.0f;
        break;
    case 11:
    case 140:
    case 249:
    case 252:
    case 284:
    case 307:
    case 328:
    case 331:
    case 364:
        p.m_life = 0.3f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        break;
    case 12:
    case 60:
        p.m_life = 0.25f;
        p.m_scale = 0.0f;
        p.m_alpha = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        break;
    case 13:
        p.m_life = 2.0f;
        p.m_scale = 0.0f;
        p.m_alpha = a.scale;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_originX = a.x;
        p.m_originY = a.y;
        break;
    case 14:
    case 17:
    case 220:
    case 271:
    case 390:
        p.m_life = 1.5f + SetupRnd(0.0f, 1.0f);
        p.m_scale = 0.1f;
        p.m_alpha = 0.4f;
        p.m_vy = -30.0f;
        break;
    case 15:
    case 137:
    case 144:
    case 155:
    case 156:
    case 158:
    case 170:
    case 174:
    case 187:
    case 188:
    case 190:
    case 200:
    case 203:
    case 241:
    case 250:
    case 260:
    case 290:
    case 304:
    case 344:
    case 362:
    case 373:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = a.type == 156 || a.type == 188 ? 1 : 0;
        break;
    case 16:
    case 265:
        p.m_life = 0.1f;
        p.m_scale = 1.0f;
        break;
    case 18:
    case 102:
    case 107:
    case 332: SetupRow18(p, a); break;
    case 19:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = a.scale;
        break;
    case 20:
        p.m_life = 1.0f;
        p.m_scale = 0.0f;
        p.m_alpha = 0.1f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 20.0f, a.angle);
        // The scale carries the frame in thousandths: 0.25 gives frame 250. The clamp is applied
        // after the multiplication.
        p.m_frame = LegacyFrameFromServer(a.scale * 1000.0f);
        break;
    case 21:
    case 133:
    case 201:
    case 385:
        p.m_life = 0.25f;
        p.m_scale = SetupRnd(0.0f, 0.1f);
        p.m_alpha = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        break;
    case 22:
        p.m_life = 3.0f;
        SetupTumble(p);
        p.m_vx = SetupRnd(-16.0f, 16.0f);
        p.m_vy = SetupRnd(-25.0f, -15.0f);
        // Only the type changes; no second row is run, so a particle of type 23 keeps everything
        // this row has set.
        if (RandomInt(2) == 1)
            p.m_type = 23;
        break;
    case 24:
    case 389:
        p.m_life = 2.0f;
        p.m_scale = SetupRnd(-720.0f, 720.0f);
        p.m_alpha = 1.0f;
        // A non-zero scale limits the heading to 180 to 360 degrees, where the sine is not
        // positive, so vy is zero or negative. Either way there is one draw.
        p.m_angle = a.scale != 0.0f ? SetupRnd(180.0f, 360.0f) : SetupRnd(0.0f, 360.0f);
        SetupDir(p, SetupRnd(40.0f, 160.0f), p.m_angle);
        p.m_frame = RandomRangeInt(0, 4);
        break;
    case 25:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_vy = 40.0f;
        break;
    case 26:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_vy = 20.0f;
        break;
    case 27:
        p.m_life = 2.0f;
        p.m_scale = SetupRnd(-1.0f, 1.0f);
        p.m_alpha = 0.5f;
        p.m_angle = 0.0f;
        SetupDir(p, a.scale, a.angle);
        // Must follow SetupDir, which would overwrite it. A scale of 100 at angle 0 gives the
        // velocity (100, -150).
        p.m_vy -= 150.0f;
        break;
    case 28:
    case 116:
        p.m_life = 2.0f;
        p.m_scale = 60.0f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_vx = a.x;
        p.m_vy = 10.0f;
        break;
    case 30:
    case 264:
        p.m_life = 0.5f;
        p.m_alpha = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        break;
    case 31:
    case 318:
    case 319:
    case 320:
    case 321: SetupRow31(p); break;
    case 32:
    case 98:
        p.m_life = 1.0f;
        p.m_scale = SetupRnd(0.9f, 1.5f);
        p.m_alpha = SetupRnd(0.3f, 0.6f);
        p.m_angle = RandomInt(2) != 0 ? 0.0f : 1.0f;
        p.m_vy = -20.0f;
        break;
    case 35:
    case 167:
    case 233:
    case 280:
    case 293:
    case 295:
        p.m_life = 1.0f;
        p.m_alpha = a.scale;
        SetupDir(p, a.scale == 1.0f ? 240.0f : 60.0f, a.angle);
        break;
    case 37:
    case 38:
    case 39:
    case 40: SetupRocketRow(p, a, 37); break;
    case 41:
    case 352:
        p.m_life = 2.0f;
        p.m_scale = SetupRnd(0.7f, 1.2f);
        p.m_alpha = 1.0f;
        // The sign and the size of the scale carry separate things. Both -12 and 12 give frame 12,
        // but the negative one draws a speed from 40 to 170 and the positive one from 170 to 220.
        SetupDir(p, a.scale < 0.0f ? SetupRnd(40.0f, 170.0f) : SetupRnd(170.0f, 220.0f), a.angle);
        p.m_frame = LegacyFrameFromServer(std::fabs(a.scale));
        break;
    case 42:
    case 45:
    case 195:
    case 225:
        // Id 195 lives a fixed 6 and skips this draw; the others get 20 to 30.
        p.m_life = a.type == 195 ? 6.0f : SetupRnd(20.0f, 30.0f);
        p.m_scale = SetupRnd(0.5f, 1.2f);
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        // Replaces the priority of 100 that Particle::Setup gives to each id.
        p.m_priority = 0;
        break;
    case 43:
    case 55:
    case 57:
    case 68:
    case 71:
    case 94:
    case 142:
    case 237:
    case 242:
    case 243:
    case 259:
    case 275:
    case 301:
    case 323:
    case 334:
    case 335:
    case 336:
    case 337:
    case 347:
    case 360:
    case 367:
    case 386: SetupApplySprayRule(p, a); break;
    case 47: {
        p.m_life = 4.0f;
        // Speed and heading are kept in m_scale and m_alpha as well as in the velocity built from
        // them. A change to one of the two forms must be made in the other too.
        const float s = SetupRnd(50.0f, 100.0f);
        const float d = SetupRnd(0.0f, 360.0f);
        p.m_scale = s;
        p.m_alpha = d;
        SetupDir(p, s, d);
        p.m_frame = RandomRangeInt(0, 2);
        break;
    }
    case 49:
    case 262:
        p.m_life = 10.0f;
        p.m_scale = a.scale == 1.0f ? 0.0f : SetupRnd(-10.0f, 0.0f);
        p.m_alpha = 0.0f;
        p.m_angle = 180.0f * static_cast<float>(RandomRangeInt(0, 2));
        p.m_vx = SetupRnd(-8.0f, 8.0f);
        p.m_vy = SetupRnd(-30.0f, 30.0f);
        break;
    case 50:
        p.m_life = SetupRnd(5.0f, 10.0f);
        p.m_scale = 0.1f;
        // Angles strictly between 90 and 270 give a negative vx and the rest a positive one. Just
        // one of the two draws runs, so the sequence is the same length for both sides.
        p.m_vx = a.angle > 90.0f && a.angle < 270.0f ? -SetupRnd(5.0f, 25.0f) : SetupRnd(5.0f, 25.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
        break;
    case 51: {
        p.m_life = 5.0f;
        p.m_scale = SetupRnd(0.0f, 1.0f);
        p.m_alpha = SetupRnd(0.8f, 1.5f);
        // `u` is the direction of flight, while m_angle is turned a quarter further with up to 30
        // degrees of stray. With u below 360 the sum stays below 480, so one wrap step is enough:
        // 350 + 90 + 10 = 450 becomes 90.
        const float u = a.angle >= 360.0f ? a.angle - 360.0f : a.angle;
        p.m_angle = SetupWrapOnce(u + 90.0f + SetupRnd(-30.0f, 30.0f));
        SetupDir(p, 120.0f, u);
        p.m_frame = LegacyFrameFromServer(a.scale);
        break;
    }
    case 53:
    case 62:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = SetupRnd(0.4f, 1.0f) + (a.scale != 0.0f ? a.scale : 0.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 60.0f, a.angle);
        break;
    case 54:
        p.m_life = 5.0f;
        p.m_scale = 0.01f;
        p.m_alpha = SetupRnd(0.0f, 1.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        break;
    case 56:
        p.m_life = 1.0f + SetupRnd(0.25f, 1.0f);
        p.m_scale = 0.1f;
        p.m_alpha = SetupRnd(-360.0f, 360.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_frame = RandomInt(4);
        break;
    case 58:
        p.m_life = 1.0f;
        p.m_scale = 2.5f;
        p.m_alpha = 1.0f;
        p.m_angle = 0.0f;
        SetupDir(p, a.scale, SetupWrapOnce(a.angle + SetupRnd(-5.0f, 5.0f)));
        break;
    case 59:
        p.m_life = 2.0f;
        p.m_scale = 0.5f;
        p.m_alpha = 1.0f;
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(10.0f, 20.0f);
        break;
    case 64:
    case 121:
    case 122:
    case 123:
    case 266:
        p.m_life = 0.25f;
        p.m_scale = 0.0f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        break;
    case 65:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = SetupRnd(270.0f, 720.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_vx = SetupRnd(-20.0f, 20.0f);
        p.m_vy = SetupRnd(-30.0f, 0.0f);
        // Gives the turn the sign of the sideways motion, so it can only run after vx is drawn:
        // with vx -5 an amount of 400 becomes -400.
        if (p.m_vx < 0.0f)
            p.m_alpha = -p.m_alpha;
        break;
    case 69:
        p.m_life = 1.0f;
        p.m_alpha = 1.0f;
        p.m_angle = 0.0f;
        break;
    case 70: {
        // Words in the layout of SetupColorWord, with the same alpha of 0x96 in the low byte of
        // each: 0x0000FF96 is red 255 at alpha 150.
        static constexpr uint32_t kColours[] = {0x0000FF96, 0x00FF0096, 0xFF000096,
                                                0x00FFFF96, 0xFF00FF96, 0xFFFF0096};
        p.m_life = a.value;
        p.m_alpha = a.value;
        p.m_vx = SetupRnd(-30.0f, 30.0f);
        p.m_vy = SetupRnd(-30.0f, 30.0f);
        p.m_frame = SetupColorParam(SetupPickColour(kColours, 6));
        break;
    }
    case 72:
        p.m_life = SetupRnd(0.75f, 1.0f);
        p.m_scale = 0.0f;
        p.m_alpha = 0.0f;
        p.m_frame = LegacyFrameFromServer(a.scale);
        break;
    case 73:
    case 227:
        p.m_life = 10.0f;
        p.m_scale = 0.25f;
        p.m_alpha = 1.0f;
        SetupDir(p, a.scale, a.angle);
        break;
    case 74:
    case 75:
    case 76:
    case 224:
    case 263:
    case 388:
        SetupNoteRow(p);
        // Takes its note from the arguments, so the size and velocity just written by SetupNoteRow
        // do not affect the sound.
        SetupPlayMusicNote(manager, a);
        break;
    case 77:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        break;
    case 78:
        p.m_life = 1.0f;
        p.m_scale = SetupRnd(0.25f, 0.75f);
        p.m_alpha = SetupRnd(-720.0f, 720.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
        break;
    case 79:
        p.m_life = 1.0f;
        p.m_scale = 0.5f;
        p.m_vy = 20.0f;
        break;
    case 80:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.25f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        // A zero scale means there is no given direction: vx is drawn and vy is fixed at 40.
        // Otherwise scale and angle are speed and heading, and that draw is left out.
        if (a.scale != 0.0f) {
            SetupDir(p, a.scale, a.angle);
        } else {
            p.m_vx = SetupRnd(-30.0f, 30.0f);
            p.m_vy = 40.0f;
        }
        break;
    case 81:
        p.m_life = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 80.0f, a.angle);
        break;
    case 82:
    case 268:
    case 369:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        SetupAimedUpward(p, a, 0.0f);
        break;
    case 83:
        p.m_life = 2.0f;
        p.m_scale = 0.01f;
        p.m_alpha = 1.0f;
        p.m_frame = 0;
        SetupApplyIdFromScale(p, a);
        break;
    case 84:
        p.m_life = 0.4f;
        // The caller's angle and scale move into m_scale and m_alpha as plain numbers, since the
        // row needs m_angle for a fixed 270.
        p.m_scale = a.angle;
        p.m_alpha = a.scale;
        p.m_angle = 270.0f;
        p.m_vy = -200.0f;
        p.m_originX = 0.01f;
        break;
    case 85:
        p.m_life = 1.0f;
        p.m_scale = 0.5f;
        p.m_alpha = 0.5f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
        p.m_frame = 0;
        break;
    case 86:
        p.m_life = SetupRnd(0.25f, 0.5f);
        p.m_scale = 0.0f;
        p.m_alpha = 0.0f;
        p.m_frame = LegacyFrameFromServer(a.scale);
        break;
    case 87:
        p.m_life = 0.4f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        // The stray of 5 degrees goes into the facing alone; the flight below uses the bare angle
        // and gets its scatter from the jitter. In the row of id 89 it is the other way round.
        p.m_angle = a.angle + 90.0f + SetupRnd(-5.0f, 5.0f);
        SetupDir(p, 5.0f * a.scale, SetupWrapOnce(a.angle));
        SetupJitter(p, 20.0f);
        break;
    case 88:
        p.m_life = 0.5f;
        p.m_scale = 1.5f;
        p.m_alpha = 0.0f;
        break;
    case 89:
        p.m_life = 0.4f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_angle = a.angle - 90.0f;
        // As in the spray rule, -1 means at rest. The facing is set all the same, but the heading
        // draw and both jitter draws are skipped.
        if (a.scale != -1.0f) {
            SetupDir(p, 5.0f * a.scale, SetupWrapOnce(a.angle + SetupRnd(-5.0f, 5.0f)));
            SetupJitter(p, 20.0f);
        }
        break;
    case 91:
        SetupSwingStart(p, a);
        p.m_scale = 0.1f;
        SetupSwingVelocity(manager, p, a);
        p.m_frame = RandomInt(8);
        break;
    case 92:
        p.m_life = 10.0f;
        p.m_scale = 0.25f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, a.scale, a.angle);
        break;
    case 93:
    case 256:
        p.m_life = 1.0f;
        // Zero stands for "not given" in this row: scale 0 draws a size and value 0 means full
        // opacity.
        p.m_scale = a.scale == 0.0f ? SetupRnd(0.5f, 0.8f) : a.scale;
        p.m_alpha = a.value == 0.0f ? 1.0f : a.value;
        p.m_angle = 0.0f;
        // A non-zero param is the speed; otherwise the scale argument serves as speed as well as
        // size. With scale 0 and param 0 the particle gets a random size and does not move.
        SetupDir(p, a.param != 0 ? static_cast<float>(a.param) : a.scale,
                 SetupWrapOnce(a.angle + SetupRnd(-5.0f, 5.0f)));
        break;
    case 95:
    case 152: {
        p.m_life = a.type == 152 ? 2.0f : 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = a.type == 152 ? 0.0f : 0.5f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 10.0f, a.angle);
        ParticleAvatarView avatar;
        // The offset is added to the velocity, so it must come after SetupDir. The lookup must
        // also come before the next draw, which may clear m_param, the id it searches for.
        if (SetupFindParamAvatar(manager, p, avatar)) {
            p.m_vx += avatar.aimOffset.x;
            p.m_vy += avatar.aimOffset.y;
        }
        if (RandomInt(10) == 0)
            p.m_param = 0;
        p.m_frame = RandomInt(8);
        break;
    }
    case 96:
    case 269:
    case 286:
        p.m_life = 2.0f;
        p.m_scale = 2.0f;
        p.m_alpha = 0.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, SetupRnd(80.0f, 200.0f), a.angle);
        p.m_frame = RandomInt(3);
        // The scale argument is an item id in this row, and m_param ends up holding a colour.
        // m_scale has its own fixed value.
        SetupApplySeedColour(manager, p, a);
        break;
    case 99:
    case 309:
        p.m_life = 2.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 2.0f;
        p.m_angle = 0.0f;
        SetupDir(p, SetupRnd(60.0f, 200.0f), a.angle);
        p.m_frame = 0;
        break;
    case 100:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        SetupDir(p, a.scale, a.angle);
        p.m_frame = RandomInt(2);
        break;
    case 101:
        p.m_life = 0.5f;
        p.m_scale = 0.5f;
        p.m_alpha = 1.0f;
        p.m_vy = 150.0f;
        break;
    case 104:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        break;
    case 105:
        p.m_life = 0.25f;
        p.m_scale = 0.2f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        break;
    case 106:
        p.m_life = 3.0f;
        p.m_scale = 0.7f;
        p.m_alpha = 1.0f;
        p.m_vx = SetupRnd(-40.0f, 40.0f);
        p.m_vy = -20.0f;
        break;
    case 108:
        p.m_life = 3.0f;
        p.m_scale = 0.0f;
        p.m_frame = 0;
        break;
    case 111: {
        p.m_life = 3.0f;
        p.m_scale = 0.0f;
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
        ParticleAvatarView avatar;
        // A found avatar overrides the caller's position; without one the particle stays where
        // Particle::Setup put it.
        if (SetupFindParamAvatar(manager, p, avatar)) {
            p.m_x = avatar.pos.x;
            p.m_y = avatar.pos.y;
        }
        break;
    }
    case 112:
    case 113:
    case 202:
    case 391:
    case 392:
    case 393:
        p.m_life = 1.0f;
        p.m_scale = 2.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, a.scale, a.angle);
        break;
    case 114:
        p.m_life = 2.0f;
        p.m_scale = 0.1f;
        p.m_alpha = 1.0f;
        if (std::fabs(a.angle) > 0.1f)
            SetupDir(p, 10.0f, a.angle);
        // The scale picks a colour step: below 1, below 2, below 3, and the rest. The comparisons
        // must stay in rising order. The last step, from 3 up, is also the one for which the
        // set-up sound table plays this id's sound.
        if (a.scale < 1.0f)
            p.m_frame = SetupColorParam(0x0000FF00);
        else if (a.scale < 2.0f)
            p.m_frame = SetupColorParam(0x00FFFF00);
        else if (a.scale < 3.0f)
            p.m_frame = SetupColorParam(0x00FF0000);
        else
            p.m_frame = 0;
        break;
    case 115:
    case 128:
        p.m_life = 0.7f;
        p.m_scale = 1.0f;
        SetupDir(p, 5.0f * a.scale, SetupWrapOnce(a.angle + SetupRnd(-5.0f, 5.0f)));
        SetupJitter(p, 20.0f);
        p.m_frame = 0;
        break;
    case 117:
    case 118: {
        static constexpr uint32_t kColours[] = {0x0000FFFF, 0x00FFFFFF, 0x00FF00FF,
                                                0xFFFF00FF, 0xFF00FFFF, 0xFF0000FF};
        p.m_life = a.value == 1.0f ? 2.0f : SetupRnd(20.0f, 30.0f);
        p.m_scale = 0.0f;
        p.m_alpha = SetupRnd(0.25f, 0.75f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        // The speed has its own statement because the heading is drawn in the next call: as two
        // arguments of one call they could be drawn in either order.
        const float speed = SetupRnd(0.0f, 100.0f);
        SetupDir(p, speed, SetupRnd(0.0f, 360.0f));
        p.m_priority = 0;
        const float r = SetupRnd(0.0f, 6.0f);
        // Below 1 picks the first colour, below 2 the second, ...; 6 itself the last.
        p.m_frame = SetupColorParam(kColours[std::min(TruncateToInt(r), 5)]);
        break;
    }
    case 120:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 40.0f, a.angle);
        break;
    case 124:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = SetupRnd(-720.0f, 720.0f);
        SetupDir(p, 60.0f, SetupRnd(0.0f, 360.0f));
        break;
    case 126:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = SetupRnd(1.0f, 1.5f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_frame = RandomInt(4);
        break;
    case 127: {
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_vx = SetupRnd(-20.0f, 20.0f);
        p.m_vy = SetupRnd(-20.0f, 10.0f);
        ParticleAvatarView avatar;
        // The pet's position is read only when the avatar exists and has a pet; otherwise the
        // caller's position remains. The velocity is drawn before the lookup, so the draws do not
        // depend on its result.
        if (SetupFindParamAvatar(manager, p, avatar) && avatar.hasPet) {
            p.m_x = avatar.petPos.x;
            p.m_y = avatar.petPos.y;
        }
        break;
    }
    case 130:
        p.m_life = 1.0f;
        p.m_scale = a.angle > 90.0f && a.angle < 270.0f ? SetupRnd(-720.0f, 0.0f) : SetupRnd(0.0f, 720.0f);
        p.m_alpha = 0.3f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, a.scale, a.angle);
        p.m_vy -= 50.0f;
        break;
    case 132:
    case 148:
        p.m_life = 5.0f;
        p.m_scale = 6.0f;
        p.m_alpha = 0.0f;
        SetupApplyIdFromScale(p, a);
        break;
    case 134:
        p.m_life = 0.25f;
        p.m_scale = 0.25f;
        p.m_alpha = 1.0f;
        SetupDir(p, a.scale, a.angle);
        break;
    case 135:
        p.m_life = 2.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, SetupRnd(80.0f, 200.0f), a.angle);
        break;
    case 138:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        break;
    case 143:
    case 145:
    case 146:
    case 147:
    case 184:
    case 209:
    case 217:
    case 244:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        break;
    case 153: {
        p.m_life = 1.0f;
        const CL_Vec2<float> from{a.x, a.y};
        // The angle and scale arguments are cell numbers here. Cells are 32 wide and 16 leads to
        // the middle, so cell 3 is at 112.
        const CL_Vec2<float> to{a.angle * 32.0f + 16.0f, a.scale * 32.0f + 16.0f};
        // The length is counted in cells: from (16, 16) to the middle of cell (3, 0) is 96 units,
        // which gives 3.
        p.m_scale = std::hypot(to.x - from.x, to.y - from.y) / 32.0f;
        p.m_alpha = 1.0f;
        p.m_angle = AngleBetweenPointsDeg(to, from);
        break;
    }
    case 154:
    case 255:
        p.m_life = 0.5f;
        p.m_scale = 0.1f;
        p.m_alpha = 1.0f;
        // The particle starts `scale` away along the angle and flies back. With scale 40 and angle
        // 0 it starts 40 to the right with vx -80 and covers those 40 units in its life of 0.5, so
        // speed, offset and life belong together.
        SetupScaledDir(p, a, -2.0f);
        p.m_x += a.scale * std::cos(a.angle * kSetupDegToRad);
        p.m_y += a.scale * std::sin(a.angle * kSetupDegToRad);
        break;
    case 159:
        p.m_life = 0.25f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        break;
    case 160:
    case 161:
    case 175:
    case 277:
    case 278:
    case 279:
    case 368:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        break;
    case 163:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.1f;
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        break;
    case 164:
    case 166:
    case 339:
        p.m_life = 0.5f;
        p.m_scale = a.angle;
        p.m_alpha = a.scale;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 200.0f, a.angle);
        if (a.type == 166) {
            static constexpr uint32_t kColours[] = {0x04CAEEFF, 0xED79EDFF, 0x4061F2FF};
            p.m_frame = SetupColorParam(SetupPickColour(kColours, 3));
        }
        break;
    case 165:
        p.m_life = 0.4f;
        p.m_scale = 0.1f;
        p.m_alpha = 0.1f;
        break;
    case 169:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        break;
    case 171:
    case 172:
    case 173:
        p.m_life = 2.0f;
        p.m_alpha = 1.0f;
        p.m_vx = SetupRnd(-20.0f, 20.0f);
        p.m_vy = -50.0f;
        p.m_frame = TruncateToInt(a.angle);
        break;
    case 176:
        p.m_life = 0.5f;
        p.m_angle = 0.0f;
        break;
    case 177:
    case 178:
        p.m_life = 1.0f;
        p.m_scale = 0.1f;
        p.m_alpha = 0.01f;
        // Id 177 keeps the caller's angle. This draw comes before the velocity and frame draws,
        // and the second one for id 178 comes after them, so the two blocks cannot be merged
        // without changing the sequence.
        if (a.type == 178)
            p.m_angle = SetupRnd(-60.0f, 60.0f);
        p.m_vx = SetupRnd(-5.0f, 5.0f);
        p.m_vy = SetupRnd(-5.0f, 5.0f);
        p.m_frame = RandomInt(2);
        if (a.type == 178)
            p.m_originX = SetupRnd(0.01f, 0.3f);
        break;
    case 179:
        p.m_life = 1.0f;
        p.m_alpha = 0.01f;
        // Keeps the caller's height, as m_y may be moved up by 32 just below.
        p.m_originY = a.y;
        if (a.scale == 0.0f)
            p.m_y -= 32.0f;
        break;
    case 180:
    case 230:
        p.m_life = 1.0f;
        p.m_alpha = 0.01f;
        p.m_vx = SetupRnd(-5.0f, 5.0f);
        p.m_vy = SetupRnd(-5.0f, 5.0f);
        break;
    case 181:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.1f;
        break;
    case 182:
        p.m_life = 0.5f;
        p.m_alpha = 0.0f;
        SetupScaledDir(p, a, 2.0f);
        break;
    case 183: {
        p.m_life = 1.0f;
        p.m_scale = SetupRnd(2.0f, 3.0f);
        const float speed = SetupRnd(10.0f, 100.0f);
        if (a.scale != 1.0f)
            SetupDir(p, speed, SetupWrapOnce(a.angle + 180.0f + SetupRnd(-20.0f, 20.0f)));
        else
            SetupDir(p, speed, a.angle);
        // Each channel is drawn into its own variable, since draws written as arguments of
        // SetupColorWord could run in any order and swap the channels.
        const int32_t red = RandomRangeInt(0, 128);
        const int32_t green = RandomRangeInt(200, 255);
        const int32_t blue = RandomRangeInt(0, 128);
        const int32_t alpha = RandomRangeInt(220, 256);
        p.m_param = SetupColorParam(SetupColorWord(red, green, blue, alpha));
        break;
    }
    case 185:
        p.m_life = 0.5f;
        p.m_scale = 0.0f;
        p.m_alpha = 0.01f;
        break;
    case 186:
        p.m_life = 0.5f;
        p.m_scale = 0.01f;
        p.m_alpha = 0.01f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 2.0f);
        break;
    case 189:
    case 211:
        p.m_life = 0.5f;
        p.m_frame = RandomInt(2);
        break;
    case 191:
    case 208:
    case 247:
        p.m_life = 30.0f;
        p.m_scale = 5.0f * a.scale;
        p.m_alpha = 0.0f;
        SetupScaledDir(p, a, 1.25f);
        // Frame 1 marks a flight towards negative x, so the test needs the velocity from the line
        // above it. Otherwise the frame stays at the 0 from Particle::Setup.
        if (p.m_vx < 0.0f)
            p.m_frame = 1;
        break;
    case 192:
        p.m_life = 0.5f;
        p.m_scale = a.scale / 32.0f;
        p.m_alpha = 1.0f;
        p.m_frame = RandomInt(8);
        break;
    case 193: SetupApplyBoltRule(p, a, 64.0f, 96.0f); break;
    case 239: SetupApplyBoltRule(p, a, 211.2f, 144.0f); break;
    case 194:
        p.m_life = 0.25f;
        p.m_scale = 0.1f;
        p.m_alpha = 2.0f;
        // 384 x 0.25 = 96, exactly the height by which the start is raised, so the fall ends at
        // the caller's y as the life ends. Id 240 follows the same sum: 576 x 0.25 = 144.
        p.m_vy = 384.0f;
        p.m_y -= 96.0f;
        break;
    case 196:
        p.m_life = 0.5f;
        p.m_alpha = 0.0f;
        break;
    case 197:
        p.m_life = 2.0f + SetupRnd(0.0f, 1.0f);
        // The angle serves as a switch here: -10 gives 1 and 0 gives 0. The limit of -9.9 avoids
        // an exact comparison.
        p.m_scale = a.angle < -9.9f ? 1.0f : 0.0f;
        p.m_alpha = SetupRnd(-180.0f, 180.0f);
        p.m_originX = a.x;
        p.m_originY = a.y;
        p.m_frame = RandomInt(2);
        break;
    case 198:
        p.m_life = 2.0f;
        p.m_scale = 0.0f;
        p.m_alpha = 1.0f;
        break;
    case 199:
        p.m_life = 1.0f;
        p.m_scale = 0.0f;
        p.m_vx = SetupRnd(-5.0f, 5.0f);
        p.m_vy = SetupRnd(-5.0f, 5.0f);
        break;
    case 205:
    case 340:
    case 342:
        p.m_life = a.scale;
        p.m_scale = 0.2f;
        SetupDir(p, SetupRnd(30.0f, 60.0f), a.angle);
        // The frame arrives with its sign reversed: a value of -7 gives frame 7.
        p.m_frame = LegacyFrameFromServer(-a.value);
        break;
    case 206:
        p.m_life = 0.5f;
        p.m_scale = SetupRnd(0.1f, 0.3f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, a.scale, a.angle);
        if (RandomInt(2) != 0)
            p.m_frame = 1;
        break;
    case 207:
        p.m_life = 0.125f;
        p.m_scale = 1.0f;
        p.m_angle = 0.0f;
        SetupScaledDir(p, a, 8.0f);
        p.m_frame = 0;
        break;
    case 210:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = SetupRnd(-1080.0f, 1080.0f);
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, a.scale, a.angle);
        break;
    case 212:
    case 276:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        break;
    case 213: {
        p.m_life = 3.0f;
        p.m_alpha = 0.1f;
        const float u = a.angle + SetupRnd(-20.0f, 20.0f);
        p.m_angle = u;
        SetupDir(p, SetupRnd(100.0f, 300.0f), u);
        // The choice and both channels are drawn before the branches, so each outcome uses three
        // draws. The choice decides which channel is held at 255: blue for 0, green for 1 and red
        // otherwise.
        const int32_t k = RandomInt(3);
        const int32_t first = RandomRangeInt(0, 256);
        const int32_t second = RandomRangeInt(0, 256);
        if (k == 0)
            p.m_frame = SetupColorParam(SetupColorWord(first, second, 255, 255));
        else if (k == 1)
            p.m_frame = SetupColorParam(SetupColorWord(first, 255, second, 255));
        else
            p.m_frame = SetupColorParam(SetupColorWord(255, first, second, 255));
        break;
    }
    case 216:
        p.m_life = 0.4f;
        p.m_scale = 1.0f;
        p.m_vx = SetupRnd(-20.0f, 20.0f);
        p.m_vy = -30.0f;
        break;
    case 218:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        // Keeps the starting vx, so it must come after SetupScaledDir. m_originX is a speed in
        // this row, not a position.
        p.m_originX = p.m_vx;
        break;
    case 219:
        p.m_life = 0.5f;
        SetupDir(p, SetupRnd(70.0f, 120.0f), a.angle);
        p.m_frame = RandomInt(2);
        break;
    case 222:
        p.m_life = 0.25f;
        p.m_scale = a.scale / 32.0f;
        p.m_alpha = 0.2f;
        p.m_param = TruncateToInt(a.value);
        break;
    case 223:
        p.m_life = 0.5f;
        p.m_scale = 0.01f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_frame = LegacyFrameFromServer(a.scale);
        break;
    case 226:
    case 329:
        p.m_life = 0.25f;
        p.m_scale = a.scale / 32.0f;
        p.m_alpha = 0.2f;
        p.m_frame = RandomInt(15);
        break;
    case 228:
        p.m_life = 10.0f;
        p.m_scale = 1.0f;
        break;
    case 229:
        p.m_life = 0.2f;
        p.m_alpha = 1.0f;
        break;
    case 231:
    case 258:
    case 272:
    case 325: SetupRow231(p); break;
    case 234: {
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = a.value;
        ParticleAvatarView avatar;
        if (SetupFindParamAvatar(manager, p, avatar)) {
            p.m_x = avatar.pos.x + 6.0f;
            p.m_y = avatar.pos.y + 34.0f;
        }
        break;
    }
    case 235:
        p.m_life = 1.0f;
        p.m_scale = 0.1f;
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, 30.0f, a.angle);
        break;
    case 236:
    case 257:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = a.scale;
        // Moves the start back against the angle: scale 2 at angle 0 starts 40 units to the left.
        // The velocity stays at the zero from Particle::Setup.
        p.m_x -= 20.0f * a.scale * std::cos(a.angle * kSetupDegToRad);
        p.m_y -= 20.0f * a.scale * std::sin(a.angle * kSetupDegToRad);
        break;
    case 238:
    case 253:
        p.m_life = 0.5f;
        p.m_scale = 1.0f;
        p.m_alpha = a.value;
        // The pulse comes from the game tick and not from a random draw, so particles set up on
        // the same tick get the same push.
        SetupAimedUpward(p, a, SinPulse(250, manager.GetClock().GetGameTick()));
        break;
    case 240:
        p.m_life = 0.25f;
        p.m_scale = 0.1f;
        p.m_alpha = 6.6f;
        p.m_vy = 576.0f;
        p.m_y -= 144.0f;
        break;
    case 245:
    case 394:
        p.m_life = SetupRnd(2.5f, 3.5f);
        p.m_alpha = a.value;
        SetupDir(p, a.value, a.angle);
        break;
    case 254:
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 255.0f;
        break;
    case 267: {
        p.m_life = 1.0f;
        p.m_scale = 1.0f;
        ParticleAvatarView avatar;
        if (SetupFindParamAvatar(manager, p, avatar)) {
            // Both offsets are drawn only when the avatar is found, x before y. Without an avatar
            // nothing is drawn and the caller's position stays.
            const float dx = SetupRnd(-32.0f, 32.0f);
            const float dy = SetupRnd(-32.0f, 0.0f);
            p.m_x = avatar.pos.x + dx;
            p.m_y = avatar.pos.y + dy;
        }
        break;
    }
    case 274:
        SetupRow231(p);
        p.m_frame = LegacyFrameFromServer(a.value);
        break;
    case 282:
        p.m_life = a.scale == 1.0f || a.scale == 2.0f ? 1.75f : 2.5f;
        p.m_alpha = a.value;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_vx = a.value != 0.0f ? 8.5f + SetupRnd(2.0f, 5.0f) : -8.5f + SetupRnd(-2.0f, -5.0f);
        p.m_vy = -1.5f + SetupRnd(-1.0f, -3.0f);
        p.m_frame = 0;
        break;
    case 287:
        p.m_life = 2.0f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        SetupDir(p, SetupRnd(80.0f, 200.0f), a.angle);
        p.m_frame = RandomRangeInt(2, 5);
        break;
    case 288:
        p.m_life = 1.0f;
        p.m_scale = SetupRnd(0.5f, 1.2f);
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        p.m_priority = 0;
        break;
    case 297:
        p.m_life = 15.0f;
        p.m_angle = 0.0f;
        break;
    case 299:
        p.m_life = 0.25f;
        p.m_scale = 1.0f;
        p.m_alpha = static_cast<float>(RandomInt(3));
        SetupScaledDir(p, a, 4.0f);
        p.m_frame = 0;
        break;
    case 302: {
        p.m_life = 1.0f;
        p.m_scale = 0.0f;
        p.m_vx = SetupRnd(-10.0f, 10.0f);
        p.m_vy = SetupRnd(-10.0f, 10.0f);
        p.m_frame = 0;
        ParticleAvatarView avatar;
        if (SetupFindParamAvatar(manager, p, avatar)) {
            // Uses the drawn position, unlike the rows that read `pos`, and starts 16 units to the
            // side picked by `facing`.
            p.m_x = avatar.renderPos.x + (avatar.facing != 0 ? 16.0f : -16.0f);
            p.m_y = avatar.renderPos.y;
        }
        break;
    }
    case 314:
    case 315:
    case 316:
    case 317:
        p.m_life = 0.3f;
        p.m_alpha = 0.2f;
        break;
    case 322: p.m_life = 0.5f; break;
    case 324:
        SetupSwingStart(p, a);
        p.m_scale = 1.0f;
        p.m_vx = a.angle + SetupRnd(-20.0f, 20.0f);
        p.m_vy = SetupRnd(-150.0f, -100.0f);
        p.m_frame = RandomInt(8);
        break;
    case 333: {
        p.m_life = 0.5f;
        // A whole factor multiplies the usual size of 1 per 32 units: factor 3 with scale 64 gives
        // 6.
        const int32_t factor = RandomRangeInt(1, 4);
        p.m_scale = static_cast<float>(factor) * a.scale / 32.0f;
        p.m_alpha = 1.0f;
        break;
    }
    case 345:
    case 346:
        p.m_life = 0.25f;
        p.m_scale = 0.5f;
        p.m_alpha = 1.0f;
        SetupScaledDir(p, a, 4.0f);
        break;
    case 348:
    case 349:
    case 350:
    case 351: SetupRocketRow(p, a, 348); break;
    case 353:
        p.m_life = 1.5f;
        p.m_scale = 1.0f;
        p.m_alpha = 1.0f;
        p.m_angle = 0.0f;
        p.m_frame = RandomRangeInt(0, 2);
        break;
    case 354:
    case 355:
    case 356:
    case 357: SetupRocketRow(p, a, 354); break;
    case 361:
        p.m_life = a.scale;
        // The size is drawn before the swing and tilt. Calling SetupSwingStart first, as the
        // neighbouring rows do, would change the order of the draws.
        p.m_scale = SetupRnd(0.4f, 0.6f);
        p.m_alpha = SetupRnd(-90.0f, 90.0f);
        p.m_angle = SetupRnd(-90.0f, 90.0f);
        p.m_vx = a.angle + SetupRnd(-20.0f, 20.0f);
        p.m_vy = SetupRnd(-150.0f, -100.0f);
        // Truncation turns the range into whole frames: 6.0 up to just under 7 gives 6, and 9.99
        // gives 9.
        p.m_frame = TruncateToInt(SetupRnd(6.0f, 10.0f));
        break;
    case 365:
        SetupSwingStart(p, a);
        p.m_scale = 0.6f;
        SetupSwingVelocity(manager, p, a);
        break;
    case 366:
        SetupSwingStart(p, a);
        p.m_scale = 0.1f;
        p.m_vx = a.angle + SetupRnd(-20.0f, 20.0f);
        p.m_vy = 0.0f;
        p.m_frame = TruncateToInt(SetupRnd(13.0f, 16.0f));
        break;
    case 370:
    case 371:
        p.m_life = 2.0f;
        p.m_scale = 2.0f;
        p.m_alpha = SetupRnd(-60.0f, 60.0f);
        p.m_angle = SetupRnd(-10.0f, 10.0f);
        p.m_vx = SetupRnd(-16.0f, 16.0f);
        p.m_vy = SetupRnd(-25.0f, -15.0f);
        // The variant is drawn between the velocity and the frame. SetupNoteRow draws the same
        // velocity ranges but goes straight on to the frame, so it cannot stand in for these
        // lines.
        p.m_variant = static_cast<float>(RandomRangeInt(1, 3));
        p.m_frame = RandomInt(2);
        break;
    case 374:
        p.m_life = 0.6f;
        p.m_scale = 0.4f;
        // The origin is set off from the caller's point, while m_x and m_y keep that point itself.
        p.m_originX = a.x - 4.0f;
        p.m_originY = a.y - 14.0f;
        break;
    case 375:
    case 377:
    case 378:
        p.m_life = 0.8f;
        p.m_scale = 1.0f;
        p.m_originX = a.x;
        p.m_originY = a.y - 14.0f;
        break;
    case 376:
        p.m_life = 0.8f;
        p.m_scale = 1.0f;
        p.m_alpha = 0.2f;
        p.m_originX = a.x;
        p.m_originY = a.y - 48.0f;
        break;
    case 379:
        p.m_life = 0.5f;
        SetupBindToLocalPlayer(manager, p);
        break;
    case 380:
        p.m_life = 0.2f;
        p.m_scale = a.scale / 32.0f;
        p.m_alpha = 1.0f;
        // The start delay of ids 380 and 381 is set by Particle::Setup once this row has returned,
        // so a delay written here would be overwritten.
        SetupBindToLocalPlayer(manager, p);
        break;
    case 381:
        p.m_life = 0.3f;
        SetupBindToLocalPlayer(manager, p);
        break;
    case 382:
        // Drawn before the shared row, which makes draws of its own. SetupRow18 does not touch
        // m_variant, so the value remains.
        p.m_variant = static_cast<float>(RandomRangeInt(0, 2));
        SetupRow18(p, a);
        break;
    case 383:
        p.m_variant = static_cast<float>(RandomRangeInt(0, 2));
        SetupRow31(p);
        break;
    case 384: {
        p.m_life = 0.5f;
        p.m_scale = SetupRnd(0.5f, 1.0f);
        p.m_alpha = 1.0f;
        p.m_angle = SetupRnd(0.0f, 360.0f);
        // Sign and size are drawn separately for each axis, so each speed lies between 0.5 and 1
        // either way and is never close to zero.
        const float sx = SetupRnd(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        p.m_vx = sx * SetupRnd(0.5f, 1.0f);
        const float sy = SetupRnd(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        p.m_vy = sy * SetupRnd(0.5f, 1.0f);
        p.m_variant = SetupRnd(0.0f, 1.0f);
        break;
    }
    default: break;
    }
}

// Truncates towards zero first and clamps the whole number afterwards: 12.9 gives 12, -3.7 gives
// -3 and 5000000 gives 1048576. Rows that store a colour in m_frame write it directly and do not
// come through here.
int32_t LegacyFrameFromServer(float value)
{
    constexpr int32_t kMaxServerFrame = 1 << 20;
    return std::clamp(TruncateToInt(value), -kMaxServerFrame, kMaxServerFrame);
}

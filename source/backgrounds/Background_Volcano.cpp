/*
 * Builds a volcano scene out of generic layers and adds a smoke plume that it runs itself. Reset
 * fills the base class's back and front layers, works out where the crater lies on screen, and
 * only then creates the puffs, which start from that point. On each Update the base class moves
 * its layers first, then the crater follows its mountain row and puffs that have left the top are
 * sent back to it. Render draws the base scene and lays the smoke over it. m_craterPos ties these
 * steps together and has to keep matching the row's position.
 */
#include "source/backgrounds/Background_Volcano.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/ParallaxRows.h"

namespace {

// Scale in units of s = W / 1024.
constexpr ParallaxRow kVolcanoRows[] = {
    {1000, 1, "game/mtn_vulbg1.hxtex", 1.0f, 20.0f, 0.0f, 0.0f, 0.9f, false, false, false, 0.0f, 0.0f, false},
    {900, 2, "game/mtn_vulbg2.hxtex", 1.0f, 30.0f, 0.0f, 0.0f, 0.9f, false, false, false, 0.0f, 0.0f, false},
    {800, 3, "game/mtn_vulbg3.hxtex", 1.0f, 50.0f, 0.0f, 0.0f, 1.15f, false, false, false, 0.0f, 0.0f, false},
    {700, 4, "game/mtn_vulbg4.hxtex", 1.0f, 70.0f, 0.0f, 0.0f, 1.1f, false, false, false, 0.0f, 0.0f, false},
};
// The first mountain row stays the second back layer after sorting.
constexpr size_t kCraterRowLayer = 1;

}  // namespace

void Background_Volcano::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float s = screen.x / 1024.0f;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/mtn_skybg.hxtex", s, 1.0f);
    AddParallaxRows(*this, kVolcanoRows, s);
    SurfaceAnim* band = UseSurface(32, "game/mtn_clouds1.hxtex");
    RenderObject clouds = MakeLayer(band);
    clouds.m_minX = -screen.x;
    clouds.m_maxX = screen.x;
    clouds.m_maxY = screen.y;
    // One scale for both axes stretches the picture to exactly one screen width, so the tile width
    // equals screen.x: a 512 pixel picture on a 1024 pixel screen gets scale 2 and a tile of 1024.
    const float bandScale = screen.x / static_cast<float>(band->GetWidth());
    clouds.m_stepScale[0] = {bandScale, bandScale};
    clouds.m_alignment = 0;
    clouds.m_tileMode = 1;
    clouds.m_tileWidth = static_cast<float>(band->GetWidth()) * bandScale;
    clouds.m_bWrapX = true;
    AddFrontLayer(clouds);
    SurfaceAnim* embers = UseSurface(33, "game/particles2.hxtex");
    for (int32_t n = 1; n <= 256; ++n) {
        RenderObject ember = MakeLayer(embers);
        ember.m_depth = n;
        // The wrap area reaches 16 * s past the screen on each side, so that embers change sides
        // out of view instead of popping at the border.
        ember.m_minX = ember.m_minY = -16.0f * s;
        ember.m_maxX = screen.x + 16.0f * s;
        ember.m_maxY = screen.y + 16.0f * s;
        ember.m_bWrapX = ember.m_bWrapY = true;
        ember.m_bFollowCameraX = true;
        ember.m_parallaxSpeed = 20.0f;
        ember.m_bMoving = true;
        const float vx = RandomRangeFloat(5.0f, 10.0f) * s;
        const float vy = RandomRangeFloat(25.0f, 50.0f) * s;
        ember.m_stepVelocity[0] = {vx, vy};
        ember.m_stepAcceleration[0] = {RandomRangeFloat(0.01f, 0.1f) * s, 0.0f};
        // Half of the embers drift the other way. Velocity and acceleration are negated together;
        // flipping only one would make the ember brake and turn round.
        if (RandomInt(2) == 1) {
            ember.m_stepVelocity[0].x = -ember.m_stepVelocity[0].x;
            ember.m_stepAcceleration[0].x = -ember.m_stepAcceleration[0].x;
        }
        const float x = RandomRangeFloat(ember.m_minX, ember.m_maxX);
        ember.m_pos = ember.m_startPos = {x, RandomRangeFloat(ember.m_minY, ember.m_maxY)};
        ember.m_framesX = ember.m_framesY = 16;
        ember.m_stepFrame[0] = {3, 0};
        const float sy = RandomRangeFloat(0.5f, 1.0f) * s;
        const float sx = RandomRangeFloat(0.5f, 1.0f) * s;
        ember.m_stepScale[0] = {sx, sy};
        ember.m_stepTexelInset[0] = 1;
        ember.m_stepRotating[0] = true;
        ember.m_stepRotationSpeed[0] = RandomRangeFloat(10.0f, 180.0f);
        AddFrontLayer(ember);
    }
    if (m_backLayers.size() > kCraterRowLayer && m_pSurfaces[1]) {
        const RenderObject& row = m_backLayers[kCraterRowLayer];
        // The crater sits 47.5% across the picture and 77.5% of its height above the row's
        // position, with up being negative y. At scale 1, a 1000 x 400 picture puts it 475 right
        // of and 310 above m_pos. Surface 1 and layer kCraterRowLayer must belong to the same row,
        // since one supplies the size and the other the scale.
        m_craterPos = {static_cast<float>(m_pSurfaces[1]->GetWidth()) * 0.475f * row.m_stepScale[0].x + row.m_pos.x,
                       -static_cast<float>(m_pSurfaces[1]->GetHeight()) * 0.775f * row.m_stepScale[0].y + row.m_pos.y};
    }
    // Must come after the crater position is set, because the puffs copy it.
    AddSmokePuffs(s);
    Background_Customizable::Reset(refresh);
}

void Background_Volcano::AddSmokePuffs(float s)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SurfaceAnim* smoke = UseSurface(6, "game/mtn_cloud_01.hxtex");
    for (int32_t i = 0; i < 128; ++i) {
        RenderObject puff = MakeLayer(smoke);
        puff.m_maxX = screen.x;
        puff.m_maxY = screen.y;
        puff.m_bFollowCameraX = true;
        puff.m_parallaxSpeed = 20.0f;
        puff.m_bMoving = true;
        puff.m_stepVelocity[0] = {RandomRangeFloat(-100.0f, 100.0f), -100.0f};
        puff.m_color = 0xFFFFFF80;
        puff.m_stepScale[0] = {0.5f * s, 0.5f * s};
        puff.m_stepScaleRate[0] = {1.0f, 1.0f};
        puff.m_depth = 500;
        puff.m_stepFlipX[0] = RandomInt(2) == 0;
        puff.m_stepFlipY[0] = RandomInt(2) == 0;
        // Scattering the puffs up to 500 above the crater gives a drawn-out plume from the first
        // frame rather than one clump.
        puff.m_pos = {m_craterPos.x, m_craterPos.y + RandomRangeFloat(-500.0f, 0.0f)};
        puff.m_startPos = m_craterPos;
        m_smokePuffs.push_back(puff);
    }
}

void Background_Volcano::Update()
{
    Background_Customizable::Update();
    if (m_backLayers.size() > kCraterRowLayer) {
        // Adds the row's own camera shift, so the crater stays on the mountain while the view
        // scrolls.
        m_craterPos.x += m_backLayers[kCraterRowLayer].m_cameraVelocity.x;
        m_craterPos.y += m_backLayers[kCraterRowLayer].m_cameraVelocity.y;
    }
    const float w = m_screenSize.x;
    const float x = m_craterPos.x;
    bool hasSecond = false;
    CL_Vec2<float> second{0.0f, m_craterPos.y};
    // Near a screen edge the wrapped crater can show on both sides, so a second source is set one
    // screen width away: with w = 1024, x = 10 gives 1034 and x = 1010 gives -14. Once it is 25 or
    // more outside, the crater itself is moved across: -30 becomes 994.
    if (x < 25.0f || x > w - 25.0f) {
        if (x > -25.0f && x < 25.0f) {
            hasSecond = true;
            second.x = w + x;
        } else if (x > w - 25.0f && x < w + 25.0f) {
            hasSecond = true;
            second.x = x - w;
        } else if (x < 0.0f) {
            m_craterPos.x = x + w;
        } else if (x > w) {
            m_craterPos.x = x - w;
        }
    }
    for (RenderObject& puff : m_smokePuffs) {
        puff.Update();
        puff.WrapPosition();
        // The 1 in 1000 draw per puff and update spreads the returns out, so the plume does not
        // pulse. Only puffs already more than 100 above the screen top are eligible, so none
        // vanishes in view.
        if (RandomInt(1000) == 0 && puff.m_pos.y < -100.0f) {
            puff.m_pos = hasSecond && RandomInt(2) == 0 ? second : m_craterPos;
            puff.m_stepTime = 0.0f;
            puff.m_stepVelocity[0] = {RandomRangeFloat(-100.0f, 100.0f), -100.0f};
        }
    }
}

void Background_Volcano::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Background_Customizable::Render(cameraPos, detail);
    if (detail <= 0.1f)
        return;
    for (RenderObject& puff : m_smokePuffs)
        puff.Render(cameraPos);
}

// The layered background most newer backgrounds are built on: a sky colour and any number of
// layers in three lists (back and middle behind the world, front in front of it). A layer is one
// texture drawn once or repeated across the screen, optionally following the camera at its own
// speed, moving, stepping through sprite frames, turning, growing, cycling its hue, bobbing or
// shimmering. A derived class adds its layers in its Reset and then calls this class's Reset.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Background_Customizable : public Background {
public:
    static constexpr int32_t kMaxSteps = 16;
    static constexpr int32_t kTextureSlots = 48;

    class RenderObject {
    public:
        RenderObject();
        virtual ~RenderObject() = default;
        RenderObject(const RenderObject&) = default;
        RenderObject& operator=(const RenderObject&) = default;

        virtual void WrapPosition();
        virtual void FollowCamera(const CL_Vec2<float>& cameraPos);
        virtual void Update();
        virtual void Render(const CL_Vec2<float>& cameraPos);
        virtual void Reset();

        SurfaceAnim* m_pSurface = nullptr;
        CL_Vec2<float> m_pos{0.0f, 0.0f};
        int32_t m_depth = 0;
        bool m_bFollowCameraX = false;
        bool m_bFollowCameraY = false;
        float m_parallaxSpeed = 0.0f;
        CL_Vec2<float> m_cameraVelocity{0.0f, 0.0f};
        bool m_bMoving = false;
        bool m_bWrapY = false;
        bool m_bWrapX = false;
        std::array<CL_Vec2<float>, kMaxSteps> m_stepVelocity{};
        std::array<CL_Vec2<float>, kMaxSteps> m_stepAcceleration{};
        std::array<CL_Vec2<float>, kMaxSteps> m_stepScale{};
        std::array<CL_Vec2<float>, kMaxSteps> m_stepScaleRate{};
        float m_minX = 0.0f;
        float m_maxX = 0.0f;
        float m_minY = 0.0f;
        float m_maxY = 0.0f;
        std::array<CL_Vec2<int32_t>, kMaxSteps> m_stepFrame{};
        int32_t m_framesX = 1;
        int32_t m_framesY = 1;
        std::array<float, kMaxSteps> m_stepDuration{};
        float m_stepTime = 0.0f;
        int32_t m_stepCount = 1;
        int32_t m_curStep = 0;
        CL_Vec2<float> m_startPos{0.0f, 0.0f};
        bool m_bResetPosOnLoop = false;
        std::array<bool, kMaxSteps> m_stepVisible{};
        std::array<bool, kMaxSteps> m_stepRotating{};
        std::array<float, kMaxSteps> m_stepRotationSpeed{};
        float m_rotation = 0.0f;
        std::array<bool, kMaxSteps> m_stepFlipX{};
        std::array<bool, kMaxSteps> m_stepFlipY{};
        std::array<int32_t, kMaxSteps> m_stepTexelInset{};
        uint32_t m_color = 0xFFFFFFFF;
        int32_t m_alignment = 1;
        bool m_bHueCycle = false;
        float m_hue = 0.0f;
        float m_hueMin = 0.0f;
        float m_hueMax = 360.0f;
        bool m_bHuePingPong = false;
        bool m_bHueReverse = false;
        float m_hueSpeed = 1.0f;
        int32_t m_tileMode = 0;
        float m_tileWidth = 0.0f;
        float m_tileHeight = 0.0f;
        CL_Vec2<float> m_lastCameraPos{0.0f, 0.0f};
        bool m_bFirstCameraUpdate = true;
        float m_tileGap = 0.0f;
        float m_tileOverlap = 0.0f;
        bool m_bShimmer = false;
        int32_t m_phase = 0;
        bool m_bAdditive = false;
        bool m_bKeepFrameGrid = false;
        bool m_bBob = false;

    private:
        bool IsInert() const { return m_curStep < 0 || m_curStep >= m_stepCount || m_curStep >= kMaxSteps; }
        void UpdateHue(float deltaMs);
        void Draw(float x, float y, const CL_Vec2<float>& scale, uint32_t color) const;
        float BobbedY(const CL_Vec2<float>& scale) const;
        void DrawShimmerTile(float x, float y, CL_Vec2<float>& scale) const;
    };

    Background_Customizable();
    ~Background_Customizable() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail) override;

    virtual void AddParallaxLayer(int32_t depth, int32_t textureIndex, const std::string& path, float scale,
                                  float speed, uint32_t colour, const CL_Vec2<float>& pos, bool followY, bool useScale,
                                  float gap, bool gapped, bool fitHeight, float overlap, bool flipY, bool lowerForWide);
    virtual void AddTopLayer(int32_t textureIndex, const std::string& path, float ignored, float fraction);
    virtual void AddBottomLayer(int32_t textureIndex, const std::string& path, float ignored, float fraction);

    void SetSkyColor(uint32_t colour) { m_skyColor = colour; }
    void AddBackLayer(const RenderObject& layer) { m_backLayers.push_back(layer); }
    void AddMidLayer(const RenderObject& layer) { m_midLayers.push_back(layer); }
    void AddFrontLayer(const RenderObject& layer) { m_frontLayers.push_back(layer); }
    void RenderBackLayers(const CL_Vec2<float>& cameraPos);
    void RenderMidLayers(const CL_Vec2<float>& cameraPos);
    void RenderFrontLayers(const CL_Vec2<float>& cameraPos);
    static void SortLayersByDepth(std::vector<RenderObject>& layers);

    // The surface of a texture slot, created (blend mode 2) and loaded from `path` when the slot is
    // empty; an index outside the table gives null.
    SurfaceAnim* UseSurface(int32_t textureIndex, const std::string& path);
    // A new layer of one visible step drawing the slot's surface.
    RenderObject MakeLayer(SurfaceAnim* surface) const;

    std::array<std::unique_ptr<SurfaceAnim>, kTextureSlots> m_pSurfaces;
    std::vector<RenderObject> m_backLayers;
    std::vector<RenderObject> m_midLayers;
    std::vector<RenderObject> m_frontLayers;
    uint32_t m_skyColor = 0xFFFFFFFF;
};

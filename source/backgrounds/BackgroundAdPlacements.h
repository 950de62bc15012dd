// The advertising surfaces of the default scenery: billboards that travel with a hill row and a
// banner towed across the sky, drawn where the background says, collected while on screen and
// handed to the ad code's visibility report. Three switches of the world's ad-settings tile turn
// them on and off. Only where the ad kit runs (the host's AdsAvailable) does anything happen; the
// boards themselves (their channels, drawing and visibility reports) are the ad code's
// (source/store/BackgroundAdBoards.h): a placement here adds the frame picture it owns.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "source/store/BackgroundAdBoards.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SurfaceAnim;

struct AdPlacement {
    // The board the ad code draws; its frame is `frame`, its channel the placement's.
    BackgroundAdBoard board;
    std::shared_ptr<SurfaceAnim> frame;
    int32_t placementId = 0;
};

class BackgroundAdPlacements {
public:
    void ResetRows(int32_t count);
    void CreatePlacement(AdPlacement& record, const CL_Vec2<float>& offset, float width, float height, float insetX,
                         float insetY, int32_t placementId, const std::string& path, bool smoothing,
                         bool widthFromTexture, bool heightFromTexture, float scale);
    void AddRowPlacement(int32_t row, const CL_Vec2<float>& offset, float width, float height, float insetX,
                         float insetY, const std::string& path, float scale, int32_t placementId);
    // Moves the row's last placement up or down so that the bottom of its frame picture (a
    // billboard's posts) is at `feetY`; nothing when the row has none.
    void StandLastRowPlacement(int32_t row, float feetY);
    void AddMovingPlacement(const CL_Vec2<float>& offset, float width, float height, float insetX, float insetY,
                            const std::string& path, float speed, float startX, int32_t waitMs, int32_t placementId);
    void ResetReportTimer();
    void DrawRow(int32_t row, const CL_Vec2<float>& pos);
    void UpdateMoving(float tileSpan);
    // The switches follow the world's ad-settings tile (a world without one leaves them as they
    // are); a switch turned off pauses every ad channel. Report runs it first, once a frame.
    void RefreshSwitches();
    void Report(const std::vector<CL_Rect<float>>& cloudRects);

    std::vector<std::vector<BackgroundAdBoard>> m_rows;
    std::vector<BackgroundAdBoard> m_moving;
    // The frame pictures the boards show, kept for as long as the placements.
    std::vector<std::shared_ptr<SurfaceAnim>> m_frames;
    std::vector<int32_t> m_waitMs;
    std::vector<int32_t> m_waitResetMs;
    // The boards drawn on screen since the last report.
    std::vector<BackgroundAdBoard> m_drawn;
    bool m_bBillboardsOn = true;
    bool m_bSwitchAOn = true;
    bool m_bMovingOn = true;
    std::vector<float> m_movingX;
    std::vector<float> m_movingSpeed;
};

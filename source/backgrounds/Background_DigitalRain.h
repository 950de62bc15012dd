// Falling columns of green digits (background id 42): 200 small dim columns and 30 large bright
// ones over a sky picture, each on its own 16-pixel cell of world space, now and then spelling a
// greeting; a machine tile in the world switches a music loop on.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/TileSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct RainColumn {
    // mode -1: anywhere in rect; 0: at its top edge.
    void Place(const CL_Rect<float>& rect, int mode);
    // True when the column was placed anew or moved to another cell.
    bool Update(const CL_Rect<float>& rect, float lineScale, float seconds);

    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    int32_t cell = -1;
    std::vector<std::string> characters;

private:
    // The nearest free cell from this column's own, stepping by `direction`.
    void StepToFreeCell(int32_t direction);
};

class Background_DigitalRain : public Background {
public:
    static constexpr size_t kNearColumns = 30;
    static constexpr size_t kFarColumns = 200;

    Background_DigitalRain();
    ~Background_DigitalRain() override;

    void ApplyTileSettings(const TileSettings& tile);
    void SetMusicEnabled(bool on);

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool place) override;
    void Update() override;
    void SetZoom(const CL_Vec2<float>& zoom) override;
    void SetMusicVolume(float factor) override;

    // Cell index to the number of columns holding it, shared by every rain of the process.
    static std::map<int32_t, int32_t> s_occupiedCells;
    // Tests start from an empty table.
    static void ResetOccupiedCells() { s_occupiedCells.clear(); }

    float m_rescatterTimer = 0.0f;
    std::vector<RainColumn> m_nearColumns;
    std::vector<RainColumn> m_farColumns;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::unique_ptr<LoopingSound> m_pMusic;
};

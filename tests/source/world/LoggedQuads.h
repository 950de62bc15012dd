// The quads of the kit's draw log as the world tests read them: where each landed on screen, which
// frame of a sheet cut into a grid it showed, and its vertex colour.
#pragma once

#include "platform/render/DrawRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct LoggedQuad {
    float left;
    float top;
    int32_t frameX;
    int32_t frameY;
    uint8_t color[4];  // r, g, b, a
};

// The quads of the log's draws (triangle lists, six corners a quad; a draw of four corners without
// indices is one quad drawn at once), their frames read on a `columns` x `rows` grid. Textures are
// stored bottom row first, so a frame's row counts down from the top of the texture's coordinates.
inline std::vector<LoggedQuad> ReadLoggedQuads(const std::vector<platform::render::DrawRecord>& draws, int32_t columns,
                                               int32_t rows)
{
    std::vector<LoggedQuad> quads;
    for (const platform::render::DrawRecord& draw : draws) {
        // Each quad's six triangle corners: vertices in order, or as the indices name them.
        std::vector<size_t> corners;
        for (size_t i = 0; i < (draw.indices.empty() ? draw.vertices.size() : draw.indices.size()); ++i)
            corners.push_back(draw.indices.empty() ? i : draw.indices[i]);
        const float* m = draw.transform;
        const size_t quadCorners = draw.indices.empty() && corners.size() == 4 ? 4 : 6;
        for (size_t i = 0; i + quadCorners <= corners.size(); i += quadCorners) {
            LoggedQuad quad{1e9f, 1e9f, 0, 0, {}};
            float u = 1.0f;
            float v = 1.0f;
            for (size_t k = i; k < i + quadCorners; ++k) {
                const platform::render::LoggedVertex& vertex = draw.vertices[corners[k]];
                quad.left = std::min(quad.left, m[0] * vertex.position[0] + m[4] * vertex.position[1] + m[12]);
                quad.top = std::min(quad.top, m[1] * vertex.position[0] + m[5] * vertex.position[1] + m[13]);
                u = std::min(u, vertex.texCoord[0]);
                v = std::min(v, vertex.texCoord[1]);
            }
            quad.frameX = static_cast<int32_t>(u * static_cast<float>(columns) + 0.01f);
            quad.frameY = rows - 1 - static_cast<int32_t>(v * static_cast<float>(rows) + 0.01f);
            std::copy(std::begin(draw.vertices[corners[i]].color), std::end(draw.vertices[corners[i]].color),
                      std::begin(quad.color));
            quads.push_back(quad);
        }
    }
    return quads;
}

// The untextured drawing primitives: filled rectangles, outlines, lines, and rectangles framed by a
// 3 x 3 frame sheet. Each is one kit draw (a framed rectangle several) and none flushes the
// render batcher, so a primitive drawn while batched quads are pending lands below them.
// Rectangles are left, top, right, bottom; rotations are degrees about the pivot, clockwise on
// screen.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

void DrawFilledRect(uint32_t color, float x, float y, float width, float height, float rotation = 0.0f,
                    CL_Vec2<float> pivot = {});
void DrawFilledRectXYWH(float x, float y, float width, float height, uint32_t color, float rotation = 0.0f,
                        CL_Vec2<float> pivot = {});
void DrawFilledRectFromRect(const CL_Rect<float>& rect, uint32_t color, float rotation = 0.0f,
                            CL_Vec2<float> pivot = {});
void DrawFilledRectFromIntRect(const CL_Rect<int>& rect, uint32_t color, float rotation = 0.0f,
                               CL_Vec2<float> pivot = {});
void DrawFilledRectPosSize(CL_Vec2<float> position, CL_Vec2<float> size, uint32_t color, float rotation = 0.0f,
                           CL_Vec2<float> pivot = {});

// An outline of four filled rectangles, lineWidth thick, inside the rectangle.
void DrawRect(float x, float y, float width, float height, uint32_t color, float lineWidth = 1.0f,
              float rotation = 0.0f, CL_Vec2<float> pivot = {});
void DrawRectPosSize(CL_Vec2<float> position, CL_Vec2<float> size, uint32_t color, float lineWidth = 1.0f,
                     float rotation = 0.0f, CL_Vec2<float> pivot = {});
void DrawRectFromRect(const CL_Rect<float>& rect, uint32_t color, float lineWidth = 1.0f, float rotation = 0.0f,
                      CL_Vec2<float> pivot = {});

// A one-pixel line; lineWidth is accepted and has no effect. Not snapped.
void DrawLine(uint32_t color, float x1, float y1, float x2, float y2, float lineWidth = 1.0f, float rotation = 0.0f,
              CL_Vec2<float> pivot = {});

// A border cut from a frame sheet of 3 x 3 frames of 10 x 10 pixels (corners unscaled, edges
// stretched) around a filled inside. With `inset` the fill reaches under the border (7 pixels in
// from the left, 8 from the other sides), and `noFill` then leaves it out.
void DrawFramedRect(const CL_Rect<float>& rect, uint32_t fillColor, uint32_t frameColor, SurfaceAnim* frameSheet,
                    bool inset, bool noFill);
void DrawFramedRectFromIntRect(const CL_Rect<int>& rect, uint32_t fillColor, uint32_t frameColor,
                               SurfaceAnim* frameSheet, bool inset);

#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/math_types.hpp"

namespace quill {

// A small flat mesh in its object's local space: positions, texture coordinates and vertex
// colours, and triangles as index triples. Triangles that pair up into quads the renderer
// draws as quads.
struct OverlayMesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<std::array<int, 3>> triangles;
  Rect bounds;

  void RecalculateBounds() {
    if (vertices.empty()) {
      bounds = {};
      return;
    }
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const Vector3& v : vertices) {
      x0 = v.x < x0 ? v.x : x0;
      y0 = v.y < y0 ? v.y : y0;
      x1 = v.x > x1 ? v.x : x1;
      y1 = v.y > y1 ? v.y : y1;
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace quill

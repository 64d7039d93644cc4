#pragma once
// Splitting a polygon outline into convex pieces, as physics shapes need them: ear clipping into
// triangles, then neighbouring pieces merged across their shared edge while the union stays convex
// and within the corner limit (Box2D takes at most 8 corners per polygon).
#include "platform/math.h"

#include <span>
#include <vector>

namespace pp {

// The signed area of a closed outline (positive when counter-clockwise).
float polygonArea(std::span<const Vec2> outline);

// Convex pieces, each counter-clockwise with 3 to maxCorners corners, that together cover exactly
// the outline's area. The outline may wind either way and may repeat its first point at the end;
// repeated and collinear points are dropped. It must not cross itself: a crossing outline still
// gives pieces, but they follow the outline's own (ambiguous) winding. An outline with fewer than
// three distinct corners or no area gives no pieces.
std::vector<std::vector<Vec2>> splitConvex(std::span<const Vec2> outline, int maxCorners = 8);

} // namespace pp

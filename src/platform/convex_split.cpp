#include "platform/convex_split.h"

#include <algorithm>
#include <cmath>

namespace pp {

namespace {
// Doubles inside: the outline's floats are exact in them and the cross products keep their sign.
struct P {
    double x, y;
};

double cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<P>& v) {
    double s = 0;
    for (size_t i = 0, n = v.size(); i < n; ++i) {
        const P& a = v[i];
        const P& b = v[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

// The outline without repeated or collinear corners, counter-clockwise; eps is the cross product
// below which three corners count as collinear (relative to the outline's size).
std::vector<P> clean(std::span<const Vec2> outline, double& eps) {
    std::vector<P> v;
    v.reserve(outline.size());
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Vec2& q : outline) {
        P p{q.x, q.y};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (v.empty()) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        if (!v.empty() && v.back().x == p.x && v.back().y == p.y) continue;
        v.push_back(p);
    }
    while (v.size() > 1 && v.front().x == v.back().x && v.front().y == v.back().y)
        v.pop_back();
    double extent = std::max(maxX - minX, maxY - minY);
    eps = 1e-7 * extent * extent;
    // Collinear corners (and zero-width spikes, which are collinear too) carry no area.
    for (bool removed = true; removed && v.size() >= 3;) {
        removed = false;
        size_t i = 0;
        while (i < v.size() && v.size() >= 3) {
            size_t n = v.size();
            if (std::abs(cross(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) <= eps) {
                v.erase(v.begin() + static_cast<long>(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    if (v.size() < 3) return {};
    double area = signedArea(v);
    if (std::abs(area) <= eps) return {};
    if (area < 0) std::reverse(v.begin(), v.end());
    return v;
}

bool insideOrOn(P p, P a, P b, P c, double eps) {
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

bool same(P a, P b) {
    return a.x == b.x && a.y == b.y;
}

std::vector<std::vector<int>> triangulate(const std::vector<P>& v, double eps) {
    std::vector<int> ring(v.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> tris;
    auto isEar = [&](int ip, int ic, int in) {
        if (cross(v[ip], v[ic], v[in]) <= eps) return false;
        for (int k : ring) {
            if (k == ip || k == ic || k == in) continue;
            // A corner touching one of the ear's corners (a pinched outline) does not block it.
            if (same(v[k], v[ip]) || same(v[k], v[ic]) || same(v[k], v[in])) continue;
            if (insideOrOn(v[k], v[ip], v[ic], v[in], eps)) return false;
        }
        return true;
    };
    size_t cursor = 0; // resuming where the last ear was cut spreads the cuts around the outline
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t step = 0; step < m; ++step) {
            size_t i = (cursor + step) % m;
            int ip = ring[(i + m - 1) % m], ic = ring[i], in = ring[(i + 1) % m];
            if (std::abs(cross(v[ip], v[ic], v[in])) <= eps) {
                // Cutting ears can leave three corners in a line: dropping the middle one loses nothing.
                ring.erase(ring.begin() + static_cast<long>(i));
                cursor = i;
                cut = true;
                break;
            }
            if (isEar(ip, ic, in)) {
                tris.push_back({ip, ic, in});
                ring.erase(ring.begin() + static_cast<long>(i));
                cursor = i;
                cut = true;
                break;
            }
        }
        if (cut) continue;
        // Only a crossing outline has no ear: cut its most convex corner so the loop still ends.
        size_t best = 0;
        double bestCross = 0;
        for (size_t i = 0; i < m; ++i) {
            double c = cross(v[ring[(i + m - 1) % m]], v[ring[i]], v[ring[(i + 1) % m]]);
            if (c > bestCross) bestCross = c, best = i;
        }
        if (bestCross <= eps) return tris;
        tris.push_back({ring[(best + m - 1) % m], ring[best], ring[(best + 1) % m]});
        ring.erase(ring.begin() + static_cast<long>(best));
        cursor = best;
    }
    if (ring.size() == 3 && cross(v[ring[0]], v[ring[1]], v[ring[2]]) > eps) tris.push_back(ring);
    return tris;
}

// Whether poly is convex (collinear corners allowed); corners counts the ones that are not collinear.
bool convex(const std::vector<P>& v, const std::vector<int>& poly, double eps, int& corners) {
    corners = 0;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        double c = cross(v[poly[(i + n - 1) % n]], v[poly[i]], v[poly[(i + 1) % n]]);
        if (c < -eps) return false;
        if (c > eps) ++corners;
    }
    return true;
}

// The union of pieces a and b across a shared edge, or empty when they share none.
std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b) {
    size_t na = a.size(), nb = b.size();
    for (size_t k = 0; k < na; ++k) {
        int from = a[k], to = a[(k + 1) % na];
        for (size_t q = 0; q < nb; ++q) {
            if (b[q] != to || b[(q + 1) % nb] != from) continue;
            std::vector<int> out;
            out.reserve(na + nb - 2);
            for (size_t s = 0; s < na; ++s)
                out.push_back(a[(k + 1 + s) % na]); // to ... from
            for (size_t s = 2; s < nb; ++s)
                out.push_back(b[(q + s) % nb]); // past from, before to
            std::vector<int> sorted = out;
            std::sort(sorted.begin(), sorted.end());
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return {};
            return out;
        }
    }
    return {};
}
} // namespace

float polygonArea(std::span<const Vec2> outline) {
    double s = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % n];
        s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(s / 2);
}

std::vector<std::vector<Vec2>> splitConvex(std::span<const Vec2> outline, int maxCorners) {
    maxCorners = std::max(maxCorners, 3);
    double eps = 0;
    std::vector<P> v = clean(outline, eps);
    if (v.empty()) return {};
    std::vector<std::vector<int>> pieces = triangulate(v, eps);

    // Merge neighbours while the union stays convex and small enough (Hertel and Mehlhorn's method;
    // without the corner limit it gives at most four times the fewest convex pieces possible).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> u = joined(pieces[i], pieces[j]);
                int corners = 0;
                if (u.empty() || !convex(v, u, eps, corners) || corners > maxCorners) continue;
                pieces[i] = std::move(u);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
    }

    std::vector<std::vector<Vec2>> out;
    out.reserve(pieces.size());
    for (const auto& poly : pieces) {
        std::vector<Vec2> piece;
        size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            P a = v[poly[(i + n - 1) % n]], b = v[poly[i]], c = v[poly[(i + 1) % n]];
            if (cross(a, b, c) > eps) piece.push_back({static_cast<float>(b.x), static_cast<float>(b.y)});
        }
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
    return out;
}

} // namespace pp

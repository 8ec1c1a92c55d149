/*
 * Works out which part of the unit square a partly filled image shows. Straight fills are cut
 * directly as rectangles, while radial fills choose a centre and a starting angle and leave the
 * outline to one shared sweep. That sweep turns angles into points on the square's border by
 * casting rays from the centre. Its points follow the turn, so a clockwise fill is also wound
 * clockwise.
 */
#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTurn = 2.f * kPi;

glm::vec2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Where a ray from `c` (inside or on the unit square) leaves the square.
glm::vec2 Exit(glm::vec2 c, glm::vec2 d) {
    float t = 1e9f;
    for (int i = 0; i < 2; ++i) {
        // Rounding makes the sine of a half turn slightly off zero. From a centre on the bottom
        // edge, that would count as leaving at once and collapse the point onto the centre.
        if (std::abs(d[i]) < 1e-6f) continue;
        const float edge = d[i] > 0.f ? 1.f : 0.f;
        // The nearer edge wins: from (0.5, 0) at 45 degrees, x reaches 1 after 0.707 and y after
        // 1.414, so the exit is (1, 0.5).
        t = std::min(t, std::max((edge - c[i]) / d[i], 0.f));
    }
    return c + d * (t < 1e9f ? t : 0.f);
}

std::vector<glm::vec2> Sweep(glm::vec2 centre, float start, float span, bool clockwise) {
    const float sign = clockwise ? -1.f : 1.f;
    // Sample the sweep finely, and add the corners it passes so edges stay straight.
    std::vector<float> offsets;
    // Steps of at most about 5 degrees: a quarter turn takes about 18.
    const int steps = std::max(2, static_cast<int>(std::ceil(span / (kPi / 36.f))));
    for (int k = 0; k <= steps; ++k) offsets.push_back(span * float(k) / float(steps));
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 to = corner - centre;
        // A corner that is the centre itself has no direction.
        if (glm::dot(to, to) < 1e-10f) continue;
        float offset = std::fmod(sign * (std::atan2(to.y, to.x) - start), kTurn);
        // fmod keeps the sign of its input, so negative offsets are moved up into 0 to one turn.
        if (offset < 0.f) offset += kTurn;
        if (offset < span) offsets.push_back(offset);
    }
    // Corners were appended after the samples; the fan needs them in sweep order.
    std::sort(offsets.begin(), offsets.end());
    std::vector<glm::vec2> out{centre};
    for (float offset : offsets) out.push_back(Exit(centre, Direction(start + sign * offset)));
    return out;
}

}  // namespace

std::vector<glm::vec2> ImageFill::Polygon(FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) return {};
    // Wraps any origin into 0..3, negatives too: -1 becomes 3, so the tables below are never
    // overrun.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Horizontal: {
            // Origin 1 with amount 0.25 spans x from 0.75 to 1; other origins start at 0.
            const float x0 = origin == 1 ? 1.f - amount : 0.f;
            return {{x0, 0.f}, {x0 + amount, 0.f}, {x0 + amount, 1.f}, {x0, 1.f}};
        }
        case FillMethod::Vertical: {
            const float y0 = origin == 1 ? 1.f - amount : 0.f;
            return {{0.f, y0}, {1.f, y0}, {1.f, y0 + amount}, {0.f, y0 + amount}};
        }
        case FillMethod::Radial360: {
            const float starts[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};  // bottom, right, top, left
            return Sweep({0.5f, 0.5f}, starts[origin], amount * kTurn, clockwise);
        }
        case FillMethod::Radial180: {
            const glm::vec2 centres[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
            const float inward[4] = {kPi / 2.f, 0.f, -kPi / 2.f, kPi};
            // Begin a quarter turn back from straight in, so the half turn covers the inside.
            const float start = inward[origin] + (clockwise ? kPi / 2.f : -kPi / 2.f);
            return Sweep(centres[origin], start, amount * kPi, clockwise);
        }
        case FillMethod::Radial90: {
            const glm::vec2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
            const glm::vec2 c = corners[origin];
            const glm::vec2 in = glm::vec2(0.5f) - c;
            const float bisector = std::atan2(in.y, in.x);
            // The bisector points at the square's middle, so 45 degrees to either side lies along
            // an edge. From the bottom-left corner, a clockwise fill starts straight up and ends
            // pointing right.
            const float start = bisector + (clockwise ? kPi / 4.f : -kPi / 4.f);
            return Sweep(c, start, amount * kPi / 2.f, clockwise);
        }
    }
    return {};
}

}  // namespace engine

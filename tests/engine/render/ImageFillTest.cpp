/*
 * Checks the polygon that remains of an image at a given fill amount, in a unit square with y
 * pointing up. Each table case is judged by three things: the polygon's area, whether its points
 * stay inside the square, and which half their mean leans to. Together they catch a fill of the
 * right size that starts at the wrong edge or sweeps the wrong way. Amounts outside 0 to 1 are
 * tried separately.
 */
#include "engine/render/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area, and
// the modulo closes the outline. Taking the absolute value makes the winding direction irrelevant.
// The unit square sums to 2 and gives 1; an empty polygon gives 0.
float Area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

// Needs at least one point, since the sum is divided by the point count.
glm::vec2 Centroid(const std::vector<glm::vec2>& polygon) {
    // Good enough for the quadrant checks below: the mean of the points.
    glm::vec2 sum(0.f);
    for (const glm::vec2& p : polygon) sum += p;
    return sum / float(polygon.size());
}

struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    glm::vec2 centroidSide;  // -1 / +1 per axis: which half the shown part leans to; 0: centred
};
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.what;
}

class ImageFillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillCases, ShowsTheRightPartOfTheImage) {
    const FillCase& c = GetParam();
    const auto polygon = ImageFill::Polygon(c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(Area(polygon), c.area, 2e-3f) << c.what;
    for (const glm::vec2& p : polygon) {
        EXPECT_GE(p.x, -1e-5f) << c.what;
        EXPECT_LE(p.x, 1.f + 1e-5f) << c.what;
        EXPECT_GE(p.y, -1e-5f) << c.what;
        EXPECT_LE(p.y, 1.f + 1e-5f) << c.what;
    }
    const glm::vec2 centre = Centroid(polygon);
    // A side of 0 leaves that axis unchecked, so a horizontal fill is compared on x only.
    for (int axis = 0; axis < 2; ++axis) {
        const float side = c.centroidSide[axis];
        if (side < 0) {
            EXPECT_LT(centre[axis], 0.5f) << c.what << " axis " << axis;
        } else if (side > 0) {
            EXPECT_GT(centre[axis], 0.5f) << c.what << " axis " << axis;
        }
    }
}

// The meaning of origin depends on the method: 1 is the right for Horizontal but the top for
// Vertical. As a worked case, the clockwise radial 360 eighth is the triangle (0.5, 0.5), (0.5,
// 0), (0, 0): its area is 0.125 and its mean about (0.33, 0.17), so both sides are -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillCases,
    ::testing::Values(FillCase{"horizontal from the left", FillMethod::Horizontal, 0, 0.3f, true, 0.3f, {-1, 0}},
                      FillCase{"horizontal from the right", FillMethod::Horizontal, 1, 0.3f, true, 0.3f, {1, 0}},
                      FillCase{"vertical from the top", FillMethod::Vertical, 1, 0.25f, true, 0.25f, {0, 1}},
                      // A clockwise sweep from the bottom passes the left side first.
                      FillCase{"radial 360 quarter clockwise", FillMethod::Radial360, 0, 0.25f, true, 0.25f, {-1, -1}},
                      FillCase{
                          "radial 360 quarter anticlockwise", FillMethod::Radial360, 0, 0.25f, false, 0.25f, {1, -1}},
                      FillCase{"radial 360 from the top", FillMethod::Radial360, 2, 0.25f, true, 0.25f, {1, 1}},
                      FillCase{"radial 360 eighth", FillMethod::Radial360, 0, 0.125f, true, 0.125f, {-1, -1}},
                      FillCase{"radial 360 full", FillMethod::Radial360, 0, 1.f, true, 1.f, {0, 0}},
                      FillCase{"radial 180 half from the bottom", FillMethod::Radial180, 0, 0.5f, true, 0.5f, {-1, 0}},
                      FillCase{"radial 180 full", FillMethod::Radial180, 0, 1.f, true, 1.f, {0, 0}},
                      FillCase{"radial 90 half from bottom-left", FillMethod::Radial90, 0, 0.5f, true, 0.5f, {-1, 1}},
                      FillCase{"radial 90 full", FillMethod::Radial90, 0, 1.f, true, 1.f, {0, 0}}),
    [](const auto& info) {
        std::string name;
        // Test names may not hold spaces, so these become underscores; descriptions must still
        // differ after that, as names within a suite have to be unique. The cast is needed because
        // isalnum is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ImageFill, NothingShowsAtZeroAndAmountsAreClamped) {
    EXPECT_TRUE(ImageFill::Polygon(FillMethod::Radial360, 0, 0.f, true).empty());
    EXPECT_TRUE(ImageFill::Polygon(FillMethod::Horizontal, 0, -1.f, true).empty());
    EXPECT_NEAR(Area(ImageFill::Polygon(FillMethod::Vertical, 0, 3.f, true)), 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the easing functions and the keyed animation curves against known values. One table of
 * eases drives two tests: the first samples each ease at its start, middle and end, and the second
 * matches the table against the enum's registered names, so the rows have to stay in the order of
 * the registered members. The curve test covers both evaluation by time and use as an ease.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

namespace {

using engine::Ease;
using engine::Easing;

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// Values at 0.5 worked out by hand from each curve's definition.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(Easing, EveryEaseStartsAtZeroPassesItsMidpointAndEndsAtOne) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends need care in some curves: the bare formula 2^(10t - 10) gives about 0.00098 for
        // InExpo at 0, well outside this tolerance.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.f), 1.f, 1e-5f);
    }
}

TEST(Easing, ProgressOutsideTheLoopIsClamped) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBack, -1.f), 0.f);
    // Without the clamp, squaring 3 would give 9.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 3.f), 1.f);
}

TEST(Easing, EveryMemberIsNamedForSceneDocuments) {
    const auto members = engine::EnumMembers<Ease>::Get();
    // A size mismatch has to stop the test here, because the loop uses the member's index on
    // kCases and could run past its end.
    ASSERT_EQ(members.size(), std::size(kCases));
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].first, kCases[i].name);
        EXPECT_EQ(members[i].second, static_cast<int>(kCases[i].ease));
    }
}

TEST(AnimationCurve, HermiteSegmentsHeldFlatOutsideTheKeys) {
    const auto linear = engine::AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f);
    // The line climbs 10 over 2 units of time, so 5 per unit: 0.5 gives 2.5.
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(5.f), 10.f);

    const auto smooth = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3t^2 - 2t^3
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);

    // as an ease the curve's own time span is stretched over the loop
    EXPECT_NEAR(linear.EvaluateEase(0.5f), 5.f, 1e-5f);
    // A curve without keys hands the progress back unchanged.
    EXPECT_FLOAT_EQ(engine::AnimationCurve{}.EvaluateEase(0.3f), 0.3f);
}

}  // namespace

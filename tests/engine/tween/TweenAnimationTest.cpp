/*
 * Checks the component that plays a tween described by plain fields. One test compares the
 * registered field names; the other adds the component by name, fills its fields before the first
 * frame, because Start makes the tween from them, and then steps fixed frames to follow the motion
 * and its end.
 */
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

TEST(TweenAnimation, RegisteredWithItsFields) {
    const auto* type = engine::ComponentRegistry::Instance().Find("engine::TweenAnimation");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& f : type->Fields()) names.push_back(f.desc.name);
    // Comparing vectors checks the order of the fields as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"animationType", "endValue", "duration", "delay", "ease", "loops",
                                               "loopType", "rotateMode", "isRelative", "ignoreTimeScale", "autoPlay"}));
}

TEST(TweenAnimation, SwingsFromItsFirstFrameUntilTheComponentIsDestroyed) {
    engine::Engine engine;
    auto& arrow = engine::GameObject::Create("arrow");
    auto* anim = static_cast<engine::TweenAnimation*>(arrow.AddComponent("engine::TweenAnimation"));
    ASSERT_NE(anim, nullptr);
    anim->animationType = engine::TweenAnimationType::LocalMove;
    anim->endValue = {100.f, 0.f, 0.f};
    anim->duration = 1.f;
    anim->ease = engine::Ease::Linear;
    anim->loops = -1;
    anim->loopType = engine::LoopType::Yoyo;

    engine.RunFrames(1, 0.25f);  // Start makes the tween
    // The frame that ran Start does not count: 1.5 loops put the yoyo at 50, while 1.75 would put
    // it at 25.
    engine.RunFrames(6, 0.25f);  // 1.5 s: half way back
    EXPECT_NEAR(arrow.transform().localPosition().x, 50.f, 1e-3f);

    engine::Destroy(*anim);
    engine.RunFrames(1, 0.25f);
    const float stopped = arrow.transform().localPosition().x;
    engine.RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().x, stopped);
}

}  // namespace

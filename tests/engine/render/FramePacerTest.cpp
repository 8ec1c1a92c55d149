#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace engine {
namespace {

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = Application::TargetFrameRate(); }
    void TearDown() override { Application::SetTargetFrameRate(_saved); }
    int _saved = -1;
};

TEST_F(FramePacerTest, SleepsWhatIsLeftOfEachFrameOnASteadyGrid) {
    Application::SetTargetFrameRate(50);  // 20 ms a frame
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.Delay(10.000), 0.0);     // first frame: the grid starts here
    EXPECT_NEAR(pacer.Delay(10.005), 0.015, 1e-9);  // 5 ms of work
    // The sleep overshot by 1 ms and the frame took 4 ms: the next one still starts at 10.040.
    EXPECT_NEAR(pacer.Delay(10.025), 0.015, 1e-9);
    // A frame that ran 5 ms late gets no sleep, and the one after it makes the time up.
    EXPECT_DOUBLE_EQ(pacer.Delay(10.065), 0.0);
    EXPECT_NEAR(pacer.Delay(10.070), 0.010, 1e-9);
}

TEST_F(FramePacerTest, ALongStallRestartsTheGridInsteadOfRushing) {
    Application::SetTargetFrameRate(50);
    FramePacer pacer;
    pacer.Delay(0.0);
    EXPECT_DOUBLE_EQ(pacer.Delay(1.0), 0.0);
    EXPECT_NEAR(pacer.Delay(1.004), 0.016, 1e-9);
}

TEST_F(FramePacerTest, FollowsAChangedTargetAndTheDefaultForMinusOne) {
    FramePacer pacer(30);
    Application::SetTargetFrameRate(-1);
    EXPECT_EQ(pacer.EffectiveFrameRate(), 30);
    pacer.Delay(0.0);
    EXPECT_NEAR(pacer.Delay(0.010), 1.0 / 30 - 0.010, 1e-9);

    Application::SetTargetFrameRate(60);
    EXPECT_DOUBLE_EQ(pacer.Delay(0.040), 0.0);  // new rate: new grid
    EXPECT_NEAR(pacer.Delay(0.045), 1.0 / 60 - 0.005, 1e-9);
}

TEST_F(FramePacerTest, NoDefaultMeansNoPacing) {
    Application::SetTargetFrameRate(-1);
    FramePacer pacer(0);
    EXPECT_EQ(pacer.EffectiveFrameRate(), 0);
    EXPECT_DOUBLE_EQ(pacer.Delay(0.0), 0.0);
    EXPECT_DOUBLE_EQ(pacer.Delay(0.001), 0.0);
}

}  // namespace
}  // namespace engine

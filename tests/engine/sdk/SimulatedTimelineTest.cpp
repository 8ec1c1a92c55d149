/*
 * Checks the order in which a timeline runs scheduled replies and the time they see while running.
 */
#include "engine/sdk/SimulatedTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdk::SimulatedTimeline;

TEST(SimulatedTimeline, RunsDueRepliesByDueTimeThenByOrderScheduled) {
    SimulatedTimeline timeline;
    std::vector<std::string> ran;
    timeline.After(0.5, [&] { ran.push_back("b"); });
    timeline.After(0.2, [&] { ran.push_back("a"); });
    // Due together with "b" but scheduled later, so it must run after it.
    timeline.After(0.5, [&] { ran.push_back("c"); });
    timeline.After(0.9, [&] { ran.push_back("late"); });

    timeline.Advance(0.1);
    EXPECT_TRUE(ran.empty());
    // 0.1 + 0.4 reaches 0.5, and a reply due exactly then runs.
    timeline.Advance(0.4);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(timeline.Pending(), 1u);
}

TEST(SimulatedTimeline, ReplyScheduledByAReplyRunsInTheSameAdvanceWhenDue) {
    SimulatedTimeline timeline;
    std::vector<double> at;
    timeline.After(0.3, [&] {
        at.push_back(timeline.Now());
        // Now is the reply's own due time, 0.3, so this one falls due at 0.6, within the step to
        // 1.0. The other is due at 5.3 and stays pending.
        timeline.After(0.3, [&] { at.push_back(timeline.Now()); });
        timeline.After(5.0, [&] { at.push_back(timeline.Now()); });
    });
    timeline.Advance(1.0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[0], 0.3);
    EXPECT_DOUBLE_EQ(at[1], 0.6);
    EXPECT_DOUBLE_EQ(timeline.Now(), 1.0);
    EXPECT_EQ(timeline.Pending(), 1u);
}

}  // namespace

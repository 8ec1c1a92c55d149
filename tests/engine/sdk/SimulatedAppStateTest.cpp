/*
 * Checks that Current follows a state change at once, while the callback hears of it only from
 * Advance.
 */
#include "engine/sdk/SimulatedAppState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::sdk::AppStateKind;
using engine::sdk::SimulatedAppState;

TEST(SimulatedAppState, ChangesAreReportedFromTheFrameInOrderWithoutRepeats) {
    SimulatedAppState app;
    std::vector<AppStateKind> seen;
    app.AppStateChangedCallback += [&](AppStateKind k) { seen.push_back(k); };

    app.ComeToForeground();  // already in the foreground
    app.GoToBackground();
    // Already in the background, so this adds no second report.
    app.GoToBackground();
    EXPECT_EQ(app.Current(), AppStateKind::Background);
    EXPECT_TRUE(seen.empty());
    app.ComeToForeground();
    app.Advance(0.016);
    EXPECT_EQ(seen, (std::vector<AppStateKind>{AppStateKind::Background, AppStateKind::Foreground}));

    // A further frame has nothing left to report, so the count stays at two.
    app.Advance(0.016);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace

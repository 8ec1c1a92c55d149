/*
 * Pins down what a callback does when its listeners change, above all while Invoke is going
 * through them. The listeners write to local counters or logs captured by reference, and comparing
 * these after one or two calls shows who ran and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

TEST(Callback, ListenersRunInTheOrderAdded) {
    engine::Callback<int> cb;
    std::vector<std::string> calls;
    cb.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    cb.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    cb.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Callback, RemovingDuringInvokeIsSafe) {
    engine::Callback<> cb;
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because the first listener needs ids that are
    // assigned only after its lambda is built.
    engine::ListenerId second = 0, self = 0;
    self = cb.Add([&] {
        calls.push_back("first");
        cb.Remove(self);    // removes itself
        cb.Remove(second);  // and one that has not run yet
    });
    second = cb.Add([&] { calls.push_back("second"); });
    cb.Add([&] { calls.push_back("third"); });
    cb.Invoke();
    cb.Invoke();
    // The first Invoke gives "first" and "third", the second only "third".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(cb.Count(), 1u);
}

TEST(Callback, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    engine::Callback<> cb;
    int late = 0;
    bool added = false;
    cb.Add([&] {
        // Without this guard the second Invoke would add yet another listener.
        if (!added) {
            added = true;
            cb.Add([&] { ++late; });
        }
    });
    cb.Invoke();
    EXPECT_EQ(late, 0);
    cb.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Callback, ClearDuringInvokeStopsTheRest) {
    engine::Callback<> cb;
    int runs = 0;
    cb.Add([&] {
        ++runs;
        cb.Clear();
    });
    cb.Add([&] { ++runs; });
    cb.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(cb.Empty());
}

TEST(Callback, ListenerWhoseOwnerIsDestroyedIsSkipped) {
    engine::Engine engine;
    auto& owner = engine::GameObject::Create("owner");
    engine::Callback<> cb;
    int runs = 0;
    cb.Add(owner.Token(), [&] { ++runs; });
    cb.Invoke();
    engine::Destroy(owner);
    // Destroy takes effect during a frame, so the tick has to come before the second Invoke. The
    // listener is tied to the owner's token and is then passed over.
    engine.Tick(0.016f);
    cb.Invoke();
    EXPECT_EQ(runs, 1);
}

}  // namespace

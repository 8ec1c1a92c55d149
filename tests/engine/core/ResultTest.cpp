/*
 * Checks how a Result is built and read: from a plain value, through Fail, from an error struct of
 * its own, by moving the value out, and with void as the value. The tests share no state; Half
 * supplies the int results of the first one.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Result.h"

namespace {

using engine::Fail;
using engine::Result;

struct Problem {
    std::string where;
    int code = 0;
};

Result<int> Half(int n) {
    if (n % 2 != 0) return Fail("odd: " + std::to_string(n));
    return n / 2;
}

TEST(ResultTest, HoldsTheValueOrTheError) {
    const Result<int> good = Half(8);
    // ASSERT and not EXPECT, so that a failed result ends the test before *good is read.
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 4);

    const Result<int> bad = Half(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "odd: 7");

    const Result<int, Problem> custom = Problem{"here", 3};
    ASSERT_FALSE(custom);
    EXPECT_EQ(custom.error().where, "here");
    EXPECT_EQ(custom.error().code, 3);
}

TEST(ResultTest, AStringValueIsNotTakenForAnErrorMessage) {
    // A value and an error message can both be strings, so the type alone cannot tell them apart:
    // a bare string has to become the value, and Fail marks an error.
    const Result<std::string> text = std::string("a value");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 7u);

    const Result<std::string> failed = Fail("the error");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "the error");
}

TEST(ResultTest, MovesTheValueOut) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    const std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
}

TEST(ResultTest, VoidIsSuccessUnlessGivenAnError) {
    const Result<void> done;
    EXPECT_TRUE(done);
    const Result<void, Problem> failed = Fail(Problem{"there", 1});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().where, "there");
}

}  // namespace

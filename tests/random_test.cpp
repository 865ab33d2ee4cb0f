/*
 * Checks the engine's random generator and float truncation. Random must follow the linear
 * congruential step worked below, repeat its sequence when the seed is repeated, and stay within
 * 0..kRandomMax even from the largest seed. TruncToInt must round toward zero, clamp values past
 * the int32 range to its ends and turn NaN into 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/elMath.h"
#include "engine/elRandom.h"

TEST(Random, FollowsTheLinearCongruentialRecurrence) {
    SeedRandom(1);
    // next = 1*1103515245+12345 = 1103527590; /65536 = 16838; %32768 = 16838
    EXPECT_EQ(Random(), 16838);
    // the same seed gives the same sequence
    SeedRandom(12345);
    int a[5];
    for (int& v : a) v = Random();
    SeedRandom(12345);
    for (int v : a) EXPECT_EQ(Random(), v);
}

TEST(Random, StaysInRangeAcrossTheWrap) {
    SeedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 10000; ++i) {
        int v = Random();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandomMax);
    }
}

TEST(TruncToInt, TruncatesTowardZeroAndSaturates) {
    struct Case {
        float in;
        int32_t out;
    } cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {0.0f, 0},
        {-0.5f, 0},
        {3e9f, INT32_MAX},
        {-3e9f, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
    EXPECT_EQ(TruncToInt(std::nanf("")), 0);
}

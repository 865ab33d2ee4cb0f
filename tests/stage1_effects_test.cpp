// Shot sparks and debris: whole-pixel tumbling, the retire depth below the
// boss, and the exact count and order of random draws.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/elRandom.h"
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "stage1/Stage1.h"
#include "stagecommon/StageEffects.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    // Each test starts from zeroed spark groups with every particle parked, the boss at (100, 40)
    // and a known seed.
    void SetUp() override {
        std::memset(static_cast<void*>(shotSparks1), 0, sizeof shotSparks1);
        for (SparkGroup& g : shotSparks1) ParkParticles(g.particles, kSparkGroupSize);
        ParkParticles(debris1_1, kDebrisParticles);
        stage1Boss.x = 100.0f;
        stage1Boss.y = 40.0f;
        SeedRandom(777);
    }
};

// Replays the four jitter draws of an active particle.
void Jitter(float& x, float& y) {
    // The jitter moves x by a - b, in [-4, 4], and y by c - d, in [-11, 19]. The draw order a, b,
    // c, d must match the update's.
    const int32_t a = Random() % 5;
    const int32_t b = Random() % 5;
    x += static_cast<float>(a - b);
    const int32_t c = Random() % 20;
    const int32_t d = Random() % 12;
    y += static_cast<float>(c - d);
}

}  // namespace

TEST_F(EffectsTest, SparksTumbleByWholePixelsAndRetireAtTheirRandomDepth) {
    struct Case {
        int32_t group;
        float x, y;
        int32_t active;
    };
    const Case cases[] = {
        {0, 200.0f, 100.0f, 1},  // far above the retire line: keeps falling
        {5, 210.0f, 355.0f, 1},  // around the line: the draws decide
        {7, 220.0f, 399.0f, 0},  // inactive at boss.y + 359: always parked
        {9, 230.0f, 359.0f, 0},  // inactive at boss.y + 319: never parked
    };
    for (const Case& c : cases) {
        shotSparks1[c.group].particles[0] = Particle{c.x, c.y, c.active};
    }
    UpdateShotSparks1();

    // Reseeding replays the update's draws in its own order: group by group, with jitter for
    // active particles only, then one depth draw for every particle.
    SeedRandom(777);
    for (int32_t g = 0; g < kSparkGroups; ++g) {
        // Only the first kSparksUsed particles of each group are updated, so only these are
        // checked.
        for (int32_t i = 0; i < kSparksUsed; ++i) {
            Particle expected{PARTICLE_PARK_X, PARTICLE_PARK_Y, 0};
            for (const Case& c : cases) {
                if (c.group == g && i == 0) expected = Particle{c.x, c.y, c.active};
            }
            if (expected.active != 0) Jitter(expected.x, expected.y);
            const int32_t depth = Random() % 40;
            // The retire line is boss.y + 320 + depth, from 360 to 399 here, and reaching it
            // exactly also parks the particle.
            if (expected.y >= stage1Boss.y + 320.0f + static_cast<float>(depth)) {
                expected = Particle{PARTICLE_PARK_X, PARTICLE_PARK_Y, 0};
            }
            const Particle& got = shotSparks1[g].particles[i];
            EXPECT_EQ(got.x, expected.x) << g << "." << i;
            EXPECT_EQ(got.y, expected.y) << g << "." << i;
            EXPECT_EQ(got.active, expected.active) << g << "." << i;
        }
    }
    EXPECT_EQ(shotSparks1[7].particles[0].y, PARTICLE_PARK_Y);
    // 359 is below even the lowest line (360), so this particle stays where it was.
    EXPECT_EQ(shotSparks1[9].particles[0].y, 359.0f);
}

TEST_F(EffectsTest, RandomDrawsPerFrameAreOnePerParticlePlusFourPerActiveOne) {
    struct Case {
        void (*update)();
        int32_t particles;
        int32_t active;
    };
    const Case cases[] = {
        {UpdateShotSparks1, kSparkGroups * kSparksUsed, 0},
        {UpdateShotSparks1, kSparkGroups * kSparksUsed, 3},
        {UpdateDebris1_1, kDebrisParticles, 0},
    };
    for (const Case& c : cases) {
        for (int32_t k = 0; k < c.active; ++k)
            shotSparks1[k].particles[0] = Particle{200.0f, 50.0f, 1};
        SeedRandom(99);
        c.update();
        const uint32_t after = RandomState();
        SeedRandom(99);
        // Replaying one draw per particle plus four per active one must land on the same generator
        // state as the update left.
        for (int32_t k = 0; k < c.particles + 4 * c.active; ++k) Random();
        EXPECT_EQ(RandomState(), after) << c.particles << " + " << c.active;
    }
}

TEST_F(EffectsTest, DebrisRetiresWithinEightyPixelsBelowTheLine) {
    // Inactive at boss.y + 320 + 79: whatever the draw, it is at or past the line.
    debris1_1[0] = Particle{10.0f, stage1Boss.y + 399.0f, 0};
    // Debris depths run 0..79, so its lines lie at boss.y + 320 up to boss.y + 399. 399 always
    // reaches a line and 319 never does.
    debris1_1[1] = Particle{10.0f, stage1Boss.y + 319.0f, 0};
    UpdateDebris1_1();
    EXPECT_EQ(debris1_1[0].y, PARTICLE_PARK_Y);
    EXPECT_EQ(debris1_1[1].y, stage1Boss.y + 319.0f);
}

TEST_F(EffectsTest, AParticleExactlyOnItsRetireLineIsParked) {
    struct Case {
        void (*update)();
        Particle* first;  // the first particle the update tests
        int32_t range;
        float offset;  // from the line the first draw picks
        bool parked;
    };
    const Case cases[] = {
        {UpdateShotSparks1, &shotSparks1[0].particles[0], 40, 0.0f, true},
        {UpdateShotSparks1, &shotSparks1[0].particles[0], 40, -0.5f, false},
        {UpdateDebris1_1, &debris1_1[0], 80, 0.0f, true},
        {UpdateDebris1_1, &debris1_1[0], 80, -0.5f, false},
    };
    for (const Case& c : cases) {
        SeedRandom(4242);
        // The first particle the update tests is inactive, so its depth comes from the first draw
        // after the seed, and the case can place y exactly on its line.
        const int32_t depth = Random() % c.range;  // an inactive particle draws only this
        const float y = stage1Boss.y + 320.0f + static_cast<float>(depth) + c.offset;
        *c.first = Particle{150.0f, y, 0};
        SeedRandom(4242);
        c.update();
        // An offset of 0 sits on the line and is parked; -0.5 stays half a pixel short and keeps
        // its y.
        EXPECT_EQ(c.first->y, c.parked ? PARTICLE_PARK_Y : y) << c.range << " " << c.offset;
    }
}

// Stage 3's effect pools: each one is parked by the stage reset and retires
// its particles below the third boss, whatever the other bosses' records say.
#include "game/Collide.h"
#include "stage3/Stage3.h"
#include "stage3_fixture.h"

using stage3test::Stage3Test;

TEST_F(Stage3Test, EachPoolIsParkedByTheResetAndRetiresBelowTheThirdBoss) {
    struct Case {
        const char* pool;
        void (*update)();
        Particle* particle;
        float depth;  // random depth below boss y + 320, exclusive
    };
    const Case cases[] = {
        {"debris3_1", UpdateDebris3_1, &debris3_1[kDebrisParticles - 1], 80.0f},
        {"debris3_2", UpdateDebris3_2, &debris3_2[0], 80.0f},
        {"shotSparks3", UpdateShotSparks3, &shotSparks3[kSparkGroups - 1].particles[2], 40.0f},
    };
    for (const Case& c : cases) {
        *c.particle = Particle{120.0f, 240.0f, 1};
        ResetStage();
        EXPECT_EQ(c.particle->active, 0) << c.pool;
        EXPECT_EQ(c.particle->x, PARTICLE_PARK_X) << c.pool;
        EXPECT_EQ(c.particle->y, PARTICLE_PARK_Y) << c.pool;

        // Far below the other two bosses' lines, well above the third's.
        stage1Boss.y = -2000.0f;
        stage2Boss.y = -2000.0f;
        stage3Boss.y = 150.0f;
        *c.particle = Particle{120.0f, 240.0f, 1};
        float lastY = 0.0f;
        int frames = 0;
        while (c.particle->active != 0 && frames < 1000) {
            lastY = c.particle->y;
            c.update();
            ++frames;
        }
        EXPECT_EQ(c.particle->active, 0) << c.pool;
        EXPECT_EQ(c.particle->y, PARTICLE_PARK_Y) << c.pool;
        // It fell to the third boss's line before retiring, by at most one
        // frame's drop past the deepest line.
        EXPECT_GE(lastY + 20.0f, 150.0f + 320.0f) << c.pool;
        EXPECT_LT(lastY, 150.0f + 320.0f + c.depth) << c.pool;
    }
}

// Stage 2's effect pools: the stage reset parks both debris pools, and the
// debris and sparks retire below the second boss, not the first.
#include "game/Collide.h"
#include "stage2/Stage2.h"
#include "stage2_fixture.h"

using stage2test::Stage2Test;

TEST_F(Stage2Test, StageResetParksBothDebrisPools) {
    Particle* pools[] = {debris2_1, debris2_2};
    for (Particle* pool : pools) {
        pool[0] = Particle{100.0f, 200.0f, 1};
        pool[kDebrisParticles - 1] = Particle{50.0f, 60.0f, 1};
    }
    ResetStage();
    for (Particle* pool : pools) {
        for (int i : {0, kDebrisParticles - 1}) {
            EXPECT_EQ(pool[i].active, 0) << i;
            EXPECT_EQ(pool[i].x, PARTICLE_PARK_X) << i;
            EXPECT_EQ(pool[i].y, PARTICLE_PARK_Y) << i;
        }
    }
}

TEST_F(Stage2Test, ParticlesRetireBelowTheSecondBoss) {
    struct Case {
        void (*update)();
        Particle* particle;
        float below;  // the deepest a particle may fall past boss y + 320
    };
    const Case cases[] = {{UpdateDebris2_1, &debris2_1[3], 80.0f},
                          {UpdateDebris2_2, &debris2_2[3], 80.0f},
                          {UpdateShotSparks2, &shotSparks2[4].particles[1], 40.0f}};
    stage1Boss.y = 2000.0f;  // the first boss's record must not matter
    for (const Case& c : cases) {
        stage2Boss.y = 100.0f;
        *c.particle = Particle{200.0f, 300.0f, 1};
        float deepest = 0.0f;
        int frames = 0;
        while (c.particle->active != 0 && frames < 1000) {
            deepest = c.particle->y;
            c.update();
            ++frames;
        }
        EXPECT_EQ(c.particle->active, 0);
        EXPECT_EQ(c.particle->y, PARTICLE_PARK_Y);
        EXPECT_LT(deepest, 100.0f + 320.0f + c.below + 20.0f);
    }
}

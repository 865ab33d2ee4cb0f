// Stage 2's effect pools: the stage reset parks both debris pools, the debris
// and sparks retire below the second boss, not the first, and sparks show
// only where a volley shot meets that boss.
#include "game/Collide.h"
#include "game/Weapons.h"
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

namespace {
int ActiveSparks(const SparkGroup* pool) {
    int n = 0;
    for (int g = 0; g < kSparkGroups; ++g) {
        for (const Particle& p : pool[g].particles) n += p.active;
    }
    return n;
}
}  // namespace

TEST_F(Stage2Test, SparksShowOnlyWhereAVolleyShotMeetsTheSecondBoss) {
    struct Case {
        bool shotOverBoss;
        int frames;
    };
    // A whole fight without a volley shot on the boss leaves every spark
    // parked; one shot over it arms the stage-2 sparks and no other stage's.
    const Case cases[] = {{false, 240}, {true, 1}};
    for (const Case& c : cases) {
        ResetStage();
        ResetStageObjects();
        PlayerState.noDeath = 1;
        PlayerState.stageProgress = 2000.0f;
        GameFlow.dt = 0.0f;  // the boss stays where it is put
        Boss2AtPost(900.0f);
        if (c.shotOverBoss) volleyShots[0] = StreamShot{ox + 100, 100, 0.0f, 1};
        for (int f = 0; f < c.frames; ++f) UpdateStage2();
        EXPECT_EQ(ActiveSparks(shotSparks2) > 0, c.shotOverBoss);
        EXPECT_EQ(ActiveSparks(shotSparks1), 0);
        EXPECT_EQ(ActiveSparks(shotSparks3), 0);
        if (!c.shotOverBoss) {
            for (int g = 0; g < kSparkGroups; ++g) {
                for (const Particle& p : shotSparks2[g].particles) {
                    ASSERT_EQ(p.x, PARTICLE_PARK_X);
                    ASSERT_EQ(p.y, PARTICLE_PARK_Y);
                }
            }
        }
    }
}

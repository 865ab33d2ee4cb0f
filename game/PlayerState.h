// The one record of globals the whole game shares: the ship, score and lives,
// the stage clock, the weapon schedules, pause and game-over flags and the
// mode fields the title sets. Also the park positions of free pool records and
// the two world resets.
#pragma once

#include <cstdint>

// Free float-position records sit far outside the screen so drawing them is
// clipped away.
constexpr float PARK_X = -500.0f;
constexpr float PARK_Y = 2550.0f;
// Integer-position records (shots, volley shots, bombs, beam parts) at reset.
constexpr int32_t PARK_INT_X = -500;
constexpr int32_t PARK_INT_Y = 500;
// Debris and spark particles.
constexpr float PARTICLE_PARK_X = 1000.0f;
constexpr float PARTICLE_PARK_Y = 5000.0f;
// Player and volley shots retired by the collision pass.
constexpr int32_t SPENT_SHOT_X = 5000;
constexpr int32_t SPENT_SHOT_Y = 5000;
// The ending's flyer pools at reset.
constexpr float FLYER_PARK_X = -500.0f;
constexpr float FLYER_PARK_Y = 2500.0f;
// Heading every parked fragment, bomb and aimed shot is given: -3 degrees.
constexpr float PARK_HEADING = -0.0523599f;

struct PlayerStateRecord {
    float x, y;     // top-left of the ship's sprite
    float vx, vy;   // velocity, px/s
    int32_t alive;  // 1 while the ship can be hit
    int32_t lives;
    int32_t score;
    int32_t highScore;
    float stageProgress;   // stage clock, advanced by rate x dt
    int32_t frameCounter;  // frames of stage 1 and of the ending
    int32_t powerA;        // side shots, beam, the volley's first pair
    int32_t powerB;        // double shot speed and sideways steps
    int32_t beamFrame;     // beam cycle 0..80
    int32_t shipFrame;     // ship picture column in mouse control
    int32_t flameFrame;    // exhaust cell 0..2
    int32_t mouseControl, keyboardControl;
    int32_t fireTimerC, fireTimerV, fireTimerB;  // forward, spread, six-way schedules
    int32_t volleyStep;
    int32_t bombStep;
    int32_t shotsInFlight1, shotsInFlight2, shotsInFlight3;  // muzzle-flash flags
    int32_t respawning, respawnTimer;
    int32_t noDeath;  // title key O: hits are ignored
    int32_t halted;   // paused (S) or stopped at game over
    int32_t gameOver;
    int32_t countdown;  // game-over countdown
    int32_t inputBlocked;
    int32_t playMode;  // 0 title, 1 in a game
    int32_t shotSet;   // picture set of the shot pools
    int32_t scoreModeA, scoreModeB;
    int32_t zakuStyle;  // explosion style of the shared enemies
    int32_t autoFire;
    int32_t clearBullets;
    int32_t volleyActive;
    int32_t altBackground;  // draw the foreground strip
    int32_t countdownArmed;
};
extern PlayerStateRecord PlayerState;

// New game: strips, start base, ship position, score, lives, power flags,
// shot set, auto fire and the power-up item.
void ResetGame();
// Stage start: reseed, then the ship's per-stage fields and every player-side
// and shared pool. ResetStageObjects always follows it.
void ResetStage();

// The headless runner's parts: options, the input script, the digest line
// and PNG frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RunnerOptions {
    std::string deliverable = "game-window-480";
    uint32_t seed = 1;
    int32_t dtMs = 16;
    int32_t frames = 600;
    int32_t start = 0;    // 0: stay on the title
    int32_t noDeath = 0;  // 1: hits are ignored, as the title's O sets it
    std::string inputFile;
    int32_t every = 1;
    std::string pngDir;
    std::vector<int32_t> pngFrames;
    bool help = false;    // --help: print the usage and play nothing
    std::string dataDir;  // empty: the data files beside the runner
};

// Fills options from the command line; on a problem returns false with a
// one-line description in error.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error);

// The usage: options, input-file lines and digest fields.
void PrintRunnerUsage(std::FILE* out);

// One scripted input event, delivered before the frame of its number runs.
struct RunnerEvent {
    int32_t frame;
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
};

// Reads the input script; on a problem returns false with the line named.
bool ReadRunnerInput(const std::string& path, std::vector<RunnerEvent>* events, std::string* error);
bool ParseRunnerInput(std::FILE* file, const std::string& name, std::vector<RunnerEvent>* events,
                      std::string* error);
// The key names an input line may use, space-separated, in table order.
std::string RunnerKeyNames();

// The fields of one digest line, gathered in one place so that every part of
// the game can add its own. Keep the names and their order; add at the end.
struct RunnerDigest {
    int32_t frame;
    int32_t state;
    double progress;
    int32_t score, hiscore, lives, alive;
    double hp1, hp2, hp3;
    int32_t bullets;  // active enemy bullet records over every pool
    uint64_t hash;    // of the back buffer as the player sees it
};
void GatherRunnerDigest(int32_t frame, RunnerDigest* digest);
void PrintRunnerDigest(std::FILE* out, const RunnerDigest& digest);

// The back buffer as a PNG file; false when it cannot be read or written.
bool WriteBackBufferPng(const std::string& path);

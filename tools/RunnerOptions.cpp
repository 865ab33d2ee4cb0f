/*
 * Turns the runner's command line into RunnerOptions and prints its usage text. ParseRunnerOptions
 * reads argv once, expecting each argument to be an option followed by its value; --help is the
 * exception and stops parsing at once. Numeric values go through ParseInt with a range for each
 * option, and --png-frames goes through ParseFrameList, which calls ParseInt for each item. The
 * first unknown option, missing value or bad value sets a one-line error and returns false.
 * PrintRunnerUsage fills the help text with the deliverable names from the build-config table and
 * the key names from RunnerKeyNames.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "config/BuildConfig.h"
#include "tools/Runner.h"

namespace {

// Accepts only a decimal string whose value lies in [low, high]; on failure *value is left
// unchanged.
bool ParseInt(const char* text, int64_t low, int64_t high, int64_t* value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // strtoll sets errno only on overflow, so a stale nonzero errno left by earlier code would
    // otherwise reject good input.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // *end != '\0' rejects trailing text such as "12x". strtoll skips leading whitespace and takes
    // a sign, so " 7" and "+7" pass, and "-3" fails only through the range check.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// Splits the text at commas and appends each value, so "10,20" gives 10 then 20. An empty item, as
// in "3,,5" or "5,", fails because ParseInt rejects empty text, and items parsed before it stay in
// *frames.
bool ParseFrameList(const char* text, std::vector<int32_t>* frames) {
    std::string list = text;
    size_t begin = 0;
    // Using <= rather than < lets the empty item after a trailing comma (begin == size) be read,
    // so it fails instead of being ignored.
    while (begin <= list.size()) {
        size_t comma = list.find(',', begin);
        std::string item =
            list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        int64_t v = 0;
        if (!ParseInt(item.c_str(), 0, INT32_MAX, &v)) return false;
        frames->push_back(static_cast<int32_t>(v));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return !frames->empty();
}

}  // namespace

void PrintRunnerUsage(std::FILE* out) {
    std::string deliverables;
    for (int i = 0; i < kBuildConfigCount; ++i)
        deliverables += std::string(i % 4 == 0 ? "\n      " : " ") + buildConfigs[i].name;
    std::fprintf(
        out,
        "usage: zephyron-run [options]\n"
        "Plays a deliverable's layout and variant without a display or sound device:\n"
        "fixed seed and frame time, scripted input, one digest line per frame.\n"
        "\n"
        "options:\n"
        "  --deliverable NAME  layout and variant to play (default game-window-480):%s\n"
        "  --seed N            random seed, 0..4294967295 (default 1)\n"
        "  --dt-ms MS          frame time in milliseconds (default 16)\n"
        "  --frames N          frames to play (default 600)\n"
        "  --start S           start a new game in state S instead of the title:\n"
        "                      2 stage 1, 3 stage 2, 6 stage 3, 4 the ending\n"
        "  --no-death 1        hits are ignored (the title's O) in a game started with --start\n"
        "  --input FILE        input script of at most 16 MiB, lines as below\n"
        "  --every K           print the digest line of every K-th frame only (default 1)\n"
        "  --png DIR           folder for PNG frames, written as DIR/frame-NNNNNN.png\n"
        "  --png-frames LIST   frames to write, comma-separated (needs --png)\n"
        "  --data DIR          read IMAGE/, SOUND/ and MIDI/ from DIR instead of beside\n"
        "                      the runner\n"
        "  --help              print this text and exit\n"
        "\n"
        "input file, one event a line, delivered before frame F runs ('#' starts a comment):\n"
        "  F down|up KEY       KEY: %s\n"
        "  F mouse X Y         cursor to (X, Y) in window pixels\n"
        "  F lbutton|rbutton down|up\n"
        "\n"
        "digest line fields, in this order:\n"
        "  frame     frame number, from 1\n"
        "  state     1 title, 2 stage 1, 3 stage 2, 6 stage 3, 4 ending, 5 idle\n"
        "  progress  stage progress (the stage's clock)\n"
        "  score     score\n"
        "  hiscore   high score\n"
        "  lives     lives left\n"
        "  alive     1 while the ship is alive\n"
        "  hp1 hp2 hp3  hit points of the bosses of stages 1, 2 and 3\n"
        "  bullets   active enemy bullets\n"
        "  hash      hash of the picture, 16 hex digits\n"
        "\n"
        "The game's error reports go to stderr, one line each, as an unattended game\n"
        "writes them.\n"
        "\n"
        "exit status: 0 when the frames have run or Esc ended the game; 2 for a bad\n"
        "command line or input file (one line on stderr); without any argument this\n"
        "text goes to stderr with status 2.\n",
        deliverables.c_str(), RunnerKeyNames().c_str());
}

// Fields that no option names keep the values *o already held, and a repeated option overrides the
// earlier one.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Returning here means options after --help, even unknown ones, are neither checked nor
        // applied.
        if (name == "--help") {
            o->help = true;
            return true;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name != "--deliverable" && name != "--seed" && name != "--dt-ms" &&
            name != "--frames" && name != "--start" && name != "--input" && name != "--every" &&
            name != "--png" && name != "--png-frames" && name != "--no-death" && name != "--data") {
            *error = "unknown option " + name;
            return false;
        }
        if (value == nullptr) {
            *error = "option " + name + " needs a value";
            return false;
        }
        // Steps past the value so the next pass does not read it as an option name.
        ++i;
        int64_t v = 0;
        bool ok = true;
        if (name == "--deliverable") {
            // The name is stored even when no build config matches it; the false ok then ends
            // parsing with an error.
            o->deliverable = value;
            ok = FindBuildConfig(value) != nullptr;
        } else if (name == "--seed") {
            ok = ParseInt(value, 0, UINT32_MAX, &v);
            // On a bad value v is still 0, so the field becomes 0, but the false return stops the
            // caller from using it.
            o->seed = static_cast<uint32_t>(v);
        } else if (name == "--dt-ms") {
            ok = ParseInt(value, 0, 1000000, &v);
            o->dtMs = static_cast<int32_t>(v);
        } else if (name == "--frames") {
            ok = ParseInt(value, 0, INT32_MAX, &v);
            o->frames = static_cast<int32_t>(v);
        } else if (name == "--start") {
            // The range check comes first, then only 2, 3, 4 and 6 are kept, the states the usage
            // lists for --start.
            ok = ParseInt(value, 0, 6, &v) && (v == 2 || v == 3 || v == 4 || v == 6);
            o->start = static_cast<int32_t>(v);
        } else if (name == "--no-death") {
            ok = ParseInt(value, 0, 1, &v);
            o->noDeath = static_cast<int32_t>(v);
        } else if (name == "--input") {
            o->inputFile = value;
        } else if (name == "--every") {
            ok = ParseInt(value, 1, INT32_MAX, &v);
            o->every = static_cast<int32_t>(v);
        } else if (name == "--data") {
            o->dataDir = value;
            ok = *value != '\0';
        } else if (name == "--png") {
            o->pngDir = value;
            ok = *value != '\0';
        } else {
            // Clearing first makes a repeated --png-frames replace the earlier list rather than
            // add to it.
            o->pngFrames.clear();
            ok = ParseFrameList(value, &o->pngFrames);
        }
        if (!ok) {
            *error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    // This check runs after the loop, so --png may come before or after --png-frames.
    if (!o->pngFrames.empty() && o->pngDir.empty()) {
        *error = "--png-frames needs --png DIR";
        return false;
    }
    return true;
}

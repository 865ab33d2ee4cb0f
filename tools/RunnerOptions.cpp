#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "config/BuildConfig.h"
#include "tools/Runner.h"

namespace {

bool ParseInt(const char* text, int64_t low, int64_t high, int64_t* value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

bool ParseFrameList(const char* text, std::vector<int32_t>* frames) {
    std::string list = text;
    size_t begin = 0;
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

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name != "--deliverable" && name != "--seed" && name != "--dt-ms" &&
            name != "--frames" && name != "--start" && name != "--input" && name != "--every" &&
            name != "--png" && name != "--png-frames" && name != "--no-death") {
            *error = "unknown option " + name;
            return false;
        }
        if (value == nullptr) {
            *error = "option " + name + " needs a value";
            return false;
        }
        ++i;
        int64_t v = 0;
        bool ok = true;
        if (name == "--deliverable") {
            o->deliverable = value;
            ok = FindBuildConfig(value) != nullptr;
        } else if (name == "--seed") {
            ok = ParseInt(value, 0, UINT32_MAX, &v);
            o->seed = static_cast<uint32_t>(v);
        } else if (name == "--dt-ms") {
            ok = ParseInt(value, 0, 1000000, &v);
            o->dtMs = static_cast<int32_t>(v);
        } else if (name == "--frames") {
            ok = ParseInt(value, 0, INT32_MAX, &v);
            o->frames = static_cast<int32_t>(v);
        } else if (name == "--start") {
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
        } else if (name == "--png") {
            o->pngDir = value;
            ok = *value != '\0';
        } else {
            o->pngFrames.clear();
            ok = ParseFrameList(value, &o->pngFrames);
        }
        if (!ok) {
            *error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    if (!o->pngFrames.empty() && o->pngDir.empty()) {
        *error = "--png-frames needs --png DIR";
        return false;
    }
    return true;
}

// The input script: one event a line, "<frame> down|up <Key>",
// "<frame> mouse <x> <y>" or "<frame> lbutton|rbutton down|up". Blank lines
// and lines starting with '#' are skipped.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/elSystem.h"
#include "platform/pfEvent.h"
#include "tools/Runner.h"

namespace {

// A script is a few lines for each frame it plays, a whole game's a few
// kilobytes: a file far past that is no script, and an input that never
// ends (a device, an endless pipe) must not hold the runner for ever.
constexpr long kMaxScriptBytes = 16L << 20;

struct KeyName {
    const char* name;
    int32_t vk;
};
const KeyName kKeys[] = {
    {"Enter", kVkReturn}, {"Space", kVkSpace}, {"Esc", kVkEscape}, {"Left", kVkLeft},
    {"Right", kVkRight},  {"Up", kVkUp},       {"Down", kVkDown},  {"Shift", kVkShift},
    {"Ctrl", kVkControl}, {"C", kVkC},         {"V", kVkV},        {"B", kVkB},
    {"N", kVkN},          {"M", kVkM},         {"S", kVkS},        {"T", kVkT},
    {"Y", kVkY},          {"K", kVkK},         {"O", kVkO},
};

int32_t KeyCode(const char* name) {
    for (const KeyName& k : kKeys) {
        if (std::strcmp(k.name, name) == 0) return k.vk;
    }
    return 0;
}

bool Number(const char* text, long low, long high, long* value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// Splits line into at most 5 words; returns how many there were (5 = too many).
int Words(char* line, char* words[5]) {
    int n = 0;
    for (char* w = std::strtok(line, " \t\r\n"); w != nullptr;
         w = std::strtok(nullptr, " \t\r\n")) {
        if (n == 5) return 5;
        words[n++] = w;
    }
    return n;
}

bool ParseLine(char* line, RunnerEvent* e) {
    char* w[5] = {};
    int n = Words(line, w);
    long frame = 0;
    if (n < 3 || n > 4 || !Number(w[0], 0, INT32_MAX, &frame)) return false;
    e->frame = static_cast<int32_t>(frame);
    e->lParam = 0;
    e->wParam = 0;
    bool down = std::strcmp(n == 3 ? w[1] : "", "down") == 0;
    bool up = std::strcmp(n == 3 ? w[1] : "", "up") == 0;
    if (n == 3 && (down || up)) {
        int32_t vk = KeyCode(w[2]);
        if (vk == 0) return false;
        e->message = down ? kMsgKeyDown : kMsgKeyUp;
        e->wParam = static_cast<uint64_t>(vk);
        return true;
    }
    if (n == 4 && std::strcmp(w[1], "mouse") == 0) {
        long x = 0, y = 0;
        if (!Number(w[2], 0, 65535, &x) || !Number(w[3], 0, 65535, &y)) return false;
        e->message = kMsgMouseMove;
        e->lParam = PackPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return true;
    }
    bool left = std::strcmp(w[1], "lbutton") == 0;
    bool right = std::strcmp(w[1], "rbutton") == 0;
    if (n == 3 && (left || right)) {
        bool press = std::strcmp(w[2], "down") == 0;
        if (!press && std::strcmp(w[2], "up") != 0) return false;
        e->message = left ? (press ? kMsgLButtonDown : kMsgLButtonUp)
                          : (press ? kMsgRButtonDown : kMsgRButtonUp);
        return true;
    }
    return false;
}

}  // namespace

bool ParseRunnerInput(std::FILE* file, const std::string& name, std::vector<RunnerEvent>* events,
                      std::string* error) {
    // Byte by byte, since fgets cannot tell a NUL in a line from its end;
    // and a read that fails is no end of the script.
    long bytes = 0;
    for (int number = 1;; ++number) {
        auto where = [&] { return name + ":" + std::to_string(number); };
        char line[256];
        size_t length = 0;
        int c = 0;
        while ((c = std::getc(file)) != EOF) {
            if (++bytes > kMaxScriptBytes) {
                *error = "cannot read input file " + name + ": past 16 MiB, longer than any script";
                return false;
            }
            if (c == '\n') break;
            if (c == '\0') {
                *error = where() + ": a NUL byte, which no script line holds";
                return false;
            }
            if (length == sizeof line - 1) {
                *error = where() + ": line too long";
                return false;
            }
            line[length++] = static_cast<char>(c);
        }
        if (c == EOF && std::ferror(file)) {
            *error = "cannot read input file " + name + ": " + std::strerror(errno);
            return false;
        }
        if (c == EOF && length == 0) return true;
        line[length] = '\0';
        char copy[sizeof line];
        std::memcpy(copy, line, length + 1);
        const char* first = copy + std::strspn(copy, " \t\r");
        if (*first != '\0' && *first != '#') {
            RunnerEvent e{};
            if (!ParseLine(copy, &e)) {
                line[std::strcspn(line, "\r")] = '\0';
                *error = where() + ": malformed line \"" + line + "\"";
                return false;
            }
            events->push_back(e);
        }
        if (c == EOF) return true;
    }
}

std::string RunnerKeyNames() {
    std::string names;
    for (const KeyName& k : kKeys) names += (names.empty() ? "" : " ") + std::string(k.name);
    return names;
}

bool ReadRunnerInput(const std::string& path, std::vector<RunnerEvent>* events,
                     std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        *error = "cannot read input file " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ParseRunnerInput(file, path, events, error);
    std::fclose(file);
    return ok;
}

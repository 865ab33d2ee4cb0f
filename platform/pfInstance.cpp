// The lock's name: one per user and per X server, whichever way DISPLAY
// spells the way there. The X library reads "[protocol/][host]:number[.screen]"
// and picks its way by protocol and host; we read it the same way and name
// the way, not the spelling:
//   - the server's own socket on this machine (no host, host "unix" or
//     protocol "unix") is ":number";
//   - a network connection is "host:number", the host in small letters,
//     without the brackets of an IPv6 address, and the loopback's names as
//     one. It stays apart from ":number": on this machine that port is as a
//     rule another server's, the one a remote login forwards to (servers
//     listen on the network only when told to), and two copies on one server
//     are better than a copy that cannot start because another display's
//     copy holds its lock;
//   - the screen is not part of it: one server, one game.
// A spelling the X library cannot follow reaches no server at all; it gets a
// name of its own that no server's name can be ("?" and the text as given).
#include "platform/pfInstance.h"

#include <cctype>
#include <cstring>

namespace {

// Text appended to a fixed buffer; fits stays 1 while all of it has.
struct NameBuffer {
    char* out;
    size_t size;
    size_t used;
    int fits;
};

void Append(NameBuffer* b, const char* text, size_t n) {
    if (b->used + n + 1 > b->size) {
        b->fits = 0;
        return;
    }
    std::memcpy(b->out + b->used, text, n);
    b->used += n;
    b->out[b->used] = '\0';
}

void AppendText(NameBuffer* b, const char* text) { Append(b, text, std::strlen(text)); }

void AppendNumber(NameBuffer* b, unsigned long value) {
    char digits[24];
    size_t n = sizeof digits;
    do {
        digits[--n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    Append(b, digits + n, sizeof digits - n);
}

bool Is(const char* text, size_t n, const char* word) {
    return std::strlen(word) == n && std::strncmp(text, word, n) == 0;
}

// A number as the X library reads it (spaces and a plus sign may come first),
// ending the text; 0 when there is none or it is beyond any display's.
int ReadNumber(const char* text, const char* end, unsigned long* value) {
    while (text < end && std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (text < end && *text == '+') ++text;
    if (text == end) return 0;
    unsigned long n = 0;
    for (; text < end; ++text) {
        if (*text < '0' || *text > '9') return 0;
        n = n * 10 + static_cast<unsigned long>(*text - '0');
        if (n > 0x7fffffffu) return 0;
    }
    *value = n;
    return 1;
}

bool HostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
           c == ':' || c == '%';
}

// The display as its server is reached; 0 for a spelling that reaches none.
int AppendDisplay(NameBuffer* b, const char* display) {
    if (display == nullptr || display[0] == '\0') return 0;
    const char* slash = std::strrchr(display, '/');
    const char* host = slash != nullptr ? slash + 1 : display;
    const char* colon = std::strrchr(host, ':');
    if (colon == nullptr) return 0;
    const char* end = colon + std::strlen(colon);
    const char* dot = std::strchr(colon + 1, '.');
    unsigned long number = 0, screen = 0;
    if (!ReadNumber(colon + 1, dot != nullptr ? dot : end, &number)) return 0;
    if (dot != nullptr && !ReadNumber(dot + 1, end, &screen)) return 0;

    size_t hostLength = static_cast<size_t>(colon - host);
    const bool unixHost = Is(host, hostLength, "unix");
    bool local = false;
    if (slash == nullptr) {
        local = hostLength == 0 || unixHost;
    } else {
        const size_t protocolLength = static_cast<size_t>(slash - display);
        if (Is(display, protocolLength, "unix")) {
            local = true;
        } else if (!Is(display, protocolLength, "tcp") && !Is(display, protocolLength, "inet") &&
                   !Is(display, protocolLength, "inet6")) {
            return 0;
        } else if (hostLength == 0 || unixHost) {
            return 0;  // asked for the network, given no host on it
        }
    }
    if (!local) {
        if (hostLength > 2 && host[0] == '[' && host[hostLength - 1] == ']') {
            ++host;
            hostLength -= 2;
        }
        char lower[256];
        if (hostLength >= sizeof lower) return 0;
        for (size_t i = 0; i < hostLength; ++i) {
            if (!HostCharacter(host[i])) return 0;
            lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(host[i])));
        }
        lower[hostLength] = '\0';
        const bool loopback = std::strcmp(lower, "localhost") == 0 ||
                              std::strcmp(lower, "127.0.0.1") == 0 ||
                              std::strcmp(lower, "::1") == 0;
        AppendText(b, loopback ? "localhost" : lower);
    }
    AppendText(b, ":");
    AppendNumber(b, number);
    return 1;
}

}  // namespace

namespace pfInstance {

int LockName(const char* name, unsigned uid, const char* display, char* out, size_t size) {
    if (out == nullptr || size == 0) return 0;
    out[0] = '\0';
    NameBuffer b{out, size, 0, 1};
    AppendText(&b, name != nullptr ? name : "");
    AppendText(&b, ":");
    AppendNumber(&b, uid);
    AppendText(&b, ":");
    if (!AppendDisplay(&b, display)) {
        AppendText(&b, "?");
        AppendText(&b, display != nullptr ? display : "");
    }
    return b.fits;
}

}  // namespace pfInstance

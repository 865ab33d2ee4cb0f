// The single-instance lock is named by the X server a DISPLAY reaches, not by
// how it is spelled: spellings of one server share a name, other servers'
// names differ, and a spelling that reaches none collides with nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/pfInstance.h"

namespace {

std::string NameFor(const char* display) {
    char out[2048];
    EXPECT_EQ(pfInstance::LockName("ZEPHYRON:ElMutex", 1000, display, out, sizeof out), 1)
        << (display ? display : "(unset)");
    return out;
}

// Each group reaches one server; no two groups reach the same one.
struct Server {
    const char* name;  // the display part of the lock's name
    std::vector<const char*> spellings;
};

const Server kServers[] = {
    // The local socket, however it is asked for; the screen plays no part.
    {":7",
     {":7", ":7.0", ":7.3", "unix:7", "unix:7.0", "unix/:7", "unix/localhost:7",
      "unix/elsewhere:7.1", ":07", ": 7", ":+7"}},
    {":8", {":8", "unix:8.1"}},
    {":70", {":70", "unix/:70.0"}},
    // The network port on this machine: as a rule another server (a remote
    // login's), so never the local socket's name.
    {"localhost:7",
     {"localhost:7", "LocalHost:7.0", "127.0.0.1:7", "::1:7", "[::1]:7", "tcp/localhost:7",
      "inet/127.0.0.1:7", "inet6/localhost:7.2"}},
    {"localhost:8", {"localhost:8"}},
    {"gamer.example.org:7",
     {"gamer.example.org:7", "Gamer.Example.ORG:7.0", "tcp/gamer.example.org:7"}},
    {"gamer.example.org:8", {"gamer.example.org:8"}},
    {"10.0.0.5:7", {"10.0.0.5:7"}},
    // The X library takes only "unix" in small letters for the local socket.
    {"unix:7", {"UNIX:7"}},
};

TEST(InstanceLockName, SpellingsOfOneServerShareANameAndOtherServersDiffer) {
    EXPECT_EQ(NameFor(":7.0"), "ZEPHYRON:ElMutex:1000::7");
    std::set<std::string> seen;
    for (const Server& server : kServers) {
        const std::string expected = std::string("ZEPHYRON:ElMutex:1000:") + server.name;
        for (const char* spelling : server.spellings)
            EXPECT_EQ(NameFor(spelling), expected) << spelling;
        EXPECT_TRUE(seen.insert(expected).second) << server.name << " named twice";
    }
}

TEST(InstanceLockName, ASpellingThatReachesNoServerCollidesWithNone) {
    std::set<std::string> servers;
    for (const Server& server : kServers)
        for (const char* spelling : server.spellings) servers.insert(NameFor(spelling));
    const char* const garbage[] = {nullptr,
                                   "",
                                   "7",
                                   ":",
                                   ":x",
                                   ":7.",
                                   ":7.x",
                                   ":7 ",
                                   ":-7",
                                   ":7.-0",
                                   ":7.0.0",
                                   "tcp/:7",
                                   "inet/unix:7",
                                   "local/:7",
                                   "foo/:7",
                                   "::",
                                   ":99999999999",
                                   "[::1:7",
                                   "host name:7",
                                   "?:7",
                                   "unix",
                                   "/tmp/.X11-unix/X7",
                                   "a/unix/:7",
                                   ":7\n"};
    for (const char* display : garbage) {
        const std::string name = NameFor(display);
        EXPECT_EQ(name, std::string("ZEPHYRON:ElMutex:1000:?") + (display ? display : ""))
            << (display ? display : "(unset)");
        EXPECT_EQ(servers.count(name), 0u) << name;
    }
}

TEST(InstanceLockName, ANameThatDoesNotFitIsRefused) {
    const std::string longest(3000, '7');
    const std::string display = "host" + longest + ":0";
    char out[64];
    EXPECT_EQ(pfInstance::LockName("ZEPHYRON:ElMutex", 1000, display.c_str(), out, sizeof out), 0);
    EXPECT_EQ(
        pfInstance::LockName("ZEPHYRON:ElMutex", 1000, (":" + longest).c_str(), out, sizeof out),
        0);
    char tiny[4];
    EXPECT_EQ(pfInstance::LockName("ZEPHYRON:ElMutex", 1000, ":0", tiny, sizeof tiny), 0);
    EXPECT_EQ(pfInstance::LockName("Z", 1, ":0", out, sizeof out), 1);
    EXPECT_STREQ(out, "Z:1::0");
}

}  // namespace

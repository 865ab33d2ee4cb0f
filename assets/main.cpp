// Writes every picture, sound and tune the game loads into one folder, or a
// contact sheet of all pictures for reviewing the set at once.
//
//   zephyron-assets OUT_DIR
//   zephyron-assets --contact-sheet FILE.png
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/Catalogue.h"
#include "assets/ContactSheet.h"

namespace {

bool MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) return false;
    // Write beside, then rename: a game started mid-build never reads half a file.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

int WriteAll(const std::string& dir) {
    if (!art::TextReady()) return 1;
    // Stops at the first file that cannot be written: the rest would fail
    // the same way, and a half-written set must not look finished.
    auto put = [&](const std::string& rel, const std::vector<uint8_t>& bytes) {
        if (WriteFile(dir + "/" + rel, bytes)) return true;
        std::fprintf(stderr, "assets: cannot write %s/%s: %s\n", dir.c_str(), rel.c_str(),
                     std::strerror(errno));
        return false;
    };
    for (const art::PictureEntry& e : art::Pictures())
        if (!put(e.path, art::EncodeBmp(art::PaintPicture(e)))) return 1;
    bool ok =
        put("SOUND/SHOT.WAV", art::MakeShotWav()) && put("SOUND/BOM.WAV", art::MakeBombWav()) &&
        put("MIDI/BGM1.MID", art::MakeStageMidi()) && put("MIDI/BEND.MID", art::MakeEndingMidi());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int rc = 2;
    if (argc == 2 && argv[1][0] != '-') {
        rc = WriteAll(argv[1]);
    } else if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        rc = art::TextReady() && WriteFile(argv[2], art::MakeContactSheet()) ? 0 : 1;
    } else {
        std::fprintf(stderr, "usage: %s OUT_DIR | --contact-sheet FILE.png\n", argv[0]);
    }
    art::TextShutdown();
    return rc;
}

// padded_soundfont FROM TO MIB: writes TO, the soundfont FROM with MIB MiB of
// silence added to its samples (a hole: it costs no disk), so that the game
// reads it from its file as instruments load (bench/hostile_figures.sh's
// font-shrink case cuts it short under the running game, its font-overwrite
// case writes over its samples), and prints where in TO its samples begin.
// Built from the tests' own builder.
#include <cstdio>
#include <cstdlib>

#include "tests/sound_files.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: padded_soundfont FROM TO MIB\n");
        return 2;
    }
    const uint32_t pad = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) << 20;
    soundfiles::Span samples;
    if (!soundfiles::WritePaddedSoundfont(argv[1], argv[2], pad, &samples)) return 1;
    std::printf("%lld\n", static_cast<long long>(samples.from));
    return 0;
}

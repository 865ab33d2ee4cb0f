// Stage 3's stepped streams: three mirrored pairs of guns whose shots start
// sideways, sink, fall and curve back across. One constant row per member;
// each named entry point is a one-line call of its family routine over that
// row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "stage3/Stage3Families.h"

StreamShot steppedStream3_1Pool[kSteppedStream3_1Records];
StreamShot steppedStream3_2Pool[kSteppedStream3_2Records];
StreamShot steppedStream3_3Pool[kSteppedStream3_3Records];
StreamShot steppedStream3_4Pool[kSteppedStream3_4Records];
StreamShot steppedStream3_5Pool[kSteppedStream3_5Records];
StreamShot steppedStream3_6Pool[kSteppedStream3_6Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// The path every stream starts on, for a gun on the side of sign s: out
// sideways, sinking, falling straight, then curving back across.
#define STREAM_START(s) \
    {0, 3, 6 * (s), 0}, {4, 6, 6 * (s), 3}, {7, 9, 6 * (s), 6}, {10, 12, 3 * (s), 6}, \
    {13, 15, 0, 6}, {16, 18, -(s), 6}, {19, 21, -2 * (s), 6}
// The three endings, each steeper and longer than the one before.
#define STREAM_END_A(s) {22, 250, -3 * (s), 6}
#define STREAM_END_B(s) {22, 24, -3 * (s), 6}, {25, 27, -4 * (s), 6}, {28, 250, -5 * (s), 6}
#define STREAM_END_C(s) \
    {22, 24, -3 * (s), 6}, {25, 27, -4 * (s), 6}, {28, 30, -5 * (s), 6}, {31, 33, -6 * (s), 6}, \
    {34, 36, -7 * (s), 6}, {37, 39, -8 * (s), 6}, {40, 280, -10 * (s), 6}
constexpr StepBand kBandsALeft[] = {STREAM_START(-1), STREAM_END_A(-1)};
constexpr StepBand kBandsARight[] = {STREAM_START(1), STREAM_END_A(1)};
constexpr StepBand kBandsBLeft[] = {STREAM_START(-1), STREAM_END_B(-1)};
constexpr StepBand kBandsBRight[] = {STREAM_START(1), STREAM_END_B(1)};
constexpr StepBand kBandsCLeft[] = {STREAM_START(-1), STREAM_END_C(-1)};
constexpr StepBand kBandsCRight[] = {STREAM_START(1), STREAM_END_C(1)};
#undef STREAM_START
#undef STREAM_END_A
#undef STREAM_END_B
#undef STREAM_END_C

template <size_t N>
constexpr int32_t BandCount(const StepBand (&)[N]) { return static_cast<int32_t>(N); }

// Member k counts its calls in the boss's pattern counter k - 1.
#define STREAM(id, counter, ox, oy, rate, bands, picture, cell) \
    {steppedStream##id##Pool, &stage3Boss, counter, ox, oy, rate, bands, BandCount(bands), &picture, cell, FireSteppedStream##id}
constexpr SteppedStreamDef kSteppedStream3_1 = STREAM(3_1, 0, 135, 135, 20.0f, kBandsALeft, imgRAY4, 30);
constexpr SteppedStreamDef kSteppedStream3_2 = STREAM(3_2, 1, 275, 135, 20.0f, kBandsARight, imgRAY4, 30);
constexpr SteppedStreamDef kSteppedStream3_3 = STREAM(3_3, 2, 130, 130, 30.0f, kBandsBLeft, imgRAY5, 40);
constexpr SteppedStreamDef kSteppedStream3_4 = STREAM(3_4, 3, 270, 130, 30.0f, kBandsBRight, imgRAY5, 40);
constexpr SteppedStreamDef kSteppedStream3_5 = STREAM(3_5, 4, 125, 105, 40.0f, kBandsCLeft, imgRAY6, 50);
constexpr SteppedStreamDef kSteppedStream3_6 = STREAM(3_6, 5, 265, 105, 40.0f, kBandsCRight, imgRAY6, 50);
#undef STREAM

}  // namespace
// clang-format on

RING_MEMBER(SteppedStream, 3_1)
RING_MEMBER(SteppedStream, 3_2)
RING_MEMBER(SteppedStream, 3_3)
RING_MEMBER(SteppedStream, 3_4)
RING_MEMBER(SteppedStream, 3_5)
RING_MEMBER(SteppedStream, 3_6)

// Stage 3's whips: a mirrored pair from one point on the boss, and a second,
// slower-bending pair from two points 80 px apart. One constant row per
// member; each named entry point is a one-line call of the Whip routine over
// that row.
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage3/Stage3Families.h"

WhipSegment whip3_1Pool[kWhip3_1Records];
WhipSegment whip3_2Pool[kWhip3_2Records];
WhipSegment whip3_3Pool[kWhip3_3Records];
WhipSegment whip3_4Pool[kWhip3_4Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

constexpr WhipDef kWhip3_1 = {whip3_1Pool, &stage3Boss, -1.0f, 205.0f, 30.0f, -kWhipStart, kWhipTurn140, kLookWhipBodyLeft, kLookWhipHeadLeft};
constexpr WhipDef kWhip3_2 = {whip3_2Pool, &stage3Boss, 1.0f, 205.0f, 30.0f, kWhipStart, kWhipTurn140, kLookWhipBodyRight, kLookWhipHeadRight};
constexpr WhipDef kWhip3_3 = {whip3_3Pool, &stage3Boss, -1.0f, 165.0f, 20.0f, -kWhipStart, kWhipTurn160, kLookWhipBodyLeft, kLookWhipHeadLeft};
constexpr WhipDef kWhip3_4 = {whip3_4Pool, &stage3Boss, 1.0f, 245.0f, 20.0f, kWhipStart, kWhipTurn160, kLookWhipBodyRight, kLookWhipHeadRight};

}  // namespace
// clang-format on

FILL_MEMBER(Whip, 3_1)
FILL_MEMBER(Whip, 3_2)
FILL_MEMBER(Whip, 3_3)
FILL_MEMBER(Whip, 3_4)

#include "stage3/Stage3Families.h"

// PLACEHOLDER until the Whip family lands (delete this file then): the four
// stage-3 whips do nothing yet.
void FireWhip3_1() {}
void UpdateWhip3_1() {}
void DrawWhip3_1() {}
void FireWhip3_2() {}
void UpdateWhip3_2() {}
void DrawWhip3_2() {}
void FireWhip3_3() {}
void UpdateWhip3_3() {}
void DrawWhip3_3() {}
void FireWhip3_4() {}
void UpdateWhip3_4() {}
void DrawWhip3_4() {}

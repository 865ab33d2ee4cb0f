#include "game/Collide.h"

SparkGroup shotSparks1[kSparkGroups];
SparkGroup shotSparks2[kSparkGroups];
SparkGroup shotSparks3[kSparkGroups];

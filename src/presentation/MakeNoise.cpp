#include "presentation/MakeNoise.h"

PULP_REGISTER_COMPONENT(MakeNoise);

#include "presentation/GiveMeTheMusic.h"

PULP_REGISTER_COMPONENT(GiveMeTheMusic);

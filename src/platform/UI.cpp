/*
 * Registers the two UI widget components, whose data is declared elsewhere.
 */
#include "platform/UI.h"

using pulp::UIImage;
using pulp::UIText;

PULP_REGISTER_COMPONENT(UIText);
PULP_REGISTER_COMPONENT(UIImage);

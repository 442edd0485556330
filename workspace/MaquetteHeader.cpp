#include "workspace/MaquetteHeader.h"

IMPLEMENT_SERIAL(CMaquetteHeader, CObject, 0)

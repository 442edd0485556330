#include "mockup/controls/GenOcxMAQ.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CGenOcxMAQ, CGenericOcx, 0)

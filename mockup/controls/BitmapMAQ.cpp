/*
 * Gives the mock-up picture its serialization support, with schema number 0.
 */
#include "mockup/controls/BitmapMAQ.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CBitmapMAQ, CBitmapOb, 0)

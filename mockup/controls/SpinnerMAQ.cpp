/*
 * Makes the spinner class creatable by name when an archive is read.
 */
#include "mockup/controls/SpinnerMAQ.h"

IMPLEMENT_SERIAL(CSpinnerMAQ, CSpinnerOb, 0)

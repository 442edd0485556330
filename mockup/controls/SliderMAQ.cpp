/*
 * Makes the slider class creatable by name when an archive is read.
 */
#include "mockup/controls/SliderMAQ.h"

IMPLEMENT_SERIAL(CSliderMAQ, CSliderOb, 0)

/*
 * Hands out one shared settings object, built on first call.
 */
#include "scripting/HyperSettings.h"

CHyperSettings* HyperSettings()
{
    static CHyperSettings settings;
    return &settings;
}

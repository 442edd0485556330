/*
 * Holds the one installed settings pointer without owning it; installing another hands back the
 * previous one for later restoring.
 */
#include "records/SettingsHost.h"

#include <utility>

namespace {

CSettingsHost* g_settingsHost = nullptr;

} // namespace

CSettingsHost* GetSettingsHost() { return g_settingsHost; }

CSettingsHost* SetSettingsHost(CSettingsHost* host) { return std::exchange(g_settingsHost, host); }

COLORREF CSettingsHost::GetViewColour(int which) const { return which == 0 ? RGB(255, 255, 255) : RGB(192, 192, 192); }

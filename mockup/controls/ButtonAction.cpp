#include "mockup/controls/ButtonAction.h"

namespace {
BOOL g_bButtonAction = FALSE;
}

BOOL IsMaquetteButtonAction() { return g_bButtonAction; }

void SetMaquetteButtonAction(BOOL running) { g_bButtonAction = running; }

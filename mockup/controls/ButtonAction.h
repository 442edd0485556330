#pragma once
// The button-action flag: TRUE while a running mock-up push button performs
// its action. A mock-up document read while it is set was opened by a goto
// button; the mock-up view opens such a mock-up in run mode.

#include "platform/core/Types.h"

BOOL IsMaquetteButtonAction();
void SetMaquetteButtonAction(BOOL running);

// Sets the flag for its lifetime, and clears it when it goes (also when the
// action throws).
class CMaquetteButtonActionScope {
public:
    CMaquetteButtonActionScope() { SetMaquetteButtonAction(TRUE); }
    ~CMaquetteButtonActionScope() { SetMaquetteButtonAction(FALSE); }
    CMaquetteButtonActionScope(const CMaquetteButtonActionScope&) = delete;
    CMaquetteButtonActionScope& operator=(const CMaquetteButtonActionScope&) = delete;
};

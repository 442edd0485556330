#pragma once
// Which mock-up class each palette command creates in a mock-up view. The
// mock-up view registers these pairs and nothing else (not the form kit's
// own), so a command not listed creates nothing in a mock-up.

#include "platform/core/Types.h"

class CHyperRunView;

struct MaquettePaletteEntry {
    UINT command;
    const char* className;
};

// The pairs, in their order of registration.
extern const MaquettePaletteEntry kMaquettePaletteMap[19];

// Registers every pair on `view` (CHyperRunView::RegisterObjectClass); a
// class that is not known by name is skipped.
void RegisterMaquetteObjectClasses(CHyperRunView& view);

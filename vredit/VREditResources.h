#pragma once
// The text editor's own resources (texts, dialogs, menus with their
// accelerators, the tool bar and its pictures), registered under a module
// of their own: their ids would meet the platform's otherwise.

#include "platform/core/Module.h"

// The module, registered at the first call.
ModuleId VREditModule();

#pragma once
// The model-exchange library: what the program asks of it outside the
// generator bridge. For now only the display text of a model's 4GL target,
// shown as the caption of the "L4G..." buttons of the attribute, index and
// user type editors.

#include "platform/core/String.h"
#include "platform/core/Types.h"

// The caption for the 4GL target `code` (the document's generator choice:
// 1 to 4); empty for 0 or an unknown code, so that the caller keeps its own.
CString VRKXGetCodeL4G(WORD code);

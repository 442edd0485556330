#pragma once
// The "L4G..." buttons of the table sheet, the table pane and the user types
// dialog name the model's chosen 4GL target instead.

#include "platform/core/Types.h"

class CMessageDoc;
class CWnd;

// The caption of `window`'s control `id` becomes the 4GL target's code when
// the model has a target chosen and the generator names it; else it stays.
void CaptionWithGenerator(CWnd& window, UINT id, const CMessageDoc* document);

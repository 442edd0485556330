#pragma once
// The one place the external views' dialogs open the content dialog of a
// view, so that they need not know how it is built.

#include "platform/core/Types.h"

class CMessageView;
class CVueExterne;
class CWnd;

// The content dialog on `view`, shown over `parent` for the diagram view
// `diagramView` (may be null); its answer (IDOK when it changed the view).
INT_PTR RunExternalViewContent(CWnd* parent, CMessageView* diagramView, CVueExterne* view);

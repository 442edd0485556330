#pragma once
// CModelViewsHost: the main frame's table of open diagram views, which the
// views enter and leave and which code that reaches every open model walks.
// The frame implements it and installs itself when it is made; tests install
// doubles. Without a frame the table is empty.

#include "platform/core/Types.h"

#include <vector>

class CDocument;
class CMessageDoc;
class CString;
class CView;

class CModelViewsHost {
public:
    virtual ~CModelViewsHost() = default;

    // A view enters once, from its first update, and leaves when it goes.
    virtual void RegisterModelView(CView* view) { (void)view; }
    virtual void UnregisterModelView(CView* view) { (void)view; }
    // The open model views: the first position (null when none), then each
    // view in turn; the position becomes null after the last.
    virtual POSITION GetFirstModelViewPosition() const { return nullptr; }
    virtual CView* GetNextModelView(POSITION& position) const;
    // GetNextModelView's view's document (null for none), for code that needs no window.
    virtual CDocument* GetNextModelViewDocument(POSITION& position) const;
};

// The documents of the frame's open model views, each once; without a frame,
// the open models of the document templates.
std::vector<CMessageDoc*> GetOpenModelDocuments();
// In every open model view, the figures of the object of that type code and
// name in the view's model are recomputed and repainted.
void RefreshObjectInAllViews(WORD typeCode, const CString& name);

// The installed table, null when none.
CModelViewsHost* GetModelViewsHost();
// Installs `host` (null for none); returns the one installed before.
CModelViewsHost* SetModelViewsHost(CModelViewsHost* host);

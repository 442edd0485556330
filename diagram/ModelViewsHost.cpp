/*
 * Holds the installed table of model views and walks it to refresh an object's figures or to list
 * the open documents. Both walks fetch a first position and let each Next call advance it until it
 * is null.
 */
#include "diagram/ModelViewsHost.h"

#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/String.h"

#include <algorithm>
#include <utility>

namespace {

CModelViewsHost* g_modelViewsHost = nullptr;

} // namespace

CModelViewsHost* GetModelViewsHost() { return g_modelViewsHost; }

CModelViewsHost* SetModelViewsHost(CModelViewsHost* host) { return std::exchange(g_modelViewsHost, host); }

// --- No frame: no view ------------------------------------------------------------------------

CView* CModelViewsHost::GetNextModelView(POSITION& position) const
{
    // Clearing the position ends a caller's loop, which tests it before each step.
    position = nullptr;
    return nullptr;
}

CDocument* CModelViewsHost::GetNextModelViewDocument(POSITION& position) const
{
    position = nullptr;
    return nullptr;
}

void RefreshObjectInAllViews(WORD typeCode, const CString& name)
{
    const CModelViewsHost* views = GetModelViewsHost();
    if (!views)
        return;
    for (POSITION pos = views->GetFirstModelViewPosition(); pos;) {
        CDiagramState* state = DiagramStateOfView(views->GetNextModelView(pos));
        // A view may yield no state, or a state no document; such a view is passed over and the
        // walk goes on.
        CMessageDoc* document = state ? state->GetDiagramDocument() : nullptr;
        if (CMessageObject* object = document ? document->FindObject(typeCode, name) : nullptr)
            state->RefreshObjectFigures(object);
    }
}

std::vector<CMessageDoc*> GetOpenModelDocuments()
{
    const CModelViewsHost* views = GetModelViewsHost();
    if (!views)
        return CMessageDoc::GetOpenModels();
    std::vector<CMessageDoc*> documents;
    POSITION pos = views->GetFirstModelViewPosition();
    while (pos) {
        // Documents of another class become null here and are dropped. The search keeps the first
        // occurrence, so two views of one model give one entry, in view order.
        auto* document = DYNAMIC_DOWNCAST(CMessageDoc, views->GetNextModelViewDocument(pos));
        if (document && std::find(documents.begin(), documents.end(), document) == documents.end())
            documents.push_back(document);
    }
    return documents;
}

/*
 * Paints the shown sub-model as lines of text and ties the view's life to the main frame. The
 * first update registers the view, gives a document without sub-models its first one, upgrades a
 * legacy model and makes the view current; destruction reports it closed. No text is cached:
 * OnDraw asks GetOutlineLines for the lines at every paint, so they follow the document's present
 * state.
 */
#include "shell/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "foundation/ApplicationHost.h"
#include "foundation/MessageObject.h"
#include "records/OptionsAffichage.h"
#include "shell/MainFrame.h"
#include "shell/WorkbenchApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMessageView, CView)

namespace {
constexpr UINT kFirstSubModelName = 3598; // "Sous-modèle1"
}

BEGIN_MESSAGE_MAP(CMessageView, CView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMessageDoc* CMessageView::GetModelDocument() const { return DYNAMIC_DOWNCAST(CMessageDoc, GetDocument()); }

CVuePartielle* CMessageView::GetSubModel() const
{
    const CMessageDoc* document = GetModelDocument();
    return document ? document->GetShownSubModel() : nullptr;
}

std::vector<CString> CMessageView::GetOutlineLines() const
{
    std::vector<CString> lines;
    const CMessageDoc* document = GetModelDocument();
    const CVuePartielle* subModel = GetSubModel();
    if (!document || !subModel)
        return lines;
    CApplicationHost* app = GetApplicationHost();
    std::vector<const CMessageObject*> listed;
    // Objects are compared by address, so one with several figures gets a single line, at the
    // place of its first figure. Null objects are dropped here, which lets both loops below pass
    // whatever they find.
    auto list = [&](const CMessageObject* object) {
        if (!object || std::find(listed.begin(), listed.end(), object) != listed.end())
            return;
        listed.push_back(object);
        const CObjetType* type = app ? app->GetObjetType(object->GetTypeCode()) : nullptr;
        const CString kind = type ? AfxLoadString(type->m_wLabelId) : CString();
        // Without a host, a known type or a label, the line falls back to the bare name.
        lines.push_back(kind.IsEmpty() ? object->GetName() : kind + " " + object->GetName());
    };
    const int order = CVuePartielle::kDrawingOrder;
    // GetNextFigure moves position forward itself; -1 marks the end.
    for (int position = subModel->GetFirstFigurePosition(order); position != -1;) {
        const CFigure* figure = subModel->GetNextFigure(position, order);
        list(figure ? figure->GetModelObject() : nullptr);
    }
    if (listed.empty()) {
        // PENDING: CViewerTable: objects get their figures with the diagram; until then a sub-model without
        // figures shows the model's objects.
        for (CVRObject* object : document->GetObjects())
            list(DYNAMIC_DOWNCAST(CMessageObject, object));
    }
    return lines;
}

void CMessageView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    int y = 4;
    for (const CString& line : GetOutlineLines()) {
        dc->TextOut(6, y, line, line.GetLength());
        // The step is measured on a fixed sample with a tall letter and a descender, so spacing is
        // the same whatever the line holds.
        y += dc->GetTextExtent(CString("Xg")).cy + 2;
    }
}

void CMessageView::OnInitialUpdate()
{
    CWaitCursor wait;
    CMainFrame* frame = GetMainFrame();
    if (frame)
        frame->RegisterView(this);
    CMessageDoc* document = GetModelDocument();
    // The flag is read before the set-up and put back after it, because adding a sub-model or
    // applying a template may mark the document changed.
    if (document && !document->GetFirstSubModel()) {
        // A new model starts with one sub-model, and is still unchanged.
        const BOOL modified = document->IsModified();
        CWorkbenchApp* app = GetWorkbenchApp();
        if (app)
            document->SetModelKind(app->GetModelTypeId(document->GetDocTemplate()));
        // The kind must already be set on the document here: the display options copy it before
        // they load from the profile.
        if (COptionsAffichage* display = document->GetDisplayOptions()) {
            display->SetKind(document->GetModelKind());
            display->LoadFromProfile();
        }
        auto* subModel = new CVuePartielle(AfxLoadString(kFirstSubModelName));
        document->AddSubModel(subModel);
        document->ApplyChosenTemplate(subModel);
        document->ShowSubModel(subModel);
        document->SetModifiedFlag(modified);
    }
    if (document && document->IsLegacyModel())
        document->UpgradeLegacyModel();
    if (frame)
        frame->SetCurrentModelView(this, FALSE);
    // PENDING: CMessageView: the initial layout, the user types of the workspace and the lock taken at opening
    // (CMainFrame::LockFile with the automatic lock option) come with the diagram view.
    CView::OnInitialUpdate();
}

void CMessageView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    // Activation calls also arrive when the view loses focus or another view is the target; those
    // must not make this one current.
    if (CMainFrame* frame = GetMainFrame(); frame && activate && activateView == this)
        frame->SetCurrentModelView(this, FALSE);
}

void CMessageView::OnDestroy()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnModelViewClosed(this);
    CView::OnDestroy();
}

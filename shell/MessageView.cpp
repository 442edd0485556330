#include "shell/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "foundation/ApplicationHost.h"
#include "foundation/MessageObject.h"
#include "shell/MainFrame.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMessageView, CView)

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
    const CVuePartielle* subModel = GetSubModel();
    if (!subModel)
        return lines;
    CApplicationHost* app = GetApplicationHost();
    std::vector<const CMessageObject*> listed;
    const int order = CVuePartielle::kDrawingOrder;
    for (int position = subModel->GetFirstFigurePosition(order); position != -1;) {
        const CFigure* figure = subModel->GetNextFigure(position, order);
        const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        if (!object || std::find(listed.begin(), listed.end(), object) != listed.end())
            continue;
        listed.push_back(object);
        const CObjetType* type = app ? app->GetObjetType(object->GetTypeCode()) : nullptr;
        const CString kind = type ? AfxLoadString(type->m_wLabelId) : CString();
        lines.push_back(kind.IsEmpty() ? object->GetName() : kind + " " + object->GetName());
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
        y += dc->GetTextExtent(CString("Xg")).cy + 2;
    }
}

void CMessageView::OnInitialUpdate()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->RegisterView(this);
    CView::OnInitialUpdate();
}

void CMessageView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    if (CMainFrame* frame = GetMainFrame(); frame && activate && activateView == this)
        frame->SetCurrentModelView(this, FALSE);
}

void CMessageView::OnDestroy()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnModelViewClosed(this);
    CView::OnDestroy();
}

#include "diagram/viewers/ViewerSousSchema.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WorkspaceHost.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerSousSchema, CViewerMethodObject, 0)

namespace {

constexpr int kDetailOption = 38;
constexpr int kDataViewStyle = 48;
constexpr int kDetailedIcon = 20206;
constexpr int kPlainIcon = 20207;
// The icon stands 3 below the top; the name 3 above the bottom, 3 in from the sides.
constexpr int kIconTop = 3;
constexpr int kNameMargin = 3;
constexpr LPCTSTR kModelSeparator = " : ";

const CStyleSymbole& StyleOf(const CFigure& figure)
{
    static const CStyleSymbole plain;
    const CStyleSymbole* style = figure.GetStyle();
    return style ? *style : plain;
}

void DrawRectangle(CDC* pDC, const CRect& rect) { pDC->Rectangle(&rect); }

// The left of the icon centred in the rectangle, truncated toward zero.
int IconLeft(const CRect& rect) { return rect.left + (rect.Width() - GetSystemMetrics(SM_CXICON)) / 2; }

} // namespace

CViewerSousSchema::CViewerSousSchema() { m_nNameAlignment = 2; }

CSousSchema* CViewerSousSchema::GetDataView() const { return DYNAMIC_DOWNCAST(CSousSchema, GetModelObject()); }

// --- Archive, deletion, copies ------------------------------------------------------------------

void CViewerSousSchema::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (!ar.IsClipboardMode())
        m_links.Serialize(ar);
}

WORD CViewerSousSchema::DeleteDependents(WORD mode)
{
    if (m_links.GetSize() > 0) {
        PrepareModify();
        DeleteFigures(m_pDocument, m_links, 99);
        m_links.RemoveAll();
    }
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerSousSchema::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerSousSchema;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerSousSchema*>(*copy); target && withIdentity)
        target->m_links.Copy(m_links);
}

void CViewerSousSchema::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_links, oldToNewFigures);
}

// --- Links ---------------------------------------------------------------------------------------

void CViewerSousSchema::UpdateLinks()
{
    if (m_pDocument && modeldoc::IsLinkUpdateOn(m_pDocument))
        InvalidateFigures(m_pDocument, m_links);
}

int CViewerSousSchema::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != CPatteSousSchema::kTypeCode)
        return -1;
    return static_cast<int>(m_links.Add(static_cast<DWORD>(link->GetId())));
}

int CViewerSousSchema::RemoveLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != CPatteSousSchema::kTypeCode)
        return -1;
    for (int i = 0; i < m_links.GetSize(); ++i)
        if (m_links[i] == static_cast<DWORD>(link->GetId())) {
            m_links.RemoveAt(i);
            return i;
        }
    return -1;
}

CRect* CViewerSousSchema::GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body)
{
    CRect r;
    CViewerMethodObject::GetLinkAnchorRect(&r, end, linkFigureId, body);
    const CStyleSymbole& style = StyleOf(*this);
    if (style.m_nRelief != 0 || style.m_bShadow) {
        *out = r;
        return out;
    }
    const int x = IconLeft(r);
    *out = CRect(x, r.top + kIconTop, x + GetSystemMetrics(SM_CXICON), r.top + kIconTop + GetSystemMetrics(SM_CYICON));
    return out;
}

// --- Options, style, icon -------------------------------------------------------------------------

int CViewerSousSchema::ApplyDefaultStyle()
{
    SetStyleIndex(kDataViewStyle);
    return kDataViewStyle;
}

BOOL CViewerSousSchema::IsDetailShown() const { return OptionOn(this, kDetailOption); }

int CViewerSousSchema::GetIconId() const
{
    // What the project records of the data view's detail sub-model is kept
    // in its registration in the model file's header.
    const CMessageObject* dataView = GetModelObject();
    const CProjectObject* registration = dataView ? dataView->FindRegistration() : nullptr;
    return registration && !registration->GetDetailModelPath(FALSE).IsEmpty() ? kDetailedIcon : kPlainIcon;
}

// --- Size and drawing -------------------------------------------------------------------------------

void CViewerSousSchema::SplitName(CStringList& lines, BOOL keepCount)
{
    const CMessageObject* dataView = GetModelObject();
    int count = m_nNameLines;
    SplitTextBalanced(dataView ? dataView->GetLinkedModelName() : CString(), lines, count);
    if (keepCount && count != m_nNameLines)
        SetNameLines(count);
}

void CViewerSousSchema::FitToContents()
{
    const CRect box = NormalizedRect(m_rect);
    const CStyleSymbole& style = StyleOf(*this);
    CPoint corner = box.TopLeft();
    if (style.m_nRelief != 0)
        corner.Offset(symbols::kRelief, symbols::kRelief);

    CStringList lines;
    SplitName(lines, TRUE);
    int lineHeight = 0;
    int height = 0;
    int width = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize size = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
        height += size.cy;
        width = std::max(width, static_cast<int>(size.cx));
    }
    SetLineHeight(lineHeight);
    width += 10;
    if (GetIconId() != 0) {
        width = std::max(width, GetSystemMetrics(SM_CXICON));
        corner.y += GetSystemMetrics(SM_CYICON) + kIconTop;
    }
    int right = corner.x + width + 6;
    int bottom = corner.y + height + 6;
    if (style.m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (style.m_nRelief != 0) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    SetMinimumSize(right - box.left, bottom - box.top);
    if (GetKeepAspect()) {
        right = std::max(right, static_cast<int>(box.right));
        bottom = std::max(bottom, static_cast<int>(box.bottom));
    }
    SetRect(box.left, box.top, right, bottom);
}

void CViewerSousSchema::Invalidate()
{
    CViewerMethodObject::Invalidate();
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    FitToContents();
    Redraw();
    UpdateLinks();
}

void CViewerSousSchema::DrawRelief(CDC* pDC, RECT* io)
{
    *io = symbols::DrawRelief(pDC, StyleOf(*this), CRect(*io), symbols::Outline::Rectangle, TRUE);
}

void CViewerSousSchema::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole& style = StyleOf(*this);
    CRect r = symbols::DrawShadow(pDC, style, NormalizedRect(m_rect), monochrome, DrawRectangle);
    if (style.m_nRelief != 0)
        DrawRelief(pDC, &r);
    else
        symbols::DrawPlainBody(pDC, style, r, monochrome, DrawRectangle);

    if (HICON icon = LoadIcon(nullptr, static_cast<UINT>(GetIconId()))) {
        DrawFigureIcon(pDC, IconLeft(r), r.top + kIconTop, icon);
        DestroyIcon(icon);
    }

    CStringList lines;
    SplitName(lines, FALSE);
    const int lineHeight = GetLineHeight();
    CRect zone(r.left + kNameMargin, r.bottom - kNameMargin - lineHeight * static_cast<int>(lines.GetCount()),
               r.right - kNameMargin, r.bottom - kNameMargin);
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style.m_nFont);
        tables->SelectTextColor(pDC, style.m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CString line = lines.GetNext(pos);
        pDC->ExtTextOut(zone.left + zone.Width() / 2, zone.top, ETO_CLIPPED, &zone, line);
        zone.top += lineHeight;
    }
    pDC->RestoreDC(saved);
}

// --- Opening and definition -------------------------------------------------------------------------

void CViewerSousSchema::EditProperties(CWnd*, const POINT*)
{
    const CSousSchema* dataView = GetDataView();
    if (dataView && !dataView->GetLinkedObjectName().IsEmpty()) {
        // The model the data view names, at its sub-model.
        GetWorkspaceHost().OpenModelInWorkspace(dataView->GetLinkedObjectName(), dataView->GetSubModelCode(),
                                                dataView->GetLinkedModelName());
        return;
    }
    Define();
}

void CViewerSousSchema::Define()
{
    if (!m_pDocument)
        return;
    CMessageDoc* document = m_pDocument;
    const BOOL openedUndo = !modeldoc::IsRecordingUndo(document) && modeldoc::BeginUndo(document, kUndoProperties);
    // The conceptual and logical sub-models, or a data view's name.
    const CSousSchema* dataView = GetDataView();
    const SubModelSelectionResult chosen =
        AskSubModel(GetModelObject(), GetFirstDiagramState(modeldoc::AsDocument(document)), kDataModels,
                    kDllDataViewCaption, kDllDetailPrompt, FALSE, TRUE,
                    dataView ? dataView->GetLinkedModelName() : CString());
    if (chosen.ok)
        ApplyDefinition(chosen.path, chosen.code, chosen.typedName);
    if (openedUndo)
        modeldoc::EndUndo(document, kUndoProperties);
}

BOOL CViewerSousSchema::ApplyDefinition(const CString& modelPath, WORD subModelCode, const CString& subModelName)
{
    CSousSchema* dataView = GetDataView();
    CMessageDoc* document = m_pDocument;
    if (!dataView || !document)
        return FALSE;
    CString newName;
    if (!modelPath.IsEmpty()) {
        newName = modelPath + kModelSeparator + subModelName;
    } else {
        if (subModelName.IsEmpty() || subModelName == dataView->GetName())
            return FALSE;
        newName = subModelName;
    }
    if (auto* existing = DYNAMIC_DOWNCAST(CSousSchema, modeldoc::FindObject(document, CSousSchema::kTypeCode, newName)))
        return ReplaceByFigureOf(existing);

    const CString formerName = dataView->GetName();
    dataView->PrepareModify();
    // The data view remembers the kind of the model it details, as the project knows it.
    if (!modelPath.IsEmpty())
        if (const CDocumentHeader* header = GetWorkspaceHost().FindProjectModelHeader(modelPath))
            dataView->SetModelType(static_cast<short>(header->GetModelKind()));
    dataView->SetSubModelCode(modelPath.IsEmpty() ? 0 : subModelCode);
    dataView->SetName(newName);
    modeldoc::RenameObject(document, dataView, formerName);
    // The project's record follows the new name: the chosen sub-model, or none.
    if (modelPath.IsEmpty())
        dataView->ResolveExternalLink();
    else
        dataView->RefreshExternalLink();
    if (CDiagramState* view = GetSubModelView())
        view->RefreshObjectFigures(dataView);
    else
        Invalidate();
    return TRUE;
}

BOOL CViewerSousSchema::ReplaceByFigureOf(CSousSchema* existing)
{
    CDiagramState* view = GetSubModelView();
    CVuePartielle* subModel = view ? view->GetActiveSubModel() : nullptr;
    if (!subModel)
        subModel = GetSubModel();
    if (!subModel || !m_pDocument)
        return FALSE;
    CFigure* replacement = nullptr;
    if (CFigure* shown = subModel->FindFigureOf(existing, nullptr, nullptr)) {
        if (AfxMessageBox(GetDLLText(kDllDataViewShown), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return FALSE;
        replacement = shown->CopyToView(subModel);
    } else {
        replacement = subModel->AddFigure(existing, FALSE);
    }
    if (!replacement)
        return FALSE;
    replacement->SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    replacement->Invalidate();
    subModel->RemoveFromSelection(this);
    subModel->AddToSelection(replacement);
    // Last: the document deletes this figure.
    modeldoc::DeleteObject(m_pDocument, this, 99);
    return TRUE;
}

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/PropertyBox.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/ui/Frame.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CHyperView, CHyperRunView)

// One message map for the whole class; each theme's file owns its entries.
BEGIN_MESSAGE_MAP(CHyperView, CHyperRunView)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_MESSAGE(kMsgDeleteObject, OnDeleteObject)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnRButtonDblClkMessage)
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditSelection)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditSelection)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditSelection)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_MESSAGE(kMsgObjectNotify, OnObjectNotify)
    ON_COMMAND(kCmdMockupObjectProperties, OnProperties)
    ON_UPDATE_COMMAND_UI(kCmdMockupObjectProperties, OnUpdateProperties)
    ON_COMMAND(kCmdToggleGrid, OnGridToggle)
    ON_UPDATE_COMMAND_UI(kCmdToggleGrid, OnUpdateGridToggle)
    ON_COMMAND(kCmdGridSettings, OnGridSettings)
    ON_UPDATE_COMMAND_UI(kCmdGridSettings, OnUpdateDesignMode)
    ON_COMMAND(kCmdSetTabOrder, OnSetTabOrder)
    ON_UPDATE_COMMAND_UI(kCmdSetTabOrder, OnUpdateSetTabOrder)
    ON_COMMAND(kCmdShowObjectBox, OnObjectSheet)
    ON_UPDATE_COMMAND_UI(kCmdShowObjectBox, OnUpdateObjectSheet)
    ON_COMMAND_RANGE(kCmdAlignLeft, kCmdAlignBottom, OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdAlignLeft, kCmdAlignBottom, OnUpdateAlign)
    ON_COMMAND_RANGE(kCmdCentreHorizontally, kCmdSameSize, OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdCentreHorizontally, kCmdSameSize, OnUpdateAlign)
    ON_COMMAND_RANGE(kCmdCentreInMockupHorizontally, kCmdCentreInMockupVertically, OnCentreInForm)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdCentreInMockupHorizontally, kCmdCentreInMockupVertically, OnUpdatePrimaryCommand)
    ON_COMMAND_RANGE(kCmdSpaceHorizontally, kCmdSpaceVertically, OnSpace)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdSpaceHorizontally, kCmdSpaceVertically, OnUpdateSpace)
    ON_COMMAND_RANGE(kCmdBringToFront, kCmdSendToBack, OnZOrder)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdBringToFront, kCmdSendToBack, OnUpdatePrimaryCommand)
    ON_COMMAND_RANGE(kCmdDesignBringForward, kCmdDesignSendBackward, OnZOrder)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdDesignBringForward, kCmdDesignSendBackward, OnUpdatePrimaryCommand)
    ON_COMMAND(kCmdZoomIn, OnZoomIn)
    ON_UPDATE_COMMAND_UI(kCmdZoomIn, OnUpdateZoomIn)
    ON_COMMAND(kCmdZoomOut, OnZoomOut)
    ON_UPDATE_COMMAND_UI(kCmdZoomOut, OnUpdateZoomOut)
    ON_COMMAND(kCmdZoomNormal, OnZoomNormal)
    ON_UPDATE_COMMAND_UI(kCmdZoomNormal, OnUpdateZoomNormal)
    ON_UPDATE_COMMAND_UI(kCmdZoomGroup, OnUpdateDesignMode)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdAlignGroup, kCmdOrderGroup, OnUpdateDesignMode)
    ON_MESSAGE(kMsgSetZoom, OnSetZoomMessage)
    ON_COMMAND(kCmdShowAnchors, OnSnapPoints)
    ON_UPDATE_COMMAND_UI(kCmdShowAnchors, OnUpdateSnapPoints)
    ON_COMMAND(kCmdGroupObjects, OnGroup)
    ON_UPDATE_COMMAND_UI(kCmdGroupObjects, OnUpdateGroup)
    ON_COMMAND(kCmdUngroupObjects, OnUngroup)
    ON_UPDATE_COMMAND_UI(kCmdUngroupObjects, OnUpdateUngroup)
    ON_COMMAND(kCmdRegroupObjects, OnRegroup)
    ON_UPDATE_COMMAND_UI(kCmdRegroupObjects, OnUpdateRegroup)
    ON_COMMAND(kCmdLayers, OnLayers)
    ON_UPDATE_COMMAND_UI(kCmdLayers, OnUpdateDesignMode)
    ON_COMMAND(kCmdRouteConnectors, OnRoute)
    ON_COMMAND(kCmdFreeRotate, OnFreeRotate)
    ON_UPDATE_COMMAND_UI(kCmdFreeRotate, OnUpdateFreeRotate)
    ON_COMMAND(kCmdRotateRight, OnRotateRight)
    ON_UPDATE_COMMAND_UI(kCmdRotateRight, OnUpdateRotateRight)
    ON_COMMAND(kCmdUnrotate, OnUnrotate)
    ON_COMMAND(kCmdEditPoints, OnEditPoints)
    ON_UPDATE_COMMAND_UI(kCmdEditPoints, OnUpdateEditPoints)
    ON_COMMAND(kCmdOpenCloseContour, OnOpenClose)
    ON_UPDATE_COMMAND_UI(kCmdOpenCloseContour, OnUpdateOpenClose)
    ON_MESSAGE(kMsgSetCurrentLayer, OnSetCurrentLayer)
    ON_MESSAGE(kMsgRotateBy, OnRotateBy)
    ON_MESSAGE(kMsgClosePropertyBox, OnClosePropertyBox)
    ON_MESSAGE(kMsgBoxObjectChosen, OnPropertyBoxChoice)
    ON_MESSAGE(kMsgBoxBeforeApply, OnBeforePropertyApply)
    ON_COMMAND(kCmdCheckMnemonics, OnCheckMnemonics)
    ON_UPDATE_COMMAND_UI(kCmdCheckMnemonics, OnUpdateCheckMnemonics)
    ON_COMMAND(kCmdSaveAsResource, OnSaveAsResource)
    ON_UPDATE_COMMAND_UI(kCmdSaveAsResource, OnUpdateSaveAsResource)
END_MESSAGE_MAP()

CHyperView::CHyperView()
{
    if (CHyperSettings* settings = HyperSettings())
        m_ptPasteOffset = settings->m_ptPasteOffset;
    CDWordArray& zooms = GetZoomTable();
    zooms.RemoveAll();
    for (int zoom : kDesignZooms)
        zooms.Add(static_cast<DWORD>(zoom));
    // The primary object's handles are filled cyan, the others' black; a
    // handle an object marks is red.
    m_handleColors.crFill = 0xFFFF00;
    m_handleColors.crFrame = 0;
    m_handleColors.crSecondFill = 0;
    m_handleColors.crSecondFrame = 0;
    m_handleColors.crHighlight = 255;
    m_handleColors.crHandle = 0;
    m_handleColors.crAttached = 255;
    ResetFormatDefaults();
}

CHyperView::~CHyperView()
{
    // The view ends after its window: the properties box object goes with it.
    DestroyPropertyBox();
    ClearUndoHistory();
    ForgetLastUngrouped();
    m_selection.RemoveAll();
}

// --- loading ------------------------------------------------------------------------------------

namespace {

// Blank codes: only blanks, tabs and line ends, or a comment.
BOOL IsBlankCode(const CString& code)
{
    CString text = code;
    text.TrimLeft(" \t\r\n");
    text.TrimRight(" \t\r\n");
    return text.IsEmpty() || text[0] == '\'';
}

// The file name part of a path, either separator.
CString FileNamePart(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

void CHyperView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CHyperRunView::Serialize(ar);
        return;
    }
    m_selection.RemoveAll();
    GetObjects().DeleteAll();
    m_nPrimary = -1;
    CHyperRunView::Serialize(ar);
    BOOL renamed = FALSE;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !IsBlankCode(object->GetObjectCode()))
            continue;
        CString type;
        object->GetTypeName(type);
        object->MakeObjectCode(type, 1);
        renamed = TRUE;
    }
    if (renamed)
        if (CDocument* document = GetDocument())
            document->SetModifiedFlag(TRUE);
    m_nNextGroup = std::max(FindHighestGroupNumber(), 0);
    CString path;
    if (CFile* file = ar.GetFile())
        path = file->GetFilePath();
    if (path.IsEmpty())
        path = ar.m_strFileName;
    CFileStatus status;
    if (!path.IsEmpty() && CFile::GetStatus(path, status)) {
        const CString name = FileNamePart(path);
        if (HyperCompareNoCase(name.Left(4), kRunOnlyPrefix) == 0)
            m_bRunOnly = TRUE;
    }
    // Opening a form never runs its scripts: only a run-only form starts running.
    m_bDesignMode = !m_bRunOnly;
}

void CHyperView::OnInitialUpdate()
{
    BeginWaitCursor();
    CHyperRunView::OnInitialUpdate();
    if (auto* frame = dynamic_cast<CHyperRunFrame*>(GetParentFrame()))
        frame->AddFrameChild(this);
    ResetFormatDefaults();
    EndWaitCursor();
}

void CHyperView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    CHyperRunView::OnUpdate(sender, hint, hintObject);
    // Without a hint rectangle the frame's two rulers repaint.
    if (!hintObject && IsDesignMode())
        if (auto* frame = dynamic_cast<CHyperFrame*>(GetParentFrame()))
            frame->UpdateRulers(nullptr);
}

void CHyperView::ResetFormatDefaults()
{
    m_format = HyperFormatDefaults();
    m_format.bSet = FALSE;
    m_format.crFore = static_cast<COLORREF>(-1);
    m_format.crBack = static_cast<COLORREF>(-1);
    m_format.nTextAlign = 6;
    m_format.nPenWidth = 1;
    m_format.nPenStyle = 0;
    m_format.nArrowhead = 0;
    m_format.nHatch = 99;
    m_format.nShadow = 0;
}

// --- questions -----------------------------------------------------------------------------------

CHyperOb* CHyperView::GetCurrentObject() const
{
    return m_selection.GetSize() == 0 && m_nPrimary >= 0 ? GetObjectAt(m_nPrimary) : nullptr;
}

BOOL CHyperView::CanResizeCurrent() const
{
    if (!m_bAllowResize)
        return FALSE;
    if (!IsCenterSnapOn())
        return TRUE;
    CHyperOb* current = GetCurrentObject();
    return current && current->GetEndMarks() && current->CanResize();
}

void CHyperView::SetPendingError(int line, const CString& objectCode, int eventId, const CString& text)
{
    m_nErrorLine = line;
    m_strErrorObject = objectCode;
    m_nErrorEventId = eventId;
    m_strErrorText = text;
}

int CHyperView::FindHighestGroupNumber() const
{
    int highest = -1;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i))
            highest = std::max(highest, object->m_nGroupId);
    return highest;
}

int CHyperView::GetGridStepX() const { return IsGridShown() ? std::max(GetGridX(), 1) : 1; }
int CHyperView::GetGridStepY() const { return IsGridShown() ? std::max(GetGridY(), 1) : 1; }
int CHyperView::GetSnapStepX() const { return IsSnapOn() ? std::max(GetGridX(), 1) : 1; }
int CHyperView::GetSnapStepY() const { return IsSnapOn() ? std::max(GetGridY(), 1) : 1; }

BOOL CHyperView::IsCenterSnapOn() const
{
    return (GetGridFlags() & kGridSnap) != 0 && (GetGridFlags() & kGridCenter) != 0;
}

BOOL CHyperView::IsCurrentLayerEditable() const
{
    CHyperViewOb* form = GetFormOb();
    CLayerFmt* layers = form ? form->GetLayerFmt() : nullptr;
    if (!layers)
        return TRUE;
    const int id = layers->GetInsertionLayerId();
    return form->IsLayerVisible(id) && !form->IsLayerLocked(id);
}

BOOL CHyperView::IsActiveView() const
{
    // The frame's design view, whichever of its panes is active.
    if (const auto* frame = dynamic_cast<const CHyperRunFrame*>(GetParentFrame()))
        return frame->GetMainView() == this;
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return TRUE;
    CView* active = frame->GetActiveView();
    return !active || active == this;
}

CFrameWnd* CHyperView::GetHyperFrame() const { return GetParentFrame(); }

CString* CHyperView::GetObjectTypeName(CString* out, CObject* object)
{
    if (!out)
        return out;
    out->Empty();
    if (object && object->IsKindOf(RUNTIME_CLASS(CHyperBaseOb)))
        static_cast<CHyperBaseOb*>(object)->GetTypeName(*out);
    return out;
}

CString* CHyperView::GetClassDisplayName(CString* out, const CRuntimeClass* cls)
{
    if (!out)
        return out;
    out->Empty();
    if (!cls)
        return out;
    POSITION position = m_classMap.GetStartPosition();
    while (position) {
        WORD command = 0;
        void* mapped = nullptr;
        m_classMap.GetNextAssoc(position, command, mapped);
        if (mapped != cls)
            continue;
        CString text;
        if (AfxLoadString(command, text)) {
            const int lineFeed = text.Find('\n');
            *out = lineFeed < 0 ? text : text.Left(lineFeed);
            return out;
        }
    }
    *out = CString::FromAnsi(cls->m_lpszClassName);
    return out;
}

// --- modes ---------------------------------------------------------------------------------------

void CHyperView::AbortRun(BOOL abort)
{
    CHyperRunView::AbortRun(abort);
    if (abort)
        return;
    m_bDesignMode = TRUE;
    if (m_nErrorLine >= 0)
        RestoreUndoState(nullptr, 0);
}

void CHyperView::EndRun()
{
    if (m_bEndRequested)
        return;
    SetStateFlag(FALSE);
    if (CFrameWnd* frame = GetParentFrame()) {
        if (m_bRunOnly)
            frame->PostMessage(WM_CLOSE, 0, 0);
        else
            frame->PostMessage(WM_COMMAND, kCmdRunMockup, 0);
    }
    m_bEndRequested = TRUE;
}

void CHyperView::ResetForm(BOOL design)
{
    // The grid is hidden while the objects reset, so no dots flash.
    const BOOL shown = (GetGridFlags() & kGridShown) != 0;
    SetGridFlags(GetGridFlags() & ~kGridShown);
    m_bDesignMode = design;
    CHyperRunView::ResetForm(design);
    if (shown)
        SetGridFlags(GetGridFlags() | kGridShown);
}

void CHyperView::ReleaseForm()
{
    CHyperRunView::ReleaseForm();
    m_selection.RemoveAll();
    m_nPrimary = -1;
    ForgetLastUngrouped();
    ClearUndoHistory();
}

void CHyperView::SetDocModified(BOOL modified)
{
    if (!modified)
        return;
    CDocument* document = GetDocument();
    if (document && !document->GetPathName().IsEmpty())
        document->SetModifiedFlag(TRUE);
}

BOOL CHyperView::Record(BOOL ask)
{
    BeginWaitCursor();
    const BOOL recorded = CHyperRunView::Record(ask);
    if (recorded && ask && !IsRunOnlyView())
        if (CHyperSettings* settings = HyperSettings())
            for (INT_PTR i = 0; i < settings->m_aRunViews.GetSize(); ++i)
                if (auto* view = DYNAMIC_DOWNCAST(CHyperRunView, settings->m_aRunViews.GetAt(i))) {
                    view->PumpData(0);
                    view->GUIEvent(0);
                }
    EndWaitCursor();
    return recorded;
}

/*
 * Hosts the message list of a results window and ties its selected line to the model view, the
 * status bar and the navigator. ShowResults gives the run to the document, which owns it, and to
 * the list, which points at it. Clicks and navigation commands then end in ShowSelectedMessage,
 * which brings a figure of the line's object into view and writes the message in the status bar.
 * The model view can close first, so m_pModelView is tested before each use.
 */
#include "checks/views/ControlesView.h"

#include "checks/views/ControlesDoc.h"
#include "checks/views/CheckMessageListBox.h"
#include "controls/frame/MessageStatusBar.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/Figure.h"
#include "diagram/FrameNotifier.h"
#include "foundation/StatusHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/CommandIds.h"
#include "platform/core/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/core/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/StringIds.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"

namespace {

enum : UINT {
    kIdsModelCheck = 3587,
    kIdsErrorPrefix = 3591,
    kIdsAlertPrefix = 3592,
    kIdsInfoPrefix = 3593,
    kCmdSortByCriterion = 32863,
    kCmdSortByObject = 32864,
    // The message map routes navigation as one range ending at kCmdLastMessage, so a new
    // navigation id must lie inside it and get its case in Navigate and OnUpdateNavigate.
    kCmdNextBlock = 32867,
    kCmdPreviousBlock = 32868,
    kCmdFirstMessage = 32869,
    kCmdLastMessage = 32870,
};

constexpr COLORREF kStatusText = RGB(0, 0, 0);
constexpr COLORREF kStatusBackground = RGB(255, 255, 0);

// The results list tells its view of every selection it makes itself.
class CResultsList : public CCheckMessageListBox {
public:
    // The view is still under construction when it creates the list, so the pointer is stored and
    // not used yet.
    explicit CResultsList(CControlesView* view) : m_pView(view) {}

protected:
    void ShowSelectedInView() override { m_pView->ShowSelectedMessage(); }

private:
    CControlesView* m_pView;
};

// Null when there is no status host; callers test for it.
CMessageStatusBar* StatusBar()
{
    CStatusHost* frame = GetStatusHost();
    return frame ? frame->GetMessageStatusBar() : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CControlesView, CView)

BEGIN_MESSAGE_MAP(CControlesView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_LBN_SELCHANGE(kListId, OnSelChange)
    ON_LBN_DBLCLK(kListId, OnDoubleClick)
    ON_COMMAND(kCmdSortByObject, OnSortByObject)
    ON_COMMAND(kCmdSortByCriterion, OnSortByCriterion)
    ON_UPDATE_COMMAND_UI(kCmdSortByObject, OnUpdateSortByObject)
    ON_UPDATE_COMMAND_UI(kCmdSortByCriterion, OnUpdateSortByCriterion)
    ON_COMMAND_RANGE(kCmdPreviousCheckMessage, kCmdLastMessage, Navigate)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdPreviousCheckMessage, kCmdLastMessage, OnUpdateNavigate)
END_MESSAGE_MAP()

CControlesView::CControlesView() : m_pList(std::make_unique<CResultsList>(this))
{
    // The pane's colours are remembered before this view changes them. The flag tells the
    // destructor whether there is anything to put back.
    if (CMessageStatusBar* bar = StatusBar()) {
        m_savedText = bar->GetPaneTextColor(0);
        m_savedBackground = bar->GetPaneBkColor(0);
        m_bColoursSaved = TRUE;
    }
}

CControlesView::~CControlesView()
{
    // The list holds a pointer to this view, so it goes first, while the view's members still
    // exist.
    m_pList.reset();
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->ReleaseCoherenceNavigator(this);
    if (CMessageStatusBar* bar = StatusBar()) {
        bar->SetPaneText(0, "");
        if (m_bColoursSaved)
            bar->SetPaneColors(0, m_savedText, m_savedBackground, TRUE);
    }
}

// Null when the view has no document or one of another class.
CControlesDoc* CControlesView::GetDocument() const { return dynamic_cast<CControlesDoc*>(CView::GetDocument()); }

int CControlesView::OnCreate(CREATESTRUCT* create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    // Without LBS_SORT the lines keep the order of filling, on which the blocks under their
    // headings depend.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    // The size is left at zero; OnSize gives the list the whole client area.
    if (!m_pList->Create(style, CRect(0, 0, 0, 0), this, kListId))
        return -1;
    return 0;
}

void CControlesView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can come before the list has its window.
    if (m_pList->m_hWnd)
        m_pList->MoveWindow(0, 0, cx, cy);
}

void CControlesView::OnDestroy()
{
    // The heading records are freed while the list window still exists, so its lines are emptied
    // with them.
    m_pList->FreeHeadings();
    // The model view is told to forget this one, or it would keep a pointer to a destroyed view.
    if (m_pModelView)
        m_pModelView->ForgetCheckResultsView(this);
    m_pModelView = nullptr;
    CView::OnDestroy();
}

CString CControlesView::GetModelName() const
{
    CMessageDoc* model = m_pModelView ? m_pModelView->GetDocument() : nullptr;
    return model ? model->GetModelName() : CString();
}

void CControlesView::ShowResults(CResultatControle* results)
{
    // The list is emptied and detached before the document takes the new run, because SetResult
    // deletes the previous one, whose messages the lines point at.
    m_pList->FreeHeadings();
    m_pList->SetResult(nullptr);
    CControlesDoc* document = GetDocument();
    if (!document) {
        // This method takes over the run in every case, so without a document it has to delete it.
        delete results;
        return;
    }
    document->SetResult(results);
    if (!results)
        return;
    const CString model = GetModelName();
    const CString profile = results->GetProfile() ? results->GetProfile()->GetName() : CString();
    document->SetTitle(profile + AfxLoadString(kIdsSeparator) + AfxLoadString(kIdsModelCheck) + model);
    // The window's caption follows its new title at once.
    AfxUpdateFrameCounts(document);
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->ShowCoherenceNavigator(this, model);
    results->SetTitle(model);
    m_pList->SetResult(results);
    m_pList->Rebuild(results->GetSortMode());
    if (const int count = m_pList->GetCount(); count > 0) {
        // The last line is the closing one, so the window opens on the summary. Selecting from
        // code sends no LBN_SELCHANGE, hence the explicit call after it.
        m_pList->SetCurSel(count - 1);
        ShowSelectedMessage();
    }
}

void CControlesView::ShowSelectedMessage()
{
    CFrameNotifier* notifier = GetFrameNotifier();
    CCurrentModelHost* current = GetCurrentModelHost();
    if (notifier)
        notifier->RefreshCoherenceNavigator();
    const CControleMessage* record = m_pList->GetSelectedRecord();
    if (!record)
        return;
    CString text;
    if (CMessageObject* object = record->GetObject()) {
        if (m_pModelView) {
            // A figure in the active sub-model is preferred, so the view does not switch when the
            // object is already there; otherwise the object's first viewer is taken.
            CVuePartielle* shown = m_pModelView->GetActiveSubModel();
            CFigure* figure = shown ? shown->FindFigureOf(object, nullptr, nullptr) : nullptr;
            if (!figure)
                figure = object->GetViewerAt(0);
            if (figure) {
                // The sub-model is activated before its figure is selected and centred.
                if (CVuePartielle* subModel = figure->GetSubModel(); subModel && subModel != shown)
                    m_pModelView->ActivateSubModel(subModel);
                if (notifier)
                    notifier->RefreshCurrentModel();
                m_pModelView->SelectFigure(figure);
                m_pModelView->CenterOnFigure(figure, 0);
                if (current)
                    current->SetCurrentModelView(m_pModelView, TRUE);
            }
        }
        switch (record->GetLevel()) {
        case kCheckError:
            text = AfxLoadString(kIdsErrorPrefix);
            break;
        case kCheckAlert:
            text = AfxLoadString(kIdsAlertPrefix);
            break;
        case kCheckInformation:
            text = AfxLoadString(kIdsInfoPrefix);
            break;
        // Other levels get no prefix, just the record's text.
        default:
            break;
        }
        text += record->GetDisplayText();
    } else if (record->GetCode() == 0 && record->GetMessageId() == 0) {
        // The summary is kept by the list, not in the closing record, so the list has to supply
        // the text.
        text = m_pList->GetLineText(*record);
    } else {
        return; // a criterion heading says nothing more than its line
    }
    SetStatusText(text, kStatusText, kStatusBackground);
}

void CControlesView::SetStatusText(const CString& text, COLORREF textColour, COLORREF background)
{
    if (CMessageStatusBar* bar = StatusBar()) {
        bar->SetPaneText(0, text);
        bar->SetPaneColors(0, textColour, background, TRUE);
    }
}

short CControlesView::GetSortMode() const
{
    const CResultatControle* run = m_pList->GetResult();
    // Without a run the answer is 1, by criterion, in line with the list's own rule.
    return run ? run->GetSortMode() : 1;
}

void CControlesView::SetSortMode(short mode)
{
    // Asking for the present mode does nothing, which spares a sort and a refill.
    if (!m_pList->GetResult() || GetSortMode() == mode)
        return;
    m_pList->Rebuild(mode);
}

void CControlesView::RemoveObjectMessages(CMessageObject* object) { m_pList->RemoveObjectMessages(object); }

void CControlesView::StepMessage(BOOL next)
{
    if (next)
        m_pList->GoNext();
    else
        m_pList->GoPrevious();
}

BOOL CControlesView::CanStepMessage(BOOL next) const
{
    return next ? m_pList->CanGoNext() : m_pList->CanGoPrevious();
}

void CControlesView::TakeNavigator()
{
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->ShowCoherenceNavigator(this, GetModelName());
}

void CControlesView::CloseForModelView()
{
    // Cleared first, so that the OnDestroy set off by the closing does not call back into the
    // model view.
    m_pModelView = nullptr;
    // Closing the document destroys this view as well, so nothing here may use a member
    // afterwards.
    if (CControlesDoc* document = GetDocument())
        document->OnCloseDocument();
}

void CControlesView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    CFrameNotifier* frame = GetFrameNotifier();
    if (!frame)
        return;
    if (activate)
        frame->ClearMethodToolbar();
    // Once the model view is gone the navigator is neither taken nor released here.
    if (m_pModelView) {
        if (activate) {
            frame->ShowCoherenceNavigator(this, GetModelName());
            ShowSelectedMessage();
        } else {
            frame->ReleaseCoherenceNavigator(this);
        }
    }
}

// Reached when the user changes the selection; the list's own moves report through
// ShowSelectedInView.
void CControlesView::OnSelChange() { ShowSelectedMessage(); }

void CControlesView::OnDoubleClick()
{
    // The model's window comes to the front before the selected object is shown in it.
    if (m_pModelView)
        if (CFrameWnd* child = m_pModelView->GetParentFrame())
            child->ActivateFrame();
    ShowSelectedMessage();
}

void CControlesView::OnSortByObject() { SetSortMode(0); }

void CControlesView::OnSortByCriterion() { SetSortMode(1); }

void CControlesView::OnUpdateSortByObject(CCmdUI* cmdUI) { cmdUI->SetRadio(GetSortMode() == 0); }

// A non-zero mode counts as by criterion, so one of the two radio items is always set.
void CControlesView::OnUpdateSortByCriterion(CCmdUI* cmdUI) { cmdUI->SetRadio(GetSortMode() != 0); }

void CControlesView::Navigate(UINT id)
{
    switch (id) {
    case kCmdNextCheckMessage:
        m_pList->GoNext();
        break;
    case kCmdPreviousCheckMessage:
        m_pList->GoPrevious();
        break;
    case kCmdNextBlock:
        m_pList->GoNextBlock();
        break;
    case kCmdPreviousBlock:
        m_pList->GoPreviousBlock();
        break;
    case kCmdFirstMessage:
        m_pList->GoFirst();
        break;
    case kCmdLastMessage:
        m_pList->GoLast();
        break;
    // The range can also bring ids that have no case here; they are ignored.
    default:
        break;
    }
}

void CControlesView::OnUpdateNavigate(CCmdUI* cmdUI)
{
    switch (cmdUI->m_nID) {
    // Last shares the test of next, and first that of previous: on the last message both forward
    // commands are greyed.
    case kCmdNextCheckMessage:
    case kCmdLastMessage:
        cmdUI->Enable(m_pList->CanGoNext());
        break;
    case kCmdPreviousCheckMessage:
    case kCmdFirstMessage:
        cmdUI->Enable(m_pList->CanGoPrevious());
        break;
    case kCmdNextBlock:
        cmdUI->Enable(m_pList->CanGoNextBlock());
        break;
    case kCmdPreviousBlock:
        cmdUI->Enable(m_pList->CanGoPreviousBlock());
        break;
    default:
        break;
    }
}

CCheckResultsWindow* CControlesOpener::OpenCheckResults(CMessageView* view)
{
    if (!m_pTemplate || !view)
        return nullptr;
    CDocument* document = m_pTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!document)
        return nullptr;
    // GetNextView moves the position on, so it needs a variable of its own.
    POSITION position = document->GetFirstViewPosition();
    auto* results = position ? dynamic_cast<CControlesView*>(document->GetNextView(position)) : nullptr;
    if (!results) {
        // A document whose first view is of another class is closed again, so no stray window
        // stays open.
        document->OnCloseDocument();
        return nullptr;
    }
    // The model view must be set before ShowResults, which takes the model name for the title from
    // it.
    results->SetModelView(view);
    return results;
}

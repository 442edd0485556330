// The cross-references pane with the dictionary: what it shows and where it leads.

#include "workspace/views/CrossReferences.h"

#include "controls/general/DragTreeCtrl.h"
#include "diagram/CurrentModelHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "document/Subscriptions.h"
#include "foundation/MessageObject.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/LigneReferenceCroisee.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"

void CDialogReferencesCroisees::AttachDictionary(CDicoView* dictionary)
{
    // Clears the old dictionary's pointer only while it still names this pane, so another pane
    // attached to it since then is left alone.
    if (m_pDictionary && m_pDictionary->GetCrossReferences() == this)
        m_pDictionary->SetCrossReferences(nullptr);
    m_pDictionary = dictionary;
    if (dictionary)
        dictionary->SetCrossReferences(this);
}

BOOL CDialogReferencesCroisees::IsBarVisible() const { return m_pBar && m_pBar->IsVisible(); }

void CDialogReferencesCroisees::ShowBar(BOOL show)
{
    if (!m_pBar)
        return;
    // FALSE asks for no delay, so the visibility read just below already reflects the change.
    if (CFrameWnd* frame = m_pBar->GetDockingFrame())
        frame->ShowControlBar(m_pBar, show, FALSE);
    // The pane inside the bar shows and hides with it.
    OnShown(show && IsWindowVisible());
}

void CDialogReferencesCroisees::OnShown(BOOL shown)
{
    if (m_pDictionary)
        m_pDictionary->m_bCrossReferencesShown = shown;
    if (shown)
        Refresh(TRUE);
}

void CDialogReferencesCroisees::Refresh(BOOL keep)
{
    // A hidden pane does no work; OnShown catches up by calling this when the pane is shown.
    if (!m_pDictionary || !GetSafeHwnd() || !IsWindowVisible() || !m_pDictionary->GetSafeHwnd())
        return;
    CDragTreeCtrl& tree = m_pDictionary->GetTreeCtrl();
    HTREEITEM node = tree.GetSafeHwnd() ? tree.GetSelectedItem() : nullptr;
    m_hShownNode = node;
    const CVrItem* item = node ? m_pDictionary->GetVrItem(node) : nullptr;
    // The root and the categories stand for no single object, so selecting one empties the list.
    if (!node || !item || item->m_nKind == kDicoRoot || item->m_nKind == kDicoCategory) {
        if (node)
            m_hShownNode = nullptr;
        Empty();
        return;
    }
    const CItemDico* record = m_pDictionary->GetItemDico(node);
    if (!record) {
        Empty();
        return;
    }
    const WORD typeCode = static_cast<WORD>(record->m_nTypeCode);
    CMessageObject* object = nullptr;
    const CProject& project = GetWorkspaceProject();
    // An entry for a model or sub-model names its model file, so the object is looked up in that
    // model and not in the active one.
    if (record->m_nEntryKind == kDicoModel || record->m_nEntryKind == kDicoSubModel) {
        object = project.FindObjectInModel(typeCode, record->m_strName, record->GetModelPath());
    } else {
        // The active model's object, else the one of any open model.
        CCurrentModelHost* frame = GetCurrentModelHost();
        // Tried in order: the current model's document, then the model of the active mock-up. With
        // neither, the list is emptied without searching the other open models.
        const CMessageDoc* document = frame ? frame->GetCurrentModelDocument() : nullptr;
        if (!document)
            document = GetActiveMockupModel();
        if (!document) {
            Empty();
            return;
        }
        object = document->FindObject(typeCode, record->m_strName);
        if (!object)
            object = project.FindObjectInModel(typeCode, record->m_strName, CString());
    }
    if (!object) {
        Empty();
        return;
    }
    // An undo or a redo under way: its objects come and go.
    if (const CMessageDoc* document = object->GetDocument(); document && document->IsUndoRunning())
        return;
    // With keep set, a list already showing this object is not rebuilt; a different object, or
    // keep unset, refills it.
    if (!keep || GetShownObject() != object)
        Fill(object);
    if (m_pList && m_pList->GetCount() > 1)
        m_pList->SetCurSel(1);
}

void CDialogReferencesCroisees::ClickDictionaryNode(HTREEITEM node)
{
    // Callers pass the result of a dictionary search straight in, so a null node simply means
    // there is nowhere to go.
    if (!node || !m_pDictionary)
        return;
    CDragTreeCtrl& tree = m_pDictionary->GetTreeCtrl();
    // A change of selection can make the dictionary refresh this pane, and a refill deletes the
    // line records. Callers must take what they need from a line before calling this.
    tree.SelectItem(node);
    // As a click on the entry: the dictionary shows the object's figure.
    NMHDR click;
    click.hwndFrom = tree.GetSafeHwnd();
    click.idFrom = CDicoView::kCrossReferencesId;
    click.code = NM_CLICK;
    // SendMessage returns only after the notification is handled, so the header can live on the
    // stack; a posted message would outlive it.
    m_pDictionary->SendMessage(WM_NOTIFY, CDicoView::kCrossReferencesId, reinterpret_cast<LPARAM>(&click));
}

void CDialogReferencesCroisees::OpenSelectedLine()
{
    if (!m_pList || !m_pDictionary || m_pList->GetCount() <= 0)
        return;
    const int selected = m_pList->GetCurSel();
    if (selected < 0)
        return;
    const auto* line = static_cast<const CLigneReferenceCroisee*>(m_pList->GetItemDataPtr(selected));
    // GetItemDataPtr reports an error as -1, which a null test alone would let through.
    if (!line || line == reinterpret_cast<const void*>(-1))
        return;
    switch (line->m_nKind) {
    case CLigneReferenceCroisee::kObject:
        if (line->m_pObject)
            ClickDictionaryNode(
                m_pDictionary->FindObjectEntry(line->m_pObject->GetTypeCode(), line->m_pObject->GetName()));
        return;
    case CLigneReferenceCroisee::kModel: {
        CMessageObject* shown = GetShownObject();
        if (!line->m_pModel || !shown)
            return;
        // The path, type code and name are copied up front, as the steps below open models and
        // move the dictionary's selection, either of which may change what the list shows.
        const CString path = line->m_pModel->GetPath();
        const WORD typeCode = shown->GetTypeCode();
        const CString name = shown->GetName();
        CProject& project = GetWorkspaceProject();
        if (!project.FindModelHeader(path)) {
            if (AfxMessageBox(AfxLoadString(kIdsNotInWorkspace), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            project.OpenModel(path, 0, CString(), TRUE);
            // Looked up again because the opening may have failed; the search for a sub-model
            // below needs the header.
            if (!project.FindModelHeader(path))
                return;
        }
        // The header must be in the project before the object's first sub-model can be found. A
        // model missing at first is therefore opened twice: once to bring it in, then again at
        // that sub-model.
        const CString subModel = CProject::GetFirstSubModelOfObject(project.FindModelHeader(path), typeCode, name);
        project.OpenModel(path, 0, subModel, TRUE);
        // Two steps: the object's own entry, then the child under it for this model's path, so the
        // click lands on the object as it stands in that model.
        if (HTREEITEM entry = m_pDictionary->FindObjectEntry(typeCode, name))
            ClickDictionaryNode(m_pDictionary->FindChildEntry(entry, path, kDicoModel));
        return;
    }
    case CLigneReferenceCroisee::kMockup: {
        if (!line->m_pMockup)
            return;
        // Opened or activated by the project, which makes it the active mock-up with its explorer entry
        // selected; one already open brings its frame forward.
        CCurrentModelHost* frame = GetCurrentModelHost();
        // Noted before the opening, for the comparison below. With mock-up A current, a line for B
        // yields another document and goes on to the file host, while a line for A skips it.
        CDocument* before = frame ? frame->GetCurrentMockup() : nullptr;
        CDocument* document = GetWorkspaceProject().OpenModel(line->m_pMockup->GetPath(), 0, CString(), TRUE);
        if (document && document != before)
            if (CMockupFileHost* host = GetMockupFileHost())
                host->Open(line->m_pMockup->GetPath(), TRUE);
        // Opening a mock-up can change which model the selected entry is looked up in, so the
        // object is resolved again; the list is refilled only if it differs.
        Refresh(TRUE);
        return;
    }
    default: return;
    }
}

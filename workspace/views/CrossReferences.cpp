// The cross-references pane: its window and the filling of its list.

#include "workspace/views/CrossReferences.h"

#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "document/Subscriptions.h"
#include "foundation/MessageObject.h"
#include "workspace/LigneReferenceCroisee.h"
#include "workspace/views/PanneauExplorateur.h"

BEGIN_MESSAGE_MAP(CDialogReferencesCroisees, CDialog)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
    ON_WM_DESTROY()
    ON_LBN_DBLCLK(CDialogReferencesCroisees::kList, OnListDoubleClick)
END_MESSAGE_MAP()

CDialogReferencesCroisees::CDialogReferencesCroisees() : CDialog(IDD) {}

CDialogReferencesCroisees::~CDialogReferencesCroisees()
{
    // Destroyed here, while the object is still of this class, so that WM_DESTROY reaches
    // OnDestroy below; from the base destructor the message would no longer find it.
    if (GetSafeHwnd())
        DestroyWindow();
    // Does nothing more after OnDestroy, but a pane attached without ever having had a window is
    // detached only here.
    AttachDictionary(nullptr);
}

BOOL CDialogReferencesCroisees::OnInitDialog()
{
    CDialog::OnInitDialog();
    LOGFONT font{};
    // Without a font of its own the dialog passes on a zeroed LOGFONT, for which GDI picks default
    // values.
    if (CFont* own = GetFont())
        own->GetLogFont(&font);
    m_pList = std::make_unique<CCrossReferenceListBox>(font);
    m_pList->SubclassDlgItem(kList, this);
    m_pList->SetHorizontalExtent(kHorizontalExtent);
    // Must be set before PlaceList, which returns at once without it. A WM_SIZE that arrives
    // before the list exists is ignored for the same reason.
    m_bInitialised = TRUE;
    PlaceList();
    return TRUE;
}

void CDialogReferencesCroisees::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    PlaceList();
}

void CDialogReferencesCroisees::PlaceList()
{
    if (!m_bInitialised || !m_pList || !m_pList->GetSafeHwnd())
        return;
    m_pList->MoveWindow(InsetClientRect(*this, kListInset));
}

LRESULT CDialogReferencesCroisees::OnShowWindowMessage(WPARAM show, LPARAM)
{
    const LRESULT result = Default();
    OnShown(show != 0);
    return result;
}

void CDialogReferencesCroisees::OnDestroy()
{
    // Detached first, so the dictionary cannot refresh a pane whose list is going away. The list's
    // window goes next, which deletes the line records, and its object last.
    AttachDictionary(nullptr);
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->DestroyWindow();
    m_pList.reset();
    m_bInitialised = FALSE;
    CDialog::OnDestroy();
}

void CDialogReferencesCroisees::Empty()
{
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->Clear();
}

void CDialogReferencesCroisees::RedrawList()
{
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    m_pList->SetRedraw(TRUE);
    // Lines added while redrawing was off were not painted, so the whole list has to be
    // invalidated.
    m_pList->Invalidate();
}

void CDialogReferencesCroisees::Fill(CMessageObject* object)
{
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    // Comes before the null test, so that a null object empties the list, and before SetObject,
    // since Clear also forgets the shown object.
    m_pList->Clear();
    if (!object)
        return;
    // Stays empty without a meta-model: the object is then recorded as shown, with no lines under
    // it.
    CObList links;
    if (m_pMetaModel)
        m_pMetaModel->CollectLinksFrom(object->GetTypeCode(), links);
    // Redrawing stays off until RedrawList at the end, so a return added in between would leave
    // the list frozen.
    m_pList->SetRedraw(FALSE);
    m_pList->SetObject(object);
    auto addLine = [this](CLigneReferenceCroisee* line) {
        // AddString answers a negative value on failure. The record then has no item to hold it
        // and is deleted here, otherwise the box takes it over.
        const int index = m_pList->AddString(CCrossReferenceListBox::GetLineText(*line));
        if (index < 0) {
            delete line;
            return;
        }
        m_pList->SetItemDataPtr(index, line);
    };
    for (POSITION pos = links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CLienMetaModele*>(links.GetNext(pos));
        CResultatRequete results;
        // By name, as the other lists of linked objects.
        results.m_bSorted = TRUE;
        results.m_wSortKey = 1;
        results.m_bAscending = TRUE;
        object->CollectLinkedObjects(&results, link);
        // A link kind that reaches nothing gets no heading. With two kinds, one with no results
        // and one with three, the list has four lines: one heading and three references.
        if (results.m_results.IsEmpty())
            continue;
        addLine(new CLigneReferenceCroisee(CLigneReferenceCroisee::kHeading, link));
        for (POSITION at = results.m_results.GetHeadPosition(); at;) {
            CObject* result = results.m_results.GetNext(at);
            // The link's role decides which class the results are cast to. A result of another
            // class leaves the pointer null, which gives a line with empty text that a double
            // click ignores.
            switch (link->m_wRole) {
            case kModelLink:
            case kReferenceModelLink: {
                auto* line = new CLigneReferenceCroisee(CLigneReferenceCroisee::kModel, link);
                line->m_pModel = dynamic_cast<CAbonnementModele*>(result);
                addLine(line);
                break;
            }
            case kMockupLink: {
                auto* line = new CLigneReferenceCroisee(CLigneReferenceCroisee::kMockup, link);
                line->m_pMockup = dynamic_cast<CAbonnementModele*>(result);
                addLine(line);
                break;
            }
            default: {
                auto* line = new CLigneReferenceCroisee(CLigneReferenceCroisee::kObject, link);
                line->m_pObject = dynamic_cast<CMessageObject*>(result);
                addLine(line);
                break;
            }
            }
        }
        results.RemoveAll();
    }
    RedrawList();
}

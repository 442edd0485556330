/*
 * Lets the user choose which project models of one kind go into a consolidation run, and which of
 * them is its default reference. The list and the combo hold header addresses as item data and
 * share one comparison and one drawing routine, so both sort and look alike. A kind button writes
 * the kind into the run and refills the list from it. OnOK then walks the selected lines: it opens
 * closed models, gets locked ones unlocked, adds each header to the run and finally hands over the
 * reference. Opening a model can replace its header, so stored addresses are swapped on the way.
 */
#include "checks/views/DialogChoixModelesConsolidation.h"

#include "checks/Consolidation.h"
#include "document/DocumentDialogHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

#include <vector>

namespace {

constexpr UINT kDllNoReferenceModel = 40529; // "(aucun)"
constexpr UINT kDllModelProtected = 40530;   // "Le modèle %s est protégé.\nSaisissez son mot de passe..."

// Item data is a header's address, or null for the combo's empty entry, so callers test the result
// before using it.
const CDocumentHeader* HeaderOf(DWORD_PTR data) { return reinterpret_cast<const CDocumentHeader*>(data); }

CString DisplayNameOf(const CDocumentHeader& header)
{
    return GetWorkspaceProject().GetModelDisplayName(header.GetPathName(), FALSE);
}

// By display name, letters' case aside; no header before every header.
int CompareHeaders(DWORD_PTR first, DWORD_PTR second)
{
    const CDocumentHeader* a = HeaderOf(first);
    const CDocumentHeader* b = HeaderOf(second);
    // A null header ranks lowest: null against a header gives -1, a header against null gives 1,
    // and two nulls are equal. This keeps the empty entry on top of the combo.
    if (!a || !b)
        return a ? 1 : b ? -1 : 0;
    const int order = DisplayNameOf(*a).CompareNoCase(DisplayNameOf(*b));
    // The result is narrowed to -1, 0 or 1, the values a WM_COMPAREITEM answer may take.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The model's name; a name that is the path itself is shortened to the line.
void DrawHeaderLine(const DRAWITEMSTRUCT& item, const CListBoxColours& colours)
{
    // Windows sends item -1 when there is no line to draw, as in an empty list; itemID is
    // unsigned, hence the cast before the test.
    if (static_cast<int>(item.itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(item.hDC);
    const CRect rect(item.rcItem);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The cast is there because FillRect takes a non-const brush; the shared colours are not
    // changed.
    dc->FillRect(&rect, const_cast<CBrush*>(selected ? &colours.highlightBrush : &colours.windowBrush));
    CString text;
    if (const CDocumentHeader* header = HeaderOf(item.itemData)) {
        const CString path = header->GetPathName();
        text = DisplayNameOf(*header);
        if (text.CompareNoCase(path) == 0)
            CompactPathForWidth(dc, rect.Width(), text);
    } else {
        text = GetDLLText(kDllNoReferenceModel);
    }
    // Transparent mode keeps the text from painting its own background over the fill. Mode and
    // colour are put back below because the device context belongs to the control.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(selected ? colours.selectedTextColour : colours.textColour);
    DrawColumnText(*dc, rect, rect.left, rect.right, text);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

} // namespace

// --- The lists ---------------------------------------------------------------------------------

void CListeModelesConsolidation::DrawItem(LPDRAWITEMSTRUCT drawItem) { DrawHeaderLine(*drawItem, m_colours); }

int CListeModelesConsolidation::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    return CompareHeaders(compareItem->itemData1, compareItem->itemData2);
}

CDocumentHeader* CListeModelesConsolidation::GetHeader(int index) const
{
    return static_cast<CDocumentHeader*>(GetItemDataPtr(index));
}

void CComboModelesConsolidation::DrawItem(LPDRAWITEMSTRUCT drawItem) { DrawHeaderLine(*drawItem, m_colours); }

int CComboModelesConsolidation::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    return CompareHeaders(compareItem->itemData1, compareItem->itemData2);
}

CDocumentHeader* CComboModelesConsolidation::GetHeader(int index) const
{
    return static_cast<CDocumentHeader*>(GetItemDataPtr(index));
}

int CComboModelesConsolidation::FindHeader(const CDocumentHeader* header) const
{
    // Entries are matched by address, not by name. A null header finds the empty entry, whose item
    // data is null.
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemDataPtr(i) == header)
            return i;
    return -1;
}

// --- The dialog -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogChoixModelesConsolidation, CDialog)
    ON_BN_CLICKED(IDC_CONCEPTUAL, OnConceptual)
    ON_BN_CLICKED(IDC_LOGICAL, OnLogical)
    ON_BN_CLICKED(IDC_PROCESSING, OnProcessing)
    ON_LBN_SELCHANGE(IDC_MODELS, OnModelsSelChange)
END_MESSAGE_MAP()

CDialogChoixModelesConsolidation::CDialogChoixModelesConsolidation(CConsolidation* run, CWnd* parent)
    : CDialog(IDD, parent), m_pRun(run)
{
}

BOOL CDialogChoixModelesConsolidation::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Both controls are subclassed before they are filled: sorting and drawing go through the
    // CompareItem and DrawItem overrides, which the plain dialog controls do not have.
    m_models.SubclassDlgItem(IDC_MODELS, this);
    m_reference.SubclassDlgItem(IDC_REFERENCE, this);
    const short kind = m_pRun->GetModelKind();
    // Kind 3 checks the logical button and kind 4 the processing one; any other value falls back
    // to the conceptual button.
    CheckRadioButton(IDC_CONCEPTUAL, IDC_PROCESSING, kind == 3 ? IDC_LOGICAL : kind == 4 ? IDC_PROCESSING : IDC_CONCEPTUAL);
    FillModelList();
    // The combo keeps the models of the kind shown now, whatever kind is chosen later.
    const CProject& project = GetWorkspaceProject();
    m_reference.AddString(nullptr);
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (CDocumentHeader* header = project.GetNextModelHeader(pos); header->GetModelKind() == kind)
            m_reference.AddString(reinterpret_cast<LPCTSTR>(header));
    // The dialog starts on the empty entry, so the run gets a null default reference unless the
    // user picks a model.
    m_reference.SetCurSel(m_reference.FindHeader(nullptr));
    return TRUE;
}

void CDialogChoixModelesConsolidation::FillModelList()
{
    m_models.ResetContent();
    const CProject& project = GetWorkspaceProject();
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (CDocumentHeader* header = project.GetNextModelHeader(pos); header->GetModelKind() == m_pRun->GetModelKind())
            m_models.AddString(reinterpret_cast<LPCTSTR>(header));
    // Index -1 addresses every line of a multiple-selection list at once.
    if (m_models.GetCount() > 0)
        m_models.SetSel(-1, TRUE);
    // Selecting lines from code sends no LBN_SELCHANGE, so the OK button has to be brought up to
    // date here.
    UpdateOk();
}

void CDialogChoixModelesConsolidation::UpdateOk()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_models.GetSelCount() > 1);
}

void CDialogChoixModelesConsolidation::OnKind(short kind)
{
    // The run is updated at once, not at OK, because FillModelList reads the kind back from it.
    m_pRun->SetModelKind(kind);
    FillModelList();
}

void CDialogChoixModelesConsolidation::ReplaceHeader(const CDocumentHeader* old, CDocumentHeader* opened,
                                                     CDocumentHeader*& reference)
{
    // The old header may already be gone, so it is compared by address and never read. The
    // caller's reference is a local copy taken from the combo earlier and needs the same swap.
    for (int i = 0; i < m_models.GetCount(); ++i)
        if (m_models.GetItemDataPtr(i) == old)
            m_models.SetItemDataPtr(i, opened);
    for (int i = 0; i < m_reference.GetCount(); ++i)
        if (m_reference.GetItemDataPtr(i) == old)
            m_reference.SetItemDataPtr(i, opened);
    if (reference == old)
        reference = opened;
}

void CDialogChoixModelesConsolidation::OnOK()
{
    if (m_models.GetSelCount() < 2)
        return;
    // No selection (-1) and the empty entry both end as a null reference.
    const int chosen = m_reference.GetCurSel();
    CDocumentHeader* reference = chosen >= 0 ? m_reference.GetHeader(chosen) : nullptr;
    // The indexes are taken once, before the loop. They stay good while headers are swapped, since
    // setting item data moves no line.
    std::vector<int> selected(static_cast<size_t>(m_models.GetSelCount()));
    m_models.GetSelItems(static_cast<int>(selected.size()), selected.data());

    // With redrawing off, the list does not paint a line whose header has just been let go by the
    // opening. Each way out from here turns it on again.
    m_models.SetRedraw(FALSE);
    for (int index : selected) {
        CDocumentHeader* header = m_models.GetHeader(index);
        CMessageDoc* document = header->GetDocument();
        if (!document) {
            // Opening the model lets the header read from its file go: only its address is kept.
            const CString path = header->GetPathName();
            const CDocumentHeader* read = header;
            document = DYNAMIC_DOWNCAST(CMessageDoc, GetWorkspaceProject().OpenModel(path, 0, CString(), TRUE));
            // A model that cannot be opened ends the whole dialog as cancelled.
            if (!document) {
                m_models.SetRedraw(TRUE);
                EndDialog(IDCANCEL);
                return;
            }
            header = document->GetHeader();
            if (header != read)
                ReplaceHeader(read, header, reference);
        }
        // A document with no password, or one that is already unlocked, passes without a question.
        if (!document->GetPassword().IsEmpty() && document->IsLocked()) {
            CString question;
            question.Format(static_cast<LPCTSTR>(GetDLLText(kDllModelProtected)),
                            static_cast<LPCTSTR>(DisplayNameOf(*header)));
            CDocumentDialogHost* host = GetDocumentDialogHost();
            // A refusal, a missing host and a failed password prompt are treated alike: the dialog
            // stays open and the refill selects all the models again.
            if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !host ||
                !host->AskModelPassword(this, document)) {
                m_models.SetRedraw(TRUE);
                FillModelList();
                return;
            }
            // Once unlocked, the document is not asked about again at a later OK while it stays
            // so.
            document->SetLocked(FALSE);
        }
        m_pRun->AddModel(header);
    }
    m_models.SetRedraw(TRUE);
    // Set after the loop, when ReplaceHeader has had its last chance to change the reference's
    // address.
    m_pRun->SetDefaultReference(reference);
    CDialog::OnOK();
}

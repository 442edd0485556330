/*
 * Loads and writes back the administration, history and referential integrity panes, and lists the
 * makers of these and the costing panes by template id. Refresh first runs the base, which sets
 * the edit limits, then fills the controls from the bound object if it has the expected class.
 * Commit runs the base to open the undo block, writes the values that differ and closes the block
 * through EndPaneUndo on each path after that. The history panes share one implementation for two
 * unrelated object classes, with ReadSetting hiding which one is bound.
 */
#include "dialogs/panes/SecondaryPanes.h"
#include "platform/core/FrameworkTextIds.h"

#include "document/LibrariesHost.h"
#include "diagram/ViewerFigures.h"
#include "document/Domains.h"
#include "diagram/view/MessageView.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/MethodObject.h"
#include "objects/relational/PatteCle.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/Edit.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WinApp.h"

#include <array>
#include <string>

namespace {

// The object passed in is ignored: the pane starts unbound and gets its object later through
// SetObject. The caller receives a pane made with new.
template <class Pane>
PropertyPane* Make(CMessageObject*)
{
    return new Pane;
}

constexpr PaneEntry kEntries[] = {
    {CPaneAdministration::IDD, &Make<CPaneAdministration>},
    {CPaneChiffrageEntite::IDD, &Make<CPaneChiffrageEntite>},
    {CPaneChiffrageRelation::IDD, &Make<CPaneChiffrageRelation>},
    {CPaneChiffrageTable::IDD, &Make<CPaneChiffrageTable>},
    {CPaneChiffragePatte::IDD, &Make<CPaneChiffragePatte>},
    {CPaneHistoriquePropriete::IDD, &Make<CPaneHistoriquePropriete>},
    {CPaneHistorique::IDD, &Make<CPaneHistorique>},
    {CPaneIntegrite::IDD, &Make<CPaneIntegrite>},
};

// Ends the block that PropertyPane::Commit opened, so the label has to be the same on both sides.
// An object without a document is skipped here just as it is there, which keeps the two calls
// balanced.
void EndPaneUndo(CMessageObject* object)
{
    if (CMessageDoc* document = object ? object->GetDocument() : nullptr)
        modeldoc::EndUndo(document, PropertyPane::kCommitUndoLabel);
}

// The object's figures are repainted on the view of the figure's sub-model.
void RepaintFigures(CMessageObject* object, CViewerMessageObject* figure)
{
    if (CMessageView* view = figure ? DiagramViewOf(figure->GetSubModelView()) : nullptr)
        view->RefreshObjectFigures(object);
}

BOOL Checked(const CWnd& pane, UINT id) { return pane.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
void Check(CWnd& pane, UINT id, BOOL on) { pane.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(CWnd& pane, UINT id, BOOL on)
{
    if (CWnd* control = pane.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on);
}

} // namespace

std::span<const PaneEntry> SecondaryPaneEntries() { return kEntries; }

CString IntegerRangeMessage(std::uint64_t maximum)
{
    // "Entrez un entier compris entre %d et %d.": the bounds are put in as
    // text, the upper one being beyond an int.
    CString text = AfxLoadString(AFX_IDP_PARSE_INT_RANGE);
    // Each pass replaces the first "%d" still in the text, so the order of the bounds matters: 0
    // takes the first place and the maximum the second. With 65535 the result reads "Entrez un
    // entier compris entre 0 et 65535." A text with fewer placeholders simply leaves a bound out.
    for (const std::string& bound : {std::string("0"), std::to_string(maximum)})
        if (const int at = text.Find("%d"); at >= 0)
            text = text.Left(at) + CString(bound.c_str()) + text.Mid(at + 2);
    return text;
}

// --- Administration ---------------------------------------------------------------------------

CPaneAdministration::CPaneAdministration() : PropertyPane(IDD) {}

void CPaneAdministration::SetLimits() { AdministrationControls::SetLimits(*this); }

void CPaneAdministration::Refresh()
{
    // The base calls the virtual SetLimits, so the limits of this pane are in place before Load
    // fills the edits.
    PropertyPane::Refresh();
    const auto* object = DYNAMIC_DOWNCAST(CMethodObject, m_pObject);
    if (!object)
        return;
    const BOOL hasDomain = object->HasDomaine();
    Enable(*this, AdministrationControls::IDC_DOMAIN, hasDomain);
    // A disabled combo keeps its list: only its field follows the object.
    AdministrationControls::Load(*this, *object, hasDomain);
}

int CPaneAdministration::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    auto* object = DYNAMIC_DOWNCAST(CMethodObject, m_pObject);
    if (object) {
        using namespace AdministrationControls;
        // An object without a domain leaves the combo disabled, and whatever text it still shows
        // must not be written to the object.
        if (object->HasDomaine()) {
            const CString domain = GetDlgItemText(IDC_DOMAIN);
            if (domain != object->GetDomaine())
                object->SetDomaine(domain);
            // The library is checked even when the domain did not change, so a name already on the
            // object but absent from the library also reaches AddToLibrary. An empty domain, or no
            // library at hand, skips this step.
            CLibrariesHost* frame = GetLibrariesHost();
            CListDomaines* library = frame ? frame->GetDomaines() : nullptr;
            if (!domain.IsEmpty() && library && !library->FindDomaine(domain))
                AddToLibrary(*this, domain);
        }
        if (Checked(*this, IDC_CURRENT) != object->GetActuelFlag())
            object->SetActuelFlag(Checked(*this, IDC_CURRENT));
        if (Checked(*this, IDC_FUTURE) != object->GetFuturFlag())
            object->SetFuturFlag(Checked(*this, IDC_FUTURE));
        if (Checked(*this, IDC_VALIDATED) != object->GetValideFlag())
            object->SetValideFlag(Checked(*this, IDC_VALIDATED));
        if (const CString text = GetDlgItemText(IDC_FREE1); text != object->GetCaractLibre1())
            object->SetCaractLibre1(text);
        if (const CString text = GetDlgItemText(IDC_FREE2); text != object->GetCaractLibre2())
            object->SetCaractLibre2(text);
        if (const CString text = GetDlgItemText(IDC_FREE3); text != object->GetCaractLibre3())
            object->SetCaractLibre3(text);
    }
    EndPaneUndo(m_pObject);
    return 1;
}

// --- History ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHistoryPane, PropertyPane)
    ON_BN_CLICKED(CHistoryPane::IDC_HISTORISED, OnHistorisedClicked)
END_MESSAGE_MAP()

namespace {
// Kept values are stored in 16 bits.
constexpr std::uint64_t kMaxValuesKept = 0xFFFF;
} // namespace

CHistoryPane::CHistoryPane(UINT templateId) : PropertyPane(templateId) {}

// Answers FALSE, with the three outputs untouched, for an object of neither class. CDataItem is
// tried first, and Commit keeps the same precedence when it writes.
BOOL CHistoryPane::ReadSetting(BOOL& historised, WORD& datation, WORD& kept) const
{
    if (const auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject)) {
        historised = item->IsHistorised();
        datation = item->GetDatation();
        kept = item->GetValuesKept();
        return TRUE;
    }
    if (const auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject)) {
        historised = data->IsHistorised();
        datation = data->GetDatation();
        kept = data->GetValuesKept();
        return TRUE;
    }
    return FALSE;
}

void CHistoryPane::Refresh()
{
    PropertyPane::Refresh();
    BOOL historised = FALSE;
    WORD datation = 0;
    WORD kept = 0;
    if (!ReadSetting(historised, datation, kept))
        return;
    if (auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION))) {
        // Refresh runs again for each object bound to the pane; without the reset the four entries
        // would pile up.
        list->ResetContent();
        for (UINT id = 47013; id <= 47016; ++id)
            list->AddString(AfxLoadString(id));
    }
    Check(*this, IDC_HISTORISED, historised);
    SetDlgItemInt(IDC_KEPT, kept, FALSE);
    UpdateEnabling();
}

// Called at the end of Refresh and on each click of the check box. The dating comes from the
// object, not from the list, so unticking and ticking again brings back the stored dating. The
// count comes from the edit: unticking sets it to 0 and ticking again leaves it there. The check
// box itself can be disabled while it stays ticked.
void CHistoryPane::UpdateEnabling()
{
    BOOL historised = FALSE;
    WORD datation = 0;
    WORD kept = 0;
    if (!ReadSetting(historised, datation, kept))
        return;
    Enable(*this, IDC_HISTORISED, CanBeHistorised());
    auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION));
    const BOOL on = Checked(*this, IDC_HISTORISED);
    // The stored dating serves directly as the list index: with four entries, 0 to 3 select one
    // and 4 gives -1. An unticked box also gives -1, which Commit reads as no choice.
    if (list) {
        // A damaged file's dating outside the list shows no selection.
        list->SetCurSel(on && datation < list->GetCount() ? datation : -1);
        list->EnableWindow(on);
    }
    if (!on)
        SetDlgItemInt(IDC_KEPT, 0, FALSE);
    Enable(*this, IDC_KEPT, on);
}

void CHistoryPane::OnHistorisedClicked() { UpdateEnabling(); }

int CHistoryPane::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    BOOL historised = FALSE;
    WORD datation = 0;
    WORD kept = 0;
    if (!ReadSetting(historised, datation, kept)) {
        EndPaneUndo(m_pObject);
        return 1;
    }
    // Read first: a count that does not fit is refused before anything is written.
    const std::uint64_t typed = ReadTypedNumber(GetDlgItemText(IDC_KEPT));
    // The test needs the 64-bit value, before the cast to WORD below: 70000 would otherwise be
    // stored as 4464. 65535 itself is accepted.
    if (typed > kMaxValuesKept) {
        // The block is closed before the message shows, because the box runs its own message loop
        // and an open block would stay open for as long as the user leaves it up.
        EndPaneUndo(m_pObject);
        ShowMessage(IntegerRangeMessage(kMaxValuesKept));
        return 0;
    }
    const BOOL checked = Checked(*this, IDC_HISTORISED);
    const auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION));
    const int selected = list ? list->GetCurSel() : -1;
    const WORD newKept = static_cast<WORD>(typed);
    // ReadSetting succeeded above, so one of these two pointers is set: wherever item is null,
    // data can be used without a test.
    auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject);
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject);
    if (checked != historised) {
        if (item)
            item->SetHistorised(checked);
        else
            data->SetHistorised(checked);
    }
    // With the box unticked the list has no selection, so the stored dating stays as it was, while
    // the count shown as 0 is written below. An object with dating 2 and 5 values kept ends up not
    // historised, with dating 2 and 0 values.
    if (selected >= 0 && static_cast<WORD>(selected) != datation) {
        if (item)
            item->SetDatation(static_cast<WORD>(selected));
        else
            data->SetDatation(static_cast<WORD>(selected));
    }
    if (newKept != kept) {
        if (item)
            item->SetValuesKept(newKept);
        else
            data->SetValuesKept(newKept);
    }
    // Only a change of the historised flag repaints the figures; a new dating or count alone does
    // not. historised still holds the value read before the setters ran.
    if (checked != historised)
        RepaintFigures(m_pObject, m_pFigure);
    EndPaneUndo(m_pObject);
    return 1;
}

CPaneHistoriquePropriete::CPaneHistoriquePropriete() : CHistoryPane(IDD) {}

// The box is offered only for a data item that passes the identifier test; an object of another
// class answers FALSE.
BOOL CPaneHistoriquePropriete::CanBeHistorised() const
{
    const auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject);
    return item && item->HasNoIdentifierInTree(TRUE, TRUE);
}

CPaneHistorique::CPaneHistorique() : CHistoryPane(IDD) {}

// Four typed digits reach at most 9999, well inside the 16-bit range that Commit checks. The limit
// applies to typing only: a stored count of 12345 set by Refresh still shows in full.
void CPaneHistorique::SetLimits()
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_KEPT)))
        edit->LimitText(4);
}

// --- Referential integrity --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneIntegrite, PropertyPane)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPaneIntegrite::CPaneIntegrite() : PropertyPane(IDD) {}

BOOL CPaneIntegrite::OnInitDialog()
{
    PropertyPane::OnInitDialog();
    // The frame only gives the arrow its place.
    if (CWnd* frame = GetDlgItem(IDC_ARROW))
        frame->ShowWindow(SW_HIDE);
    return FALSE;
}

void CPaneIntegrite::Refresh()
{
    PropertyPane::Refresh();
    const auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pObject);
    if (!link)
        return;
    const CMessageObject* parent = link->GetSecondEnd();
    const CMessageObject* child = link->GetFirstEnd();
    SetDlgItemText(IDC_PARENT, parent ? parent->GetName() : CString());
    SetDlgItemText(IDC_CHILD, child ? child->GetName() : CString());
    CheckRadioButton(IDC_UPDATE_RESTRICT, IDC_UPDATE_CASCADE,
                     link->IsPrimaryKeyUpdateRestricted() ? IDC_UPDATE_RESTRICT : IDC_UPDATE_CASCADE);
    // The rule is turned into a button by its distance from IDC_UPDATE_CASCADE, so the three
    // deletion buttons need the ids directly after it, in rule order. Rule 2 checks
    // IDC_UPDATE_CASCADE + 2, and Commit subtracts the same base to get 2 back. Renumbering the
    // controls would change the stored rules.
    const LONG rule = link->GetDeletionRule();
    // A rule outside the three buttons selects none of them.
    CheckRadioButton(IDC_DELETE_RESTRICT, IDC_DELETE_SET_NULL,
                     rule >= 1 && rule <= 3 ? static_cast<int>(IDC_UPDATE_CASCADE + rule) : 0);
    Enable(*this, IDC_DELETE_SET_NULL, link->IsNullAllowed());
    Check(*this, IDC_FK_UPDATE, link->IsForeignKeyUpdateAllowed());
    Check(*this, IDC_NULL_ALLOWED, link->IsNullAllowed());
    Enable(*this, IDC_NULL_ALLOWED, FALSE);
    Check(*this, IDC_INSERT_FORBIDDEN, link->IsChildInsertionForbidden());
}

int CPaneIntegrite::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pObject)) {
        const BOOL restricted = Checked(*this, IDC_UPDATE_RESTRICT);
        if (restricted != link->IsPrimaryKeyUpdateRestricted())
            link->SetPrimaryKeyUpdateRestricted(restricted);
        // 0 stands for no button found, as real rules start at 1.
        LONG rule = 0;
        for (UINT id = IDC_DELETE_RESTRICT; id <= IDC_DELETE_SET_NULL; ++id)
            if (Checked(*this, id))
                rule = static_cast<LONG>(id - IDC_UPDATE_CASCADE);
        // No button on (a stored rule none of them shows) keeps the rule.
        if (rule != 0 && rule != link->GetDeletionRule())
            link->SetDeletionRule(rule);
        if (const BOOL on = Checked(*this, IDC_FK_UPDATE); on != link->IsForeignKeyUpdateAllowed())
            link->SetForeignKeyUpdateAllowed(on);
        if (const BOOL on = Checked(*this, IDC_NULL_ALLOWED); on != link->IsNullAllowed())
            link->SetNullAllowed(on);
        if (const BOOL on = Checked(*this, IDC_INSERT_FORBIDDEN); on != link->IsChildInsertionForbidden())
            link->SetChildInsertionForbidden(on);
    }
    EndPaneUndo(m_pObject);
    return 1;
}

void CPaneIntegrite::OnPaint()
{
    // Made before the early return because its constructor validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* frame = GetDlgItem(IDC_ARROW);
    if (!frame)
        return;
    CRect place;
    // A hidden control still has its rectangle, but in screen coordinates, hence the conversion
    // before drawing.
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
    // Left-pointing, from the child table to the parent table.
    const int x0 = place.left + 1;
    const int x1 = place.left + 6;
    const int x2 = place.right - 1;
    const int y = (place.top + place.bottom) / 2;
    // The shaft has no thickness, since its points run out to x2 and back on the same y; only the
    // pen makes it visible, and the brush fills the head. For a place from (100, 20) to (140, 40),
    // the tip is at (101, 30), the head's corners at (106, 25) and (106, 35), and the shaft ends
    // at (139, 30).
    const std::array<POINT, 7> points = {{{x0, y}, {x1, y - 5}, {x1, y}, {x2, y}, {x2, y}, {x1, y}, {x1, y + 5}}};
    const int saved = dc.SaveDC();
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Polygon(points.data(), static_cast<int>(points.size()));
    // Puts the earlier brush back before the paint DC is released.
    dc.RestoreDC(saved);
}

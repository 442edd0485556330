/*
 * Shows two views on one page: the driver's type sections, handled by the shared section controls,
 * and the associations, which give a base type name a logical type. ShowView switches between them
 * by hiding and showing controls, while OnSetActive fills both. An association is itself a section
 * of the driver whose text is the name and whose label and section ids are copied from a type
 * section. The list box, the driver's list and the set m_names must change together, since m_names
 * is what detects duplicates.
 */
#include "controls/libraries/SettingListBoxes.h"
#include "dbgen/views/DriverPagesSections.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Numbers of the driver's section lists: this one feeds the section list box, the next one holds
// the associations.
constexpr int kTypesList = 4;
constexpr int kAssociationsList = 14;

// The section controls, shown in the first view only.
constexpr UINT kSectionControls[] = {COngletDriverSGBD::IDC_SECTIONS_LABEL, COngletDriverSGBD::IDC_SECTIONS,
    COngletDriverSGBD::IDC_SECTION_TEXT_LABEL, COngletDriverSGBD::IDC_SECTION_TEXT, COngletDriverSGBD::IDC_ZOOM,
    COngletDriverSGBD::IDC_INSERT_VARIABLE};
// The association controls, shown in the second view only.
constexpr UINT kAssociationControls[] = {COngletDriverTypes::IDC_BASE_HEADING, COngletDriverTypes::IDC_VANDREL_HEADING,
    COngletDriverTypes::IDC_ASSOCIATIONS, COngletDriverTypes::IDC_LOGICAL_TYPE, COngletDriverTypes::IDC_NEW,
    COngletDriverTypes::IDC_MODIFY, COngletDriverTypes::IDC_DELETE};

// Makes the key used in m_names, so that names differing only by case count as the same: "VARCHAR"
// and "Varchar" both give "varchar". Every insertion, removal and lookup has to go through it.
std::string LowerName(const CString& name)
{
    CString lower = name;
    lower.MakeLower();
    return lower.Bytes();
}

void Show(CWnd* page, UINT id, BOOL show)
{
    if (CWnd* control = page->GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The heading's left edge from the list's left edge.
int ColumnOffset(CWnd* page, UINT heading, const CRect& list)
{
    CWnd* control = page->GetDlgItem(static_cast<int>(heading));
    if (!control)
        return 0;
    CRect rect;
    control->GetWindowRect(&rect);
    // Both rectangles are in screen coordinates, so the difference does not depend on where the
    // dialog stands: a heading at 130 and a list at 100 give 30.
    return rect.left - list.left;
}

CComboBox* LogicalTypes(CWnd* page)
{
    return DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(COngletDriverTypes::IDC_LOGICAL_TYPE));
}

// The multi-line text dialog on `text` under the associations' caption; FALSE
// when cancelled or when its pictures are missing.
BOOL AskTypeName(CWnd* parent, CString& text)
{
    try {
        CDialogAnnotation dialog(parent);
        dialog.SetText(text);
        dialog.SetTitle(AfxLoadString(kIdsTypeAssociationsTitle));
        if (dialog.DoModal() != IDOK)
            return FALSE;
        // `text` is replaced on OK only. Trimming can leave it empty while the answer is still
        // TRUE, so callers test for an empty name themselves.
        dialog.GetText(text);
        text.TrimLeft();
        text.TrimRight();
        return TRUE;
    } catch (const CResourceException&) {
        return FALSE;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(COngletDriverTypes, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverTypes::IDC_TO_BASE, OnToBase)
    ON_BN_CLICKED(COngletDriverTypes::IDC_FROM_BASE, OnFromBase)
    ON_LBN_SELCHANGE(COngletDriverTypes::IDC_ASSOCIATIONS, OnSelchangeAssociations)
    ON_LBN_DBLCLK(COngletDriverTypes::IDC_ASSOCIATIONS, OnModify)
    ON_CBN_SELCHANGE(COngletDriverTypes::IDC_LOGICAL_TYPE, OnSelchangeLogicalType)
    ON_BN_CLICKED(COngletDriverTypes::IDC_NEW, OnNew)
    ON_BN_CLICKED(COngletDriverTypes::IDC_MODIFY, OnModify)
    ON_BN_CLICKED(COngletDriverTypes::IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

COngletDriverTypes::COngletDriverTypes() : COngletDriverSGBD(IDD) {}

COngletDriverTypes::~COngletDriverTypes() = default;

const CObList* COngletDriverTypes::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(kTypesList) : nullptr;
}

BOOL COngletDriverTypes::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    CRect list;
    if (CWnd* control = GetDlgItem(IDC_ASSOCIATIONS))
        control->GetWindowRect(&list);
    // Created here and not in the constructor, because the column positions are measured on the
    // headings, which exist once the dialog does. Until then the pointer is null, which is why
    // other methods test it.
    m_pAssociations = std::make_unique<CListBoxAssociationTypes>(
        ColumnOffset(this, IDC_BASE_HEADING, list), ColumnOffset(this, IDC_VANDREL_HEADING, list));
    m_pAssociations->SubclassDlgItem(IDC_ASSOCIATIONS, this);
    // The checked button must agree with the view shown by the next call.
    CheckRadioButton(IDC_FROM_BASE, IDC_TO_BASE, IDC_TO_BASE);
    ShowView(FALSE);
    return TRUE;
}

BOOL COngletDriverTypes::OnSetActive()
{
    // Must come first: it fills the section list box, from which FillAssociationView takes the
    // logical types.
    const BOOL active = COngletDriverSGBD::OnSetActive();
    FillAssociationView();
    return active;
}

void COngletDriverTypes::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    // Browsing stays possible; only changes need a driver that may be edited.
    for (UINT id : {IDC_LOGICAL_TYPE, IDC_NEW, IDC_MODIFY, IDC_DELETE})
        EnableItem(id, CanEdit());
}

void COngletDriverTypes::ShowView(BOOL associations)
{
    // Only visibility and the two explanatory texts change; contents and selections stay as they
    // were when the user switches back.
    m_bAssociationView = associations;
    SetDlgItemText(IDC_EXAMPLES, AfxLoadString(associations ? kIdsReverseTypeExamples : kIdsTypeExamples));
    SetDlgItemText(IDC_HINT, AfxLoadString(associations ? kIdsReverseTypeHint : kIdsTypeHint));
    for (UINT id : kSectionControls)
        Show(this, id, !associations);
    for (UINT id : kAssociationControls)
        Show(this, id, associations);
}

void COngletDriverTypes::OnToBase() { ShowView(FALSE); }
void COngletDriverTypes::OnFromBase() { ShowView(TRUE); }

void COngletDriverTypes::FillAssociationView()
{
    // Names and lines are cleared before the driver is looked up, so that without one neither
    // keeps anything of the previous driver.
    m_names.clear();
    if (!m_pAssociations)
        return;
    m_pAssociations->ResetContent();
    const CDriverSGBD* driver = GetCurrentDriver();
    if (const CObList* list = driver ? driver->GetSectionList(kAssociationsList) : nullptr)
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* association = static_cast<CBlocDriverSGBD*>(list->GetNext(pos));
            const int line = m_pAssociations->AddString(association->GetText());
            // The line's data points to the driver's own section, not a copy, so edits made
            // through it act on the driver directly. The index comes from AddString, which may
            // place the line elsewhere than at the end.
            m_pAssociations->SetItemDataPtr(line, association);
            m_names.insert(LowerName(association->GetText()));
        }
    CComboBox* types = LogicalTypes(this);
    auto* sections = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_SECTIONS));
    if (!types || !sections)
        return;
    // The logical types whose section is in use, in the section list's order.
    types->ResetContent();
    for (int i = 0; i < sections->GetCount(); ++i) {
        // Each entry keeps a pointer to its type section, from which OnNew and
        // OnSelchangeLogicalType copy the ids.
        auto* section = static_cast<CBlocDriverSGBD*>(sections->GetItemDataPtr(i));
        const int entry = types->AddString(GetDLLText(section->GetLabelId()));
        types->SetItemDataPtr(entry, section);
    }
}

CBlocDriverSGBD* COngletDriverTypes::SelectedAssociation() const
{
    if (!m_pAssociations)
        return nullptr;
    const int line = m_pAssociations->GetCurSel();
    // Null when no line is selected; the callers rely on this to do nothing.
    return line < 0 ? nullptr : static_cast<CBlocDriverSGBD*>(m_pAssociations->GetItemDataPtr(line));
}

void COngletDriverTypes::OnSelchangeAssociations()
{
    const CBlocDriverSGBD* association = SelectedAssociation();
    CComboBox* types = LogicalTypes(this);
    if (!association || !types)
        return;
    // Looked up by text from the first entry. When the association's type is not among the
    // entries, the search gives -1 and the box is left blank. Selecting from code sends no change
    // notification, so the association is not written back.
    types->SetCurSel(types->FindStringExact(-1, GetDLLText(association->GetLabelId())));
}

void COngletDriverTypes::OnSelchangeLogicalType()
{
    CBlocDriverSGBD* association = SelectedAssociation();
    CComboBox* types = LogicalTypes(this);
    if (!association || !types || !CanEdit())
        return;
    const int entry = types->GetCurSel();
    if (entry < 0)
        return;
    const auto* type = static_cast<const CBlocDriverSGBD*>(types->GetItemDataPtr(entry));
    // Choosing the type it already has must not mark the driver modified.
    if (type->GetLabelId() == association->GetLabelId())
        return;
    // The two ids come from the same type section and must be changed as a pair.
    association->SetLabelId(type->GetLabelId());
    association->SetSectionId(type->GetSectionId());
    // The line's text has not changed, so a repaint is enough for it to show the new type.
    m_pAssociations->Invalidate();
    SetModified();
}

void COngletDriverTypes::OnNew()
{
    CDriverSGBD* driver = GetCurrentDriver();
    CComboBox* types = LogicalTypes(this);
    // A new association needs a logical type to stand for.
    if (!CanEdit() || !m_pAssociations || !types || types->GetCount() == 0)
        return;
    CString name;
    if (!AskTypeName(this, name) || name.IsEmpty())
        return;
    const std::string lower = LowerName(name);
    if (m_names.count(lower)) {
        AfxMessageBox(AfxLoadString(kIdpTypeAssociationExists), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetModified();
    // A new association starts with the first logical type; the user can then change it in the
    // combo box. The count tested above guarantees that this entry exists.
    const auto* first = static_cast<const CBlocDriverSGBD*>(types->GetItemDataPtr(0));
    auto* association = new CBlocDriverSGBD(first->GetSectionId(), first->GetLabelId());
    association->SetText(name);
    m_names.insert(lower);
    driver->AddSection(kAssociationsList, association);
    const int line = m_pAssociations->AddString(name);
    m_pAssociations->SetItemDataPtr(line, association);
    // Selecting from code sends no notification, hence the direct call below, which reads this
    // selection.
    m_pAssociations->SetCurSel(line);
    // The box shows the type the new association has (the first one) rather than the last one looked at.
    OnSelchangeAssociations();
}

void COngletDriverTypes::OnModify()
{
    CBlocDriverSGBD* association = SelectedAssociation();
    // A double-click on the list also leads here, even while the Modify button is disabled, so the
    // right to edit is checked again.
    if (!association || !CanEdit())
        return;
    // Copied before SetText replaces it, as the old key has to be removed from m_names afterwards.
    const CString old = association->GetText();
    CString name = old;
    // A name that differs only by case counts as unchanged: entering "VARCHAR" over "varchar"
    // leaves the old spelling.
    if (!AskTypeName(this, name) || name.IsEmpty() || name.CompareNoCase(old) == 0)
        return;
    const std::string lower = LowerName(name);
    if (m_names.count(lower))
        return;
    SetModified();
    association->SetText(name);
    m_names.erase(LowerName(old));
    m_names.insert(lower);
    // The line keeps its place; its text follows the new name.
    const int line = m_pAssociations->GetCurSel();
    // A list box cannot change a line's text in place, so the line is deleted and inserted at the
    // same index. That loses its data pointer and its selection, and both are set again.
    m_pAssociations->DeleteString(static_cast<UINT>(line));
    m_pAssociations->InsertString(line, name);
    m_pAssociations->SetItemDataPtr(line, association);
    m_pAssociations->SetCurSel(line);
}

void COngletDriverTypes::OnDelete()
{
    CBlocDriverSGBD* association = SelectedAssociation();
    if (!association || !CanEdit())
        return;
    if (AfxMessageBox(AfxLoadString(kIdpDeleteTypeAssociation), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The key is taken from the association's text and its line removed while it is still in the
    // driver's list. After RemoveSection nothing here uses the pointer.
    m_names.erase(LowerName(association->GetText()));
    m_pAssociations->DeleteString(static_cast<UINT>(m_pAssociations->GetCurSel()));
    GetCurrentDriver()->RemoveSection(kAssociationsList, association);
    SetModified();
}

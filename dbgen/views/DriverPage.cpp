/*
 * Gives the pages of the driver sheet their common behaviour: a list of sections, the text of the
 * selected one, and the write-back of edited fields. What the pages share is kept in the sheet and
 * reached through the accessors here. Activation goes from driver to screen: OnSetActive sets the
 * section list, FillSectionList fills the box, SelectCurrentSection picks the section and Refresh
 * shows it. Edits go the other way: read the controls, compare, mark modified, store.
 * m_bRefreshing keeps the two apart, so that text put into a control by code is not taken for
 * typing.
 */
#include "dbgen/views/DriverPage.h"

#include "document/LibrariesHost.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "editor/text/DialogInsertionVariable.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

#include <utility>

namespace {

// The trigger-name sections of the triggers list: a name serves one event only.
constexpr int kTriggerList = 8;
constexpr WORD kInsertTriggerName = 89;
constexpr WORD kUpdateTriggerName = 90;
constexpr WORD kDeleteTriggerName = 91;

// The message that refuses a trigger name already given to `other`.
UINT TakenNameMessage(WORD other)
{
    // The default answers for the delete trigger's name, since the one caller passes only the
    // three ids above.
    switch (other) {
    case kInsertTriggerName:
        return kIdpInsertTriggerNameTaken;
    case kUpdateTriggerName:
        return kIdpUpdateTriggerNameTaken;
    default:
        return kIdpDeleteTriggerNameTaken;
    }
}

// Restores a flag when the scope ends, whatever the way out.
class FlagScope {
public:
    // Keeps the old value instead of assuming FALSE, so scopes can nest: an inner one finds TRUE
    // and puts TRUE back, and the outermost alone returns the flag to FALSE.
    explicit FlagScope(BOOL& flag) : m_flag(flag), m_old(std::exchange(flag, TRUE)) {}
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_old;
};

} // namespace

// EN_UPDATE comes at each alteration of the text, so the section follows the typing and does not
// wait for the field to lose the focus.
BEGIN_MESSAGE_MAP(COngletDriverSGBD, CPropertyPage)
    ON_LBN_SELCHANGE(COngletDriverSGBD::IDC_SECTIONS, OnSelchangeSections)
    ON_EN_UPDATE(COngletDriverSGBD::IDC_SECTION_TEXT, OnChangeSectionText)
    ON_BN_CLICKED(COngletDriverSGBD::IDC_ZOOM, OnZoom)
    ON_BN_CLICKED(COngletDriverSGBD::IDC_INSERT_VARIABLE, OnInsertVariable)
END_MESSAGE_MAP()

COngletDriverSGBD::COngletDriverSGBD(UINT templateId) : CPropertyPage(templateId) {}

// --- The sheet's shared state ---------------------------------------------------------------------

CDialogParametrageDrivers* COngletDriverSGBD::GetSheet() const
{
    // The cast is not checked: these pages may only be put in a CDialogParametrageDrivers.
    return static_cast<CDialogParametrageDrivers*>(CPropertyPage::GetSheet());
}

CDriverSGBD* COngletDriverSGBD::GetCurrentDriver() const
{
    // Outside a sheet there is no driver; the accessors below likewise answer null or 0, and their
    // setters do nothing.
    return GetSheet() ? GetSheet()->GetCurrentDriver() : nullptr;
}

void COngletDriverSGBD::SetCurrentDriver(CDriverSGBD* driver)
{
    if (GetSheet())
        GetSheet()->SetCurrentDriver(driver);
}

CBlocDriverSGBD* COngletDriverSGBD::GetCurrentSection() const
{
    return GetSheet() ? GetSheet()->GetCurrentSection() : nullptr;
}

void COngletDriverSGBD::SetCurrentSection(CBlocDriverSGBD* section)
{
    if (GetSheet())
        GetSheet()->SetCurrentSection(section);
}

void COngletDriverSGBD::SetSectionList(const CObList* list)
{
    if (GetSheet())
        GetSheet()->SetSectionList(list);
}

CListDriverSGBD* COngletDriverSGBD::GetDrivers() const { return GetSheet() ? GetSheet()->GetDrivers() : nullptr; }

CListVariableDriver* COngletDriverSGBD::GetVariables() const
{
    return GetSheet() ? GetSheet()->GetVariables() : nullptr;
}

WORD COngletDriverSGBD::GetLastVariableCategory() const
{
    return GetSheet() ? GetSheet()->GetLastVariableCategory() : 0;
}

void COngletDriverSGBD::SetLastVariableCategory(WORD category)
{
    if (GetSheet())
        GetSheet()->SetLastVariableCategory(category);
}

CObList* COngletDriverSGBD::GetDeletedDrivers() const
{
    return GetSheet() ? GetSheet()->GetDeletedDrivers() : nullptr;
}

// The sheet marks its current driver too, so this must be called while the edited driver is still
// the current one.
void COngletDriverSGBD::SetModified()
{
    if (GetSheet())
        GetSheet()->SetModified(TRUE);
}

// Without a libraries host the drivers count as editable.
BOOL COngletDriverSGBD::IsReadOnly() const
{
    const CLibrariesHost* frame = GetLibrariesHost();
    return frame && frame->IsDriverLibraryProtected();
}

// TRUE also guarantees a current driver, on which WriteCapability relies when it uses the pointer
// without a test.
BOOL COngletDriverSGBD::CanEdit() const { return GetCurrentDriver() && !IsReadOnly(); }

const CObList* COngletDriverSGBD::SectionListOf(CDriverSGBD* driver) const
{
    (void)driver;
    // No sections: FillSectionList then leaves the box empty and the current section becomes null.
    return nullptr;
}

// --- Data and activation --------------------------------------------------------------------------

void COngletDriverSGBD::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_SECTION_TEXT, m_strSectionText);
}

BOOL COngletDriverSGBD::OnInitDialog()
{
    // The first values put into the controls can raise change notifications; the flag keeps the
    // handlers from writing them to the driver.
    FlagScope refreshing(m_bRefreshing);
    return CPropertyPage::OnInitDialog();
}

void COngletDriverSGBD::ReadControls() { UpdateData(TRUE); }

void COngletDriverSGBD::LoadFromDriver()
{
    const CBlocDriverSGBD* section = GetCurrentSection();
    m_strSectionText = section ? section->GetText() : CString();
}

void COngletDriverSGBD::EnableItem(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

void COngletDriverSGBD::EnableControls()
{
    // The section list needs only a driver, so protected drivers can still be browsed. The text
    // and its two buttons also need a section and the right to edit.
    const BOOL driver = GetCurrentDriver() != nullptr;
    const BOOL editable = CanEdit() && GetCurrentSection() != nullptr;
    EnableItem(IDC_SECTIONS, driver);
    EnableItem(IDC_SECTION_TEXT, editable);
    EnableItem(IDC_ZOOM, editable);
    EnableItem(IDC_INSERT_VARIABLE, editable);
    // Protected drivers are only consulted: nothing may be kept.
    if (IsReadOnly() && GetSheet())
        if (CWnd* ok = GetSheet()->GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
}

BOOL COngletDriverSGBD::OnSetActive()
{
    // The sheet holds one section list for all its pages, so each activation must set its own
    // before FillSectionList reads it back.
    SetSectionList(SectionListOf(GetCurrentDriver()));
    FillSectionList();
    return CPropertyPage::OnSetActive();
}

void COngletDriverSGBD::Refresh()
{
    CWaitCursor wait;
    // Members are loaded before UpdateData(FALSE) copies them to the controls; in the other order
    // the previous section's text would be shown.
    LoadFromDriver();
    if (GetSheet())
        GetSheet()->UpdateCaption();
    {
        // The flag covers only the copy to the controls and is restored before EnableControls.
        FlagScope refreshing(m_bRefreshing);
        UpdateData(FALSE);
    }
    EnableControls();
}

// --- The section list -----------------------------------------------------------------------------

namespace {

CListBox* SectionBox(CWnd* page)
{
    return DYNAMIC_DOWNCAST(CListBox, page->GetDlgItem(COngletDriverSGBD::IDC_SECTIONS));
}

// Compares the section pointers kept as item data, so equal labels cannot be confused. Returns -1
// when the section has no line.
int FindLine(CListBox& box, const void* section)
{
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItemDataPtr(i) == section)
            return i;
    return -1;
}

const CObList* SheetSectionList(const CDialogParametrageDrivers* sheet)
{
    return sheet ? sheet->GetSectionList() : nullptr;
}

} // namespace

void COngletDriverSGBD::FillSectionList()
{
    CListBox* box = SectionBox(this);
    if (!box)
        return;
    box->SetRedraw(FALSE);
    // Emptying the box also drops its selection, so SelectCurrentSection below starts again at the
    // first line.
    box->ResetContent();
    if (const CObList* list = SheetSectionList(GetSheet()))
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* section = static_cast<CBlocDriverSGBD*>(list->GetNext(pos));
            if (!section->IsEnabled())
                continue;
            const int line = box->AddString(GetDLLText(section->GetLabelId()));
            box->SetItemDataPtr(line, section);
        }
    SelectCurrentSection();
    box->SetRedraw(TRUE);
}

// Brings the box in line with the enabled sections without rebuilding it, so that the selection
// survives unless its own line goes away.
void COngletDriverSGBD::UpdateSectionList()
{
    CListBox* box = SectionBox(this);
    if (!box)
        return;
    box->SetRedraw(FALSE);
    // The line where the next missing section belongs. With A and C shown and B just enabled: A is
    // found at 0, giving 1; B is inserted at 1, giving 2; C is now found at 2, giving 3. B thus
    // lands between its neighbours of the sheet's list.
    int position = 0;
    if (const CObList* list = SheetSectionList(GetSheet()))
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* section = static_cast<CBlocDriverSGBD*>(list->GetNext(pos));
            const int line = FindLine(*box, section);
            if (section->IsEnabled()) {
                if (line >= 0) {
                    position = line + 1;
                } else {
                    const int inserted = box->InsertString(position, GetDLLText(section->GetLabelId()));
                    box->SetItemDataPtr(inserted, section);
                    position = inserted + 1;
                }
            } else if (line >= 0) {
                box->DeleteString(static_cast<UINT>(line));
                if (line < position)
                    --position;
            }
        }
    SelectCurrentSection();
    box->SetRedraw(TRUE);
}

// Derives the current section from the box, falling back on the first line when none is selected.
// An empty or absent box gives a null section, and Refresh then clears the text and disables its
// controls.
void COngletDriverSGBD::SelectCurrentSection()
{
    CBlocDriverSGBD* section = nullptr;
    if (CListBox* box = SectionBox(this)) {
        int line = box->GetCurSel();
        if (line < 0 && box->GetCount() > 0)
            line = box->SetCurSel(0);
        if (line >= 0)
            section = static_cast<CBlocDriverSGBD*>(box->GetItemDataPtr(line));
    }
    SetCurrentSection(section);
    Refresh();
}

void COngletDriverSGBD::OnSelchangeSections()
{
    SelectCurrentSection();
    EnableControls();
}

// --- The section text -----------------------------------------------------------------------------

void COngletDriverSGBD::OnChangeSectionText()
{
    CDriverSGBD* driver = GetCurrentDriver();
    CBlocDriverSGBD* section = GetCurrentSection();
    // Leaves before ReadControls, so that a change made by a refresh does not overwrite the page's
    // members halfway.
    if (m_bRefreshing || !driver || !section || IsReadOnly())
        return;
    ReadControls();
    // A notification without a real difference must not mark the driver modified.
    if (m_strSectionText == section->GetText())
        return;
    const WORD id = section->GetSectionId();
    // The id alone does not decide: the section must also be the one the driver holds under that
    // id in the triggers list.
    if (driver->FindSection(kTriggerList, id) == section &&
        (id == kInsertTriggerName || id == kUpdateTriggerName || id == kDeleteTriggerName)) {
        // Both other names are compared in turn: the later match names the message.
        UINT message = 0;
        for (WORD other : {kInsertTriggerName, kUpdateTriggerName, kDeleteTriggerName}) {
            if (other == id)
                continue;
            // If a name typed for 89 is already held by both 90 and 91, the loop ends with the
            // message for 91.
            const CBlocDriverSGBD* otherSection = driver->FindSection(kTriggerList, other);
            if (otherSection && otherSection->GetText() == m_strSectionText)
                message = TakenNameMessage(other);
        }
        if (message) {
            AfxMessageBox(AfxLoadString(message), MB_OK);
            // The refused text is replaced by the stored one in both the member and the control.
            // The flag stops the replacement from entering this handler again, and the return
            // below comes before the section is written.
            m_strSectionText = section->GetText();
            {
                FlagScope refreshing(m_bRefreshing);
                SetDlgItemText(IDC_SECTION_TEXT, m_strSectionText);
            }
            if (CWnd* edit = GetDlgItem(IDC_SECTION_TEXT))
                GotoDlgCtrl(edit);
            return;
        }
    }
    SetModified();
    section->SetText(m_strSectionText);
}

void COngletDriverSGBD::OnZoom()
{
    CBlocDriverSGBD* section = GetCurrentSection();
    if (!section || !CanEdit())
        return;
    try {
        CDialogAnnotation dialog(this);
        dialog.SetText(m_strSectionText);
        dialog.SetTitle(AfxLoadString(kIdsSectionEntryTitle) + GetDLLText(section->GetLabelId()));
        dialog.EnableVariables(TRUE);
        dialog.SetVariableCategory(GetLastVariableCategory());
        // Cancelling also leaves the remembered variable category as it was.
        if (dialog.DoModal() != IDOK)
            return;
        CString text;
        dialog.GetText(text);
        // Kept before the comparison, so a category chosen in the dialog is remembered even if the
        // text did not change.
        SetLastVariableCategory(dialog.GetVariableCategory());
        if (text == m_strSectionText)
            return;
        SetModified();
        m_strSectionText = text;
        section->SetText(text);
        // The section already has the new text; the flag keeps the notification of this copy from
        // handling it a second time.
        FlagScope refreshing(m_bRefreshing);
        UpdateData(FALSE);
    } catch (const CResourceException&) {
        // Without its pictures the dialog is not shown: the text stays.
    }
}

void COngletDriverSGBD::OnInsertVariable()
{
    CBlocDriverSGBD* section = GetCurrentSection();
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_SECTION_TEXT));
    if (!section || !edit || !CanEdit())
        return;
    CDialogInsertionVariable dialog(GetVariables(), this);
    dialog.m_wCategory = GetLastVariableCategory();
    if (dialog.DoModal() == IDOK) {
        // The edit's change notification writes the section as typing does.
        edit->ReplaceSel(dialog.m_strResult);
        // Reads the control again, since the notification may have altered it: after a refused
        // trigger name it shows the stored text once more, the comparison finds no difference and
        // nothing is written.
        CString text;
        edit->GetWindowText(text);
        m_strSectionText = text;
        // The section is checked again because the dialog and the notification ran in between; the
        // text must not go to another section.
        if (GetCurrentSection() == section && section->GetText() != text) {
            SetModified();
            section->SetText(text);
        }
        SetLastVariableCategory(dialog.m_wCategory);
    }
    GotoDlgCtrl(edit);
}

// --- Field write-back -----------------------------------------------------------------------------

BOOL COngletDriverSGBD::WriteBack(CString& field, const CString& value)
{
    if (m_bRefreshing || !CanEdit())
        return FALSE;
    // `value` is a reference on purpose: bound to a member that the data exchange fills, it takes
    // the control's new content during this call. Passed by value, it would still hold the old
    // content and the comparison would miss the edit. The other overloads work in the same way.
    ReadControls();
    if (value == field)
        return FALSE;
    SetModified();
    field = value;
    return TRUE;
}

BOOL COngletDriverSGBD::WriteBack(WORD& field, const UINT& value)
{
    if (m_bRefreshing || !CanEdit())
        return FALSE;
    ReadControls();
    // Compared after narrowing, so that the test and the store see the same 16 bits: 65541 counts
    // as 5.
    if (static_cast<WORD>(value) == field)
        return FALSE;
    SetModified();
    field = static_cast<WORD>(value);
    return TRUE;
}

BOOL COngletDriverSGBD::WriteBack(DWORD& field, const UINT& value)
{
    if (m_bRefreshing || !CanEdit())
        return FALSE;
    ReadControls();
    if (value == field)
        return FALSE;
    SetModified();
    field = value;
    return TRUE;
}

BOOL COngletDriverSGBD::WriteBack(SHORT& field, const UINT& value)
{
    // Goes through the WORD overload to compare bit patterns. A field of -1 becomes 65535, so a
    // control value of 65535 is no change; a new value is cast back to SHORT only after it was
    // accepted.
    auto word = static_cast<WORD>(field);
    if (!WriteBack(word, value))
        return FALSE;
    field = static_cast<SHORT>(word);
    return TRUE;
}

BOOL COngletDriverSGBD::WriteBack(BYTE& field, const CString& value)
{
    if (m_bRefreshing || !CanEdit())
        return FALSE;
    ReadControls();
    // Only the first character is kept, and an empty text stores 0: "AB" gives the code of A, 65.
    const auto character = static_cast<BYTE>(value.IsEmpty() ? 0 : value[0]);
    if (character == field)
        return FALSE;
    SetModified();
    field = character;
    return TRUE;
}

BOOL COngletDriverSGBD::WriteCapability(DriverCapability capability, const int& value)
{
    if (m_bRefreshing || !CanEdit())
        return FALSE;
    CDriverSGBD* driver = GetCurrentDriver();
    ReadControls();
    // Reduced to TRUE or FALSE before the comparison, so that a control state of 2 matches a
    // capability already set.
    const BOOL set = value ? TRUE : FALSE;
    if (driver->GetCapability(capability) == set)
        return FALSE;
    SetModified();
    driver->SetCapability(capability, set);
    // Runs after the capability is stored, so that the sections' enabled state is read anew and
    // lines appear or disappear at once. It ends in Refresh, which also reloads the page from the
    // driver.
    UpdateSectionList();
    return TRUE;
}

/*
 * Edits storage options in one dialog with two modes: definition mode changes the option records
 * of a driver, value mode chooses which options a storage uses and with what values. FillList
 * wraps the records in list entries, a selected line feeds the fields, and the command buttons
 * write the fields back into the entry. Definition edits reach the driver's live records at once,
 * so FillList keeps a snapshot that OnCancel restores. The storage and the driver's array of
 * records are changed only in OnOK. Records made by the dialog belong to m_created until OnOK
 * hands the kept ones to the driver.
 */
#include "dialogs/relational/DialogOptionsStorage.h"

#include "controls/general/WindowPlacement.h"
#include "document/DriverSGBD.h"
#include "objects/relational/Storage.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsBase.h"

#include <algorithm>
#include <set>

namespace {

// Captions of the four option kinds, in kind order.
constexpr UINT kIdsStorageOptionsCaption = 35057;
constexpr UINT kIdsTablespaceOptionsCaption = 35058;
constexpr UINT kIdsThirdOptionsCaption = 35059;
constexpr UINT kIdsFourthOptionsCaption = 35060;
constexpr UINT kDllDeleteOptionQuestion = 11533;
constexpr UINT kDllOptionExists = 11534;

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The value as the entry holds it, found ignoring case; null when missing.
POSITION FindValue(const CStorageOptionEntry& entry, const CString& value)
{
    for (POSITION pos = entry.m_values.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the comparison is made, so the position of the value itself
        // is saved first.
        const POSITION at = pos;
        if (entry.m_values.GetNext(pos).CompareNoCase(value) == 0)
            return at;
    }
    return nullptr;
}

// The first line of the combo box's (sorted) list that begins with `text`,
// ignoring case; the first line for an empty text; -1 when none.
int FindPrefix(const CComboBox& combo, const CString& text)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString line;
        combo.GetLBText(i, line);
        // Left gives the whole line when it is shorter than the text, so "LO" finds "LOW" but
        // "LOWER" does not.
        if (line.Left(text.GetLength()).CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogOptionsStorage, CDialog)
    ON_BN_CLICKED(CDialogOptionsStorage::IDC_CLEAR, OnClear)
    ON_BN_CLICKED(CDialogOptionsStorage::IDC_CREATE, OnCreate)
    ON_BN_CLICKED(CDialogOptionsStorage::IDC_MODIFY, OnModify)
    ON_BN_CLICKED(CDialogOptionsStorage::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(CDialogOptionsStorage::IDC_USE, OnUse)
    ON_LBN_SELCHANGE(CDialogOptionsStorage::IDC_DEFINITIONS, OnSelectionChange)
    ON_LBN_SELCHANGE(CDialogOptionsStorage::IDC_VALUES, OnSelectionChange)
    ON_CBN_SELCHANGE(CDialogOptionsStorage::IDC_VALUE, OnValuePicked)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogOptionsStorage::CDialogOptionsStorage(int kind, CWnd* parent) : CDialog(IDD, parent), m_nKind(kind)
{
    m_up.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_down.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
}

CDialogOptionsStorage::~CDialogOptionsStorage() = default;

BOOL CDialogOptionsStorage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The template holds a list box for each mode. Only the one shown is attached to m_list, so
    // the mode must be set before the dialog opens.
    const UINT shown = m_bDefinitionMode ? IDC_DEFINITIONS : IDC_VALUES;
    const UINT hidden = m_bDefinitionMode ? IDC_VALUES : IDC_DEFINITIONS;
    m_list.SubclassDlgItem(shown, this);
    m_list.m_bDefinitionMode = m_bDefinitionMode;
    auto show = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(hidden, FALSE);
    auto offset = [this](UINT id) { return HeadingOffset(*this, m_list, id); };
    m_list.m_nNameX = offset(IDC_HEAD_NAME);
    if (m_bDefinitionMode) {
        m_list.m_nDefaultX = offset(IDC_HEAD_DEFAULT);
    } else {
        m_list.m_nDefaultX = offset(IDC_HEAD_VALUE_DEFAULT);
        m_list.m_nValueX = offset(IDC_HEAD_VALUE);
        m_list.m_nUsedX = offset(IDC_HEAD_USED);
        SetDlgItemText(IDC_NAME, CString());
    }
    for (UINT id : {IDC_NAME, IDC_HEAD_DEFAULT, IDC_DEFINITION_HELP})
        show(id, m_bDefinitionMode);
    for (UINT id : {IDC_HEAD_VALUE_DEFAULT, IDC_HEAD_VALUE, IDC_HEAD_USED, IDC_VALUE_HELP, IDC_USE})
        show(id, !m_bDefinitionMode);
    show(IDC_CREATE, m_bDefinitionMode);
    show(IDC_DELETE, m_bDefinitionMode);
    // The arrows are part of the template but move nothing.
    for (auto [button, id] : {std::pair{&m_up, IDC_UP}, std::pair{&m_down, IDC_DOWN}})
        if (button->SubclassDlgItem(id, this)) {
            button->SizeToContent();
            button->ShowWindow(SW_HIDE);
        }
    static constexpr UINT kCaptions[] = {kIdsStorageOptionsCaption, kIdsTablespaceOptionsCaption,
                                         kIdsThirdOptionsCaption, kIdsFourthOptionsCaption};
    // Kinds count from 1 and the table from 0: kind 3 takes kCaptions[2]. A kind outside 1 to 4
    // gets an empty title instead of reading past the table.
    SetWindowText(m_nKind >= 1 && m_nKind <= 4 ? AfxLoadString(kCaptions[m_nKind - 1]) : CString());
    FillList();
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_VALUE)))
        combo->LimitText(kValueLimit);
    if (auto* name = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_NAME)))
        name->LimitText(kNameLimit);
    ClearFields();
    // ClearFields has already placed the focus; returning TRUE would let the dialog manager move
    // it to the first control.
    return FALSE;
}

// --- Lines ---------------------------------------------------------------------------------------

COptionsBase* CDialogOptionsStorage::NewRecord(const CString& name, const CString& definition)
{
    // The vector may move its unique_ptrs as it grows, but the records stay where they are, so
    // entries can keep the raw pointer.
    m_created.push_back(std::make_unique<COptionsBase>(name, definition));
    return m_created.back().get();
}

BOOL CDialogOptionsStorage::OwnsRecord(const COptionsBase* record) const
{
    return std::any_of(m_created.begin(), m_created.end(), [&](const auto& own) { return own.get() == record; });
}

// Takes over the entry. The pointer itself travels as the string argument and comes back as the
// line's item data in EntryAt, which relies on a list box that keeps no strings. If the list
// refuses the line, nothing else refers to the entry, so it is deleted here.
void CDialogOptionsStorage::AddLine(CStorageOptionEntry* entry)
{
    entry->ParseValues();
    if (m_list.AddString(reinterpret_cast<LPCTSTR>(entry)) < 0)
        delete entry;
}

CStorageOptionEntry* CDialogOptionsStorage::EntryAt(int line) const
{
    // Accepts the -1 of a missing selection or failed search, so callers need only test for null.
    if (line < 0 || line >= m_list.GetCount())
        return nullptr;
    return static_cast<CStorageOptionEntry*>(m_list.GetItemDataPtr(line));
}

void CDialogOptionsStorage::FillList()
{
    CObArray* records = m_pDriver ? m_pDriver->GetOptionArray(m_nKind) : nullptr;
    std::set<std::string> shown; // lower-cased names of the storage's values on a driver's line
    for (int i = 0; records && i < records->GetSize(); ++i) {
        auto* record = static_cast<COptionsBase*>(records->GetAt(i));
        if (!record)
            continue;
        // Must be taken before an edit can reach the record, as RestoreDefinitions has no other
        // source for the old name and definition.
        m_snapshot.push_back({record, record->GetName(), record->GetDefinition()});
        auto* entry = new CStorageOptionEntry(record);
        if (!m_bDefinitionMode && m_pStorage)
            if (const COptionValeur* value = m_pStorage->FindOptionValue(record->GetName())) {
                entry->m_strValue = value->GetValue();
                entry->m_bUsed = TRUE;
                // Names are compared in lower case, so a storage option spelt "PctFree" is not
                // listed a second time when the loop below meets "PCTFREE".
                CString lower = value->GetName();
                lower.MakeLower();
                shown.insert(lower.GetString());
            }
        AddLine(entry);
    }
    if (m_bDefinitionMode || !m_pStorage)
        return;
    // The storage's own options the driver does not define follow, in its order.
    for (int pos = m_pStorage->GetFirstOptionPos(); pos >= 0;) {
        const COptionValeur* value = m_pStorage->GetNextOptionValue(pos);
        if (!value)
            continue;
        CString lower = value->GetName();
        lower.MakeLower();
        if (shown.count(lower.GetString()))
            continue;
        const CString text = value->GetValue();
        // A line needs a record, so one is made for the dialog alone. A plain value is given the
        // prefix OnCreate uses for a first value: "10" becomes "///.10", while a text already
        // starting with "///" is kept. In value mode OnOK copies only the name and value to the
        // storage, and the record goes with the dialog.
        auto* entry = new CStorageOptionEntry(NewRecord(value->GetName(), text.Left(3) == "///" ? text : "///." + text));
        entry->m_strValue = text;
        entry->m_bUsed = TRUE;
        AddLine(entry);
    }
}

void CDialogOptionsStorage::DeleteLines()
{
    if (!m_list.GetSafeHwnd())
        return;
    // Going from the last line down keeps the numbers of the remaining lines valid. A second call
    // finds an empty list, which lets OnDestroy repeat it after OK or Cancel.
    for (int line = m_list.GetCount() - 1; line >= 0; --line)
        m_list.DeleteLine(line);
}

std::vector<int> CDialogOptionsStorage::SelectedLines() const
{
    std::vector<int> lines;
    if (!m_list.GetSafeHwnd())
        return lines;
    // The two list boxes differ in kind: definitions allow a single selection, values several.
    // GetSelCount reports an error, a negative number, on a single-selection list, hence the
    // separate branch.
    if (m_bDefinitionMode) {
        if (const int line = m_list.GetCurSel(); line >= 0)
            lines.push_back(line);
        return lines;
    }
    const int count = m_list.GetSelCount();
    if (count > 0) {
        lines.resize(static_cast<size_t>(count));
        m_list.GetSelItems(count, lines.data());
    }
    return lines;
}

void CDialogOptionsStorage::FillValues(const CStorageOptionEntry* entry)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_VALUE));
    if (!combo)
        return;
    combo->ResetContent();
    if (!entry)
        return;
    for (POSITION pos = entry->m_values.GetHeadPosition(); pos;)
        combo->AddString(entry->m_values.GetNext(pos));
}

// --- Fields ------------------------------------------------------------------------------------

void CDialogOptionsStorage::ClearFields()
{
    // Deselecting needs a different call for each kind of list; SetSel with -1 covers all lines.
    // Neither call sends a selection notification, so the fields and buttons are refreshed
    // explicitly below.
    if (m_bDefinitionMode)
        m_list.SetCurSel(-1);
    else
        m_list.SetSel(-1, FALSE);
    FillValues(nullptr);
    m_strName.Empty();
    m_strProposed.Empty();
    m_strCurrent.Empty();
    m_bUse = FALSE;
    ShowFields();
    if (CWnd* focus = GetDlgItem(static_cast<int>(m_bDefinitionMode ? IDC_NAME : IDC_VALUE)))
        GotoDlgCtrl(focus);
    UpdateButtons();
}

void CDialogOptionsStorage::ShowFields()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_VALUE));
    if (m_bDefinitionMode)
        SetDlgItemText(IDC_NAME, m_strName);
    if (combo) {
        const CString& wanted = m_bDefinitionMode ? m_strProposed : m_strCurrent;
        const int line = combo->GetCount() > 0 ? FindPrefix(*combo, wanted) : -1;
        if (line >= 0) {
            combo->SetCurSel(line);
            // Keeps the value shown before the user types over it. OnModify needs it to know which
            // value the new text replaces.
            combo->GetLBText(line, m_strRemembered);
        } else {
            combo->SetCurSel(-1);
            // A text that begins no listed value is still shown, as free text without a selected
            // line.
            combo->SetWindowText(wanted);
        }
    }
    if (!m_bDefinitionMode) {
        CheckDlgButton(IDC_USE, m_bUse ? BST_CHECKED : BST_UNCHECKED);
        if (combo && m_list.GetSelCount() > 0)
            GotoDlgCtrl(combo);
    }
}

void CDialogOptionsStorage::ReadFields()
{
    if (m_bDefinitionMode) {
        // Trimming makes a name of blanks count as empty in ValidateName. The value mode below
        // takes the text exactly as typed.
        m_strName = Trimmed(GetDlgItemText(IDC_NAME));
        m_strProposed = Trimmed(GetDlgItemText(IDC_VALUE));
    } else {
        m_strCurrent = GetDlgItemText(IDC_VALUE);
        m_bUse = IsDlgButtonChecked(IDC_USE) == BST_CHECKED;
    }
}

// Refuses an empty name, and a name already listed when no line is selected. With a selected line
// the field normally holds that line's own name, so the duplicate test would refuse every change
// to it. After a refusal the focus returns to the name, and the caller must stop.
BOOL CDialogOptionsStorage::ValidateName()
{
    UINT refusal = 0;
    if (m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        refusal = 1;
    } else if (SelectedLines().empty()) {
        for (int line = 0; line < m_list.GetCount(); ++line)
            if (const CStorageOptionEntry* entry = EntryAt(line);
                entry && entry->m_pOption && entry->m_pOption->GetName() == m_strName) {
                AfxMessageBox(GetDLLString(kDllOptionExists, 1), MB_OK | MB_ICONEXCLAMATION);
                refusal = 1;
                break;
            }
    }
    if (refusal)
        if (CWnd* name = GetDlgItem(IDC_NAME))
            GotoDlgCtrl(name);
    return refusal == 0;
}

void CDialogOptionsStorage::UpdateButtons()
{
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    const size_t selected = SelectedLines().size();
    if (m_bDefinitionMode) {
        enable(IDC_CREATE, TRUE);
        enable(IDC_MODIFY, selected > 0);
        enable(IDC_DELETE, selected > 0);
        enable(IDC_VALUE, TRUE);
    } else {
        enable(IDC_MODIFY, selected > 0);
        // One value cannot be edited for several lines at once; with more than one selected, only
        // the use box can be applied to them.
        enable(IDC_VALUE, selected == 1);
    }
}

// --- Commands ----------------------------------------------------------------------------------

void CDialogOptionsStorage::OnSelectionChange()
{
    const std::vector<int> lines = SelectedLines();
    const CStorageOptionEntry* first = lines.empty() ? nullptr : EntryAt(lines.front());
    if (m_bDefinitionMode) {
        m_strName = first && first->m_pOption ? first->m_pOption->GetName() : CString();
        m_strProposed = first ? first->GetDefaultValue() : CString();
        FillValues(first);
    } else {
        // With several lines selected the value is left blank, and the use box shows the state of
        // the first of them.
        m_strCurrent = lines.size() == 1 && first ? first->m_strValue : CString();
        FillValues(lines.size() == 1 ? first : nullptr);
        m_bUse = first ? first->m_bUsed : FALSE;
    }
    ShowFields();
    UpdateButtons();
}

void CDialogOptionsStorage::OnValuePicked()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_VALUE));
    if (!combo || combo->GetCurSel() < 0)
        return;
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    // An empty pick leaves the earlier value in place, so OnModify still has one to replace.
    if (!text.IsEmpty())
        m_strRemembered = text;
}

// Only notes that something was touched; the box reaches the entries when OnModify reads the
// fields.
void CDialogOptionsStorage::OnUse() { m_bModified = TRUE; }

void CDialogOptionsStorage::OnClear() { ClearFields(); }

void CDialogOptionsStorage::OnCreate()
{
    if (!m_bDefinitionMode)
        return;
    ReadFields();
    if (!ValidateName())
        return;
    // An existing name can get past ValidateName when a line is selected. Creating then adds a
    // value to that option: with "///.10" stored and "20" typed, the definition becomes
    // "///.10///:20". An empty value, or one the entry already has, adds nothing.
    const int line = m_list.FindLineByName(m_strName);
    if (line < 0) {
        AddLine(new CStorageOptionEntry(NewRecord(m_strName, "///." + m_strProposed)));
    } else if (CStorageOptionEntry* entry = EntryAt(line);
               entry && entry->m_pOption && !m_strProposed.IsEmpty() && !FindValue(*entry, m_strProposed)) {
        entry->m_pOption->SetDefinition(entry->m_pOption->GetDefinition() + "///:" + m_strProposed);
        entry->ParseValues();
    }
    m_list.Invalidate();
    m_bModified = TRUE;
    ClearFields();
}

void CDialogOptionsStorage::OnModify()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    ReadFields();
    if (m_bDefinitionMode) {
        CStorageOptionEntry* entry = EntryAt(lines.front());
        if (!entry || !entry->m_pOption || !ValidateName() || m_strProposed.IsEmpty())
            return;
        // A value already in the entry becomes the default. Otherwise it is the first value of an
        // empty entry, or replaces the one remembered. With 10 and 20 listed, picking 20 and
        // typing 30 over it finds no 30, then finds 20 and replaces it. The values are passed as
        // copies, so the arguments do not refer into the list being changed.
        if (const POSITION found = FindValue(*entry, m_strProposed)) {
            entry->MakeDefault(CString(entry->m_values.GetAt(found)));
        } else if (entry->m_values.IsEmpty()) {
            entry->ReplaceValue(CString(), m_strProposed);
        } else if (const POSITION remembered = FindValue(*entry, m_strRemembered)) {
            entry->ReplaceValue(CString(entry->m_values.GetAt(remembered)), m_strProposed);
        }
        entry->Encode();
        // This renames the driver's own record when the line came from the driver; Cancel undoes
        // it from the snapshot.
        entry->m_pOption->SetName(m_strName);
    } else if (lines.size() == 1) {
        if (CStorageOptionEntry* entry = EntryAt(lines.front())) {
            entry->m_strValue = m_strCurrent;
            const CString name = entry->m_pOption ? entry->m_pOption->GetName() : CString();
            // Only an option whose name stands in angle brackets, such as "<size>", gets its
            // default here when it is used without a value. Other options may be used with an
            // empty value.
            if (m_strCurrent.IsEmpty() && m_bUse && name.Left(1) == "<" && name.Right(1) == ">")
                entry->m_strValue = entry->GetDefaultValue();
            entry->m_bUsed = m_bUse;
        }
    } else {
        for (int line : lines)
            if (CStorageOptionEntry* entry = EntryAt(line)) {
                // For several lines the value field is ignored: entries keep their own values, and
                // an empty one takes its default when the options are switched on. Switching them
                // off leaves the values in the entries.
                if (m_bUse && entry->m_strValue.IsEmpty())
                    entry->m_strValue = entry->GetDefaultValue();
                entry->m_bUsed = m_bUse;
            }
    }
    m_list.Invalidate();
    m_bModified = TRUE;
    ClearFields();
}

void CDialogOptionsStorage::OnDelete()
{
    const std::vector<int> lines = SelectedLines();
    if (!m_bDefinitionMode || lines.empty())
        return;
    if (AfxMessageBox(GetDLLString(kDllDeleteOptionQuestion, 1), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString value = GetDlgItemText(IDC_VALUE);
    CStorageOptionEntry* entry = EntryAt(lines.front());
    // A text in the value field limits the deletion to that value: with 10 and 20 listed and "20"
    // shown, the option stays with 10. The whole line goes only when the field is empty.
    if (entry && !value.IsEmpty()) {
        if (const POSITION found = FindValue(*entry, value))
            entry->RemoveValue(CString(entry->m_values.GetAt(found)));
    } else {
        // The driver's own record goes only at OK: Cancel keeps it.
        m_list.DeleteLine(lines.front());
    }
    m_list.Invalidate();
    m_bModified = TRUE;
    ClearFields();
}

void CDialogOptionsStorage::RestoreDefinitions()
{
    // Follows the record pointers, so it may run only while the records exist. OnOK therefore
    // empties the snapshot once it has deleted records.
    for (const Snapshot& shot : m_snapshot) {
        shot.record->SetName(shot.name);
        shot.record->SetDefinition(shot.definition);
    }
}

// OK also serves as the Enter key for the fields. While a line is selected or a new name is typed,
// it passes the work to OnModify or OnCreate and leaves the dialog open. A successful command
// clears the fields and the selection, so the next OK goes on to store the result and close.
void CDialogOptionsStorage::OnOK()
{
    const std::vector<int> lines = SelectedLines();
    if (m_bDefinitionMode && !lines.empty()) {
        ReadFields();
        if (!m_strProposed.IsEmpty())
            OnModify();
        return;
    }
    if (m_bDefinitionMode && !Trimmed(GetDlgItemText(IDC_NAME)).IsEmpty()) {
        OnCreate();
        return;
    }
    if (!m_bDefinitionMode && !lines.empty()) {
        OnModify();
        return;
    }
    // With nothing changed the caller gets IDCANCEL, so IDOK tells it that there was something to
    // store.
    if (!m_bModified) {
        OnCancel();
        return;
    }
    if (m_bDefinitionMode && m_pDriver) {
        if (CObArray* records = m_pDriver->GetOptionArray(m_nKind)) {
            // Collected in line order, which becomes the order in which the records are added back
            // to the driver.
            std::vector<COptionsBase*> kept;
            for (int line = 0; line < m_list.GetCount(); ++line)
                if (CStorageOptionEntry* entry = EntryAt(line); entry && entry->m_pOption)
                    kept.push_back(entry->m_pOption);
            // Records of deleted lines: the driver's go now, the dialog's with it.
            for (int i = 0; i < records->GetSize(); ++i)
                if (auto* record = static_cast<COptionsBase*>(records->GetAt(i));
                    std::find(kept.begin(), kept.end(), record) == kept.end())
                    delete record;
            // The array holds bare pointers and frees nothing, so the dropped records had to be
            // deleted while it still listed them. The kept ones live on through their entries'
            // pointers.
            records->RemoveAll();
            for (COptionsBase* record : kept) {
                // Ownership passes to the driver here. Without the release, m_created would delete
                // the record along with the dialog and leave the driver a dangling pointer.
                for (auto& own : m_created)
                    if (own.get() == record)
                        (void)own.release();
                m_pDriver->AddOption(m_nKind, record);
            }
        }
    } else if (!m_bDefinitionMode && m_pStorage) {
        // The storage's options are rebuilt from the lines, so an option whose use box was cleared
        // disappears, together with its value.
        m_pStorage->ClearOptionValues();
        for (int line = 0; line < m_list.GetCount(); ++line)
            if (const CStorageOptionEntry* entry = EntryAt(line); entry && entry->m_bUsed && entry->m_pOption)
                m_pStorage->AddOptionValue(-1, entry->m_pOption->GetName(), entry->m_strValue);
    }
    // Some of the records it points to may just have been deleted, and the changes are now final.
    m_snapshot.clear();
    DeleteLines();
    EndDialog(IDOK);
}

void CDialogOptionsStorage::OnCancel()
{
    DeleteLines();
    RestoreDefinitions();
    m_snapshot.clear();
    EndDialog(IDCANCEL);
}

void CDialogOptionsStorage::OnDestroy()
{
    // Frees entries left when the window is destroyed without OK or Cancel. The list box, a child
    // window, still exists at this point.
    DeleteLines();
    CDialog::OnDestroy();
}

INT_PTR EditStorageOptions(CWnd* parent, int kind, CDriverSGBD* driver, CStorage* storage)
{
    CDialogOptionsStorage dialog(kind, parent);
    // The driver and the storage must be set before DoModal, because OnInitDialog fills the list
    // from them. The driver supplies the known options, the storage the values in use.
    dialog.SetDriver(driver);
    dialog.SetStorage(storage);
    return dialog.DoModal();
}

INT_PTR EditDriverStorageOptions(CWnd* parent, int kind, CDriverSGBD* driver)
{
    CDialogOptionsStorage dialog(kind, parent);
    // No storage is involved in this mode: the driver's own option records are what is edited.
    dialog.SetDefinitionMode(TRUE);
    dialog.SetDriver(driver);
    return dialog.DoModal();
}

/*
 * Runs the module's modal dialogs and moves their values between the controls, KX and the option
 * file. The properties dialog reads an object's values into a working list, edits them there and
 * writes them back on OK, so Cancel leaves KX as it was. The options and external database dialogs
 * load from the option file when they open and save it on OK, reporting a failed write. List
 * handlers reach their data through item data set at initialisation.
 */
#include "plugins/natstar/Dialogs.h"

#include "plugins/natstar/NatstarText.h"

#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

namespace natstar {

namespace {

// The keyword each NatStar property is listed under.
int KeywordOf(short id)
{
    // Every id that BuildProperties lists needs a case here, since its label is the KeywordText of
    // this result.
    switch (id) {
    case kOrder: return kwOrder;
    case kNsAlias: return kwAlias;
    case kNsKeyword: return kwKeyword;
    case kExternal: return kwExternal;
    case kGenNsClass: return kwGenNsClass;
    case kInherit: return kwInherit;
    case kUses: return kwUses;
    case kMethod: return kwMethod;
    case kText: return kwText;
    case kInit: return kwInit;
    case kLike: return kwLike;
    case kVisibility: return kwVisibility;
    case kAutomatic: return kwAutomatic;
    case kMemory: return kwMemory;
    case kLocked: return kwLocked;
    case kStoreExtract: return kwStoreExtract;
    case kRemote: return kwRemote;
    case kOnUpdateRestrict: return kwOnUpdateRestrict;
    case kOnDeleteRestrict: return kwOnDeleteRestrict;
    case kOnCascadeRestrict: return kwOnCascadeRestrict;
    case kBackRef: return kwBackRef;
    case kVarMethod: return kwVarMethod;
    case kVariable: return kwVariable;
    case kWhereClause: return kwWhereClause;
    default: return -1;
    }
}

// Mostly a range test, so it depends on how the ids are numbered: an id added between kAutomatic
// and kOnCascadeRestrict becomes a YES or NO property unless it is held out, as the one just after
// kMemory is.
BOOL IsYesNo(short id)
{
    return id == kGenNsClass || (id >= kAutomatic && id <= kOnCascadeRestrict && id != kMemory + 1);
}

UINT TitleOf(int kind)
{
    switch (kind) {
    case kKindUserType: return IDS_TITLE_USER_TYPE;
    case kKindTable: return IDS_TITLE_TABLE;
    case kKindAttribute: return IDS_TITLE_ATTRIBUTE;
    case kKindPrimaryKey: return IDS_TITLE_PRIMARY_KEY;
    case kKindForeignKey: return IDS_TITLE_FOREIGN_KEY;
    default: return IDS_TITLE_INDEX;
    }
}

// The loaded message serves as a format string and receives the option file path, so a translation
// must keep its placeholder.
void ReportOptionFileNotSaved()
{
    CString text;
    text.Format(AfxLoadString(IDS_OPTIONS_NOT_SAVED).GetString(), OptionFilePath().GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CString ExportFilter() { return "Export (*.EXP)|*.exp|Tout fichier (*.*)|*.*||"; }

// kCode comes first, with an empty label: OnInitDialog takes the object's code for the title from
// front(), while the list and the writing back pass over it. A kind with no case gets kCode alone.
std::vector<std::pair<short, CPropertyItem>> BuildProperties(int objectKind)
{
    static const std::vector<short> variable = {kText,         kInit,          kLike,
                                                kVisibility,   kAutomatic,     kMemory,
                                                kLocked,       kStoreExtract,  kRemote,
                                                kOnUpdateRestrict, kOnDeleteRestrict, kOnCascadeRestrict,
                                                kBackRef,      kNsAlias,       kNsKeyword,
                                                kExternal};
    std::vector<short> ids;
    switch (objectKind) {
    case kKindUserType: ids = {kExternal}; break;
    case kKindTable: ids = {kUses, kGenNsClass, kInherit, kNsAlias, kNsKeyword, kExternal, kMethod}; break;
    case kKindAttribute:
        ids = variable;
        ids.push_back(kVarMethod);
        break;
    case kKindPrimaryKey: ids = {kVariable, kNsAlias, kNsKeyword, kExternal}; break;
    case kKindForeignKey: ids = variable; break;
    case kKindIndex: ids = {kWhereClause, kNsAlias, kNsKeyword, kExternal}; break;
    default: break;
    }
    std::vector<std::pair<short, CPropertyItem>> properties;
    properties.push_back({kCode, CPropertyItem{}});
    for (short id : ids) {
        CPropertyItem item;
        item.label = KeywordText(KeywordOf(id));
        item.kind = IsYesNo(id) ? 2 : 1;
        properties.push_back({id, item});
    }
    return properties;
}

// --- Properties ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNatstarPropertiesDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, OnListChanged)
    ON_EN_CHANGE(IDC_VALUE, OnValueChanged)
    ON_CBN_SELCHANGE(IDC_CHOICE, OnChoiceChanged)
END_MESSAGE_MAP()

CNatstarPropertiesDlg::CNatstarPropertiesDlg(int objectKind, int first, int second, CWnd* parent)
    : CDialog(IDD_PROPERTIES, parent), m_kind(objectKind), m_first(first), m_second(second)
{
}

INT_PTR CNatstarPropertiesDlg::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

// A user type, table or primary key is found by m_first alone; attributes, foreign keys and
// indexes need m_second too. An unknown kind reads as empty.
CString CNatstarPropertiesDlg::Read(short id) const
{
    switch (m_kind) {
    case kKindUserType: return KxText(VRKXGetExtTypeExtAttValue(m_first, id, 0));
    case kKindTable: return KxText(VRKXGetTableExtAttValue(m_first, id, 0));
    case kKindAttribute: return KxText(VRKXGetAttributeExtAttValue(m_first, m_second, id, 0));
    case kKindPrimaryKey: return KxText(VRKXGetPKExtAttValue(m_first, id, 0));
    case kKindForeignKey: return KxText(VRKXGetFKExtAttValue(m_first, m_second, id, 0));
    case kKindIndex: return KxText(VRKXGetIndexExtAttValue(m_first, m_second, id, 0));
    default: return CString();
    }
}

// Mirrors Read case for case; a kind added to one must be added to the other, or its values would
// show but not be stored.
void CNatstarPropertiesDlg::Write(short id, const CString& value) const
{
    switch (m_kind) {
    case kKindUserType: VRKXSetExtTypeExtAttValue(m_first, id, value, 0); break;
    case kKindTable: VRKXSetTableExtAttValue(m_first, id, value, 0); break;
    case kKindAttribute: VRKXSetAttributeExtAttValue(m_first, m_second, id, value, 0); break;
    case kKindPrimaryKey: VRKXSetPKExtAttValue(m_first, id, value, 0); break;
    case kKindForeignKey: VRKXSetFKExtAttValue(m_first, m_second, id, value, 0); break;
    case kKindIndex: VRKXSetIndexExtAttValue(m_first, m_second, id, value, 0); break;
    default: break;
    }
}

void CNatstarPropertiesDlg::MarkModified() const
{
    switch (m_kind) {
    case kKindUserType: VRKXSetExtTypeModified(m_first, 1); break;
    case kKindTable: VRKXSetTableModified(m_first, 1); break;
    case kKindAttribute: VRKXSetAttributeModified(m_first, m_second, 1); break;
    case kKindIndex: VRKXSetIndexModified(m_first, m_second, 1); break;
    default: break; // keys are not marked
    }
}

BOOL CNatstarPropertiesDlg::OnInitDialog()
{
    m_properties = BuildProperties(m_kind);
    for (auto& [id, item] : m_properties)
        item.value = Read(id);
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_value.SubclassDlgItem(IDC_VALUE, this);
    m_choice.SubclassDlgItem(IDC_CHOICE, this);
    m_list.SetRedraw(FALSE);
    for (const auto& [id, item] : m_properties) {
        if (id == kCode)
            continue;
        const int at = m_list.AddString(item.label);
        // The line carries its property id, so Selected finds the property whatever position the
        // list box gives the line.
        m_list.SetItemData(at, static_cast<DWORD_PTR>(id));
    }
    m_list.SetRedraw(TRUE);
    m_choice.AddString(KeywordText(kwYes));
    m_choice.AddString(KeywordText(kwNo));
    m_choice.ShowWindow(SW_HIDE);

    CString title;
    title.Format(AfxLoadString(TitleOf(m_kind)).GetString(), m_properties.front().second.value.GetString());
    SetWindowText(title);
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    return TRUE;
}

// Goes from the selected line to its id, then to the entry in m_properties; null when nothing is
// selected. The pointer stays good because the vector is not resized once OnInitDialog has filled
// it.
CPropertyItem* CNatstarPropertiesDlg::Selected()
{
    const int selection = m_list.GetCurSel();
    if (selection < 0)
        return nullptr;
    const auto id = static_cast<short>(m_list.GetItemData(selection));
    for (auto& [key, item] : m_properties)
        if (key == id)
            return &item;
    return nullptr;
}

void CNatstarPropertiesDlg::OnListChanged()
{
    CPropertyItem* item = Selected();
    if (!item)
        return;
    if (item->kind == 2) {
        m_value.ShowWindow(SW_HIDE);
        m_choice.ShowWindow(SW_SHOW);
        // Clearing first keeps the previous property's choice from showing when this value is
        // empty. Neither SetCurSel nor SelectString sends CBN_SELCHANGE, so displaying a value
        // does not write to the item.
        m_choice.SetCurSel(-1);
        if (!item->value.IsEmpty())
            m_choice.SelectString(-1, item->value);
    } else {
        m_choice.ShowWindow(SW_HIDE);
        m_value.ShowWindow(SW_SHOW);
        // A copy, since setting the text can raise EN_CHANGE, and OnValueChanged then assigns
        // item->value while it would still be the source.
        const CString value = item->value;
        m_value.SetWindowText(value);
    }
}

void CNatstarPropertiesDlg::OnValueChanged()
{
    CPropertyItem* item = Selected();
    // The edit box serves free text; a change it reports while a YES or NO property is selected
    // must not replace that value.
    if (!item || item->kind == 2)
        return;
    CString text;
    m_value.GetWindowText(text);
    item->value = text;
}

void CNatstarPropertiesDlg::OnChoiceChanged()
{
    CPropertyItem* item = Selected();
    const int selection = m_choice.GetCurSel();
    if (!item || selection < 0)
        return;
    m_choice.GetLBText(selection, item->value);
}

// Writes back each property but kCode, changed or not, then marks the object. The handlers have
// kept m_properties current, so the controls are not read here.
void CNatstarPropertiesDlg::OnOK()
{
    CDialog::OnOK();
    for (const auto& [id, item] : m_properties)
        if (id != kCode)
            Write(id, item.value);
    MarkModified();
}

// --- Options -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNatstarOptionsDlg, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_DATABASES, OnDatabases)
END_MESSAGE_MAP()

CNatstarOptionsDlg::CNatstarOptionsDlg(CWnd* parent) : CDialog(IDD_OPTIONS, parent) {}

BOOL CNatstarOptionsDlg::OnInitDialog()
{
    // The members must be loaded before CDialog::OnInitDialog, whose data exchange copies them
    // into the controls.
    LoadUserTypeOptions(m_strResultFile, m_strLibraryName);
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_RESULT_FILE))) {
        edit->LimitText(260);
        edit->SetFocus();
    }
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_LIBRARY_NAME)))
        edit->LimitText(16);
    // FALSE because the focus was set here; TRUE would let the dialog manager give it to the
    // default control.
    return FALSE;
}

void CNatstarOptionsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_RESULT_FILE, m_strResultFile);
    DDX_Text(dx, IDC_LIBRARY_NAME, m_strLibraryName);
}

void CNatstarOptionsDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, "EXP", "NATUT.EXP", OFN_HIDEREADONLY, ExportFilter(), this);
    const CString title = CString::FromUtf8("Sélectionnez un fichier destination pour la librairie des types utilisateurs");
    // lpstrTitle holds just a pointer, so title has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_RESULT_FILE, dialog.GetPathName());
}

// The nested dialog saves on its own OK, so cancelling the options afterwards does not undo
// changes to the databases.
void CNatstarOptionsDlg::OnDatabases()
{
    CExternalDatabasesDlg dialog(this);
    dialog.DoModal();
}

void CNatstarOptionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    // EndDialog just marks the dialog for closing, so the members are still valid here. The answer
    // stays IDOK even if the save fails.
    if (!SaveUserTypeOptions(m_strResultFile, m_strLibraryName))
        ReportOptionFileNotSaved();
}

int RunOptionsDialog()
{
    CNatstarOptionsDlg dialog(AfxGetMainWnd());
    return dialog.DoModal() == IDOK ? 1 : 2;
}

// --- External databases ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CExternalDatabasesDlg, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChanged)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_LBN_SELCHANGE(IDC_LIST, OnListChanged)
    ON_CBN_SELCHANGE(IDC_DRIVER, OnDriverChanged)
END_MESSAGE_MAP()

CExternalDatabasesDlg::CExternalDatabasesDlg(CWnd* parent) : CDialog(IDD_EXTERNAL_DATABASES, parent) {}

void CExternalDatabasesDlg::Enable(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// The item data points to an entry owned by m_entries. A negative item, as GetCurSel gives with no
// selection, yields null.
CExternalDatabase* CExternalDatabasesDlg::Entry(int item) const
{
    return item < 0 ? nullptr : static_cast<CExternalDatabase*>(m_list.GetItemDataPtr(item));
}

BOOL CExternalDatabasesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    LoadExternalDatabases();
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_drivers.SubclassDlgItem(IDC_DRIVER, this);
    for (const CExternalDatabase& database : ExternalDatabases()) {
        // The dialog edits copies, so Cancel drops the changes. Each copy is allocated by itself
        // so that the pointer kept in the list stays valid when m_entries grows.
        m_entries.push_back(std::make_unique<CExternalDatabase>(database));
        const int at = m_list.AddString(database.name);
        m_list.SetItemDataPtr(at, m_entries.back().get());
    }
    const auto& drivers = InterfaceDrivers();
    for (size_t i = 0; i < drivers.size(); ++i) {
        const int at = m_drivers.AddString(drivers[i]->name);
        m_drivers.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
    Enable(IDC_ADD, FALSE);
    Enable(IDC_REMOVE, FALSE);
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
    return FALSE;
}

void CExternalDatabasesDlg::OnNameChanged()
{
    const CString name = GetDlgItemText(IDC_NAME);
    Enable(IDC_ADD, !name.IsEmpty());
}

void CExternalDatabasesDlg::OnAdd()
{
    const CString name = GetDlgItemText(IDC_NAME);
    const int driver = m_drivers.GetCurSel();
    // A name the list holds already, in any letter case, is refused.
    if (name.IsEmpty() || driver < 0 || m_list.FindStringExact(-1, name) >= 0)
        return;
    auto entry = std::make_unique<CExternalDatabase>();
    entry->name = name;
    m_drivers.GetLBText(driver, entry->driver);
    const int at = m_list.AddString(name);
    // The list gets the raw pointer before ownership moves to m_entries; the move leaves the
    // object where it is, so the pointer remains valid.
    m_list.SetItemDataPtr(at, entry.get());
    m_entries.push_back(std::move(entry));
    SetDlgItemText(IDC_NAME, "");
}

void CExternalDatabasesDlg::OnRemove()
{
    const int selection = m_list.GetCurSel();
    if (selection < 0)
        return;
    // Fetched before DeleteString, which discards the item data; the entry is freed afterwards,
    // once no list item points to it.
    CExternalDatabase* entry = Entry(selection);
    m_list.DeleteString(static_cast<UINT>(selection));
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->get() == entry) {
            m_entries.erase(it);
            break;
        }
    }
    m_drivers.SetCurSel(-1);
    Enable(IDC_REMOVE, m_list.GetCurSel() >= 0);
}

void CExternalDatabasesDlg::OnListChanged()
{
    const int selection = m_list.GetCurSel();
    Enable(IDC_REMOVE, selection >= 0);
    const CExternalDatabase* entry = Entry(selection);
    if (!entry)
        return;
    // Filling the name raises EN_CHANGE, so OnNameChanged enables Add; OnAdd still refuses the
    // name while the list holds it.
    SetDlgItemText(IDC_NAME, entry->name);
    if (auto* name = static_cast<CEdit*>(GetDlgItem(IDC_NAME)))
        name->SetSel(0, -1);
    for (int i = 0; i < m_drivers.GetCount(); ++i) {
        CString driver;
        m_drivers.GetLBText(i, driver);
        if (driver == entry->driver) {
            m_drivers.SetCurSel(i);
            break;
        }
    }
}

// With an entry selected, the new driver is stored in that entry at once; without one, the choice
// just waits for OnAdd.
void CExternalDatabasesDlg::OnDriverChanged()
{
    const int driver = m_drivers.GetCurSel();
    Enable(IDC_ADD, driver >= 0);
    if (CExternalDatabase* entry = Entry(m_list.GetCurSel()); entry && driver >= 0)
        m_drivers.GetLBText(driver, entry->driver);
}

void CExternalDatabasesDlg::OnOK()
{
    std::vector<CExternalDatabase>& databases = ExternalDatabases();
    databases.clear();
    // Rebuilt in the list box's order, which becomes the numbering SaveExternalDatabases writes.
    // Entries are copied, as m_entries goes away with the dialog.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (const CExternalDatabase* entry = Entry(i))
            databases.push_back(*entry);
    EndDialog(IDOK);
    if (!SaveExternalDatabases())
        ReportOptionFileNotSaved();
}

// --- End of a generation ----------------------------------------------------------------------

CNatstarEndDlg::CNatstarEndDlg(CWnd* parent) : CDialog(IDD_END_GENERATION, parent) {}

INT_PTR CNatstarEndDlg::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CNatstarEndDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both strings must be filled before DoModal; they are shown here and not read back.
    SetDlgItemText(IDC_CLASS_SCRIPT, m_strClassScript);
    SetDlgItemText(IDC_LIBRARY, m_strLibrary);
    CenterOnScreen(this);
    return TRUE;
}

} // namespace natstar

/*
 * Runs the dialog that edits a model's storages and tablespaces or, when opened on a table or an
 * index, the ones that object uses. The tree carries the state: its nodes point straight at model
 * objects, and KindOf sorts the selected line into a case that the handlers and UpdateControls act
 * on. Typed values pass through ReadFields and ValidateFields before OnCreate or OnModify writes
 * them. Changes reach the model at once, so Cancel relies on the undo block opened in
 * OnInitDialog. The driver, loaded there too, decides whether tablespaces show and supplies
 * default option values.
 */
#include "dialogs/relational/DialogStorage.h"

#include "controls/general/CheckTreeListBox.h"
#include "dialogs/general/DialogListeObjets.h"
#include "diagram/view/MessageView.h"
#include "dialogs/relational/DialogChoixSGBD.h"
#include "dialogs/relational/DialogOptionsStorage.h"
#include "dialogs/relational/DialogTypeObjet.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Index.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsBase.h"

#include <vector>

namespace {

// Ids of texts fetched with GetDLLString, except kUndoStorages, which identifies the undo block
// and must be the same in BeginUndo and EndUndo.
constexpr UINT kDllNoOptionValue = 8035;
constexpr UINT kDllTablespacesHeader = 12033;
constexpr UINT kDllStoragesHeader = 12034;
constexpr UINT kDllDeleteStorage = 12035;
constexpr UINT kDllStorageNameTaken = 12036;
constexpr UINT kDllStorageTables = 12037;
constexpr WORD kUndoStorages = 12039;
constexpr UINT kDllTableCaption = 12040;
constexpr UINT kDllTableStorage = 12041;
constexpr UINT kDllChooseStorage = 12042;
constexpr UINT kDllDeleteTablespace = 12043;
constexpr UINT kDllTablespaceTables = 12044;
constexpr UINT kDllChoose = 12045;
constexpr UINT kDllTableTablespace = 12046;
constexpr UINT kDllDissociateStorageTables = 12047;
constexpr UINT kDllDissociateTablespaceTables = 12048;
constexpr UINT kDllChooseTablespace = 12049;
constexpr UINT kDllIndexCaption = 12054;
constexpr UINT kDllIndexStorage = 12055;
constexpr UINT kDllIndexTablespace = 12056;
constexpr UINT kDllDeleteLabel = 12057;
constexpr UINT kDllDissociateLabel = 12058;
constexpr UINT kDllStorageIndexes = 12060;
constexpr UINT kDllTablespaceIndexes = 12061;
constexpr UINT kDllChooseIndexes = 12062;
constexpr UINT kDllDissociateStorageIndexes = 12063;
constexpr UINT kDllDissociateTablespaceIndexes = 12064;
constexpr UINT kDllNoStorage = 15800;
constexpr UINT kDllNoStorageOrTablespace = 51043;

// Option kinds handed to EditStorageOptions and to the driver's FindOption; the values must stay
// equal to the kinds CDialogOptionsStorage takes, 1 for storages and 2 for tablespaces.
constexpr int kStorageOptions = 1;
constexpr int kTablespaceOptions = 2;

// Works on its own copy, so the caller's string keeps its blanks. A name made only of blanks comes
// back empty and is then treated as missing.
CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The fetched text serves as the format string and gets exactly one argument, so a text used here
// may hold one string placeholder and no other. The cast is needed because a variadic call does
// not convert a CString to a character pointer by itself.
CString Formatted(UINT id, const CString& name)
{
    CString text;
    text.Format(GetDLLString(id, 1), static_cast<LPCTSTR>(name));
    return text;
}

// A control that the dialog template lacks is passed over, so callers need not test for it.
void Enable(CWnd& dialog, UINT id, BOOL on)
{
    if (CWnd* control = dialog.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on);
}

void Show(CWnd& dialog, UINT id, BOOL on)
{
    if (CWnd* control = dialog.GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The model's storages and tablespaces, in model order: the storages
// (`storages`) or the tablespaces.
std::vector<CStorage*> ObjectsOfKind(const CMessageDoc* document, BOOL storages)
{
    std::vector<CStorage*> found;
    if (!document)
        return found;
    CObList all;
    document->CollectObjectsOfType(CStorage::kTypeCode, &all);
    // GetNext moves `pos` on, which is why the loop has no step of its own. The kind is compared
    // as a BOOL value, so callers pass exactly TRUE or FALSE, not some other non-zero number.
    for (POSITION pos = all.GetHeadPosition(); pos;)
        if (auto* storage = DYNAMIC_DOWNCAST(CStorage, all.GetNext(pos)); storage && storage->IsStorage() == storages)
            found.push_back(storage);
    return found;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogStorage, CDialog)
    ON_LBN_SELCHANGE(CDialogStorage::IDC_TREE, OnSelectionChange)
    ON_LBN_DBLCLK(CDialogStorage::IDC_TREE, OnDoubleClick)
    ON_BN_CLICKED(CDialogStorage::IDC_CLEAR, OnClear)
    ON_BN_CLICKED(CDialogStorage::IDC_CREATE, OnCreate)
    ON_BN_CLICKED(CDialogStorage::IDC_MODIFY, OnModify)
    ON_BN_CLICKED(CDialogStorage::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(CDialogStorage::IDC_STORAGE_KIND, OnStorageKind)
    ON_BN_CLICKED(CDialogStorage::IDC_TABLESPACE_KIND, OnTablespaceKind)
    ON_BN_CLICKED(CDialogStorage::IDC_ASSOCIATE, OnAssociate)
    ON_BN_CLICKED(CDialogStorage::IDC_DISSOCIATE, OnDissociate)
    ON_BN_CLICKED(CDialogStorage::IDC_TABLESPACE, OnChooseTablespace)
    ON_BN_CLICKED(CDialogStorage::IDC_OPTIONS, OnOptions)
    ON_BN_CLICKED(CDialogStorage::IDC_UP, OnUp)
    ON_BN_CLICKED(CDialogStorage::IDC_DOWN, OnDown)
    ON_BN_CLICKED(CDialogStorage::IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(CDialogStorage::IDC_TEXT, OnText)
    ON_BN_CLICKED(CDialogStorage::IDC_FILE, OnAssociateFile)
    ON_BN_CLICKED(CDialogStorage::IDC_ADMINISTRATION, OnAdministration)
END_MESSAGE_MAP()

CDialogStorage::CDialogStorage(CMessageView* view, CWnd* parent)
    : CDialog(IDD, parent), m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
    // The pictures are loaded before the window exists; a failure leaves the constructor as an
    // exception and no dialog opens. The buttons are tied to their controls later, in
    // OnInitDialog.
    m_annotation.LoadBitmapsOrThrow("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS");
    m_text.LoadBitmapsOrThrow("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS");
    m_file.LoadBitmapsOrThrow("WWU", "WWD", "WWU", "WWDIS");
    m_up.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_down.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
}

// Destroying the unique_ptr members needs the complete types of the tree and the driver list,
// whose headers are included above.
CDialogStorage::~CDialogStorage() = default;

// The table comes first: when both a table and an index are set, the index is ignored here as in
// FillTree and PlaceContext. Null means the dialog edits the whole model.
CMessageObject* CDialogStorage::ContextObject() const
{
    if (m_pTable)
        return m_pTable;
    return m_pIndex;
}

BOOL CDialogStorage::TablespacesAccepted() const
{
    // Without the driver nothing says they are refused: the model's are shown.
    return !m_pDriver || m_pDriver->GetCapability(DriverCapability::TablespaceCreation);
}

// Sets up the controls, finds the current driver, fills the tree and only then opens the undo
// block. The early exits come before BeginUndo, so they leave no block to close.
BOOL CDialogStorage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pTree = std::make_unique<CCheckTreeListBox>(this);
    m_pTree->SubclassDlgItem(IDC_TREE, this);
    const std::pair<CVRBitmapButton*, UINT> buttons[] = {{&m_annotation, IDC_ANNOTATION},
                                                         {&m_text, IDC_TEXT},
                                                         {&m_file, IDC_FILE},
                                                         {&m_up, IDC_UP},
                                                         {&m_down, IDC_DOWN}};
    // SizeToContent runs only for a button whose control was found, since it needs a window.
    for (const auto& [button, id] : buttons)
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();

    // In context mode the same controls take on other roles: the associate button chooses a
    // storage, the tablespace button appears, dissociate disappears, and the delete button is
    // labelled as removing the link, which is all OnDelete then does.
    if (IsContext()) {
        SetWindowText(Formatted(m_pTable ? kDllTableCaption : kDllIndexCaption, ContextObject()->GetName()));
        SetDlgItemText(IDC_ASSOCIATE, GetDLLString(kDllChoose, 1));
    }
    Show(*this, IDC_TABLESPACE, IsContext());
    Show(*this, IDC_DISSOCIATE, !IsContext());
    SetDlgItemText(IDC_DELETE, GetDLLString(IsContext() ? kDllDissociateLabel : kDllDeleteLabel, 1));

    CString dbms = GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "");
    // The user is asked for a DBMS only when the registry holds none. Refusing to choose closes
    // the dialog before any driver is loaded.
    if (dbms.IsEmpty() && ChooseCurrentDbmsInDialog(this, m_pDocument, &dbms) != IDOK) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    {
        CWaitCursor wait;
        m_pDrivers = std::make_unique<CListDriverSGBD>();
        try {
            m_pDrivers->Load();
        } catch (const CException&) {
            // A damaged driver file leaves the list with what it read.
        }
        // The result can be null, for instance when loading stopped early. The dialog then still
        // opens, with tablespaces shown and without default option values.
        m_pDriver = m_pDrivers->FindDriver(dbms);
    }
    // A driver that supports neither kind leaves nothing to edit, so the dialog closes with a
    // message. One that supports either of them is enough to go on.
    if (m_pDriver && !m_pDriver->GetCapability(DriverCapability::TablespaceCreation) &&
        !m_pDriver->GetCapability(DriverCapability::StorageCreation)) {
        AfxMessageBox(Formatted(kDllNoStorageOrTablespace, dbms), MB_OK);
        ReleaseDrivers();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    FillTree();
    // The limits bind what the user types or pastes into the three fields; the names share one
    // limit and the label has its own.
    for (auto [id, limit] : {std::pair{IDC_NAME, kNameLimit}, std::pair{IDC_ALIAS, kNameLimit},
                             std::pair{IDC_LABEL, kLabelLimit}})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(static_cast<int>(id))))
            edit->LimitText(limit);
    // Without tablespace support the storage radio is the only kind offered, and it is the one
    // checked just below.
    if (!TablespacesAccepted())
        Show(*this, IDC_TABLESPACE_KIND, FALSE);
    m_bStorage = TRUE;
    CheckRadioButton(IDC_STORAGE_KIND, IDC_TABLESPACE_KIND, IDC_STORAGE_KIND);
    ShowUsedStorage(FALSE);
    ClearFields(TRUE, TRUE);
    // Inside another dialog's block, undo is that dialog's.
    if (m_pDocument && !m_pDocument->IsRecordingUndo())
        m_bOwnUndo = m_pDocument->BeginUndo(kUndoStorages);
    // FALSE tells the dialog manager to leave the focus alone: ClearFields has already put it in
    // the name field.
    return FALSE;
}

// The driver was looked up in the list, so the pointer is dropped before the list that holds it is
// freed. A second call does nothing more.
void CDialogStorage::ReleaseDrivers()
{
    m_pDriver = nullptr;
    m_pDrivers.reset();
}

// --- The tree ----------------------------------------------------------------------------------

CString CDialogStorage::OptionText(const CString& name, const CString& value) const
{
    CString shown = value;
    // The storage options' default stands for an empty value, tablespaces included.
    if (shown.IsEmpty() && m_pDriver)
        if (const COptionsBase* definition = m_pDriver->FindOption(kStorageOptions, name))
            shown = definition->GetFirstValue();
    return name + " (" + shown + ")";
}

void CDialogStorage::AddOptionLines(CCheckTreeListItem* node, CStorage* storage)
{
    // GetNextOptionValue takes `pos` by reference and moves it on; a negative position ends the
    // loop. The node keeps the option value's pointer, by which KindOf later recognises the line.
    for (int pos = storage->GetFirstOptionPos(); pos >= 0;)
        if (COptionValeur* value = storage->GetNextOptionValue(pos))
            m_pTree->AddItem(node, OptionText(value->GetName(), value->GetValue()), value, FALSE, FALSE, TRUE, FALSE,
                             FALSE);
}

CCheckTreeListItem* CDialogStorage::AddObjectLine(CStorage* storage)
{
    // `header` is a reference to the member itself, so the assignment below is kept for the next
    // object of the same kind. Headers are made on first need, and a kind without objects has no
    // header line.
    CCheckTreeListItem*& header = storage->IsStorage() ? m_pStorageHeader : m_pTablespaceHeader;
    if (!header)
        header = m_pTree->AddItem(nullptr, GetDLLString(storage->IsStorage() ? kDllStoragesHeader : kDllTablespacesHeader, 1),
                                  nullptr, TRUE, TRUE);
    CCheckTreeListItem* node = m_pTree->AddItem(header, storage->GetName(), storage, TRUE, FALSE);
    AddOptionLines(node, storage);
    return node;
}

void CDialogStorage::FillTree()
{
    // Redrawing stays off until EndUpdate, so the list is not painted while it is emptied and
    // filled again.
    m_pTree->SetRedraw(FALSE);
    m_pTree->RemoveAll();
    // RemoveAll has just dropped the nodes these pointed at. Left set, they would make
    // AddObjectLine hang new lines under a node that is gone.
    m_pStorageHeader = m_pTablespaceHeader = nullptr;
    std::vector<CStorage*> objects;
    if (m_pTable) {
        // At most two lines come from a table or an index. Either pointer may be null when nothing
        // is assigned, and the loop below skips nulls.
        objects = {m_pTable->GetStorage(), m_pTable->GetTablespace()};
    } else if (m_pIndex) {
        objects = {m_pIndex->GetStorage(), m_pIndex->GetTablespace()};
    } else if (m_pDocument) {
        CObList all;
        m_pDocument->CollectObjectsOfType(CStorage::kTypeCode, &all);
        for (POSITION pos = all.GetHeadPosition(); pos;)
            objects.push_back(DYNAMIC_DOWNCAST(CStorage, all.GetNext(pos)));
    }
    for (CStorage* storage : objects)
        if (storage && (storage->IsStorage() || TablespacesAccepted()))
            AddObjectLine(storage);
    m_pTree->EndUpdate();
}

CCheckTreeListItem* CDialogStorage::Selected() const { return m_pTree ? m_pTree->GetSelectedItem() : nullptr; }

CDialogStorage::Line CDialogStorage::KindOf(const CCheckTreeListItem* node) const
{
    if (!node)
        return Line::None;
    // Headers have to be recognised by their node pointer before the data is looked at: they carry
    // none and would otherwise count as Line::None.
    if (node == m_pStorageHeader || node == m_pTablespaceHeader)
        return Line::Header;
    if (DYNAMIC_DOWNCAST(CStorage, node->m_pData))
        return Line::Object;
    // Nodes are given a storage, an option value or nothing, so data that is not a CStorage is an
    // option value. Handlers cast on that basis, and a new sort of line would need its own case
    // here.
    return node->m_pData ? Line::Option : Line::None;
}

CStorage* CDialogStorage::SelectedStorage() const
{
    CCheckTreeListItem* node = Selected();
    switch (KindOf(node)) {
    case Line::Object: return static_cast<CStorage*>(node->m_pData);
    // An option line stands directly under its object's line, so the parent's data is the storage
    // or tablespace it belongs to.
    case Line::Option: return node->m_pParent ? DYNAMIC_DOWNCAST(CStorage, node->m_pParent->m_pData) : nullptr;
    default: return nullptr;
    }
}

void CDialogStorage::RemoveEmptyHeaders()
{
    // The loop runs over the addresses of the members so that a deleted header is also reset to
    // null. KindOf compares nodes with these pointers and AddObjectLine makes a new header only
    // when its pointer is null.
    for (CCheckTreeListItem** header : {&m_pStorageHeader, &m_pTablespaceHeader})
        if (*header && !(*header)->HasChildren()) {
            m_pTree->DeleteNode(*header);
            *header = nullptr;
        }
}

BOOL CDialogStorage::ModelHas(BOOL storages) const { return !ObjectsOfKind(m_pDocument, storages).empty(); }

// --- Fields and controls ----------------------------------------------------------------------

void CDialogStorage::ClearFields(BOOL selection, BOOL focus)
{
    if (selection && m_pTree)
        m_pTree->SetCurSel(-1);
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    ShowFields();
    if (focus)
        if (CWnd* name = GetDlgItem(IDC_NAME))
            GotoDlgCtrl(name);
    UpdateControls();
}

void CDialogStorage::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
}

// Only the name is trimmed. This must run before ValidateFields, which checks the members and not
// the controls.
void CDialogStorage::ReadFields()
{
    m_strName = Trimmed(GetDlgItemText(IDC_NAME));
    m_strAlias = GetDlgItemText(IDC_ALIAS);
    m_strLabel = GetDlgItemText(IDC_LABEL);
    m_bStorage = IsDlgButtonChecked(IDC_STORAGE_KIND) == BST_CHECKED;
}

// Shows the list of storages a tablespace can use, or hides and empties it. It is refilled from
// the model on each showing, so a choice not yet applied is lost; callers read the choice before
// they refresh the controls.
void CDialogStorage::ShowUsedStorage(BOOL tablespace)
{
    Show(*this, IDC_USED_STORAGE_TEXT, tablespace);
    Show(*this, IDC_USED_STORAGE, tablespace);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USED_STORAGE));
    if (!combo)
        return;
    combo->ResetContent();
    if (!tablespace)
        return;
    for (CStorage* storage : ObjectsOfKind(m_pDocument, TRUE))
        if (const int line = combo->AddString(storage->GetName()); line >= 0)
            combo->SetItemDataPtr(line, storage);
    // The entry for "none" carries a null pointer. That makes it the match in the loop below for a
    // tablespace without a storage, and for a new one with no object selected.
    const int none = combo->AddString(GetDLLString(kDllNoStorage, 1));
    if (none >= 0)
        combo->SetItemDataPtr(none, nullptr);
    CCheckTreeListItem* node = Selected();
    auto* selected = KindOf(node) == Line::Object ? static_cast<CStorage*>(node->m_pData) : nullptr;
    CStorage* used = selected && selected->IsTablespace() ? selected->GetUsedStorage() : nullptr;
    for (int line = 0; line < combo->GetCount(); ++line)
        if (combo->GetItemDataPtr(line) == used) {
            combo->SetCurSel(line);
            break;
        }
}

// Derives the enabled state of the controls from the selected line. Creation needs no line or a
// header, the object's own buttons need an object, and the arrows need an option. Call it after a
// change of selection or of what the buttons depend on.
void CDialogStorage::UpdateControls()
{
    CCheckTreeListItem* node = Selected();
    const Line line = KindOf(node);
    const BOOL object = line == Line::Object;
    Enable(*this, IDC_CREATE, line == Line::None || line == Line::Header);
    for (UINT id : {IDC_MODIFY, IDC_DELETE, IDC_ANNOTATION, IDC_TEXT, IDC_FILE, IDC_ADMINISTRATION})
        Enable(*this, id, object);
    Enable(*this, IDC_OPTIONS, object || line == Line::Option);
    Enable(*this, IDC_UP, line == Line::Option);
    Enable(*this, IDC_DOWN, line == Line::Option);
    if (IsContext()) {
        // The whole model is asked here, not the tree, which in context mode lists only what the
        // table or index already uses.
        Enable(*this, IDC_ASSOCIATE, ModelHas(TRUE));
        Enable(*this, IDC_TABLESPACE, ModelHas(FALSE));
    } else {
        CObList tables;
        if (m_pDocument)
            m_pDocument->CollectObjectsOfType(CTable::kTypeCode, &tables);
        const CStorage* storage = object ? static_cast<CStorage*>(node->m_pData) : nullptr;
        Enable(*this, IDC_ASSOCIATE, object && !tables.IsEmpty());
        Enable(*this, IDC_DISSOCIATE, storage && storage->GetTableCount() > 0);
    }
    // Checks one kind and locks the other, so ReadFields reads the kind of the selected line and
    // an object created under a header gets that header's kind.
    auto radios = [this](BOOL storageOn, BOOL tablespaceOn, UINT checked) {
        Enable(*this, IDC_STORAGE_KIND, storageOn);
        Enable(*this, IDC_TABLESPACE_KIND, tablespaceOn);
        CheckDlgButton(IDC_STORAGE_KIND, checked == IDC_STORAGE_KIND ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_TABLESPACE_KIND, checked == IDC_TABLESPACE_KIND ? BST_CHECKED : BST_UNCHECKED);
    };
    // A selected header or object fixes the kind; an option line locks both radios without
    // changing the check. With no line selected the radios keep their state, and OnClear is what
    // enables both again.
    if (line == Line::Header || line == Line::Object) {
        const BOOL storage = line == Line::Header ? node == m_pStorageHeader
                                                  : static_cast<CStorage*>(node->m_pData)->IsStorage();
        radios(storage, !storage, storage ? IDC_STORAGE_KIND : IDC_TABLESPACE_KIND);
        ShowUsedStorage(!storage);
        if (line == Line::Header)
            if (CWnd* name = GetDlgItem(IDC_NAME))
                GotoDlgCtrl(name);
    } else if (line == Line::Option) {
        Enable(*this, IDC_STORAGE_KIND, FALSE);
        Enable(*this, IDC_TABLESPACE_KIND, FALSE);
        ShowUsedStorage(FALSE);
    }
}

// Checks the values taken by ReadFields, and on refusal puts the focus on the field concerned. It
// changes nothing in the model, so callers can simply return when it fails.
BOOL CDialogStorage::ValidateFields()
{
    CWnd* name = GetDlgItem(IDC_NAME);
    if (m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        if (name)
            GotoDlgCtrl(name);
        return FALSE;
    }
    if (!m_pDocument)
        return FALSE;
    const short kind = static_cast<short>(m_pDocument->GetModelKind());
    // The check receives the address of the name and can alter it, so the field is written again
    // before the user is sent back to it.
    if (!m_pDocument->CheckObjectName(kind, this, &m_strName, TRUE)) {
        SetDlgItemText(IDC_NAME, m_strName);
        if (name)
            GotoDlgCtrl(name);
        return FALSE;
    }
    if (!m_pDocument->CheckObjectAlias(kind, this, &m_strAlias, TRUE)) {
        SetDlgItemText(IDC_ALIAS, m_strAlias);
        if (CWnd* alias = GetDlgItem(IDC_ALIAS))
            GotoDlgCtrl(alias);
        return FALSE;
    }
    // Two objects of one name would be one for every lookup by name: a
    // creation under a header and a rename are refused as well.
    CCheckTreeListItem* node = Selected();
    // The selected object may keep its own name when it is modified. With no object selected this
    // is null and a namesake is always refused. Storages and tablespaces share one type code, so a
    // tablespace DATA also blocks a storage DATA.
    const CObject* self = KindOf(node) == Line::Object ? node->m_pData : nullptr;
    if (const CMessageObject* namesake = m_pDocument->FindObject(CStorage::kTypeCode, m_strName);
        namesake && namesake != self) {
        AfxMessageBox(GetDLLString(kDllStorageNameTaken, 1), MB_OK | MB_ICONEXCLAMATION);
        if (name)
            GotoDlgCtrl(name);
        return FALSE;
    }
    return TRUE;
}

// --- Selection ----------------------------------------------------------------------------------

void CDialogStorage::OnSelectionChange()
{
    CCheckTreeListItem* node = Selected();
    switch (KindOf(node)) {
    case Line::None: ClearFields(TRUE, TRUE); return;
    case Line::Header:
    case Line::Option: ClearFields(FALSE, FALSE); return;
    case Line::Object: {
        auto* storage = static_cast<CStorage*>(node->m_pData);
        m_strName = storage->GetName();
        m_strAlias = storage->GetAlias();
        m_strLabel = storage->GetLibelle();
        m_bStorage = storage->IsStorage();
        ShowFields();
        UpdateControls();
        return;
    }
    }
}

void CDialogStorage::OnDoubleClick()
{
    if (KindOf(Selected()) == Line::Option)
        OnOptions();
}

// Besides emptying the fields, this frees both radios, which a selected line may have locked, and
// returns to the storage kind.
void CDialogStorage::OnClear()
{
    ClearFields(TRUE, TRUE);
    Enable(*this, IDC_STORAGE_KIND, TRUE);
    Enable(*this, IDC_TABLESPACE_KIND, TRUE);
    CheckRadioButton(IDC_STORAGE_KIND, IDC_TABLESPACE_KIND, IDC_STORAGE_KIND);
    ShowUsedStorage(FALSE);
}

void CDialogStorage::OnStorageKind() { ShowUsedStorage(FALSE); }

void CDialogStorage::OnTablespaceKind() { ShowUsedStorage(TRUE); }

// --- Create, modify, delete ---------------------------------------------------------------------

void CDialogStorage::OnCreate()
{
    ReadFields();
    if (!ValidateFields())
        return;
    auto* storage = new CStorage;
    storage->SetName(m_strName);
    // The name is set before AddObject, the other values after it. When the document refuses the
    // object it is still owned here and is deleted.
    if (!m_pDocument->AddObject(storage)) {
        delete storage;
        return;
    }
    storage->SetLibelle(m_strLabel);
    storage->SetAlias(m_strAlias);
    storage->SetStorageKind(m_bStorage);
    if (!m_bStorage)
        if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USED_STORAGE)); combo && combo->GetCurSel() >= 0)
            if (auto* used = static_cast<CStorage*>(combo->GetItemDataPtr(combo->GetCurSel()))) {
                // The link has two ends: the storage lists the tablespace, and the tablespace
                // points at the storage. Both are written. The "none" entry yields null and writes
                // neither.
                used->InsertTablespaceCode(-1, storage);
                storage->SetUsedStorage(used, FALSE);
            }
    if (IsContext()) {
        PlaceContext(storage, m_bStorage);
        FillTree();
    } else {
        AddObjectLine(storage);
    }
    ClearFields(TRUE, TRUE);
}

void CDialogStorage::OnModify()
{
    CCheckTreeListItem* node = Selected();
    // Without an object there is nothing to modify and the call acts as OK. OnOK comes back here
    // only for an object line, and the selection has just been dropped, so the two cannot call
    // each other endlessly.
    if (KindOf(node) != Line::Object) {
        ClearFields(TRUE, FALSE);
        OnOK();
        return;
    }
    auto* storage = static_cast<CStorage*>(node->m_pData);
    ReadFields();
    if (!ValidateFields())
        return;
    // The document is told of the rename after the object has its new name, and needs the former
    // one as well, hence the copy taken first. An unchanged name skips both steps.
    if (m_strName != storage->GetName()) {
        const CString former = storage->GetName();
        storage->SetName(m_strName);
        m_pDocument->RenameObject(storage, former);
    }
    storage->SetAlias(m_strAlias);
    storage->SetLibelle(m_strLabel);
    node->SetText(m_strName);
    if (storage->IsTablespace())
        if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USED_STORAGE));
            combo && combo->IsWindowVisible() && combo->GetCurSel() >= 0) {
            auto* used = static_cast<CStorage*>(combo->GetItemDataPtr(combo->GetCurSel()));
            if (used && used != storage) {
                if (used->FindTablespaceCode(storage) < 0)
                    used->InsertTablespaceCode(-1, storage);
                storage->SetUsedStorage(used, TRUE);
            } else if (!used) {
                storage->SetUsedStorage(nullptr, TRUE);
            }
        }
    // Repositioning can give the line another index, so the node is looked up again before it is
    // selected.
    const int line = m_pTree->FindItemIndex(node);
    if (line >= 0)
        m_pTree->Reposition(line);
    RemoveEmptyHeaders();
    m_pTree->Invalidate();
    if (const int now = m_pTree->FindItemIndex(node); now >= 0)
        m_pTree->SetCurSel(now);
    UpdateControls();
}

// Links the table or index to `storage`, or unlinks it when that is null. `asStorage` picks which
// of the object's two references is set. A link is written at both ends, the object's reference
// and the storage's list of tables or indexes.
void CDialogStorage::PlaceContext(CStorage* storage, BOOL asStorage)
{
    if (m_pTable) {
        if (asStorage)
            m_pTable->SetStorage(storage);
        else
            m_pTable->SetTablespace(storage);
        if (storage)
            storage->InsertTableCode(-1, m_pTable);
    } else if (m_pIndex) {
        if (asStorage)
            m_pIndex->SetStorage(storage);
        else
            m_pIndex->SetTablespace(storage);
        if (storage)
            storage->InsertIndexCode(-1, m_pIndex);
    }
}

void CDialogStorage::OnDelete()
{
    CCheckTreeListItem* node = Selected();
    if (KindOf(node) != Line::Object || !m_pDocument)
        return;
    auto* storage = static_cast<CStorage*>(node->m_pData);
    if (IsContext()) {
        // Only the link goes: the object stays in the model.
        PlaceContext(nullptr, storage->IsStorage());
    } else {
        if (AfxMessageBox(GetDLLString(storage->IsStorage() ? kDllDeleteStorage : kDllDeleteTablespace, 1),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Tablespaces using this storage are released first, so none keeps a pointer to the
        // deleted object.
        for (CStorage* tablespace : ObjectsOfKind(m_pDocument, FALSE))
            if (tablespace->GetUsedStorage() == storage)
                tablespace->SetUsedStorage(nullptr, FALSE);
        // The line goes before the object its data points at. Clearing `node` keeps the common
        // code below from deleting it a second time.
        m_pTree->DeleteNode(node);
        node = nullptr;
        m_pDocument->DeleteObject(storage, 99);
    }
    if (node)
        m_pTree->DeleteNode(node);
    RemoveEmptyHeaders();
    ClearFields(TRUE, TRUE);
}

// --- Associations -----------------------------------------------------------------------------

void CDialogStorage::Associate(BOOL associate)
{
    CCheckTreeListItem* node = Selected();
    if (KindOf(node) != Line::Object || !m_pDocument)
        return;
    auto* storage = static_cast<CStorage*>(node->m_pData);
    CDialogTypeObjet kindDialog(this);
    if (kindDialog.DoModal() != IDOK)
        return;
    const BOOL tables = kindDialog.GetTypeCode() == CTable::kTypeCode;
    const BOOL asStorage = storage->IsStorage();
    // Gathers the tables or indexes now listed by the storage, leaving out null entries.
    auto current = [&](CObList& objects) {
        const int count = tables ? storage->GetTableCount() : storage->GetIndexCount();
        for (int i = 0; i < count; ++i)
            if (CMessageObject* object = tables ? storage->GetTableAt(i) : storage->GetIndexAt(i))
                objects.AddTail(object);
    };
    // Does for any table or index what PlaceContext does for the dialog's own object: sets the
    // reference matching the kind of `storage` and, unless `placed` is null, adds the entry in its
    // list.
    auto place = [&](CMessageObject* object, CStorage* placed) {
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object)) {
            asStorage ? table->SetStorage(placed) : table->SetTablespace(placed);
            if (placed)
                placed->InsertTableCode(-1, table);
        } else if (auto* index = DYNAMIC_DOWNCAST(CIndex, object)) {
            asStorage ? index->SetStorage(placed) : index->SetTablespace(placed);
            if (placed)
                placed->InsertIndexCode(-1, index);
        }
    };
    CDialogListeObjets list(this);
    list.m_bSingleSelection = FALSE;
    CObList chosen;
    list.m_pChosenList = &chosen;
    UINT caption = 0;
    if (associate) {
        caption = tables ? (asStorage ? kDllStorageTables : kDllTablespaceTables)
                         : (asStorage ? kDllStorageIndexes : kDllTablespaceIndexes);
        m_pDocument->CollectObjectsOfType(tables ? CTable::kTypeCode : CIndex::kTypeCode, &list.m_objects);
        // Present members start out chosen, so confirming the list unchanged keeps them all.
        current(chosen);
    } else {
        caption = tables ? (asStorage ? kDllDissociateStorageTables : kDllDissociateTablespaceTables)
                         : (asStorage ? kDllDissociateStorageIndexes : kDllDissociateTablespaceIndexes);
        current(list.m_objects);
    }
    list.m_strCaption = Formatted(caption, storage->GetName());
    list.m_strTitle = GetDLLString(tables ? kDllChooseTables : kDllChooseIndexes, 1);
    if (list.DoModal() != IDOK)
        return;
    if (associate) {
        // All former members are unlinked before the chosen ones are linked. From T1 and T2 with
        // T2 and T3 chosen, T1 ends without the link while T2 and T3 have it. The members are
        // gathered into a list first because unlinking can change the counts being walked.
        CObList former;
        current(former);
        for (POSITION pos = former.GetHeadPosition(); pos;) {
            auto* object = static_cast<CMessageObject*>(former.GetNext(pos));
            auto* table = DYNAMIC_DOWNCAST(CTable, object);
            auto* index = DYNAMIC_DOWNCAST(CIndex, object);
            CStorage* placed = table ? (asStorage ? table->GetStorage() : table->GetTablespace())
                                     : index ? (asStorage ? index->GetStorage() : index->GetTablespace()) : nullptr;
            // The object is unlinked only if it still refers to this storage. If it refers to
            // another one, that reference is kept and just this storage's entry for it is removed.
            if (placed == storage)
                place(object, nullptr);
            else if (tables)
                storage->RemoveTableCode(object);
            else
                storage->RemoveIndexCode(object);
        }
    }
    for (POSITION pos = chosen.GetHeadPosition(); pos;)
        place(static_cast<CMessageObject*>(chosen.GetNext(pos)), associate ? storage : nullptr);
    ClearFields(TRUE, TRUE);
}

void CDialogStorage::OnAssociate()
{
    if (!IsContext()) {
        Associate(TRUE);
        return;
    }
    // In context mode the table or index picks one storage, with its present one chosen
    // beforehand. Cancelling the list leaves the link as it was.
    CDialogListeObjets list(this);
    list.m_bSingleSelection = TRUE;
    for (CStorage* storage : ObjectsOfKind(m_pDocument, TRUE))
        list.m_objects.AddTail(storage);
    list.m_pChosen = m_pTable ? m_pTable->GetStorage() : m_pIndex->GetStorage();
    list.m_strCaption = Formatted(m_pTable ? kDllTableStorage : kDllIndexStorage, ContextObject()->GetName());
    list.m_strTitle = GetDLLString(kDllChooseStorage, 1);
    if (list.DoModal() != IDOK)
        return;
    // The former link is cleared before the new one is set. If nothing was chosen the second call
    // passes null too, and the object ends without a storage.
    PlaceContext(nullptr, TRUE);
    PlaceContext(DYNAMIC_DOWNCAST(CStorage, list.m_pChosen), TRUE);
    FillTree();
    ClearFields(TRUE, TRUE);
}

void CDialogStorage::OnDissociate()
{
    if (!IsContext())
        Associate(FALSE);
}

void CDialogStorage::OnChooseTablespace()
{
    if (!IsContext())
        return;
    CDialogListeObjets list(this);
    list.m_bSingleSelection = TRUE;
    for (CStorage* tablespace : ObjectsOfKind(m_pDocument, FALSE))
        list.m_objects.AddTail(tablespace);
    list.m_pChosen = m_pTable ? m_pTable->GetTablespace() : m_pIndex->GetTablespace();
    list.m_strCaption = Formatted(m_pTable ? kDllTableTablespace : kDllIndexTablespace, ContextObject()->GetName());
    list.m_strTitle = GetDLLString(kDllChooseTablespace, 1);
    if (list.DoModal() != IDOK)
        return;
    // Same exchange as in OnAssociate, but FALSE directs it to the tablespace reference; the
    // object's storage is left alone.
    PlaceContext(nullptr, FALSE);
    PlaceContext(DYNAMIC_DOWNCAST(CStorage, list.m_pChosen), FALSE);
    FillTree();
    ClearFields(TRUE, TRUE);
}

// --- Options ----------------------------------------------------------------------------------

void CDialogStorage::OnOptions()
{
    CStorage* storage = SelectedStorage();
    if (!storage)
        return;
    // The node is found by its storage before the option dialog opens, because the selected line
    // may be an option that is about to be removed.
    CCheckTreeListItem* node = m_pTree->FindNode(storage, -1);
    if (EditStorageOptions(this, storage->IsStorage() ? kStorageOptions : kTablespaceOptions, m_pDriver, storage) ==
            IDOK &&
        node) {
        m_pTree->SetRedraw(FALSE);
        // The open state is noted and the node closed before its children go, then opened again
        // once the new lines are in. The old lines cannot be kept, since their data point at
        // option values the dialog may have replaced.
        const BOOL expanded = node->m_bExpanded;
        if (const int line = m_pTree->FindItemIndex(node); expanded && line >= 0)
            m_pTree->Collapse(line);
        while (node->HasChildren())
            m_pTree->DeleteNode(node->GetChild(0));
        AddOptionLines(node, storage);
        if (const int line = m_pTree->FindItemIndex(node); expanded && line >= 0)
            m_pTree->Expand(line);
        m_pTree->EndUpdate();
    }
    ClearFields(TRUE, TRUE);
}

// Moves the option in the tree and then in the storage, so that both keep the same order. If the
// tree refuses the move, the storage is not touched.
void CDialogStorage::MoveOption(BOOL up)
{
    CCheckTreeListItem* node = Selected();
    if (KindOf(node) != Line::Option || !node->m_pParent)
        return;
    auto* storage = DYNAMIC_DOWNCAST(CStorage, node->m_pParent->m_pData);
    auto* value = static_cast<COptionValeur*>(node->m_pData);
    // The position is read before the tree moves the line; afterwards it would already be the new
    // one.
    const int position = node->m_pParent->IndexOfChild(node);
    if (!storage || !m_pTree->MoveItem(m_pTree->FindItemIndex(node), up))
        return;
    storage->PrepareModify();
    storage->RemoveOptionValue(value);
    // The position counts in the list without the value. In A, B, C, moving B (position 1) down
    // leaves A, C and inserts at 2, giving A, C, B; moving it up inserts at 0, giving B, A, C. The
    // value is used again after RemoveOptionValue, which therefore must not free it.
    storage->InsertOptionValue(up ? position - 1 : position + 1, value);
    if (const int line = m_pTree->FindItemIndex(node); line >= 0)
        m_pTree->SetCurSel(line);
    UpdateControls();
}

void CDialogStorage::OnUp() { MoveOption(TRUE); }

void CDialogStorage::OnDown() { MoveOption(FALSE); }

// --- The selected object's texts, file and administration -------------------------------------

void CDialogStorage::OnAnnotation()
{
    CCheckTreeListItem* node = Selected();
    if (KindOf(node) != Line::Object)
        return;
    auto* storage = static_cast<CStorage*>(node->m_pData);
    CDialogAnnotation dialog(this);
    dialog.SetText(storage->GetAnnotation());
    dialog.SetTitleObject(storage);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog edits its own text, and the storage receives it only here, after OK.
    CString text;
    dialog.GetText(text);
    storage->SetAnnotation(text);
    storage->SetModified(TRUE);
    m_pTree->Invalidate();
}

// Same steps as OnAnnotation, on the object's free text and with that caption.
void CDialogStorage::OnText()
{
    CCheckTreeListItem* node = Selected();
    if (KindOf(node) != Line::Object)
        return;
    auto* storage = static_cast<CStorage*>(node->m_pData);
    CDialogAnnotation dialog(this);
    dialog.SetText(storage->GetText());
    dialog.SetCaptionId(kIdsFreeText);
    dialog.SetTitleObject(storage);
    if (dialog.DoModal() != IDOK)
        return;
    CString text;
    dialog.GetText(text);
    storage->SetText(text);
    storage->SetModified(TRUE);
    m_pTree->Invalidate();
}

void CDialogStorage::OnAssociateFile()
{
    // SelectedStorage would also accept an option line, so the kind is tested first: this command
    // is for object lines only.
    if (CStorage* storage = KindOf(Selected()) == Line::Object ? SelectedStorage() : nullptr)
        storage->AssociateFile(this);
}

void CDialogStorage::OnAdministration()
{
    CStorage* storage = KindOf(Selected()) == Line::Object ? SelectedStorage() : nullptr;
    if (!storage)
        return;
    CDialogAdministrationObjet dialog(storage, this);
    if (dialog.DoModal() == IDOK)
        m_pTree->Invalidate();
}

// --- OK and Cancel ------------------------------------------------------------------------------

void CDialogStorage::OnOK()
{
    const Line line = KindOf(Selected());
    if (line == Line::Object) {
        OnModify();
        return;
    }
    if (line != Line::None) {
        // With a header or an option selected, the selection and the fields are emptied, including
        // a name typed under a header. The repeated call then finds Line::None and no name, and
        // goes on to the closing checks.
        ClearFields(TRUE, FALSE);
        OnOK();
        return;
    }
    if (!Trimmed(GetDlgItemText(IDC_NAME)).IsEmpty()) {
        OnCreate();
        return;
    }
    // Shown lines only: a storage under a closed header is not looked at.
    for (int i = 0; i < m_pTree->GetCount(); ++i) {
        CCheckTreeListItem* node = m_pTree->GetItem(i);
        if (KindOf(node) != Line::Object)
            continue;
        auto* storage = static_cast<CStorage*>(node->m_pData);
        // An object without options keeps the dialog open and becomes the selected line, so the
        // user can add some. The selection handler is called explicitly because a list box does
        // not send LBN_SELCHANGE for a selection made by code.
        if (storage->GetOptionCount() == 0) {
            AfxMessageBox(Formatted(kDllNoOptionValue, storage->GetName()), MB_OK | MB_ICONEXCLAMATION);
            m_pTree->SetCurSel(i);
            OnSelectionChange();
            return;
        }
    }
    ReleaseDrivers();
    if (m_bOwnUndo) {
        m_bOwnUndo = FALSE;
        m_pDocument->EndUndo(kUndoStorages);
    }
    EndDialog(IDOK);
}

// Takes back what the dialog did by closing its undo block and undoing it. Without a block of its
// own, the changes stay for the enclosing block to deal with.
void CDialogStorage::OnCancel()
{
    ReleaseDrivers();
    // The lines point at objects the undo may delete.
    if (m_pTree && m_pTree->GetSafeHwnd())
        m_pTree->RemoveAll();
    m_pStorageHeader = m_pTablespaceHeader = nullptr;
    if (m_bOwnUndo) {
        m_bOwnUndo = FALSE;
        // Undo runs only when EndUndo returns true. It goes through the view's command when the
        // view has a window; SendMessage returns after the command is handled, so the model is
        // restored before the dialog ends.
        if (m_pDocument->EndUndo(kUndoStorages)) {
            if (m_pView && m_pView->GetSafeHwnd())
                m_pView->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
            else
                m_pDocument->Undo();
        }
    }
    EndDialog(IDCANCEL);
}

// Pass a table or an index to edit what that object uses, or null for both to edit all of the
// model's storages and tablespaces. Both pointers are set before DoModal because OnInitDialog
// chooses the mode from them.
INT_PTR EditStorages(CMessageView* view, CWnd* parent, CTable* table, CIndex* index)
{
    CDialogStorage dialog(view, parent);
    dialog.SetTable(table);
    dialog.SetIndex(index);
    return dialog.DoModal();
}

/*
 * Shows the display options of one scope as a tree of check boxes and writes the boxes back to
 * that scope's record. The constructor fills four working records, the sub-model's from its own
 * options or else the model's, and the selection's starting from the sub-model's. m_nScope selects
 * the record in the tree: FillTree reads it, CollectChanges writes to it, and both must see the
 * same scope. Static tables, chosen by model kind, give the groups, labels and option numbers. On
 * OK, the scopes whose change flag is set go to the profile, the document, the sub-model or its
 * selected figures.
 */
#include "dialogs/options/DialogOptionsAffichage.h"

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsAffichage.h"

#include <vector>

namespace {

enum : UINT {
    kDllScopeDefaults = 11000,
    kDllScopeModel = 11001,
    kDllScopeSubModel = 11002,
    kDllScopeSelection = 11003,
    kDllTips = 11037,
};

// The options the tips switch (option 22) governs.
constexpr int kTipsSwitch = 22;
// The tip options form one unbroken range, both ends included; a tip numbered outside it would not
// follow option 22.
constexpr int kFirstTip = 23;
constexpr int kLastTip = 42;
// Option 10 governs the item on the line after its own.
constexpr int kPairedSwitch = 10;

// One check line. The option number becomes the item's m_nTag, which is how CollectChanges and
// OnTreeClicked find the option again.
struct Entry {
    UINT label;
    int option;
};

struct Group {
    const char* bitmap;
    UINT label;
    std::vector<Entry> entries;
};

// The tips entry of a group (label 11037), disabled while option 22 is on.
Entry Tip(int option) { return {kDllTips, option}; }

// Pairs labels 11053 to 11060 with options 45 to 52, so n = 3 gives label 11056 and option 48.
// Labels and options must both stay consecutive for this to hold.
std::vector<Entry> DataItemEntries(int tipOption)
{
    std::vector<Entry> entries;
    for (int n = 0; n < 8; ++n)
        entries.push_back({11053u + static_cast<UINT>(n), 45 + n});
    entries.push_back(Tip(tipOption));
    return entries;
}

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid. Within a table an option belongs on one line only: CollectChanges goes
// through the lines in order, and a second line for the same option would overwrite the first. A
// kind without a table gives an empty tree.
const std::vector<Group>& GroupsOf(WORD kind)
{
    static const std::vector<Group> conceptual = {
        {"MINIVR", 11004, {{11005, 0}, {11049, 1}, {11036, 22}}},
        {"MINITAB", 11038, {Tip(23)}},
        {"MINIPROP", 11007,
         {{11008, 12}, {11009, 11}, {11010, 13}, {11011, 4}, {11012, 5}, {11013, 3}, {11014, 7}, {11015, 8},
          {11016, 9}, Tip(24)}},
        {"MINIREL", 11017, {{11018, 6}, Tip(25)}},
        {"MINICONT", 11039, {Tip(26)}},
        {"MINIREG", 11040, {{11063, 55}, Tip(27)}},
        {"MINIHER", 11041, {Tip(29)}},
        {"MINILINK", 11019, {{11020, 2}, Tip(28)}},
        {"MINIINF", 11052, DataItemEntries(42)},
    };
    // Option 43 must stay right after option 10 in the MINILINK group, because OnTreeClicked finds
    // the governed item by position. Labels 11024 and 11025 serve both as check lines and as
    // titles of the groups that hold tips 33 and 34.
    static const std::vector<Group> logical = {
        {"MINIVR", 11004, {{11005, 0}, {11048, 1}, {11036, 22}}},
        {"MINITAB", 11023, {{11062, 54}, {11024, 14}, {11025, 15}, Tip(30)}},
        {"MINIVUE", 11034, {{11035, 21}, Tip(31)}},
        {"MINIPROP", 11021,
         {{11026, 16}, {11027, 17}, {11029, 11}, {11010, 13}, {11011, 4}, {11012, 5}, {11013, 3}, {11028, 7},
          {11015, 8}, Tip(32)}},
        {"MINITAB", 11024, {Tip(33)}},
        {"MINITAB", 11025, {Tip(34)}},
        {"MINIREG", 11040, {{11063, 55}, Tip(27)}},
        {"MINILINK", 11019, {{11020, 2}, {11022, 10}, {11050, 43}, Tip(28)}},
        {"MINIINF", 11052, DataItemEntries(42)},
    };
    static const std::vector<Group> processing = {
        {"MINIVR", 11004, {{11005, 0}, {11006, 1}, {11036, 22}}},
        {"MINIATI", 11030, {{11031, 18}, {11032, 19}, {11033, 20}, {11051, 44}, Tip(41)}},
        {"MINIACT", 11042, {Tip(35)}},
        {"MINIDOM", 11043, {Tip(36)}},
        {"MINIMESS", 11044, {Tip(37)}},
        {"MINIREG", 11040, {Tip(27)}},
        {"MINIVDON", 11045, {Tip(38)}},
        {"MINIPOST", 11046, {Tip(39)}},
        {"MINIETA", 11047, {Tip(40)}},
        {"MINILMGA", 11019, {{11020, 2}, Tip(28)}},
    };
    static const std::vector<Group> none;
    switch (kind) {
    case COptionsAffichage::kConceptual: return conceptual;
    case COptionsAffichage::kLogical: return logical;
    case COptionsAffichage::kProcessing: return processing;
    default: return none;
    }
}

// Option 22 itself is outside the range, so the switch never disables its own line.
bool IsTipOption(int option) { return option >= kFirstTip && option <= kLastTip; }

// Win32 list boxes tell their owner of every click once the button is
// released; ours tells it of a selection change at the press, before a
// check box has toggled. This one tells it again after the release.
class COptionsTree : public CCheckTreeListBox {
public:
    explicit COptionsTree(CWnd* notify) : CCheckTreeListBox(notify), m_pOwner(notify) {}

protected:
    // The base class runs first so that the check box has its new state when the owner reads it.
    // SendMessage has OnTreeClicked finish before this returns. A click can thus reach
    // OnTreeClicked twice, which does no harm because it works from the current check state and
    // not from a toggle.
    void OnLButtonUp(UINT flags, CPoint point)
    {
        CCheckTreeListBox::OnLButtonUp(flags, point);
        if (m_pOwner && m_pOwner->GetSafeHwnd())
            m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(m_hWnd));
    }
    DECLARE_MESSAGE_MAP()

private:
    // Not owned; this is the dialog that owns the list box.
    CWnd* m_pOwner;
};

BEGIN_MESSAGE_MAP(COptionsTree, CCheckTreeListBox)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

} // namespace

BEGIN_MESSAGE_MAP(CDialogOptionsAffichage, CDialog)
    ON_CBN_SELCHANGE(IDC_SCOPE, OnScopeChanged)
    ON_LBN_SELCHANGE(IDC_OPTIONS, OnTreeClicked)
END_MESSAGE_MAP()

CDialogOptionsAffichage::CDialogOptionsAffichage(CMessageDoc* document, int scope, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_nScope(scope >= kDefaults && scope <= kSelection ? scope : static_cast<int>(kModel))
{
    // Without a document the dialog works on the conceptual kind, and m_pSubModel stays null.
    const WORD kind = document ? document->GetModelKind() : WORD{COptionsAffichage::kConceptual};
    m_pSubModel = document ? document->GetShownSubModel() : nullptr;
    // The four records share one kind, so they can be copied into each other and shown with the
    // same table.
    for (auto& record : m_records)
        record = std::make_unique<COptionsAffichage>(kind);
    m_records[kDefaults]->LoadFromProfile();
    COptionsAffichage* target = m_records[kModel].get();
    if (document && document->GetDisplayOptions())
        document->GetDisplayOptions()->CopyTo(target);
    // A sub-model without options of its own starts from the model's record, which must therefore
    // be filled by now.
    const COptionsAffichage* subModelOptions =
        m_pSubModel && m_pSubModel->GetOwnDisplayOptions() ? m_pSubModel->GetOwnDisplayOptions() : m_records[kModel].get();
    target = m_records[kSubModel].get();
    subModelOptions->CopyTo(target);
    target = m_records[kSelection].get();
    // The sub-model's values are the starting point; the sub-model then gathers the options of its
    // selection over them.
    m_records[kSubModel]->CopyTo(target);
    if (m_pSubModel)
        m_pSubModel->CollectSelectionDisplayOptions(&target);
}

// Defined here because the header only declares COptionsAffichage, and unique_ptr needs the
// complete type to delete the records.
CDialogOptionsAffichage::~CDialogOptionsAffichage() = default;

BOOL CDialogOptionsAffichage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pTree = std::make_unique<COptionsTree>(this);
    // Lines must keep the order of the tables, since option 10 acts on the line below it.
    m_pTree->SetSorted(FALSE);
    m_pTree->SubclassDlgItem(IDC_OPTIONS, this);
    m_scopeCombo.SubclassDlgItem(IDC_SCOPE, this);
    CString defaults = GetDLLText(kDllScopeDefaults);
    switch (m_records[kDefaults]->GetKind()) {
    case COptionsAffichage::kConceptual: defaults += "MCD"; break;
    case COptionsAffichage::kLogical: defaults += "MLR"; break;
    case COptionsAffichage::kProcessing: defaults += "MGA"; break;
    default: break;
    }
    // The strings go in by Scope value, 0 to 3, because the combo's index is used directly as the
    // scope. The first one ends with the model kind, such as "MLR" for a logical model.
    m_scopeCombo.AddString(defaults);
    for (UINT id : {kDllScopeModel, kDllScopeSubModel, kDllScopeSelection})
        m_scopeCombo.AddString(GetDLLText(static_cast<int>(id)));
    // Setting the selection from code sends no CBN_SELCHANGE, so the tree has to be filled
    // explicitly.
    m_scopeCombo.SetCurSel(m_nScope);
    FillTree();
    return TRUE;
}

// Rebuilds the whole tree from the record of m_nScope. Check states not yet collected are lost, so
// OnScopeChanged calls CollectChanges first.
void CDialogOptionsAffichage::FillTree()
{
    const COptionsAffichage& record = *m_records[static_cast<size_t>(m_nScope)];
    const BOOL tipsOn = record.GetOption(kTipsSwitch) != 0;
    m_pTree->SetRedraw(FALSE);
    m_pTree->RemoveAll();
    for (const Group& group : GroupsOf(record.GetKind())) {
        CCheckTreeListItem* node = m_pTree->AddItem(nullptr, GetDLLText(static_cast<int>(group.label)), nullptr,
            TRUE, FALSE);
        // The group's picture when the base library has it, else the expander.
        if (CBitmap probe; probe.LoadBitmap(group.bitmap))
            node->m_strBitmap = group.bitmap;
        for (const Entry& entry : group.entries) {
            const int value = record.GetOption(entry.option);
            // A value of 2 gives the third check state, 0 an empty box and other values a checked
            // one. With option 22 on, tips 23 to 42 are shown disabled but keep their check state.
            m_pTree->AddCheckItem(node, GetDLLText(static_cast<int>(entry.label)), value == 2 ? 2 : (value ? 1 : 0),
                value == 2, entry.option, !(IsTipOption(entry.option) && tipsOn));
        }
    }
    m_pTree->EndUpdate();
}

// Must run while m_nScope still names the scope shown in the tree; otherwise the boxes would go
// into another scope's record.
void CDialogOptionsAffichage::CollectChanges()
{
    COptionsAffichage& record = *m_records[static_cast<size_t>(m_nScope)];
    BOOL& changed = m_changed[static_cast<size_t>(m_nScope)];
    changed = FALSE;
    const int lines = m_pTree->GetCount();
    for (int line = 0; line < lines; ++line) {
        const CCheckTreeListItem* item = m_pTree->GetItem(line);
        // Group titles have no check box, and a box left in the third state keeps the record's
        // value as it is.
        if (!item || !item->m_bHasCheckBox || item->m_nCheck == 2)
            continue;
        if (item->m_nCheck != static_cast<int>(record.GetOption(item->m_nTag))) {
            record.SetOption(item->m_nTag, static_cast<WORD>(item->m_nCheck));
            changed = TRUE;
        }
    }
}

void CDialogOptionsAffichage::OnScopeChanged()
{
    const int scope = m_scopeCombo.GetCurSel();
    // GetCurSel gives -1 when nothing is selected. Choosing the current scope again keeps the tree
    // as it is.
    if (scope < kDefaults || scope > kSelection || scope == m_nScope)
        return;
    CollectChanges();
    m_nScope = scope;
    FillTree();
}

void CDialogOptionsAffichage::OnTreeClicked()
{
    const int line = m_pTree->GetFirstSelected();
    CCheckTreeListItem* item = m_pTree->GetItem(line);
    if (!item || !item->m_bHasCheckBox)
        return;
    // Option 10 unchecked clears and disables the line below; checked, or in the third state, it
    // enables that line without checking it.
    if (item->m_nTag == kPairedSwitch) {
        if (CCheckTreeListItem* next = m_pTree->GetItem(line + 1)) {
            if (item->m_nCheck == 0)
                next->m_nCheck = 0;
            next->SetEnabled(item->m_nCheck != 0);
        }
    } else if (item->m_nTag == kTipsSwitch && item->m_nCheck != 2) {
        // Goes through the tree's nodes, not its lines, because the tips are spread over many
        // groups. They are enabled only while option 22 is unchecked, the rule FillTree also
        // applies.
        CCheckTreeListItem* root = m_pTree->GetRoot();
        for (int g = 0; g < root->GetChildCount(); ++g) {
            CCheckTreeListItem* group = root->GetChild(g);
            for (int e = 0; e < group->GetChildCount(); ++e)
                if (CCheckTreeListItem* entry = group->GetChild(e); IsTipOption(entry->m_nTag))
                    entry->SetEnabled(item->m_nCheck == 0);
        }
    }
}

void CDialogOptionsAffichage::OnOK()
{
    // The scope in front has not been collected yet; OnScopeChanged does it only for a scope being
    // left.
    CollectChanges();
    CWaitCursor wait;
    // The profile defaults need no document, so they are saved even when m_pDocument is null.
    if (m_changed[kDefaults])
        m_records[kDefaults]->SaveToProfile();
    if (m_pDocument) {
        // Model, sub-model, selection: the narrower scope is applied after the wider one. The
        // views are updated at most once, by the first of the three that applies.
        if (m_changed[kModel]) {
            COptionsAffichage* target = m_pDocument->GetDisplayOptions();
            m_records[kModel]->CopyTo(target);
            if (CMessageView* view = GetFirstDiagramView(m_pDocument))
                view->RebuildAllSubModels();
            m_pDocument->UpdateAllViews(nullptr);
        }
        if (m_changed[kSubModel] && m_pSubModel) {
            COptionsAffichage* own = m_pSubModel->GetOwnDisplayOptions();
            m_records[kSubModel]->CopyTo(own);
            // From here on the sub-model has options of its own, and the constructor will read
            // those and not the model's.
            m_pSubModel->SetOwnDisplayOptions(own);
            if (!m_changed[kModel])
                m_pDocument->UpdateAllViews(nullptr);
        }
        if (m_changed[kSelection] && m_pSubModel) {
            m_pSubModel->ApplyDisplayOptionsToSelection(m_records[kSelection].get());
            if (!m_changed[kModel] && !m_changed[kSubModel])
                m_pDocument->UpdateAllViews(nullptr);
        }
        // A change to the profile defaults alone does not mark the document as modified.
        if (m_changed[kModel] || m_changed[kSubModel] || m_changed[kSelection])
            m_pDocument->SetModifiedFlag();
    }
    CDialog::OnOK();
}

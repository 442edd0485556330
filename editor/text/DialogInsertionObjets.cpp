/*
 * Fills a tree with the objects of the edited object's model, one kind at a time, and writes the
 * selected lines into the text editor. The document leads to the model, m_wKind picks the method
 * that fills the tree, and BuildInsertion turns the selection into the text that OnInsert puts
 * into the edit control. Tree lines carry pointers to model objects, so a new kind or a new
 * showing empties and refills the tree. What a line inserts depends on the kind and on its depth,
 * so the filling and inserting code must change together.
 */
#include "editor/text/DialogInsertionObjets.h"

#include "controls/general/CheckTreeListBox.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/ModelAccess.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CDialogInsertionObjets, CDialog)
    ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
    ON_LBN_SELCHANGE(IDC_LIST, OnListSelChange)
    ON_LBN_DBLCLK(IDC_LIST, OnListDblClk)
    ON_BN_CLICKED(IDC_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_PARENTHESES, OnParentheses)
    ON_BN_CLICKED(IDC_PIN, OnPin)
    ON_WM_ACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Object type codes listed by the palette.

// Kind labels (base-library texts) and their kinds, in the combo's order.
struct KindEntry {
    int text;
    WORD kind;
};
// kLinkedToRule must stay first in both tables: FillKinds sets m_wKind to it and selects row 0
// without looking at the entry.
constexpr KindEntry kLogicalKinds[] = {
    {15073, CDialogInsertionObjets::kLinkedToRule}, {15000, CDialogInsertionObjets::kTables},
    {15002, CDialogInsertionObjets::kReferences},   {15005, CDialogInsertionObjets::kRules},
    {15010, CDialogInsertionObjets::kInformations}, {15003, CDialogInsertionObjets::kDriverEntries},
};
constexpr KindEntry kConceptualKinds[] = {
    {15073, CDialogInsertionObjets::kLinkedToRule}, {15071, CDialogInsertionObjets::kEntities},
    {15074, CDialogInsertionObjets::kRelations},    {15005, CDialogInsertionObjets::kRules},
    {15010, CDialogInsertionObjets::kInformations},
};

// Groups of the objects linked to a rule (program strings), by type code.
constexpr UINT kIdsAttributes = 1188;
constexpr UINT kIdsProperties = 1061;
constexpr UINT kIdsInformations = 1060;
constexpr UINT kIdsRules = 1059;

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The lines of a driver section's text, without their line ends; empty lines are left out.
std::vector<CString> TextLines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    // "a\r\n\r\nb" has length 6: the passes start at 0, 3 and 5 and give "a", an empty line that
    // is dropped, and "b"; the next start, 7, ends the loop. A text that ends in a line end gives
    // one last empty piece, dropped too.
    while (start <= text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.TrimRight("\r");
        if (!line.IsEmpty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

CDialogInsertionObjets::CDialogInsertionObjets() : CDialog(IDD)
{
    // The two arrays run in parallel: label i is the heading of section i in ListDriverEntries, so
    // an entry moves or changes in both at once.
    const UINT labels[7] = {15017, 15018, 15019, 15020, 15021, 15022, 15004};
    const WORD sections[7] = {141, 142, 143, 144, 145, 146, 140};
    std::copy(std::begin(labels), std::end(labels), m_sectionLabels);
    std::copy(std::begin(sections), std::end(sections), m_sectionIds);
}

// Defined here and not in the header because the unique_ptr members need the complete list box and
// driver list types to delete them.
CDialogInsertionObjets::~CDialogInsertionObjets() = default;

BOOL CDialogInsertionObjets::CreatePalette(CWnd* parent)
{
    if (!Create(IDD, parent))
        return FALSE;
    CRect window;
    GetWindowRect(&window);
    // Clamped to 0 so that a palette larger than the screen still shows its top-left corner; a 300
    // pixel wide one on a 1920 pixel screen gets x = 1620.
    const int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - window.Width());
    const int y = std::max(0, GetSystemMetrics(SM_CYSCREEN) - window.Height());
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CDialogInsertionObjets::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pList = std::make_unique<CCheckTreeListBox>(this);
    m_pList->SubclassDlgItem(IDC_LIST, this);
    // Lines come in model order.
    m_pList->SetSorted(FALSE);

    m_pin.m_bTwoState = TRUE;
    m_pin.LoadBitmaps("BMP_CLOUDOWN", "BMP_CLOUUP");
    m_pin.SubclassDlgItem(IDC_PIN, this);
    m_help.LoadBitmaps("AIDEU", "AIDED", "AIDEU");
    m_help.SubclassDlgItem(IDC_HELP, this);
    // No help files exist here: the help button stays, inert.
    m_help.EnableWindow(FALSE);

    CRect client, list;
    GetClientRect(&client);
    m_pList->GetWindowRect(&list);
    ScreenToClient(&list);
    // The gaps around the list are measured once, while it still has its template position. OnSize
    // keeps them: with a client width of 200 and a list from 7 to 193, left and right are both 7,
    // and a width of 300 later gives a list of 286.
    m_margins[0] = list.left;
    m_margins[1] = list.top;
    m_margins[2] = client.right - list.right;
    m_margins[3] = client.bottom - list.bottom;
    UpdateInsert();
    return TRUE;
}

// --- Document, showing, driver ----------------------------------------------------------------

BOOL CDialogInsertionObjets::Accepts(const CEditDocument* document)
{
    return document && document->IsBound() && (document->IsSqlText() || document->IsDescription());
}

// The pointer is kept without ownership and followed by Model, EditorEdit and FocusEditor, so the
// caller must pass another document or null before this one is destroyed. While the palette is
// hidden only the pointer changes; Show does the filling.
void CDialogInsertionObjets::SetDocument(CEditDocument* document)
{
    // Setting the same document again keeps the chosen kind and the tree as they are.
    if (document == m_pDocument)
        return;
    m_pDocument = document;
    if (GetSafeHwnd() && IsWindowVisible()) {
        // FillKinds comes first because it resets m_wKind, which RebuildList reads.
        FillKinds();
        RebuildList();
    }
}

void CDialogInsertionObjets::Show(BOOL state)
{
    // Set before the window is shown: FocusEditor below takes the activation away from the
    // palette, and OnActivate would hide it at once if it were not pinned.
    m_bPinned = state;
    if (m_pin.GetSafeHwnd())
        m_pin.RestoreBitmaps();
    ShowWindow(state ? SW_SHOW : SW_HIDE);
    if (!state)
        return;
    FillKinds();
    RebuildList();
    FocusEditor();
}

void CDialogInsertionObjets::LoadDefaultDriver()
{
    // The driver pointer is cleared before the list it was found in is destroyed, so an early
    // return leaves no dangling pointer. Driver lines in the tree carry null data and hold no
    // pointer into the old list either.
    m_pDriver = nullptr;
    m_pDrivers.reset();
    const CString name = GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "");
    if (name.IsEmpty())
        return;
    m_pDrivers = std::make_unique<CListDriverSGBD>();
    try {
        m_pDrivers->Load();
    } catch (const CException&) {
        // A damaged driver file: the drivers read before it are still offered.
    }
    m_pDriver = m_pDrivers->FindDriver(name);
}

void CDialogInsertionObjets::OnCancel()
{
    // Escape or the close box hide the palette; it lives as long as the frame.
    ShowWindow(SW_HIDE);
}

// --- Filling -------------------------------------------------------------------------------------

CComboBox* CDialogInsertionObjets::KindCombo() const { return static_cast<CComboBox*>(GetDlgItem(IDC_KIND)); }

// Looked up on each use and not cached, since the view and its window can go away while the
// palette lives on.
CEdit* CDialogInsertionObjets::EditorEdit() const
{
    CVREditView* view = m_pDocument ? m_pDocument->GetEditView() : nullptr;
    return view && view->GetSafeHwnd() ? &view->GetEditCtrl() : nullptr;
}

CMessageDoc* CDialogInsertionObjets::Model() const
{
    CMessageObject* object = m_pDocument ? m_pDocument->GetObject() : nullptr;
    return object ? object->GetDocument() : nullptr;
}

void CDialogInsertionObjets::FillKinds()
{
    CComboBox* combo = KindCombo();
    if (!combo)
        return;
    // Emptied before the model is checked, so that without a model no kinds of the previous one
    // remain on offer.
    combo->ResetContent();
    CMessageDoc* model = Model();
    if (!model)
        return;
    const bool logical = modeldoc::GetModelKind(model) == modeldoc::kLogical;
    auto add = [combo](const auto& entries) {
        for (const KindEntry& entry : entries)
            combo->SetItemData(combo->AddString(GetDLLText(entry.text)), entry.kind);
    };
    if (logical)
        add(kLogicalKinds);
    else
        add(kConceptualKinds);
    // SetCurSel sends no CBN_SELCHANGE, so OnKindChange does not run: m_wKind is set by hand, and
    // the callers rebuild the list themselves.
    m_wKind = kLinkedToRule;
    combo->SetCurSel(0);
}

// Adds one line and returns it so that callers can hang others below it; top-level lines have
// level 1. `data` comes back as m_pData, whose dynamic type tells BuildInsertion what to insert;
// headings and driver entries pass null.
CCheckTreeListItem* CDialogInsertionObjets::AddLine(CCheckTreeListItem* parent, const CString& text, CObject* data,
                                                    const CString& secondText)
{
    // A line with lines below opens and closes on a double click; the others insert.
    if (parent)
        parent->m_bToggleOnDblClk = TRUE;
    CCheckTreeListItem* line = m_pList->AddItem(parent, text, data, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, secondText);
    return line;
}

// Adds the item's line and, below it, one line per coded value with its meaning as second text. An
// item that is no CDataItem gets just its own line.
void CDialogInsertionObjets::AddDataItemLines(CCheckTreeListItem* parent, CMessageObject* item, const CString& text)
{
    CCheckTreeListItem* line = AddLine(parent, text, item);
    if (auto* dataItem = dynamic_cast<CDataItem*>(item)) {
        const CObList& values = dataItem->GetCodedValueList();
        for (POSITION pos = values.GetHeadPosition(); pos != nullptr;) {
            auto* value = static_cast<CValeurCodee*>(values.GetNext(pos));
            AddLine(line, value->GetValue(), value, value->GetMeaning());
        }
    }
}

void CDialogInsertionObjets::RebuildList()
{
    if (!m_pList)
        return;
    // Cleared before the model is looked up, so that a missing model leaves an empty tree and not
    // lines pointing into the former one.
    m_pList->RemoveAll();
    CMessageDoc* model = Model();
    if (model) {
        switch (m_wKind) {
        // A non-null model implies a document with an object, so m_pDocument needs no check here.
        case kLinkedToRule: ListLinkedToRule(m_pDocument->GetObject()); break;
        case kTables: ListOwners(*model, CTable::kTypeCode); break;
        case kEntities: ListOwners(*model, CEntite::kTypeCode); break;
        case kRelations: ListOwners(*model, CRelation::kTypeCode); break;
        case kReferences: ListReferences(*model); break;
        case kRules:
        case kInformations: {
            CObList objects;
            modeldoc::CollectObjectsOfType(model, m_wKind == kRules ? CRegleGestion::kTypeCode : CInformation::kTypeCode,
                                           &objects);
            for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
                auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
                AddLine(nullptr, object->GetName(), object);
            }
            break;
        }
        case kDriverEntries: ListDriverEntries(); break;
        default: break;
        }
    }
    m_pList->Invalidate();
    // The old selection went with the old lines, so the Insert button is set again here.
    UpdateInsert();
}

void CDialogInsertionObjets::ListLinkedToRule(CMessageObject* edited)
{
    auto* rule = dynamic_cast<CRegleGestion*>(edited);
    // The cast also accepts derived classes; the type code then narrows it to plain rules. For
    // another object, or none, the list stays empty.
    if (!rule || rule->GetTypeCode() != CRegleGestion::kTypeCode)
        return;
    CObList attributes, properties, informations, rules, others;
    for (int position = rule->GetFirstCompositionPosition(); position >= 0;) {
        CMessageLink* leg = rule->GetNextRuleLink(position);
        if (!leg)
            continue;
        // The rule can be at either end of a link, so the other end is taken. A link from the rule
        // to itself yields the rule again and is skipped below.
        CMessageObject* other = leg->GetFirstEnd() == rule ? leg->GetSecondEnd() : leg->GetFirstEnd();
        if (!other || other == rule)
            continue;
        switch (other->GetTypeCode()) {
        case CAttribut::kTypeCode: attributes.AddTail(other); break;
        case CPropriete::kTypeCode: properties.AddTail(other); break;
        case CInformation::kTypeCode: informations.AddTail(other); break;
        case CRegleGestion::kTypeCode: rules.AddTail(other); break;
        default: others.AddTail(other); break;
        }
    }
    // Sorting into lists first gives a fixed group order whatever the order of the links. An empty
    // group gets no heading, and objects of other types follow at the top level without one.
    auto group = [this](UINT label, const CObList& objects) {
        if (objects.IsEmpty())
            return;
        CCheckTreeListItem* line = AddLine(nullptr, AfxLoadString(label), nullptr);
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
            AddLine(line, object->GetName(), object);
        }
    };
    group(kIdsAttributes, attributes);
    group(kIdsProperties, properties);
    group(kIdsInformations, informations);
    group(kIdsRules, rules);
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;) {
        auto* object = static_cast<CMessageObject*>(others.GetNext(pos));
        AddLine(nullptr, object->GetName(), object);
    }
}

// Serves tables, entities and relations alike: the type code selects the owners, and the class of
// each one decides whether attributes or properties go below it.
void CDialogInsertionObjets::ListOwners(CMessageDoc& model, WORD typeCode)
{
    CObList owners;
    modeldoc::CollectObjectsOfType(&model, typeCode, &owners);
    for (POSITION pos = owners.GetHeadPosition(); pos != nullptr;) {
        auto* owner = static_cast<CMessageObject*>(owners.GetNext(pos));
        CCheckTreeListItem* line = AddLine(nullptr, owner->GetName(), owner);
        if (auto* table = dynamic_cast<CTable*>(owner)) {
            for (int position = table->GetFirstAttributePos(); position >= 0;)
                if (CAttribut* attribute = table->GetNextAttribute(position))
                    AddDataItemLines(line, attribute, attribute->ShortName());
        } else if (auto* data = dynamic_cast<CConceptualData*>(owner)) {
            for (int position = data->GetFirstPropertyPos(); position >= 0;)
                if (CMessageObject* property = data->GetNextProperty(position)) {
                    // A property that is no CDataItem has no short name to show and falls back to
                    // its full name.
                    auto* item = dynamic_cast<CDataItem*>(property);
                    AddDataItemLines(line, property, item ? item->ShortName() : property->GetName());
                }
        }
    }
}

// Builds four nested levels: the link, its child, its parent, then the attribute couples.
// BuildInsertion recognises a couple by level 4, so this nesting must not change alone.
void CDialogInsertionObjets::ListReferences(CMessageDoc& model)
{
    CObList links;
    modeldoc::CollectObjectsOfType(&model, CPatteCle::kTypeCode, &links);
    for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
        auto* link = dynamic_cast<CPatteCle*>(static_cast<CObject*>(links.GetNext(pos)));
        if (!link)
            continue;
        CCheckTreeListItem* line = AddLine(nullptr, link->GetName(), link);
        CMessageObject* child = link->GetFirstEnd();
        CMessageObject* parent = link->GetSecondEnd();
        // A missing end still gets a line, with empty text, so that the couples stay at level 4.
        CCheckTreeListItem* childLine = AddLine(line, child ? child->GetName() : CString(), child);
        CCheckTreeListItem* parentLine = AddLine(childLine, parent ? parent->GetName() : CString(), parent);
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(position);
            CAttribut* referenced = couple ? couple->GetReferencedAttribute() : nullptr;
            CAttribut* foreignKey = couple ? couple->GetForeignKeyAttribute() : nullptr;
            if (!referenced || !foreignKey)
                continue;
            auto tableName = [](CAttribut* attribute) {
                CTable* table = attribute->GetTable();
                return table ? table->GetName() : attribute->OwnerName();
            };
            // The text must hold the "=" at which Quote splits it into two names; the referenced
            // side comes first.
            AddLine(parentLine,
                    tableName(referenced) + "." + referenced->ShortName() + " = " + tableName(foreignKey) + "."
                        + foreignKey->ShortName(),
                    couple);
        }
    }
}

void CDialogInsertionObjets::ListDriverEntries()
{
    if (!m_pDriver)
        return;
    // Each section gets its heading even when it has no entries; the bound is the size of the two
    // section arrays.
    for (int i = 0; i < 7; ++i) {
        CCheckTreeListItem* section = AddLine(nullptr, GetDLLText(static_cast<int>(m_sectionLabels[i])), nullptr);
        for (const CString& entry : TextLines(m_pDriver->GetSectionText(kEntrySectionList, m_sectionIds[i]))) {
            // Only the first semicolon splits: "ABS();Absolute value" has it at 5 and gives the
            // text "ABS()" and the second text "Absolute value". Just the first part is inserted
            // later.
            const int semicolon = entry.Find(';');
            if (semicolon < 0)
                AddLine(section, entry, nullptr);
            else
                AddLine(section, entry.Left(semicolon), nullptr, entry.Mid(semicolon + 1));
        }
    }
}

// --- Insertion ---------------------------------------------------------------------------------

CString CDialogInsertionObjets::Quote(const CString& name, BOOL pair)
{
    // With `pair`, "T.a = U.b" has its "=" at 4; the halves "T.a " and " U.b" are trimmed and give
    // "§T.a§ = §U.b§". A text without "=" is quoted whole.
    const int equals = name.Find('=');
    if (!pair || equals < 0)
        return "§" + name + "§";
    return "§" + Trimmed(name.Left(equals)) + "§ = §" + Trimmed(name.Mid(equals + 1)) + "§";
}

// Joins the text of the selected lines in list order and changes neither the list nor the editor.
// The result is empty when nothing that can be inserted is selected.
CString CDialogInsertionObjets::BuildInsertion() const
{
    CString text;
    if (!m_pList || !m_pList->GetSafeHwnd())
        return text;
    CString selection;
    // The editor's selection is used just for driver functions, which can wrap it as their
    // argument.
    if (CEdit* edit = EditorEdit()) {
        int start = 0, end = 0;
        edit->GetSel(start, end);
        if (end > start)
            selection = edit->GetWindowText().Mid(start, end - start);
    }
    const int lines = m_pList->GetCount();
    for (int i = 0; i < lines; ++i) {
        // GetSel gives a negative value on error, so the test is for above zero and not for
        // non-zero.
        const CCheckTreeListItem* line = m_pList->GetSel(i) > 0 ? m_pList->GetItem(i) : nullptr;
        if (!line)
            continue;
        const CString& lineText = line->m_strText;
        const bool codedValue = dynamic_cast<CValeurCodee*>(line->m_pData) != nullptr;
        switch (m_wKind) {
        // A coded value goes in as it is, without markers or a trailing space. An attribute's line
        // shows its short name, but GetName is what gets inserted.
        case kTables:
            if (codedValue)
                text += lineText;
            else if (auto* attribute = dynamic_cast<CAttribut*>(line->m_pData))
                text += Quote(attribute->GetName()) + " ";
            else
                text += Quote(lineText) + " ";
            break;
        case kEntities:
        case kRelations:
            if (codedValue)
                text += lineText;
            else if (auto* item = dynamic_cast<CDataItem*>(line->m_pData))
                text += Quote(item->GetDisplayName(".", FALSE)) + " ";
            else
                text += Quote(lineText) + " ";
            break;
        case kDriverEntries:
            // Section headings insert nothing. UpdateInsert makes the same exception, and the two
            // must agree or the button would be enabled with nothing to insert.
            if (line->m_nLevel == 1)
                break;
            // With "price" selected in the editor, "ABS()" loses its last character and becomes
            // "ABS(price) "; with no selection it goes in as "ABS() ".
            if (!selection.IsEmpty() && lineText.GetLength() >= 2 && lineText.Right(2) == "()")
                text += lineText.Left(lineText.GetLength() - 1) + selection + ") ";
            else
                text += lineText + " ";
            break;
        // Covers linked objects, references, rules and informations; of these only references
        // reach level 4.
        default: text += Quote(lineText, line->m_nLevel == 4) + " "; break;
        }
    }
    return text;
}

void CDialogInsertionObjets::OnInsert()
{
    // Built before ReplaceSel, because the text may contain the selection that is about to be
    // replaced. Passing TRUE there makes the insertion undoable.
    const CString text = BuildInsertion();
    CEdit* edit = EditorEdit();
    if (text.IsEmpty() || !edit)
        return;
    edit->ReplaceSel(text, TRUE);
    UpdateInsert();
    FocusEditor();
}

void CDialogInsertionObjets::OnParentheses()
{
    CEdit* edit = EditorEdit();
    if (!edit)
        return;
    int start = 0, end = 0;
    edit->GetSel(start, end);
    // With nothing selected an empty pair "()" goes in at the caret; "a+b" becomes "(a+b)".
    const CString selected = end > start ? edit->GetWindowText().Mid(start, end - start) : CString();
    edit->ReplaceSel("(" + selected + ")", TRUE);
}

void CDialogInsertionObjets::UpdateInsert()
{
    int counted = 0;
    if (m_pList && m_pList->GetSafeHwnd()) {
        const int lines = m_pList->GetCount();
        for (int i = 0; i < lines; ++i)
            if (m_pList->GetSel(i) > 0)
                if (const CCheckTreeListItem* line = m_pList->GetItem(i))
                    if (!(m_wKind == kDriverEntries && line->m_nLevel == 1))
                        ++counted;
    }
    if (CWnd* insert = GetDlgItem(IDC_INSERT))
        insert->EnableWindow(counted > 0);
}

void CDialogInsertionObjets::FocusEditor()
{
    CVREditView* view = m_pDocument ? m_pDocument->GetEditView() : nullptr;
    if (!view || !view->GetSafeHwnd())
        return;
    // The editor's top-level window is activated first and the focus set last, since activation
    // can itself move the focus. An active palette that is not pinned gets hidden by this, through
    // OnActivate.
    if (CWnd* top = view->GetTopLevelParent())
        top->SetForegroundWindow();
    view->SetFocus();
}

// --- Notifications -------------------------------------------------------------------------------

void CDialogInsertionObjets::OnKindChange()
{
    CComboBox* combo = KindCombo();
    const int selected = combo ? combo->GetCurSel() : -1;
    if (selected < 0)
        return;
    m_wKind = static_cast<WORD>(combo->GetItemData(selected));
    RebuildList();
}

void CDialogInsertionObjets::OnListSelChange() { UpdateInsert(); }

void CDialogInsertionObjets::OnListDblClk()
{
    const CCheckTreeListItem* line = m_pList ? m_pList->GetItem(m_pList->GetFirstSelected()) : nullptr;
    // A double click on a line with lines below opens or closes it, so it must not insert as well.
    if (!line || line->HasChildren())
        return;
    // Driver sections do not insert, and a relation without properties is left to the Insert
    // button; a table or entity without lines below does insert here.
    if (line->m_nLevel == 1 && (m_wKind == kDriverEntries || m_wKind == kRelations))
        return;
    OnInsert();
}

// Unpinning does not hide the palette by itself; the next loss of activation does.
void CDialogInsertionObjets::OnPin() { m_bPinned = !m_bPinned; }

void CDialogInsertionObjets::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CDialog::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE && !m_bPinned && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CDialogInsertionObjets::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Size messages can arrive while the dialog is being created, before OnInitDialog has made the
    // list and measured the margins.
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    // The clamp keeps the sizes from going negative: a client width of 10 with side margins of 7
    // and 7 gives 0, not -4.
    m_pList->MoveWindow(m_margins[0], m_margins[1], std::max(0, cx - m_margins[0] - m_margins[2]),
                        std::max(0, cy - m_margins[1] - m_margins[3]));
}

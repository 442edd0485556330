/*
 * Creates foreign-key links between tables by finding, in a child table, attributes named like the
 * primary-key columns of a parent. Run first strips a common prefix or suffix from the attribute
 * names if asked, then looks for tables whose keys have the same names, creates the links and can
 * put the old names back. The stages share the table list gathered by the constructor and sets and
 * maps keyed by table or attribute id, so their order matters. Prefix detection is a separate path
 * that records prefixes and applies them to tables without renaming attributes.
 */
#include "transform/ReferenceRebuild.h"

#include "diagram/Figure.h"
#include "diagram/DiagramState.h"
#include "document/ModelAccess.h"
#include "transform/TransformDialogHost.h"
#include "foundation/WindowUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Document.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "transform/TransformationService.h"
#include "transform/TransformationSteps.h"

#include <utility>

namespace {

// Base-library texts.
constexpr int kDllAskRebuild = 10003;
constexpr int kDllAmbiguousKeys = 51054;
constexpr int kDllSearchingAffixes = 38158;
constexpr int kDllRestoringNames = 38159;

// The primary key of a table when it has columns, else null.
CClePrimaire* KeyWithColumns(CTable* table)
{
    // Two keys without columns would count as equal in HaveSameKeyNames, so callers get null for
    // an empty key and pass the table over.
    CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
    return key && key->GetAttributeCount() > 0 ? key : nullptr;
}

// The attributes of a table in its order.
std::vector<CAttribut*> AttributesOf(const CTable* table)
{
    std::vector<CAttribut*> attributes;
    for (int p = table->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(p))
            attributes.push_back(attribute);
    return attributes;
}

// The number of leading characters both texts share.
int SharedLeading(const CString& a, const CString& b)
{
    // The comparison is by exact character, case included: "CLI_ID" and "CLI_NAME" share 4.
    int n = 0;
    while (n < a.GetLength() && n < b.GetLength() && a[n] == b[n])
        ++n;
    return n;
}

// The number of trailing characters both texts share.
int SharedTrailing(const CString& a, const CString& b)
{
    // Counts back from both ends, so the lengths may differ: "ID_CLI" and "NAME_CLI" share the 4
    // characters of "_CLI".
    int n = 0;
    while (n < a.GetLength() && n < b.GetLength() && a[a.GetLength() - 1 - n] == b[b.GetLength() - 1 - n])
        ++n;
    return n;
}

// The status-bar progress ends however the work it follows ends.
struct Progress {
    Progress(const CString& text, int steps) { StatusProgressBegin(text, steps); }
    ~Progress() { StatusProgressEnd(); }
    // A copy would end the progress a second time when destroyed.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
};

} // namespace

CReverseReferences::CReverseReferences(CDiagramState* state, BOOL figures)
    : state(state), document(state ? state->GetDiagramDocument() : nullptr), withFigures(figures)
{
    // Without a document the table list stays empty and Run returns 0 at once.
    if (!document)
        return;
    maxNameLength = modeldoc::GetNameMaxLength(document);
    CObList list;
    modeldoc::CollectObjectsOfType(document, CTable::kTypeCode, &list);
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (auto* table = DYNAMIC_DOWNCAST(CTable, list.GetNext(pos)))
            tables.push_back(table);
}

// Returns 1 once the work has been done, and 0 when there is no document or host or the user
// declines; up to that point no name or link has been changed.
int CReverseReferences::Run(BOOL askConfirmation)
{
    if (!document)
        return 0;
    if (askConfirmation && AfxMessageBox(GetDLLText(kDllAskRebuild), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    int match = kNoAffix;
    BOOL keepCodes = TRUE;
    CTransformDialogHost* dialogs = GetTransformDialogHost();
    if (!dialogs || !dialogs->AskReverseReferences(DiagramWindowOf(state), match, keepCodes))
        return 0;
    CWaitCursor wait;
    if (match == kPrefixes)
        StripAffixes(TRUE);
    else if (match == kSuffixes)
        StripAffixes(FALSE);

    // Key names are compared only after the stripping, because keys such as "A_ID" and "B_ID" may
    // become equal through it.
    ambiguousTables.clear();
    m_ambiguous.clear();
    for (size_t t = 0; t < tables.size(); ++t) {
        CClePrimaire* key = KeyWithColumns(tables[t]);
        // A table already marked needs no pass of its own. If A, B and C have the same key names,
        // the pass for A marks all three.
        if (!key || IsAmbiguous(tables[t]))
            continue;
        for (size_t u = t + 1; u < tables.size(); ++u) {
            CClePrimaire* other = KeyWithColumns(tables[u]);
            if (other && HaveSameKeyNames(key, other)) {
                AddAmbiguous(tables[t]);
                AddAmbiguous(tables[u]);
            }
        }
    }
    // The question is put only if there are such tables. Any answer but yes makes CreateReferences
    // skip them as parents; they can still be children.
    allowAmbiguousKeys = !ambiguousTables.empty() &&
                         AfxMessageBox(GetDLLText(kDllAmbiguousKeys), MB_YESNO | MB_ICONQUESTION) == IDYES;

    {
        // The inner block ends this progress before RestoreNames begins its own.
        Progress progress(AfxLoadString(kIdsCreatingForeignKeys), static_cast<int>(tables.size()));
        CreateReferences();
    }
    // If the names are not to be kept, the attributes stay with their shortened names.
    if (match != kNoAffix && keepCodes)
        RestoreNames();
    return 1;
}

void CReverseReferences::AddAmbiguous(CTable* table)
{
    // The set lets each table into the list only once, however many others share its key names.
    if (m_ambiguous.insert(table).second)
        ambiguousTables.push_back(table);
}

void CReverseReferences::StripAffixes(BOOL prefixes)
{
    Progress progress(GetDLLText(kDllSearchingAffixes), static_cast<int>(tables.size()));
    for (CTable* table : tables) {
        // Drops the mark of an earlier stripping, so that RestoreNames touches only tables
        // stripped this time.
        m_strippedTables.erase(table->GetId());
        StatusProgressStep();
        // A lone attribute has nothing to share an affix with: "CODE" would give "COD" as its
        // prefix.
        if (table->GetAttributeCount() > 1)
            FindCommonAffix(table, prefixes);
    }
}

CString CReverseReferences::CommonAffix(CTable* table, BOOL prefixes) const
{
    const std::vector<CAttribut*> attributes = AttributesOf(table);
    if (attributes.empty())
        return CString();
    const CString first = attributes.front()->ShortName();
    if (first.GetLength() <= 1)
        return CString();
    // Starts from the longest affix the first name allows and shortens it against each further
    // name. For "CLI_ID", "CLI_NAME" and "CLI_CITY" the prefix goes from "CLI_I" to "CLI_" and
    // stays there.
    CString candidate = prefixes ? first.Left(first.GetLength() - 1) : first.Mid(1);
    for (size_t i = 1; i < attributes.size() && !candidate.IsEmpty(); ++i) {
        const CString name = attributes[i]->ShortName();
        // The affix never takes a whole name: something must be left of each.
        const int room = name.GetLength() - 1;
        if (prefixes) {
            // From "ABC" the candidate is "AB"; against the name "AB" both characters match, but
            // room is 1, so "A" remains. An empty name gives a room of -1 and ends with no affix.
            int shared = SharedLeading(candidate, name);
            if (shared > room)
                shared = room;
            candidate = shared > 0 ? candidate.Left(shared) : CString();
        } else {
            // Same rule from the other end: "ID_CLI" starts as "D_CLI" and "NAME_CLI" cuts it to
            // "_CLI".
            int shared = SharedTrailing(candidate, name);
            if (shared > room)
                shared = room;
            candidate = shared >= 1 ? candidate.Right(shared) : CString();
        }
    }
    return candidate;
}

void CReverseReferences::FindCommonAffix(CTable* table, BOOL prefixes)
{
    const std::vector<CAttribut*> attributes = AttributesOf(table);
    const CString candidate = CommonAffix(table, prefixes);
    if (candidate.IsEmpty())
        return;
    // Marked only when there is an affix to take off, so RestoreNames passes over the other
    // tables.
    m_strippedTables.insert(table->GetId());
    // A prefix is also stored on the table; a suffix is kept only within the saved names.
    if (prefixes)
        table->SetAttributePrefix(candidate);
    const int cut = candidate.GetLength();
    for (CAttribut* attribute : attributes) {
        const CString name = attribute->ShortName();
        // The full name is saved by attribute id before the rename, as it is what
        // RestoreTableNames puts back. The cut leaves at least one character because CommonAffix
        // limits the affix to that.
        m_originalNames[attribute->GetId()] = name;
        attribute->RenameShortName(prefixes ? name.Mid(cut) : name.Left(name.GetLength() - cut));
    }
}

void CReverseReferences::RestoreNames()
{
    Progress progress(GetDLLText(kDllRestoringNames), static_cast<int>(tables.size()));
    for (CTable* table : tables) {
        StatusProgressStep();
        if (m_strippedTables.count(table->GetId()))
            RestoreTableNames(table);
    }
}

void CReverseReferences::RestoreTableNames(CTable* table)
{
    // An attribute added since the stripping has no name to go back to.
    for (CAttribut* attribute : AttributesOf(table))
        if (auto original = m_originalNames.find(attribute->GetId()); original != m_originalNames.end())
            attribute->RenameShortName(original->second);
}

// Column order does not matter, but case does: ORDER_ID, LINE equals LINE, ORDER_ID. Since the
// counts are equal, looking from key1 to key2 is enough as long as names do not repeat within a
// key.
BOOL CReverseReferences::HaveSameKeyNames(CClePrimaire* key1, CClePrimaire* key2)
{
    if (!key1 || !key2 || key1->GetAttributeCount() != key2->GetAttributeCount())
        return FALSE;
    for (int i = 0; i < key1->GetAttributeCount(); ++i) {
        CAttribut* column = key1->GetAttribute(i);
        if (!column)
            return FALSE;
        const CString name = column->ShortName();
        BOOL found = FALSE;
        for (int j = 0; j < key2->GetAttributeCount() && !found; ++j)
            if (CAttribut* other = key2->GetAttribute(j))
                found = other->ShortName() == name;
        if (!found)
            return FALSE;
    }
    return TRUE;
}

void CReverseReferences::CreateReferences()
{
    // One step per table looked at as a parent: the progress counts the tables.
    for (CTable* parent : tables) {
        StatusProgressStep();
        CClePrimaire* key = KeyWithColumns(parent);
        if (!key || (!allowAmbiguousKeys && IsAmbiguous(parent)))
            continue;
        // The parent itself is among the children tried, but its key has the same names as itself,
        // so the test below rejects it.
        for (CTable* child : tables) {
            BOOL namesakes = TRUE;
            for (int k = 0; k < key->GetAttributeCount() && namesakes; ++k) {
                CAttribut* column = key->GetAttribute(k);
                namesakes = column && child->FindAttribute(column->ShortName(), TRUE);
            }
            CClePrimaire* childKey = child->GetPrimaryKey();
            // A child whose own key has the same names is taken for a table of equal standing and
            // gets no link. CUSTOMER with key CUSTOMER_ID is linked from ORDER, which holds
            // CUSTOMER_ID but has the key ORDER_ID.
            if (namesakes && (!childKey || !HaveSameKeyNames(key, childKey)))
                CreateReference(parent, child);
        }
    }
}

void CReverseReferences::CreateReference(CTable* parent, CTable* child)
{
    CClePrimaire* key = parent->GetPrimaryKey();
    std::vector<std::pair<CAttribut*, CAttribut*>> pairs;
    // Each pair is the child's attribute first, then the parent's key column. A single column
    // without a namesake gives up before anything is created.
    for (int k = 0; key && k < key->GetAttributeCount(); ++k) {
        CAttribut* column = key->GetAttribute(k);
        CAttribut* namesake = column ? child->FindAttribute(column->ShortName(), TRUE) : nullptr;
        if (!namesake)
            return;
        pairs.emplace_back(namesake, column);
    }
    if (pairs.empty())
        return;
    // A link already holding every pair is not made twice.
    for (int p = child->GetFirstForeignKeyPos(); p >= 0;) {
        auto* existing = DYNAMIC_DOWNCAST(CPatteCle, child->GetNextForeignKey(p));
        if (!existing)
            continue;
        // A link with further couples besides these also counts as existing, so running again over
        // unchanged tables adds no second link.
        BOOL all = TRUE;
        for (const auto& [foreignKey, referenced] : pairs)
            all = all && existing->HasCouple(foreignKey, referenced);
        if (all)
            return;
    }

    // A maximum of 0 or less means no limit.
    const int limit = maxNameLength > 0 ? maxNameLength : 0x7FFFFFFF;
    const CString base = AfxLoadString(kIdsForeignKeyPrefix) + parent->GetName();
    CString name = base.Left(limit);
    // Bounded: the document cannot hold more links than this.
    for (int n = 1; modeldoc::FindObject(document, CPatteCle::kTypeCode, name) && n < 0x7FFFFFFF; ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        // The base is shortened to make room for the number. With a limit of 10, "FK_CUSTOMER" is
        // first cut to "FK_CUSTOME"; if that is taken, the next try is "FK_CUSTO_1", again 10
        // long.
        const int room = limit - suffix.GetLength();
        name = (room > 0 ? base.Left(room) : CString()) + suffix;
    }
    auto* link = new CPatteCle;
    link->SetName(name);
    // The link is still owned here until the document takes it, so a refusal deletes it before
    // either table refers to it.
    if (!modeldoc::AddObject(document, link)) {
        delete link;
        return;
    }
    // The child is the first end and the parent the second; the 1 and 2 given to InsertReference
    // below follow the same order.
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);
    child->InsertReference(-1, link, 1);
    parent->InsertReference(-1, link, 2);
    for (const auto& [foreignKey, referenced] : pairs) {
        link->AddCouple(foreignKey, referenced);
        foreignKey->ResetViewerStyles();
    }
    // Everything below, the optional index included, runs only when figures are wanted.
    if (!withFigures)
        return;
    link->ShowInOtherSubModels(TRUE, nullptr);
    for (int p = child->GetFirstViewerPosition(); p >= 0;)
        if (CFigure* figure = child->GetNextViewer(p))
            figure->SyncItemFigures();
    if (state)
        state->RefreshObjectFigures(child);
    if (const COptionsMLDR* options = modeldoc::GetOptionsMLDR(document); options && options->GetForeignKeyIndex())
        link->CreateIndex();
}

void CTransformationService::RebuildReferences(CDiagramState* state)
{
    if (!state || !state->GetDiagramDocument())
        return;
    // The confirmation is skipped, but Run still shows its dialog. The views are refreshed
    // whatever it returns.
    CReverseReferences(state, TRUE).Run(FALSE);
    // The renamed attributes and the new links show at once.
    modeldoc::AsDocument(state->GetDiagramDocument())->UpdateAllViews(nullptr);
    AfxPumpWaitingMessages();
}

// Records a prefix for each table with at least two attributes that share one, and changes no
// table. With mark FALSE it only clears the earlier findings.
void CReverseReferences::DetectPrefixes(BOOL mark)
{
    m_detectedPrefixes.clear();
    if (!mark)
        return;
    for (CTable* table : tables) {
        if (table->GetAttributeCount() < 2)
            continue;
        const CString prefix = CommonAffix(table, TRUE);
        if (!prefix.IsEmpty())
            m_detectedPrefixes[table->GetId()] = prefix;
    }
}

// Depends on an earlier DetectPrefixes(TRUE); tables without a finding keep the prefix they have.
// The attributes are not renamed here, unlike in FindCommonAffix.
void CReverseReferences::ApplyPrefixes()
{
    for (CTable* table : tables) {
        const auto found = m_detectedPrefixes.find(table->GetId());
        if (found != m_detectedPrefixes.end())
            table->SetAttributePrefix(found->second);
    }
}

BOOL CReverseReferences::IsPrefixMarked(const CTable* table) const
{
    return table && m_detectedPrefixes.count(table->GetId()) != 0;
}

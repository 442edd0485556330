/*
 * Keeps an ordered list of data items and groups under a family text, and answers queries,
 * printing, lookups and copies from that list. The list work goes to m_entries and to
 * CEntryHolder; the methods here supply what is particular to a view: the family, the link number
 * 150 and the way a member joins. View and item refer to each other, so AddMember fills both
 * sides, while AddEntry fills the view's list alone.
 */
#include "objects/conceptual/VueExterne.h"

#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"

IMPLEMENT_SERIAL(CVueExterne, CMethodObject, 0)

CVueExterne::CVueExterne()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
}

CVueExterne::~CVueExterne() = default;

void CVueExterne::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strFamily;
    else
        ar >> m_strFamily;
    SerializeEntries(ar);
}

void CVueExterne::SetFamily(const CString& family)
{
    // An equal text returns before PrepareModify, so setting the same family again does not count
    // as a change.
    if (family == m_strFamily)
        return;
    PrepareModify();
    m_strFamily = family;
}

void CVueExterne::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CEntryHolder::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CVueExterne, *copy))
        target->m_strFamily = m_strFamily;
}

void CVueExterne::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (results && link)
        m_entries.CollectEntryLinks(this, results, link, 150);
}

int CVueExterne::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                   BOOL formatted)
{
    if (kind != kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    if (code == kFamilyCode) {
        text = m_strFamily;
        return kCaractText;
    }
    return CMethodObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CVueExterne::EnumerateForEdition(int kind, int&, CObject* query)
{
    // Members and companions are appended in pairs, in the view's order. Without a result query
    // the members are still counted: a view of two attributes and one group, asked for attributes,
    // returns 2 and collects nothing.
    if (kind != CPropriete::kTypeCode && kind != CAttribut::kTypeCode && kind != CInformation::kTypeCode &&
        kind != CGroupe::kTypeCode)
        return 0;
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    int found = 0;
    for (int i = 0; i < m_entries.GetCount(); ++i)
        if (CMessageObject* member = m_entries.GetAt(i)->GetObject(); member && member->GetTypeCode() == kind) {
            if (results) {
                results->GetResults().AddTail(member);
                results->GetCompanions().AddTail(this);
            }
            ++found;
        }
    return found;
}

BOOL CVueExterne::ApplyConsolidation(BOOL testOnly)
{
    // The two callbacks mirror each other: kMemberLeaves is the item's RemoveExternalView, and
    // AddMember enters the view on the item again.
    return ApplyEntriesConsolidation(
        testOnly, [](CVueExterne* target) { target->m_entries.ReleaseAll(target, kMemberLeaves); }, &AddMember);
}

void CVueExterne::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString& text)
{
    if (linkKind != 150 || !object)
        return;
    // The form of the repetition text depends on the file version; without a document the current
    // version is assumed.
    const WORD version = m_pDocument ? m_pDocument->GetFileVersion() : CMessageDoc::kCurrentFileVersion;
    AddEntry(position, object, CItemRepeat::RepeatTextFromLink(text, version));
}

CItemRepeat* CVueExterne::AddEntry(int position, CMessageObject* object, const CString& repeatText)
{
    return m_entries.InsertThrough(this, position, object, repeatText, m_pDocument);
}

void CVueExterne::CollectSubGroupNames(CStringList* names) const
{
    std::set<const CGroupe*> visited;
    m_entries.CollectSubGroupNames(names, visited);
}

CItemRepeat* CVueExterne::FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse) const
{
    // The set starts empty at each call and goes down with the search, as groups can hold further
    // groups.
    std::set<const CGroupe*> visited;
    return m_entries.FindEntry(name, kind, count, text, recurse, visited);
}

void CVueExterne::CopyEntriesTo(CMessageDoc* viewModel, CVueExterne* target) const
{
    // The callback fills the counterpart of a nested group, through the group's own copy routine
    // and into the same view model.
    CopyEntries(viewModel, target, &AddMember, [viewModel](const CGroupe* group, CGroupe* counterpart) {
        group->CopyEntriesTo(viewModel, counterpart);
    });
}

void CVueExterne::AddMember(CVueExterne* target, CDataItem* item, const CString& repeatText)
{
    // AddEntry gives null for an object already listed, so the item is told of the view only when
    // an entry was really made.
    if (target->AddEntry(-1, item, repeatText))
        item->InsertExternalView(-1, target);
}

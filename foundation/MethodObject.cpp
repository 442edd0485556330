/*
 * Stores the administered texts, dates and flags of a model object and moves them between memory,
 * archives, numbered characteristics and exchange files. The less used texts sit in a block behind
 * m_admin, read through AdminText and written through SetAdminText, or through ModifyAdminText
 * when the change goes into undo. Loading an archive older than kFirstVersionWithObjectIds also
 * fills lists of display records; InitPlacedFigure later takes the record of the sub-model being
 * placed, applies it to the figure and deletes it. Numbered codes select the field in the get,
 * set, import and export methods, but each switch has its own set of codes and its own text
 * formats.
 */
#include "foundation/MethodObject.h"

#include "document/LibrariesHost.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "document/Domains.h"
#include "diagram/ViewerFigures.h"
#include "document/DocumentHeader.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/UserHost.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/SharedUtilities.h"

#include <cstdlib>

// The schema number stays 0 for both classes; the loaders tell old layouts apart by
// ar.GetFileVersion() instead.
IMPLEMENT_SERIAL(CMethodObject, CMessageObject, 0)
IMPLEMENT_SERIAL(CMasterObject, CMethodObject, 0)

namespace {

void DeleteRecords(CObList& list)
{
    // GetNext moves pos on before the record is deleted, so the walk does not depend on the freed
    // object. RemoveAll then drops the dangling pointers.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

// Count, then records of one class only, each owned by the list.
void ReadLegacyRecords(CArchive& ar, CObList& records, const CRuntimeClass* recordClass)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // A null object is skipped, so the list can end up shorter than count.
    for (DWORD i = 0; i < count; ++i)
        if (CObject* record = ar.ReadOwnedObject(recordClass))
            records.AddTail(record);
}

// The record of the placement entry's sub-model, taken out of the list.
CLegacyDisplayRecord* TakeLegacyRecord(CObList& records, CObject* placementEntry)
{
    // An entry of another class, or a null one, gives null here, which callers treat like a
    // sub-model without a record.
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    return entry ? CLegacyDisplayRecord::Take(records, entry->GetSubModelCode()) : nullptr;
}

CString ShownDate(const CTime& time)
{
    CString text;
    // 5 March 1997 gives "05/03/1997".
    text.Format("%02d/%02d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

// "dd/mm/yy" of other tools: midnight of that day, years read as 19yy.
CTime ImportedDate(const CString& text)
{
    // The fields are cut by position, so day and month need two characters each: "05/03/97" gives
    // 5, 3 and 97 + 1900 = 1997.
    const int day = std::atoi(text.Left(2));
    const int month = std::atoi(text.Mid(3, 2));
    const int year = std::atoi(text.Right(2)) + 1900;
    return CTime(year, month, day, 0, 0, 0);
}

} // namespace

CMethodObject::CMethodObject()
{
    if (const CUserHost* app = GetUserHost())
        m_strAuteur = app->GetUserName();
    m_timeCreation = CTime::GetCurrentTime();
    // Copied rather than read from the clock again, so that a new object has two equal times.
    m_timeModification = m_timeCreation;
    if (const CLibrariesHost* frame = GetLibrariesHost(); frame && frame->GetDomaines())
        if (const CDomaine* domain = frame->GetDomaines()->GetCurrentDomaine())
            SetAdminText(kDomaine, domain->m_strName);
}

CMethodObject::~CMethodObject()
{
    // The list does not delete what it points to, so the records must go before m_admin frees the
    // list itself.
    if (m_admin)
        DeleteRecords(m_admin->legacyRecords);
}

const CString& CMethodObject::NoText()
{
    // AdminText returns a reference, so the empty answer needs a string that outlives the call;
    // one static serves every object without a block.
    static const CString none;
    return none;
}

CMethodObject::Administration& CMethodObject::EditAdmin()
{
    if (!m_admin)
        m_admin = std::make_unique<Administration>();
    return *m_admin;
}

void CMethodObject::SetAdminText(int kind, const CString& text)
{
    // An empty text is dropped only while there is no block. Once one exists it must be written: a
    // loaded object may already hold the current domain from its constructor, and an empty stored
    // Domaine has to replace it.
    if (m_admin || !text.IsEmpty())
        EditAdmin().texts[kind] = text;
}

void CMethodObject::ModifyAdminText(int kind, const CString& text)
{
    // Comes before the change so that undo can keep the old text. It runs even if the new text
    // equals the old one.
    PrepareModify();
    SetAdminText(kind, text);
}

void CMethodObject::Serialize(CArchive& ar)
{
    CMessageObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The order of these writes is the file layout and must match the reads below. It is not
        // the order of AdminTextKind: kTexteAdmin1 comes before the times, the two other
        // administration texts after the free characteristics.
        ar << m_strAlias << m_strLibelle << m_strAuteur << AdminText(kTexteAdmin1);
        ar << m_timeCreation << m_timeModification;
        ar << AdminText(kDomaine) << AdminText(kCaractLibre1) << AdminText(kCaractLibre2) << AdminText(kCaractLibre3)
           << AdminText(kTexteAdmin2) << AdminText(kTexteAdmin3);
        ar << static_cast<WORD>(m_bActuel) << static_cast<WORD>(m_bFutur) << static_cast<WORD>(m_bValide);
        return;
    }

    // The texts in their archive order; the administration is made for the
    // first that is not empty.
    const auto readText = [&](int kind) {
        CString text;
        ar >> text;
        SetAdminText(kind, text);
    };
    ar >> m_strAlias >> m_strLibelle >> m_strAuteur;
    readText(kTexteAdmin1);
    m_timeCreation = ReadStoredTime(ar);
    m_timeModification = ReadStoredTime(ar);
    for (int kind : {kDomaine, kCaractLibre1, kCaractLibre2, kCaractLibre3, kTexteAdmin2, kTexteAdmin3})
        readText(kind);
    WORD word = 0;
    ar >> word;
    m_bActuel = word;
    ar >> word;
    m_bFutur = word;
    ar >> word;
    m_bValide = word;

    // What follows exists only in older files and is not written when storing. Settings a file is
    // too old to hold keep their defaults: one name line, alignment 0, aspect not kept.
    const WORD version = ar.GetFileVersion();
    if (version >= kFirstVersionWithObjectIds)
        return;
    if (version >= kFirstVersionWithNameLines) {
        ar >> word;
        m_nNameLines = word;
        ar >> word;
        m_nNameAlignment = word;
    }
    if (version >= kFirstVersionWithKeepAspect) {
        ar >> word;
        m_bKeepAspect = word;
    }
    // EditAdmin makes the block even for a count of zero, so every object loaded from such a file
    // has one.
    ReadLegacyRecords(ar, EditAdmin().legacyRecords, RUNTIME_CLASS(CVueMethodObject));
}

void CMethodObject::SetModified(BOOL modified)
{
    CMessageObject::SetModified(modified);
    // The clock is read after the base call and whatever the flag, so clearing the modified state
    // moves the time too.
    m_timeModification = CTime::GetCurrentTime();
}

void CMethodObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A derived class can pass in its own object, which is then filled here; only a null pointer
    // gets a plain CMethodObject. The cast below relies on any object passed in being a
    // CMethodObject.
    if (!*copy)
        *copy = new CMethodObject;
    CMessageObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CMethodObject*>(*copy);
    target->m_strAlias = m_strAlias;
    target->m_strLibelle = m_strLibelle;
    target->m_strAuteur = m_strAuteur;
    target->m_timeCreation = m_timeCreation;
    target->m_timeModification = m_timeModification;
    // The loop needs kTexteAdmin1 to stay first and kCaractLibre3 last in AdminTextKind. Empty
    // texts are passed too, to clear the domain a new target got from its constructor. The legacy
    // records are not copied; they stay owned by the source.
    if (target != this)
        for (int kind = kTexteAdmin1; kind <= kCaractLibre3; ++kind)
            target->SetAdminText(kind, AdminText(kind));
    target->m_bActuel = m_bActuel;
    target->m_bFutur = m_bFutur;
    target->m_bValide = m_bValide;
}

void CMethodObject::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CFigure::InitPlacedFigure(source, figure, placementEntry);
    if (!m_admin)
        return;
    // The cast holds because Serialize lets only CVueMethodObject records into this list.
    auto* record = static_cast<CVueMethodObject*>(TakeLegacyRecord(m_admin->legacyRecords, placementEntry));
    if (!record)
        return;
    if (figure) {
        figure->PrepareModify();
        // The record's two values are the figure's minimum width and height.
        if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMethodObject, figure))
            viewer->SetMinimumSize(static_cast<int>(record->m_dwords[0]), static_cast<int>(record->m_dwords[1]));
        // These three settings belong to the object, not to the record, yet they reach the figure
        // only when a record was found for its sub-model.
        figure->SetNameLines(m_nNameLines);
        figure->SetNameAlignment(m_nNameAlignment);
        figure->SetKeepAspect(m_bKeepAspect);
    }
    // Taking the record out of the list made this method its owner, so it is deleted even when
    // there is no figure to apply it to.
    delete record;
}

void CMethodObject::SetDomaine(const CString& domaine)
{
    ModifyAdminText(kDomaine, domaine);
}

void CMethodObject::SetAlias(const CString& alias)
{
    ModifyField(m_strAlias, alias);
}

void CMethodObject::SetLibelle(const CString& label)
{
    ModifyField(m_strLibelle, label);
}

int CMethodObject::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                     BOOL formatted)
{
    // The text goes out through the parameter, and the return value tells the caller its kind:
    // text, date or yes/no.
    switch (code) {
    case 5: text = m_strLibelle; return kCaractText;
    case 6: text = m_strAlias; return kCaractText;
    case 10: text = m_strAuteur; return kCaractText;
    case 11: text = ShownDate(m_timeCreation); return kCaractDate;
    case 12: text = ShownDate(m_timeModification); return kCaractDate;
    case 13: text = AdminText(kDomaine); return kCaractText;
    case 14:
    case 15:
    // Relies on the three free characteristics being consecutive in the enum: code 15 gives
    // kCaractLibre1 + 1, which is kCaractLibre2.
    case 16: text = AdminText(kCaractLibre1 + code - 14); return kCaractText;
    case 17: text.Empty(); return kCaractDate;
    case 18: text = YesNoText(m_bActuel); return kCaractYesNo;
    case 19: text = YesNoText(m_bFutur); return kCaractYesNo;
    case 20: text = YesNoText(m_bValide); return kCaractYesNo;
    default: return CMessageObject::GetCharacteristic(context, kind, code, text, index, formatted);
    }
}

void CMethodObject::SetCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 1: {
        if (text == m_strName)
            return;
        // A change of case only, such as "client" to "Client", skips the lookup, which could
        // otherwise find this very object and refuse the new name.
        const BOOL caseOnly = CompareTextNoCase(text, m_strName) == 0;
        if (caseOnly || !m_pDocument || !m_pDocument->FindObject(m_wTypeCode, text)) {
            // The old name is kept because RenameObject needs it after SetName has replaced it. A
            // refused name returns silently, with nothing changed.
            const CString oldName = m_strName;
            SetName(text);
            if (m_pDocument)
                m_pDocument->RenameObject(this, oldName);
        }
        return;
    }
    case 5: m_strLibelle = text; return;
    case 6: m_strAlias = text; return;
    case 7: m_strAnnotation = text; return;
    case 8: m_strText = text; return;
    case 9: SetAssociatedFile(text, 0); return;
    case 13: SetAdminText(kDomaine, text); return;
    case 14:
    case 15:
    case 16: SetAdminText(kCaractLibre1 + code - 14, text); return;
    case 18: m_bActuel = IsYesText(text); return;
    case 19: m_bFutur = IsYesText(text); return;
    case 20: m_bValide = IsYesText(text); return;
    // Other codes, among them the author and the two dates, are ignored here and not passed to the
    // base class.
    default: return;
    }
}

void CMethodObject::SetImportedCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 5: SetLibelle(text); return;
    case 6: SetAlias(text); return;
    case 7: SetAnnotation(text); return;
    case 10: SetAuteur(text); return;
    case 11: m_timeCreation = ImportedDate(text); return;
    case 12: m_timeModification = ImportedDate(text); return;
    case 13: SetDomaine(text); return;
    case 14: SetCaractLibre1(text); return;
    case 15: SetCaractLibre2(text); return;
    case 16: SetCaractLibre3(text); return;
    case 18:
        PrepareModify();
        // The text is not read: receiving the characteristic is enough to set the flag, as for
        // code 19.
        m_bActuel = TRUE;
        return;
    case 19:
        PrepareModify();
        m_bFutur = TRUE;
        return;
    default: CMessageObject::SetImportedCharacteristic(code, text); return;
    }
}

void CMethodObject::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CMessageObject::ExportCharacteristics(receiver, parent);
    // GetExchangeText answers each of these codes and ImportCharacteristic reads each of them
    // back. The author, code 10, is not among them.
    ExportExchangeTexts(receiver, parent, {6, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
}

CString CMethodObject::GetExchangeText(WORD code) const
{
    switch (code) {
    case 5: return m_strLibelle;
    case 6: return m_strAlias;
    // Hour and minute are separated by a slash as well: 14:30 on 5 March 1997 gives "05/03/1997 -
    // 14/30".
    case 11: return m_timeCreation.Format("%d/%m/%Y - %H/%M");
    case 12: return m_timeModification.Format("%d/%m/%Y - %H/%M");
    case 13: return AdminText(kDomaine);
    case 14:
    case 15:
    case 16: return AdminText(kCaractLibre1 + code - 14);
    case 17: return AdminText(kTexteAdmin2);
    case 18: return FlagToText(m_bActuel);
    case 19: return FlagToText(m_bFutur);
    case 20: return FlagToText(m_bValide);
    default: return CMessageObject::GetExchangeText(code);
    }
}

void CMethodObject::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 5: SetLibelle(text); return;
    case 6: SetAlias(text); return;
    case 13: SetDomaine(text); return;
    case 14: SetCaractLibre1(text); return;
    case 15: SetCaractLibre2(text); return;
    case 16: SetCaractLibre3(text); return;
    case 17: SetTexteAdmin2(text); return;
    case 11: SetCreationTime(ParseExchangeDate(text)); return;
    case 12: SetModificationTime(ParseExchangeDate(text)); return;
    case 18:
    case 19:
    case 20: {
        PrepareModify();
        // Only the exact text "1" sets the flag; "OUI", which belongs to the displayed form, would
        // clear it. The conditional below yields the member itself, so code 19 assigns m_bFutur.
        const BOOL flag = text == "1";
        (code == 18 ? m_bActuel : code == 19 ? m_bFutur : m_bValide) = flag;
        return;
    }
    default: CMessageObject::ImportCharacteristic(code, text); return;
    }
}

BOOL CMethodObject::IsActivity() const { return FALSE; }

BOOL CMethodObject::FindLinkWith(CMethodObject*, CMessageObject** link)
{
    // Cleared so that the caller is not left with an old pointer; link itself may be null.
    if (link)
        *link = nullptr;
    return FALSE;
}

void CMethodObject::SetIdentifier(BOOL) {}
// An object without a linked-code list answers -1, the same value RemoveLinkedId gives for an id
// it does not find.
int CMethodObject::InsertLinkedCode(int, CMessageObject*) { return -1; }
int CMethodObject::RemoveLinkedCode(CMessageObject*) { return -1; }

void CMethodObject::SetCreationTime(const CTime& time)
{
    ModifyField(m_timeCreation, time);
}

void CMethodObject::SetModificationTime(const CTime& time)
{
    ModifyField(m_timeModification, time);
}

BOOL CMethodObject::HasDomaine() const { return TRUE; }

void CMethodObject::SetAuteur(const CString& text)
{
    ModifyField(m_strAuteur, text);
}

void CMethodObject::SetCaractLibre1(const CString& text) { ModifyAdminText(kCaractLibre1, text); }

void CMethodObject::SetCaractLibre2(const CString& text) { ModifyAdminText(kCaractLibre2, text); }

void CMethodObject::SetCaractLibre3(const CString& text) { ModifyAdminText(kCaractLibre3, text); }

// Any nonzero flag is stored as TRUE. Serialize narrows the flags to a WORD, where a raw value
// such as 0x10000 would turn into 0.
void CMethodObject::SetActuelFlag(BOOL flag) { ModifyField(m_bActuel, flag ? TRUE : FALSE); }
void CMethodObject::SetFuturFlag(BOOL flag) { ModifyField(m_bFutur, flag ? TRUE : FALSE); }
void CMethodObject::SetValideFlag(BOOL flag) { ModifyField(m_bValide, flag ? TRUE : FALSE); }

void CMethodObject::SetTexteAdmin1(const CString& text) { ModifyAdminText(kTexteAdmin1, text); }

void CMethodObject::SetTexteAdmin2(const CString& text) { ModifyAdminText(kTexteAdmin2, text); }

void CMethodObject::SetTexteAdmin3(const CString& text) { ModifyAdminText(kTexteAdmin3, text); }

// --- CMasterObject ------------------------------------------------------------------------

CMasterObject::~CMasterObject() { DeleteRecords(m_masterRecords); }

void CMasterObject::Serialize(CArchive& ar)
{
    CMethodObject::Serialize(ar);
    // In old files this second list follows the whole CMethodObject part, its own list included,
    // so the base call must come first.
    if (ar.IsLoading() && ar.GetFileVersion() < kFirstVersionWithObjectIds) {
        ReadLegacyRecords(ar, m_masterRecords, RUNTIME_CLASS(CVueMasterObject));
    }
}

void CMasterObject::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    // The base takes the matching record from its own list and this method takes another from
    // m_masterRecords, both for the same placement entry. Either may be missing without affecting
    // the other.
    CMethodObject::InitPlacedFigure(source, figure, placementEntry);
    auto* record = static_cast<CVueMasterObject*>(TakeLegacyRecord(m_masterRecords, placementEntry));
    if (!record)
        return;
    if (figure) {
        figure->PrepareModify();
        if (auto* master = DYNAMIC_DOWNCAST(CViewerMasterObject, figure))
            master->SetHeaderHeight(record->m_wWord);
    }
    delete record;
}

int CMethodObject::InsertLinkedId(VRLongDWordArray& ids, int position, CMessageObject* object)
{
    if (!object)
        return -1;
    PrepareModify();
    const DWORD id = static_cast<DWORD>(object->GetId());
    // With three ids, position 3 is still valid and inserts at the end, while -1 or 4 appends;
    // each of them returns 3. Duplicates are not looked for.
    if (position < 0 || position > ids.GetSize()) {
        ids.Add(id);
        return ids.GetSize() - 1;
    }
    ids.InsertAt(position, id);
    return position;
}

int CMethodObject::RemoveLinkedId(VRLongDWordArray& ids, CMessageObject* object)
{
    if (!object)
        return -1;
    const DWORD id = static_cast<DWORD>(object->GetId());
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id) {
            // Called only once the id is found, so a failed removal records nothing. Only the
            // first match is removed.
            PrepareModify();
            ids.RemoveAt(i);
            return i;
        }
    return -1;
}

CHeaderVueObject* CMethodObject::FindSubModelEntry(WORD subModel) const
{
    // Each step yields null if the one before did, so an object without document, header,
    // registration or view gets null. The entry is searched by the registration's id, not by this
    // object's own.
    const CDocumentHeader* header = m_pDocument ? m_pDocument->GetHeader() : nullptr;
    const CProjectObject* registration = header ? header->FindRegistrationByName(GetTypeCode(), GetName()) : nullptr;
    const CProjectVue* view = registration ? header->FindProjectVue(subModel) : nullptr;
    return view ? view->FindObject(registration->GetObjectId()) : nullptr;
}

BOOL CMethodObject::HasSubModelState2(int subModel) const
{
    if (!m_pDocument)
        return FALSE;
    // The document was tested above because a subModel of 0 asks it for the current code.
    const WORD code = subModel ? static_cast<WORD>(subModel) : m_pDocument->GetCurrentSubModelCode();
    const CHeaderVueObject* shown = FindSubModelEntry(code);
    return shown && shown->GetState() == 2;
}

#include "objects/relational/Attribut.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/DataItemFigures.h"
#include "platform/vrdll/StringIds.h"
#include "records/ResultatControle.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "diagram/VuePartielle.h"
#include "document/ModelAccess.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/relational/RelationalDialogHost.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/CleEtrangere.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "objects/relational/VueSQL.h"

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_SERIAL(CAttribut, CDataItem, 0)

namespace {

constexpr WORD kRelationalItemKind = 54;
constexpr short kLogicalNameKind = 3;
// Bounds the numbering of a name that stays taken.
constexpr int kMaxNameCounter = 100000;

// Each referential link in the list, resolved.
template <class Next> void ForEachLink(CTable* table, int first, Next next, const std::function<void(CPatteCle*)>& visit)
{
    if (!table)
        return;
    for (int position = first; position >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, next(position)))
            visit(link);
}

void ForEachForeignKey(CTable* table, const std::function<void(CPatteCle*)>& visit)
{
    if (table)
        ForEachLink(table, table->GetFirstForeignKeyPos(), [table](int& p) { return table->GetNextForeignKey(p); },
                    visit);
}

void ForEachReferencingLink(CTable* table, const std::function<void(CPatteCle*)>& visit)
{
    if (table)
        ForEachLink(table, table->GetFirstReferencingLinkPos(),
                    [table](int& p) { return table->GetNextReferencingLink(p); }, visit);
}

void ForEachCouple(CPatteCle* link, const std::function<void(CCoupleAttributs*)>& visit)
{
    for (int position = link->GetFirstCouplePosition(); position >= 0;)
        if (CCoupleAttributs* couple = link->GetNextCouple(position))
            visit(couple);
}

// Whether one of the link's couples has the attribute as its foreign-key attribute.
BOOL HoldsAsForeignKey(CPatteCle* link, LONG attributeId)
{
    BOOL found = FALSE;
    ForEachCouple(link, [&](CCoupleAttributs* couple) { found = found || couple->GetForeignKeyId() == attributeId; });
    return found;
}

} // namespace

CAttribut::CAttribut() { m_wTypeCode = kTypeCode; }

CAttribut::~CAttribut() { relational::ClearExtendedAttributes(m_extended, 0); }

void CAttribut::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        if (clipboard) {
            CMessageObject* origin = FindObjectById(m_lOriginAttribute);
            CMessageObject* source = FindObjectById(m_lSourceTable);
            ar << (origin ? origin->GetName() : CString()) << static_cast<WORD>(source ? source->GetTypeCode() : 0)
               << (source ? source->GetName() : CString());
        } else {
            ar << m_lTable << m_lPrimaryKey << m_lOriginAttribute << m_lSourceTable;
        }
        ar << m_strLogicalName << m_strExpression;
        relational::WriteExtendedAttributes(ar, m_extended);
        if (!clipboard) {
            m_indexes.Serialize(ar);
            m_derivedColumns.Serialize(ar);
        }
        return;
    }
    const WORD version = ar.GetFileVersion();
    if (version >= kFirstVersionWithObjectIds) {
        if (clipboard)
            ar >> m_strOriginName >> m_wSourceKind >> m_strSourceName;
        else
            ar >> m_lTable >> m_lPrimaryKey >> m_lOriginAttribute >> m_lSourceTable;
        ar >> m_strLogicalName >> m_strExpression;
    }
    relational::ReadExtendedAttributes(ar, m_extended, version);
    if (version >= kFirstVersionWithObjectIds && !clipboard) {
        m_indexes.Serialize(ar);
        m_derivedColumns.Serialize(ar);
    }
}

void CAttribut::SetDocument(CMessageDoc* document)
{
    CDataItem::SetDocument(document);
    m_indexes.SetDocument(document);
}

WORD CAttribut::DeleteDependents(WORD mode)
{
    SetPrimaryKey(nullptr);
    SetSourceTable(nullptr);
    SetOriginAttribute(nullptr);
    while (m_indexes.GetCount() > 0) {
        const int last = m_indexes.GetCount() - 1;
        const LONG id = m_indexes.GetIdAt(last);
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, m_indexes.GetObjectAt(last)))
            index->RemoveColumn(this);
        if (m_indexes.GetCount() == last + 1 && m_indexes.GetIdAt(last) == id)
            m_indexes.RemoveAt(last);
    }
    if (CTable* table = GetTable()) {
        if (!table->OfferAttributeMerge(this))
            mode = table->DeleteAttributeLinks(mode, this);
        table->NotifyViewsOfDeletedAttribute(this);
        SetTable(nullptr);
    }
    // Each deletion takes the column out of this list through SetOriginAttribute;
    // an entry left behind (an id that no longer resolves) is dropped here.
    while (m_derivedColumns.GetSize() > 0) {
        const LONG id = static_cast<LONG>(m_derivedColumns[0]);
        if (CAttribut* column = GetDerivedColumnAt(0); column && m_pDocument)
            modeldoc::DeleteObject(m_pDocument, column, 99);
        if (m_derivedColumns.GetSize() > 0 && static_cast<LONG>(m_derivedColumns[0]) == id)
            m_derivedColumns.RemoveAt(0);
    }
    return CDataItem::DeleteDependents(mode);
}

void CAttribut::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CAttribut;
    CDataItem::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CAttribut, *copy);
    if (!target)
        return;
    target->m_strLogicalName = m_strLogicalName;
    target->m_strExpression = m_strExpression;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    if (!withIdentity)
        return;
    target->m_lTable = m_lTable;
    target->m_lPrimaryKey = m_lPrimaryKey;
    target->m_lOriginAttribute = m_lOriginAttribute;
    target->m_lSourceTable = m_lSourceTable;
    m_indexes.CopyTo(target->m_indexes);
    target->m_derivedColumns.Copy(m_derivedColumns);
}

CMessageObject* CAttribut::GetOwner() const { return GetTable(); }

CTable* CAttribut::GetTable() const { return ObjectById<CTable>(m_lTable); }

void CAttribut::SetTable(CTable* table)
{
    if (CTable* former = nullptr; Repoint(m_lTable, table, former) && former)
        former->RemoveAttribute(this);
}

CClePrimaire* CAttribut::GetPrimaryKey() const { return ObjectById<CClePrimaire>(m_lPrimaryKey); }

void CAttribut::SetPrimaryKey(CClePrimaire* key)
{
    CClePrimaire* former = nullptr;
    if (!Repoint(m_lPrimaryKey, key, former))
        return;
    if (former)
        former->RemoveAttribute(this);
    ResetViewerStyles();
}

int CAttribut::InsertDependent(int position, CMessageObject* index)
{
    return InsertIdOf(m_indexes, position, index);
}

int CAttribut::RemoveDependent(CMessageObject* index) { return RemoveIdOf(m_indexes, index); }

void CAttribut::SetLogicalName(const CString& name)
{
    ModifyField(m_strLogicalName, name);
}

void CAttribut::SetExpression(const CString& expression)
{
    ModifyField(m_strExpression, expression);
}

// --- Columns of SQL views ---------------------------------------------------------------------

CAttribut* CAttribut::GetOriginAttribute() const { return ObjectById<CAttribut>(m_lOriginAttribute); }

void CAttribut::SetOriginAttribute(CAttribut* origin)
{
    if (CAttribut* former = nullptr; Repoint(m_lOriginAttribute, origin, former) && former)
        former->RemoveDerivedColumn(this);
}

CTable* CAttribut::GetSourceTable() const { return ObjectById<CTable>(m_lSourceTable); }

void CAttribut::SetSourceTable(CTable* table)
{
    if (CTable* former = nullptr; Repoint(m_lSourceTable, table, former) && former)
        former->RemoveLinkedAttributeCode(this);
}

CAttribut* CAttribut::GetDerivedColumnAt(int index) const
{
    if (index < 0 || index >= m_derivedColumns.GetSize() || !m_pDocument)
        return nullptr;
    return DYNAMIC_DOWNCAST(CAttribut, modeldoc::FindById(m_pDocument, static_cast<LONG>(m_derivedColumns[index])));
}

int CAttribut::InsertDerivedColumn(int position, CAttribut* column)
{
    if (!column)
        return -1;
    const LONG id = column->GetId();
    for (int i = 0; i < m_derivedColumns.GetSize(); ++i)
        if (static_cast<LONG>(m_derivedColumns[i]) == id)
            return i;
    PrepareModify();
    if (position < 0 || position > m_derivedColumns.GetSize())
        position = m_derivedColumns.GetSize();
    m_derivedColumns.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

int CAttribut::RemoveDerivedColumn(CAttribut* column) { return RemoveIdCode(m_derivedColumns, column); }

// --- Keys ------------------------------------------------------------------------------------

BOOL CAttribut::IsInAlternateKey() const
{
    for (int position = m_indexes.GetFirstPosition(); position >= 0;)
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, m_indexes.GetNextObject(position)); index && index->IsAlternateKey())
            return TRUE;
    return FALSE;
}

BOOL CAttribut::IsKeyAttribute() const
{
    if (IsInPrimaryKey() || IsInAlternateKey())
        return TRUE;
    BOOL found = FALSE;
    ForEachForeignKey(GetTable(), [&](CPatteCle* link) {
        if (link->IsMandatory() && HoldsAsForeignKey(link, GetId()))
            found = TRUE;
    });
    return found;
}

BOOL CAttribut::IsDerived() const
{
    // The transformation code is what the conceptual-to-logical passage leaves on what it builds.
    if (GetTransformCode() != 0)
        return TRUE;
    BOOL found = FALSE;
    ForEachForeignKey(GetTable(), [&](CPatteCle* link) {
        if (link->GetSource() != 0 && HoldsAsForeignKey(link, GetId()))
            found = TRUE;
    });
    if (found)
        return TRUE;
    if (CClePrimaire* key = GetPrimaryKey(); key && key->GetTransformCode() != 0)
        return TRUE;
    for (int position = m_indexes.GetFirstPosition(); position >= 0;)
        if (CMessageObject* index = m_indexes.GetNextObject(position); index && index->GetTransformCode() != 0)
            return TRUE;
    return FALSE;
}

void CAttribut::CollectReferencedChain(CObList* list) const
{
    if (!list)
        return;
    ForEachForeignKey(GetTable(), [&](CPatteCle* link) {
        ForEachCouple(link, [&](CCoupleAttributs* couple) {
            if (couple->GetForeignKeyId() != GetId())
                return;
            CAttribut* referenced = couple->GetReferencedAttribute();
            // The list is the visited set: a cycle of links ends here.
            if (!referenced || list->Find(referenced))
                return;
            list->AddTail(referenced);
            referenced->CollectReferencedChain(list);
        });
    });
}

// --- Extended attributes ---------------------------------------------------------------------

void CAttribut::ClearExtendedAttributes(WORD set) { relational::ClearExtendedAttributes(m_extended, set); }

void CAttribut::GetExtendedAttributeSet(WORD set, CMapWordToOb& map) const
{
    map.RemoveAll();
    for (POSITION pos = m_extended.Map().GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        m_extended.Map().GetNextAssoc(pos, key, value);
        if (key.GetLength() != 10)
            continue;
        const unsigned keySet = static_cast<unsigned>(atoi(static_cast<LPCTSTR>(key.Left(5))));
        if (set != 0 && keySet != set)
            continue;
        map.SetAt(static_cast<WORD>(atoi(static_cast<LPCTSTR>(key.Mid(5)))), value);
    }
}

void CAttribut::SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value)
{
    relational::SetExtendedAttribute(m_extended, set, key, value);
}

// --- Copy, prefix and propagation ------------------------------------------------------------

CAttribut* CAttribut::CopyToTable(CTable* table, int* position, BOOL atStart, BOOL afterPrimaryKey, BOOL afterKeys,
                                  CString suffix, BOOL suffixOnClash)
{
    CMessageDoc* document = table ? table->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    CVRObject* made = nullptr;
    Clone(&made, 0, 0, FALSE);
    auto* copy = DYNAMIC_DOWNCAST(CAttribut, made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->SetId(0);
    copy->CVRObject::SetDocument(nullptr);

    const COptionsMLDR* options = GetOptionsMLDR();
    const int maxLength = options ? options->GetNameMaxLength() : modeldoc::GetNameMaxLength(document);
    const CString shortName = copy->ShortName();
    if (!suffix.IsEmpty()) {
        if (shortName.GetLength() + suffix.GetLength() + 1 > maxLength) {
            const int room = maxLength - shortName.GetLength() - 1;
            suffix = room > 0 ? suffix.Left(room) : CString();
        }
        if (!suffix.IsEmpty())
            modeldoc::CheckObjectName(document, kLogicalNameKind, nullptr, &suffix, FALSE);
    }
    CString base = shortName;
    if (!suffix.IsEmpty() && (!suffixOnClash || table->FindAttribute(table->QualifyItemName(base), FALSE)))
        base += "_" + suffix;
    CString candidate = table->QualifyItemName(base);
    if (table->FindAttribute(candidate, FALSE)) {
        // Room for the number: the last two characters give way to a long name.
        const CString stem = base.GetLength() + 2 > maxLength && base.GetLength() > 2 ? base.Left(base.GetLength() - 2)
                                                                                     : base;
        for (int counter = 1; counter < kMaxNameCounter; ++counter) {
            CString numbered;
            numbered.Format("%s_%d", static_cast<LPCTSTR>(stem), counter);
            candidate = table->QualifyItemName(numbered);
            if (!table->FindAttribute(candidate, FALSE))
                break;
        }
    }
    copy->SetName(candidate);
    copy->m_dwWordA = 0;
    copy->m_dwWordB = 0;
    if (!modeldoc::AddObject(document, copy)) {
        delete copy;
        return nullptr;
    }

    int at = position ? *position : -1;
    if (at == -1) {
        const auto leading = [table](const std::function<BOOL(CAttribut*)>& counts) {
            int count = 0;
            for (int p = table->GetFirstAttributePos(); p >= 0;) {
                CAttribut* attribute = table->GetNextAttribute(p);
                if (!attribute || !counts(attribute))
                    break;
                ++count;
            }
            return count;
        };
        if (atStart)
            at = 0;
        else if (afterPrimaryKey)
            at = leading([](CAttribut* a) { return a->IsInPrimaryKey(); });
        else if (afterKeys)
            at = leading([table](CAttribut* a) { return a->IsInPrimaryKey() || table->CountForeignKeysWith(a) > 0; });
    }
    const int asked = at;
    at = table->InsertAttribute(asked, copy);
    // A position outside the list appends rather than leave the copy out of its table.
    if (at < 0 && asked >= 0)
        at = table->InsertAttribute(-1, copy);
    if (position)
        *position = at;
    copy->SetTable(table);
    copy->ResetViewerStyles();
    return copy;
}

void CAttribut::ApplyAttributePrefix(const CString& oldPrefix)
{
    CTable* table = GetTable();
    if (!table || !m_pDocument)
        return;
    const CString current = ShortName();
    CString shortName = table->GetAttributePrefix() + current.Mid(std::min(oldPrefix.GetLength(), current.GetLength()));
    modeldoc::CheckObjectName(m_pDocument, kLogicalNameKind, nullptr, &shortName, FALSE);
    const auto takenByAnother = [&](const CString& name) {
        CMessageObject* other = modeldoc::FindObject(m_pDocument, kTypeCode, name);
        return other && other != this;
    };
    CString name = table->QualifyItemName(shortName);
    for (int counter = 1; takenByAnother(name) && counter < kMaxNameCounter; ++counter) {
        CString numbered;
        numbered.Format("%s_%d", static_cast<LPCTSTR>(shortName), counter);
        name = table->QualifyItemName(numbered);
    }
    if (name == m_strName)
        return;
    const CString oldName = m_strName;
    SetName(name);
    modeldoc::RenameObject(m_pDocument, this, oldName);
}

void CAttribut::PropagateChange(CWnd* parent, int* mode, BOOL downOnly)
{
    int copyAll = 2;
    if (!mode)
        mode = &copyAll;
    CObList visited;
    visited.AddTail(this);
    CObList repaint;
    PropagateFrom(parent, mode, !downOnly, downOnly, visited, repaint);
    for (POSITION pos = repaint.GetHeadPosition(); pos;)
        static_cast<CTable*>(repaint.GetNext(pos))->Invalidate();
}

void CAttribut::PropagateFrom(CWnd* parent, int* mode, BOOL up, BOOL downOnly, CObList& visited, CObList& repaint)
{
    CTable* table = GetTable();
    if (!table)
        return;
    const auto reach = [&](CAttribut* target, BOOL targetUp) {
        if (!target || visited.Find(target))
            return;
        CopyDefinitionAlongJoin(parent, target, mode);
        visited.AddTail(target);
        target->PropagateFrom(parent, mode, targetUp, downOnly, visited, repaint);
        if (CTable* other = target->GetTable(); other && !repaint.Find(other))
            repaint.AddTail(other);
    };
    ForEachReferencingLink(table, [&](CPatteCle* link) {
        ForEachCouple(link, [&](CCoupleAttributs* couple) {
            if (couple->GetReferencedId() == GetId())
                reach(couple->GetForeignKeyAttribute(), !downOnly);
        });
    });
    if (!up)
        return;
    ForEachForeignKey(table, [&](CPatteCle* link) {
        ForEachCouple(link, [&](CCoupleAttributs* couple) {
            if (couple->GetForeignKeyId() == GetId())
                reach(couple->GetReferencedAttribute(), TRUE);
        });
    });
}

void CAttribut::CopyDefinitionAlongJoin(CWnd* parent, CAttribut* target, int* mode)
{
    if (*mode == 0)
        return;
    if (*mode == 1) {
        CRelationalDialogHost* host = GetRelationalDialogHost();
        BOOL all = FALSE;
        if (!host || !host->AskCopyAttributeDefinition(parent, GetName(), target->GetName(), all)) {
            *mode = 0;
            return;
        }
        if (all)
            *mode = 2;
    }
    target->SetLength(m_wLength);
    target->SetDecimals(m_wDecimals);
    target->SetMandatory(m_bMandatory);
    target->SetDataType(m_dwDataType);
    target->SetRepeated(m_bRepeated);
    target->SetOccurrences(m_dwOccurrences);
    target->SetFormat(Extra().format);
    target->SetStable(m_bStable);
    target->SetComputed(m_bComputed);
    target->SetMinValue(Extra().minValue);
    target->SetDefaultValue(Extra().defaultValue);
    target->SetMaxValue(Extra().maxValue);
    target->SetUserType(m_wUserType);
    target->SetConstraintName(Extra().constraintName);
    target->DeleteCodedValues();
    CObArray values;
    GetCodedValues(values);
    for (int i = 0; i < values.GetSize(); ++i)
        target->AddCodedValue(static_cast<CValeurCodee*>(values[i]));
    target->PrepareModify();
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
}

// --- Model-object interface ------------------------------------------------------------------

CString CAttribut::GetDisplayName(const CString& separator, BOOL withKind) const
{
    if (m_lOriginAttribute == 0 && m_lSourceTable != 0) {
        CString name = m_strLogicalName;
        if (name.IsEmpty())
            if (CTable* source = GetSourceTable())
                name = source->GetName();
        return name + ".*";
    }
    CString text;
    if (withKind)
        text = AfxLoadString(GetKindLabelId()) + (separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator);
    const CString owner = OwnerName();
    if (owner.IsEmpty())
        return text + ShortName();
    const COptionsGenerales* options = GetOptionsGenerales();
    const int kind = m_pDocument ? modeldoc::GetModelKind(m_pDocument) : 0;
    if (options && options->GetInvertedNames(kind))
        return text + ShortName() + "." + owner;
    return text + owner + "." + ShortName();
}

void CAttribut::OnRenamed(const CString& previousName)
{
    CDataItem::OnRenamed(previousName);
    const int dot = previousName.Find('.');
    const CString oldShort = dot < 0 ? previousName : previousName.Mid(dot + 1);
    const CString newShort = ShortName();
    if (oldShort == newShort)
        return;
    CObList views;
    // A copy: a rename may reach back into this list through the columns' own renames.
    std::vector<CAttribut*> columns;
    for (int i = 0; i < m_derivedColumns.GetSize(); ++i)
        columns.push_back(GetDerivedColumnAt(i));
    for (CAttribut* column : columns) {
        if (!column || column->ShortName().CompareNoCase(oldShort) != 0)
            continue;
        column->RenameShortName(newShort);
        if (CTable* view = column->GetTable(); view && !views.Find(view))
            views.AddTail(view);
    }
    for (POSITION pos = views.GetHeadPosition(); pos;)
        static_cast<CTable*>(views.GetNext(pos))->Invalidate();
}

BOOL CAttribut::IsSelectableItem() const { return !(m_lOriginAttribute == 0 && m_lSourceTable != 0); }

void CAttribut::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    CTable* table = GetTable();
    const auto addOnce = [results](CMessageObject* object) {
        if (object && !results->GetResults().Find(object))
            results->InsertSorted(object);
    };
    switch (link->m_wRole) {
    case 34:
        ForEachReferencingLink(table, [&](CPatteCle* reference) { addOnce(reference->FindForeignKeyAttribute(this)); });
        return;
    case 68:
        if (table && table->GetTypeCode() == CTable::kTypeCode)
            results->InsertSorted(table);
        return;
    case 72:
        results->InsertSortedIfAny(GetPrimaryKey());
        return;
    case 74:
        for (int position = m_indexes.GetFirstPosition(); position >= 0;)
            if (CMessageObject* index = m_indexes.GetNextObject(position))
                results->InsertSorted(index);
        return;
    case 75:
        ForEachForeignKey(table, [&](CPatteCle* foreignKey) {
            if (HoldsAsForeignKey(foreignKey, GetId()))
                addOnce(foreignKey);
        });
        return;
    case 78:
        ForEachForeignKey(table, [&](CPatteCle* foreignKey) { addOnce(foreignKey->FindReferencedAttribute(this)); });
        return;
    case 160:
        if (table && table->GetTypeCode() == CVueSQL::kTypeCode)
            results->InsertSorted(table);
        return;
    case 181: CollectRegisteredMockupFiles(results); return;
    default: CDataItem::CollectLinkedObjects(results, link); return;
    }
}

int CAttribut::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    if (kind == CTable::kTypeCode || kind == CVueSQL::kTypeCode)
        return CTable::AnswerForItemTable(GetTable(), code, text, index, formatted);
    if (kind != kTypeCode && kind != kRelationalItemKind)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    switch (code) {
    case 1:
        if (m_lOriginAttribute == 0 && m_lSourceTable != 0) {
            text = GetDisplayName(CString(), FALSE);
            return kCaractText;
        }
        break;
    case 57: text = YesNoText(IsInPrimaryKey()); return kCaractYesNo;
    case 58: {
        CTable* table = GetTable();
        text = YesNoText(table && table->CountForeignKeysWith(this) > 0);
        return kCaractYesNo;
    }
    case 60:
    case 61: {
        text.Empty();
        auto* owner = DYNAMIC_DOWNCAST(CIndex, context);
        if (!owner)
            return kCaractText;
        const CItemIndex* column = owner->FindColumn(this);
        const BOOL ascending = column && column->GetOrder() != 0;
        const BOOL descending = column && column->GetOrder() == 0;
        text = YesNoText(code == 60 ? ascending : descending);
        return kCaractYesNo;
    }
    case 65: text = YesNoText(m_indexes.GetCount() > 0); return kCaractYesNo;
    case 113: text = YesNoText(IsInAlternateKey()); return kCaractYesNo;
    default: break;
    }
    return CDataItem::GetCharacteristic(context, kind, code, text, index, formatted);
}

int CAttribut::EnumerateForEdition(int kind, int& position, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return CDataItem::EnumerateForEdition(kind, position, query);
    int count = 0;
    const auto add = [&](CMessageObject* object, CObject* companion) {
        if (!object)
            return;
        results->InsertSorted(object, companion);
        ++count;
    };
    CTable* table = GetTable();
    switch (kind) {
    case kTypeCode:
        for (int at = GetFirstComponentPos(); at >= 0;)
            add(GetNextComponent(at), this);
        return count;
    case CClePrimaire::kTypeCode: add(GetPrimaryKey(), this); return count;
    case CCleEtrangere::kTypeCode:
        ForEachForeignKey(table, [&](CPatteCle* link) {
            if (HoldsAsForeignKey(link, GetId()))
                add(link, this);
        });
        return count;
    case CIndex::kTypeCode:
        for (int at = m_indexes.GetFirstPosition(); at >= 0;)
            add(m_indexes.GetNextObject(at), this);
        return count;
    case CVueSQL::kTypeCode:
        if (table && table->GetTypeCode() == CVueSQL::kTypeCode)
            add(table, this);
        return count;
    default: return CDataItem::EnumerateForEdition(kind, position, query);
    }
}

BOOL CAttribut::CanBeShownIn(CVuePartielle* subModel) const
{
    CTable* table = GetTable();
    return subModel && table && subModel->FindFigureOf(table, nullptr, nullptr) != nullptr;
}

void CAttribut::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text)
{
    switch (linkKind) {
    case 5:
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            SetTable(table);
        return;
    case 6:
        if (auto* key = DYNAMIC_DOWNCAST(CClePrimaire, object))
            SetPrimaryKey(key);
        return;
    case 22:
        if (object)
            InsertReference(-1, object, -1);
        return;
    case 38:
        if (object)
            InsertDependent(position, object);
        return;
    default: CDataItem::AttachLinkedObject(linkKind, object, position, side, text); return;
    }
}

int CAttribut::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                                  CWnd*)
{
    CTable* table = GetTable();
    if (table && table->GetTypeCode() == CVueSQL::kTypeCode) {
        static constexpr UINT kTitles[] = {1073, 1075};
        static constexpr UINT kTemplates[] = {5066, 115};
        return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
    }
    static constexpr UINT kTitles[] = {1073, 1078, 1075};
    static constexpr UINT kTemplates[] = {5066, 144, 115};
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

int CAttribut::RunChecks(CResultatControle* run)
{
    const int result = CDataItem::RunChecks(run);
    if (!run)
        return result;
    CTable* table = GetTable();
    if (table && table->GetTypeCode() == CVueSQL::kTypeCode)
        return result;
    const auto check = [&](short code, bool hit) {
        if (hit && run->IsCheckActive(code, static_cast<short>(kTypeCode), 0))
            run->AddMessage(this, code, CString());
    };
    check(24, m_bComputed && !HasComputingRule());
    check(39, m_wLength == 0 && m_dwDataType != kOtherDataType);
    check(40, (m_dwDataType == kOtherDataType && Extra().otherTypeName.IsEmpty() && !m_bCounter) ||
                  m_dwDataType < kFirstDataType || m_dwDataType > kOtherDataType);
    check(55, m_bRepeated);
    const CAttribut* origin = GetOriginAttribute();
    check(54, GetComponentCount() > 0 || (origin && origin->GetComponentCount() > 0));
    return result;
}

void CAttribut::SetImportedCharacteristic(WORD code, const CString& text)
{
    if (code == 58)
        return;
    if (code != 57) {
        CDataItem::SetImportedCharacteristic(code, text);
        return;
    }
    CTable* table = GetTable();
    if (!table || !m_pDocument || text.IsEmpty() || (text[0] != 'C' && text[0] != 'U'))
        return;
    CClePrimaire* key = table->GetPrimaryKey();
    if (!key) {
        key = new CClePrimaire;
        key->SetName(table->QualifyItemName(AfxLoadString(kIdsPrimaryKeyPrefix) + table->GetName()));
        if (!modeldoc::AddObject(m_pDocument, key)) {
            delete key;
            return;
        }
        key->SetTable(table, TRUE);
        table->SetPrimaryKey(key, TRUE);
    }
    if (!IsInPrimaryKey() && key->FindAttribute(GetId()) < 0) {
        key->InsertAttribute(-1, this);
        SetPrimaryKey(key);
    }
}

void CAttribut::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    CMessageObject::ExportObject(receiver, progress);
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

CFigure* CAttribut::CreateViewer()
{
    return new CViewerAttribut;
}

void CAttribut::ApplyTypeDefaults()
{
    CDataItem::ApplyTypeDefaults();
    if (m_dwDataType < kFirstDataType || m_dwDataType > kLastKnownDataType)
        return;
    const COptionsMLDR* options = GetOptionsMLDR();
    if (!options)
        return;
    const int index = static_cast<int>(m_dwDataType - kFirstDataType);
    const int length = options->GetTypeLength(index);
    if (length <= 0)
        return;
    m_wLength = static_cast<WORD>(length);
    if (const int decimals = options->GetTypeDecimals(index); decimals > 0)
        m_wDecimals = static_cast<WORD>(decimals);
}

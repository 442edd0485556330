// The step "Relations": each relation, by the cardinalities of its legs,
// becomes a foreign key between the tables of its entities (the parent's
// key copied into the child) or a table of its own with one foreign key per
// leg. The foreign-key creation and key migration serve the other steps too.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <algorithm>
#include <cstdlib>

using namespace transform;

namespace {

constexpr UINT kIdsRelationsWithoutResult = 1157;

// Shapes of a relation, by its legs.
enum Shape : int {
    kOneToMany = 0, kOptionalToMany = 1, kOptionalToOne = 2, kOptionalToOptional = 3, kManyToMany = 4, kNary = 5,
};

BOOL IsMany(WORD cardinality) { return cardinality == CPatte::kZeroMany || cardinality == CPatte::kOneMany; }

// The legs of a relation that join it to entities, in the relation's order.
// `legs` is emptied first: one buffer serves relation after relation.
void LegsOf(CMessageObject* relation, std::vector<CPatte*>& legs)
{
    legs.clear();
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, relation);
    if (!data)
        return;
    for (int p = data->GetLegs().GetFirstPosition(); p >= 0;)
        if (auto* leg = DYNAMIC_DOWNCAST(CPatte, data->GetNextLeg(p)))
            legs.push_back(leg);
}

// A free cardinality read from its texts: "?" is 0 as a minimum and many as
// a maximum, "n" (either case) many, a number above 1 many too; 0 when the
// minimum is negative (the leg counts nowhere).
WORD EffectiveCardinality(const CPatte* leg)
{
    const WORD choice = leg->GetCardinalityChoice();
    if (choice != CPatte::kFree)
        return choice;
    const CString minText = leg->GetMinCardinality();
    const CString maxText = leg->GetMaxCardinality();
    const long minimum = minText == "?" ? 0 : std::strtol(static_cast<LPCTSTR>(minText), nullptr, 10);
    const BOOL many = maxText == "?" || maxText.CompareNoCase("n") == 0 ||
                      std::strtol(static_cast<LPCTSTR>(maxText), nullptr, 10) > 1;
    if (minimum < 0)
        return 0;
    if (minimum == 0)
        return many ? CPatte::kZeroMany : CPatte::kZeroOne;
    return many ? CPatte::kOneMany : CPatte::kOneOne;
}

} // namespace

void CTransformationRun::TransformRelations()
{
    const int count = static_cast<int>(sourceObjects.GetCount());
    if (count > 0)
        StatusProgressBegin(AfxLoadString(kIdsStepRelations), count);
    CString skipped;
    std::size_t ahead = 0;
    for (std::size_t i = 0; i < indexedSourceObjects.size(); ++i) {
        if (count > 0)
            StatusProgressStep();
        if (indexedSourceObjects[i].typeCode != kRelation)
            continue;
        PrefetchNextSource(i, ahead);
        CMessageObject* object = indexedSourceObjects[i].object;
        int legCount = 0;
        int shape = 0;
        if (!ClassifyRelation(object, legCount, shape)) {
            skipped += (skipped.IsEmpty() ? "" : ", ") + object->GetName();
            continue;
        }
        switch (shape) {
        case kOneToMany:
        case kOptionalToOne: TransformRelationToForeignKey(object, shape); break;
        case kOptionalToMany:
        case kOptionalToOptional:
            if (options.tableForOptionalLinks)
                TransformRelationToTable(object, shape);
            else
                TransformRelationToForeignKey(object, shape);
            break;
        case kManyToMany: TransformRelationToTable(object, shape); break;
        default: TransformNaryRelation(object); break;
        }
    }
    if (count > 0)
        StatusProgressEnd();
    // A relation that yields nothing is named rather than lost in silence.
    if (!skipped.IsEmpty()) {
        CString message;
        message.Format(AfxLoadString(kIdsRelationsWithoutResult), static_cast<LPCTSTR>(skipped));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
}

BOOL CTransformationRun::ClassifyRelation(CMessageObject* relation, int& legCount, int& shape)
{
    LegsOf(relation, m_legs);
    legCount = static_cast<int>(m_legs.size());
    if (legCount < 2)
        return FALSE;
    m_legCardinalities.clear();
    for (CPatte* leg : m_legs)
        m_legCardinalities.push_back(EffectiveCardinality(leg));
    if (legCount > 2) {
        shape = kNary;
        return TRUE;
    }
    const WORD a = m_legCardinalities[0];
    const WORD b = m_legCardinalities[1];
    auto pair = [a, b](auto first, auto second) { return (first(a) && second(b)) || (first(b) && second(a)); };
    auto one = [](WORD c) { return c == CPatte::kOneOne; };
    auto optional = [](WORD c) { return c == CPatte::kZeroOne; };
    auto many = [](WORD c) { return IsMany(c); };
    if (pair(one, many))
        shape = kOneToMany;
    else if (pair(optional, many))
        shape = kOptionalToMany;
    else if (pair(optional, one))
        shape = kOptionalToOne;
    else if (optional(a) && optional(b))
        shape = kOptionalToOptional;
    else if (many(a) && many(b))
        shape = kManyToMany;
    else
        return FALSE;
    return TRUE;
}

void CTransformationRun::DescribeLegs(int shape, BOOL& mandatory, LegRecord& child, LegRecord& parent)
{
    if (m_legs.size() < 2)
        return;
    CPatte* first = m_legs[0];
    CPatte* second = m_legs[1];
    // The first leg's cardinality decides which end is the child.
    const WORD firstCardinality = m_legCardinalities[0];
    mandatory = FALSE;
    switch (shape) {
    case kOneToMany:
        mandatory = TRUE;
        if (firstCardinality != CPatte::kOneOne)
            std::swap(first, second);
        break;
    case kOptionalToMany:
        if (firstCardinality != CPatte::kZeroOne)
            std::swap(first, second);
        break;
    case kOptionalToOne:
        mandatory = TRUE;
        if (firstCardinality != CPatte::kOneOne)
            std::swap(first, second);
        break;
    default: break;
    }
    auto describe = [](CPatte* leg, LegRecord& record) {
        record.definitive = leg->IsDefinitive();
        record.identifying = leg->IsRelativeIdentifier();
        record.locked = leg->IsLocked();
        record.role = leg->GetLabel();
        CMessageObject* entity = leg->GetSecondEnd();
        record.table = entity ? DYNAMIC_DOWNCAST(CTable, entity->GetCounterpart()) : nullptr;
        record.leg = leg;
        record.code = leg->GetTransformCode();
    };
    describe(first, child);
    describe(second, parent);
}

void CTransformationRun::TransformRelationToForeignKey(CMessageObject* relation, int shape)
{
    BOOL mandatory = FALSE;
    LegRecord child;
    LegRecord parent;
    DescribeLegs(shape, mandatory, child, parent);
    if (!child.leg || !parent.leg)
        return;
    const BOOL childSide = shape == kOptionalToOne || shape == kOptionalToOptional;
    BOOL definitive = childSide ? child.definitive : parent.definitive;
    const BOOL locked = childSide ? child.locked : parent.locked;
    const BOOL other = childSide ? parent.definitive : child.definitive;
    if (other)
        definitive = FALSE;
    const CString relationRole = ComposeName(relation->GetName(), relation->GetAlias(), FALSE, CString());

    // The second way of a (0,1)-(0,1) relation keeps the child record's identifying flag.
    auto oneWay = [&](LegRecord& from, LegRecord& to) -> CPatteCle* {
        const BOOL roleFromRelation = to.role.IsEmpty();
        const CString roleText = roleFromRelation ? relationRole : to.role;
        CPatteCle* link = CreateForeignKey(from.table, to.table, roleText, relation->GetTransformCode(), mandatory,
                                           child.identifying, roleFromRelation);
        if (!link)
            return nullptr;
        const BOOL created = foreignKeyCreated;
        SetReferentialRules(link, mandatory, child.identifying, definitive, locked, other, relation->GetName());
        if (shape == kOneToMany && !child.identifying && (created || options.keepChanges == 0 || newTargetModel == 1))
            link->SetDeletionRule(CPatteCle::kRestrict);
        PlaceForeignKeyFigures(relation, from.leg, link);
        TransformProperties(relation, from.table);
        relation->SetCounterpart(link);
        link->SetCounterpart(relation);
        return link;
    };
    if (!oneWay(child, parent))
        return;
    if (shape == kOptionalToOptional)
        oneWay(parent, child);
}

CPatteCle* CTransformationRun::CreateForeignKey(CTable* child, CTable* parent, const CString& roleText, WORD code,
                                                   BOOL mandatory, BOOL identifying, BOOL roleFromRelation)
{
    if (!child || !parent || !parent->GetPrimaryKey())
        return nullptr;
    foreignKeyCreated = 0;
    const CString prefix = AfxLoadString(kIdsForeignKeyPrefix);
    CString nameA = prefix + child->GetName() + "_" + parent->GetName();
    CString nameB = prefix + parent->GetName();
    if (!roleText.IsEmpty())
        nameB += "_" + roleText;
    if (options.relationCodeInForeignKeys)
        nameA = nameB;
    const int limit = maxNameLength > 0 ? maxNameLength : targetDocument->GetNameMaxLength();
    CPatteCle* link = FindPreviousForeignKey(child, nameB, code, 0, parent);
    // A search by codes leaves the name aside: the first one said it all.
    // By name, each different candidate is searched once.
    if (!link && options.searchByName != 0) {
        if (nameB != nameA)
            link = FindPreviousForeignKey(child, nameA, code, 0, parent);
        if (!link && nameB.GetLength() > limit)
            link = FindPreviousForeignKey(child, nameB.Left(limit), code, 0, parent);
        if (!link && nameA.GetLength() > limit)
            link = FindPreviousForeignKey(child, nameA.Left(limit), code, 0, parent);
    }
    if (link && options.searchByName != 0 && (link->GetChildTable() != child || link->GetParentTable() != parent))
        link = nullptr;
    if (link) {
        if ((options.keepChanges == 0 || newTargetModel == 1) && link->GetName().CompareNoCase(nameA) != 0)
            RenameGenerated(link, MakeUnique(nameA, kForeignKey, link));
    } else {
        PrefetchFiling(kForeignKey, nameA);
        link = new CPatteCle;
        PrefetchCreated(link);
        link->CMessageObject::SetName(MakeUnique(nameA, kForeignKey, nullptr));
        if (!targetDocument->AddObject(link)) {
            delete link;
            return nullptr;
        }
        link->SetFirstEnd(child);
        link->SetSecondEnd(parent);
        child->InsertReference(-1, link, 1);
        parent->InsertReference(-1, link, 2);
        if (options.searchByName == 0)
            link->SetTransformCode(code);
        RegisterTarget(link);
        foreignKeyCreated = 1;
    }
    link->SetMandatory(mandatory);
    // The link's source value is its identifying flag: a key that grows
    // later follows the link down to its child only where it is set.
    link->SetSource(identifying ? 1 : 0);
    MigrateKey(link, roleText, identifying, roleFromRelation);
    return link;
}

void CTransformationRun::SetReferentialRules(CPatteCle* link, BOOL mandatory, BOOL identifying, BOOL definitive,
                                                BOOL locked, BOOL otherDefinitive, const CString& roleLabel)
{
    if (!link || !(foreignKeyCreated || options.keepChanges == 0 || newTargetModel == 1))
        return;
    link->SetPrimaryKeyUpdateRestricted(FALSE);
    link->SetMandatory(mandatory);
    link->SetNullAllowed(!mandatory);
    link->SetForeignKeyUpdateAllowed(!(identifying || definitive || otherDefinitive));
    if (locked)
        link->SetChildInsertionForbidden(TRUE);
    if (options.generateLinkRoles == 1)
        link->SetLabel(MergeText(roleLabel, link->GetLabel(), FALSE, kNoCharacteristic));
    if (definitive)
        link->SetDeletionRule(CPatteCle::kCascade);
    else if (otherDefinitive)
        link->SetDeletionRule(CPatteCle::kRestrict);
    else
        link->SetDeletionRule(mandatory ? CPatteCle::kCascade : CPatteCle::kSetNull);
}

void CTransformationRun::MigrateKey(CPatteCle* link, const CString& roleText, BOOL identifying,
                                       BOOL roleFromRelation)
{
    CTable* parent = link->GetParentTable();
    CTable* child = link->GetChildTable();
    CClePrimaire* key = parent ? parent->GetPrimaryKey() : nullptr;
    if (!child || !key)
        return;
    // The copies of one link follow each other: the next one goes after the
    // link's last column, found again as the recursion below may insert
    // columns into this table too.
    CAttribut* previous = nullptr;
    std::vector<CAttribut*> members;
    for (int k = 0; k < key->GetAttributeCount(); ++k)
        if (CAttribut* member = key->GetAttribute(k))
            members.push_back(member);
    // A column an earlier run made for this link is taken when a link holds
    // it, save one with a code of its own that this run has not reached yet:
    // a link moved from a removed table shares the key column it came with.
    auto taken = [link, child](CAttribut* column) {
        for (int p = child->GetFirstForeignKeyPos(); p >= 0;)
            if (auto* other = DYNAMIC_DOWNCAST(CPatteCle, child->GetNextForeignKey(p));
                other && other->FindReferencedAttribute(column) &&
                (other->GetCounterpart() || other->GetTransformCode() == link->GetTransformCode()))
                return TRUE;
        return FALSE;
    };
    for (CAttribut* member : members) {
        CAttribut* column = link->FindForeignKeyAttribute(member);
        if (!column && options.searchByName == 0 && member->GetTransformCode() != 0) {
            // The column an earlier run made for this key, found by its codes.
            for (int p = child->GetFirstAttributePos(); p >= 0 && !column;) {
                CAttribut* candidate = child->GetNextAttribute(p);
                if (candidate && candidate->GetTransformCode() == member->GetTransformCode() &&
                    candidate->GetTransformSubCode() == link->GetTransformCode() && !candidate->GetCounterpart() &&
                    !taken(candidate))
                    column = candidate;
            }
            if (column)
                link->AddCouple(column, member);
        }
        if (!column) {
            CString suffix;
            if (roleFromRelation)
                suffix = parent->GetName();
            else if (member->GetTransformSubCode() == parent->GetTransformCode())
                suffix = roleText;
            const int after = previous ? child->FindAttributeIndex(previous->GetId()) : -1;
            int position = after >= 0 ? after + 1 : -1;
            column = member->CopyToTable(child, &position, identifying, FALSE, !identifying, suffix, identifying);
            if (!column)
                continue;
            if (options.attributePrefixes == 1 &&
                parent->GetAttributePrefix().CompareNoCase(child->GetAttributePrefix()) != 0)
                prefixByAttribute[column->GetId()] = parent->GetAttributePrefix();
            if (options.searchByName == 0) {
                column->SetTransformCode(member->GetTransformCode());
                column->SetTransformSubCode(link->GetTransformCode());
            } else {
                column->SetTransformCode(0);
                column->SetTransformSubCode(0);
            }
            targetObjects.AddByName(column);
            RecordCreated(column);
            link->AddCouple(column, member);
        }
        previous = column;
        column->SetCounterpart(member->GetCounterpart() ? member->GetCounterpart() : member);
        column->SetMandatory(link->IsMandatory());
        if (buildingInheritanceView && inheritanceView)
            AddViewColumn(inheritanceView, child, column, column->ShortName(), nullptr, CString());
        CClePrimaire* childKey = child->GetPrimaryKey();
        if (identifying && childKey) {
            AddKeyAttribute(column);
            if (!column->IsInPrimaryKey()) {
                int at = child->FindAttributeIndex(column->GetId());
                if (at < 0 || at > childKey->GetAttributeCount())
                    at = -1;
                childKey->InsertAttribute(at, column);
                column->SetPrimaryKey(childKey);
                MigrateKeyToReferencingTables(child);
            }
        }
    }
    // What an earlier run made for this link and the link no longer gives
    // goes: couples of columns that left the parent's key, and, when the
    // link stopped identifying its child, its columns in the child's key.
    if (options.searchByName != 0)
        return;
    for (int c = link->GetCoupleCount() - 1; c >= 0; --c) {
        CCoupleAttributs* couple = link->GetCoupleAt(c);
        CAttribut* column = couple->GetForeignKeyAttribute();
        CAttribut* referenced = couple->GetReferencedAttribute();
        if (!column)
            continue;
        if (!referenced || std::find(members.begin(), members.end(), referenced) == members.end()) {
            link->RemoveCoupleAt(c);
            ForgetCopy(child, column);
        } else if (!identifying && column->IsInPrimaryKey() &&
                   column->GetTransformSubCode() == link->GetTransformCode() && !HeldByLink(child, column, link)) {
            ReleaseKeyColumn(child, column);
        }
    }
}

BOOL CTransformationRun::HeldByLink(CTable* table, CAttribut* column, const CPatteCle* except) const
{
    for (int p = table->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* other = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p));
            other && other != except && other->FindReferencedAttribute(column))
            return TRUE;
    return FALSE;
}

void CTransformationRun::ReleaseKeyColumn(CTable* table, CAttribut* column)
{
    CClePrimaire* key = table->GetPrimaryKey();
    if (!key || column->GetPrimaryKey() != key)
        return;
    key->RemoveAttribute(column);
    column->SetPrimaryKey(nullptr);
    column->ResetViewerStyles();
    if (m_keyAttributes.erase(column))
        RemoveFromList(&keyAttributes, column);
    // The links to the table lose their copies of the column, and their
    // tables' keys with them, down the chain.
    std::vector<CPatteCle*> links;
    for (int p = table->GetFirstReferencingLinkPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(p)))
            links.push_back(link);
    for (CPatteCle* link : links) {
        CAttribut* copy = link->FindForeignKeyAttribute(column);
        CTable* child = link->GetChildTable();
        if (!copy || !child)
            continue;
        link->RemoveCoupleByReferenced(column);
        ForgetCopy(child, copy);
    }
}

void CTransformationRun::ForgetCopy(CTable* table, CAttribut* copy)
{
    if (HeldByLink(table, copy))
        return;
    ReleaseKeyColumn(table, copy);
    // A column an earlier run made is left to the removal of what the run no longer produces.
    if (copy->GetTransformCode() != 0)
        copy->SetCounterpart(nullptr);
}

void CTransformationRun::MigrateKeyToReferencingTables(CTable* table)
{
    std::vector<CPatteCle*> links;
    for (int p = table->GetFirstReferencingLinkPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(p)))
            links.push_back(link);
    for (CPatteCle* link : links) {
        CTable* child = link->GetChildTable();
        if (!child || child == table) // a reflexive link would migrate into itself without end
            continue;
        // A link this run has made or found again says by its flag whether it
        // identifies its child. One it has not reached yet holds the flag of
        // an earlier run at best (a model file does not keep it): its columns
        // tell, as for a link drawn in the logical model.
        const BOOL identifying = link->GetCounterpart()
                                     ? child->AllKeyAttributesInPrimaryKey(link)
                                     : link->GetCoupleCount() > 0 && child->IsIdentifyingLink(link);
        MigrateKey(link, CString(), identifying, FALSE);
    }
}

// --- Relations to tables -------------------------------------------------------------------------

namespace {

// The table of a relation, found again or made, with its key.
CTable* RelationTable(CTransformationRun& run, CMessageObject* relation)
{
    const CString name = run.ComposeName(relation->GetName(), relation->GetAlias(), FALSE, CString());
    CTable* table = nullptr;
    if (run.options.searchByName)
        table = DYNAMIC_DOWNCAST(CTable, run.targetObjects.FindByName(kTable, name));
    else
        table = DYNAMIC_DOWNCAST(CTable, run.FindPrevious(kTable, relation));
    const BOOL foundByCode =
        table && run.options.searchByName == 0 && table->GetTransformCode() == relation->GetTransformCode();
    if (!table) {
        // The relation was a foreign key before: its links go.
        run.DeleteForeignKeysWithCode(relation->GetTransformCode());
        table = run.CreateTable(name, relation->GetTransformCode());
    } else if (!foundByCode && run.options.searchByName == 0) {
        run.DeleteForeignKeysWithCode(relation->GetTransformCode());
    }
    if (!table)
        return nullptr;
    if ((run.options.keepChanges == 0 || run.newTargetModel == 1) && table->GetName().CompareNoCase(name) != 0)
        run.RenameTable(table, run.MakeUnique(run.MakeUnique(name, kTable, table), kSqlView, table));
    run.AddRelationTable(table);
    if (!table->GetPrimaryKey())
        run.CreatePrimaryKey(table, relation->GetTransformCode());
    relation->SetCounterpart(table);
    table->SetCounterpart(relation);
    if (CClePrimaire* key = table->GetPrimaryKey())
        key->SetCounterpart(relation);
    run.CopyDataObjectCharacteristics(relation, table);
    run.PlaceFigures(relation, table, 0, 0);
    return table;
}

} // namespace

void CTransformationRun::TransformRelationToTable(CMessageObject* relation, int shape)
{
    BOOL mandatory = FALSE;
    LegRecord first;
    LegRecord second;
    DescribeLegs(shape, mandatory, first, second);
    if (!first.table || !first.table->GetPrimaryKey() || !second.table || !second.table->GetPrimaryKey())
        return;
    CTable* table = RelationTable(*this, relation);
    if (!table)
        return;
    if (options.searchByName == 0)
        for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
            auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p));
            if (!link || link->GetTransformCode() != table->GetTransformCode())
                continue;
            if (link->GetParentTable() == first.table)
                link->SetTransformCode(first.code);
            else if (link->GetParentTable() == second.table)
                link->SetTransformCode(second.code);
        }
    const BOOL reflexive = first.leg->GetSecondEnd() == second.leg->GetSecondEnd();
    CPatteCle* link = CreateForeignKey(table, first.table, first.role, first.code, TRUE, TRUE, !reflexive);
    if (!link)
        return;
    SetReferentialRules(link, TRUE, TRUE, first.definitive, first.locked, second.definitive, first.role);
    first.leg->SetCounterpart(link);
    link->SetCounterpart(first.leg);
    PlaceLinkFigures(first.leg, link);
    const BOOL both = shape == kManyToMany;
    link = CreateForeignKey(table, second.table, second.role, second.code, both, both, !reflexive);
    if (!link)
        return;
    SetReferentialRules(link, both, both, second.definitive, second.locked, first.definitive, second.role);
    second.leg->SetCounterpart(link);
    link->SetCounterpart(second.leg);
    PlaceLinkFigures(second.leg, link);
    TransformProperties(relation, table);
}

void CTransformationRun::TransformNaryRelation(CMessageObject* relation)
{
    const std::vector<CPatte*>& legs = m_legs;
    BOOL anyDefinitive = FALSE;
    for (CPatte* leg : legs) {
        CMessageObject* entity = leg->GetSecondEnd();
        auto* table = entity ? DYNAMIC_DOWNCAST(CTable, entity->GetCounterpart()) : nullptr;
        if (!table || !table->GetPrimaryKey())
            return;
        anyDefinitive = anyDefinitive || leg->IsDefinitive();
    }
    CTable* table = RelationTable(*this, relation);
    if (!table)
        return;
    // The entity a uniqueness constraint designates is determined by the
    // others: its leg stays out of the key.
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, relation);
    CMessageObject* pivot = data ? data->GetUniquenessPivot() : nullptr;
    BOOL anyInKey = FALSE;
    for (size_t i = 0; i < legs.size(); ++i) {
        CPatte* leg = legs[i];
        BOOL inKey = m_legCardinalities[i] != CPatte::kZeroOne && (!pivot || leg->GetSecondEnd() != pivot);
        if (i + 1 == legs.size() && !anyInKey)
            inKey = TRUE;
        anyInKey = anyInKey || inKey;
        auto* parent = DYNAMIC_DOWNCAST(CTable, leg->GetSecondEnd()->GetCounterpart());
        CPatteCle* link = CreateForeignKey(table, parent, leg->GetLabel(), leg->GetTransformCode(), inKey, inKey, TRUE);
        if (!link)
            return;
        SetReferentialRules(link, inKey, inKey, leg->IsDefinitive(), leg->IsLocked(),
                            anyDefinitive && !leg->IsDefinitive(), leg->GetLabel());
        leg->SetCounterpart(link);
        link->SetCounterpart(leg);
        PlaceLinkFigures(leg, link);
    }
    TransformProperties(relation, table);
}

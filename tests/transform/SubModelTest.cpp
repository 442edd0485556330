// The frame a run makes before the tables (user types and sub-models of the
// logical model) and what tables and attributes take from them: state
// types, volumes and the definition of a user type.

#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace transform_test;

namespace {

// The type is handed to the document's map and never deleted here; the returned pointer lets a
// test fill in further fields.
CUserType* AddUserType(CMessageDoc& doc, WORD code, const char* name, const char* label)
{
    auto* type = new CUserType;
    type->m_wCode = code;
    type->m_strName = name;
    type->m_strLabel = label;
    doc.GetUserTypes()->AddType(type);
    // The given code is recorded as the last one whatever it was before, so callers add types in
    // ascending order: 7, then 9, then 12.
    doc.GetUserTypes()->SetLastCode(code);
    return type;
}

// "NAME=code:label" of every user type, by name.
std::map<std::string, std::string> UserTypes(CMessageDoc& doc)
{
    std::map<std::string, std::string> types;
    CUserTypesMap* map = doc.GetUserTypes();
    // Types are keyed by name, so two of the same name would collapse into one entry and size()
    // counts distinct names. A null entry is skipped.
    for (POSITION pos = map->GetStartPosition(); pos;)
        if (CUserType* type = map->GetNextType(pos))
            types[type->m_strName.ToUtf8()] = std::to_string(type->m_wCode) + ":" + type->m_strLabel.ToUtf8();
    return types;
}

// Sub-models are counted from 0 in list order; an index past the end gives null, which the callers
// avoid by asserting the count first.
CVuePartielle* SubModel(CMessageDoc& doc, int index)
{
    POSITION pos = doc.GetSubModels().FindIndex(index);
    return pos ? static_cast<CVuePartielle*>(doc.GetSubModels().GetAt(pos)) : nullptr;
}

TEST(TransformationUserTypes, CopiedRenumberedKeptOrReplacedAsTheOptionsSay)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    CPropriete* code = model.Property(client, "CODE");
    AddUserType(model.doc, 7, "T_CODE", "code");
    AddUserType(model.doc, 9, "T_MONTANT", "montant");
    code->SetUserType(7);

    // A new model: the types are numbered from 1 and the attribute names its copy.
    Logical logical;
    // T_OLD is in the target before the run; the count of 2 below shows that generating a new
    // model drops it.
    AddUserType(logical.doc, 4, "T_OLD", "gone");
    ASSERT_EQ(logical.Generate(model), "");
    std::map<std::string, std::string> types = UserTypes(logical.doc);
    ASSERT_EQ(types.size(), 2u);
    // substr(1) cuts a one-digit code, "1:code" to ":code", so the test does not fix which type
    // gets 1 and which 2, only that the two differ.
    EXPECT_EQ(types["T_CODE"].substr(1), ":code");
    EXPECT_EQ(types["T_MONTANT"].substr(1), ":montant");
    EXPECT_NE(types["T_CODE"][0], types["T_MONTANT"][0]);
    EXPECT_EQ(logical.doc.GetUserTypes()->GetLastCode(), 2);
    CAttribut* attribute = logical.Table("CLIENT")->FindAttribute("CLIENT.CODE", FALSE);
    ASSERT_TRUE(attribute);
    // The property holds 7, a code of the conceptual model. The attribute must hold the code of
    // the logical type of that name, so the reference is translated, not copied.
    EXPECT_EQ(attribute->GetUserType(), logical.doc.GetUserTypes()->FindByName("T_CODE")->m_wCode);

    // Kept: the user's type of the same name stays; a new conceptual type
    // comes in with the next code.
    CUserType* mine = logical.doc.GetUserTypes()->FindByName("T_CODE");
    // Copied as a number because the last run replaces the type, after which `mine` may no longer
    // be valid; the checks then go by name and code.
    const WORD mineCode = mine->m_wCode;
    mine->m_strLabel = "mine";
    AddUserType(model.doc, 12, "T_DATE", "date");
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    types = UserTypes(logical.doc);
    EXPECT_EQ(types["T_CODE"], std::to_string(mineCode) + ":mine");
    EXPECT_EQ(types["T_DATE"], "3:date");

    // Always taken from the conceptual model: replaced, under the same code
    // so that the attributes using it keep it.
    model.doc.GetTransformation()->updatedCharacteristics[4] = 1;
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    types = UserTypes(logical.doc);
    EXPECT_EQ(types["T_CODE"], std::to_string(mineCode) + ":code");
    EXPECT_EQ(types.size(), 3u);
    // `attribute` was looked up after the first run and is still read here, so regenerating with
    // FALSE has to update the table's attributes in place.
    EXPECT_EQ(attribute->GetUserType(), mineCode);
}

TEST(TransformationSubModels, EachConceptualSubModelHasItsCounterpartWithItsTexts)
{
    Conceptual model;
    model.Orders();
    auto* main = new CVuePartielle("Principal");
    main->SetLabel("Vue principale");
    main->SetVersion("3");
    main->SetAnnotation("note");
    main->SetNotes("bloc");
    main->SetLinkedFile("/tmp/plan.txt", 1);
    main->SetExtraWord(5);
    model.doc.AddSubModel(main);
    auto* detail = new CVuePartielle("Détail");
    model.doc.AddSubModel(detail);
    model.doc.SetCurrentSubModelCode(static_cast<WORD>(detail->GetCode()));

    Logical logical;
    logical.doc.AddSubModel(new CVuePartielle("Ancien"));
    ASSERT_EQ(logical.Generate(model), "");
    ASSERT_EQ(logical.doc.GetSubModelCount(), 2);
    CVuePartielle* first = SubModel(logical.doc, 0);
    EXPECT_EQ(first->GetName(), "Principal");
    EXPECT_EQ(SubModel(logical.doc, 1)->GetName(), "Détail");
    EXPECT_EQ(logical.doc.GetShownSubModel(), SubModel(logical.doc, 1));
    EXPECT_EQ(first->GetLabel(), "Vue principale");
    EXPECT_EQ(first->GetVersion(), "3");
    EXPECT_EQ(first->GetAnnotation(), "note");
    EXPECT_EQ(first->GetNotes(), "bloc");
    EXPECT_EQ(first->GetLinkedFile(), "/tmp/plan.txt");
    // The path comes over but the kind does not: the source has 1, the copy 0.
    EXPECT_EQ(first->GetLinkedFileKind(), 0);
    EXPECT_EQ(first->GetExtraWord(), 5);

    // Regenerating an unchanged model touches no sub-model.
    first->SetModificationTime(CTime(1000));
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(first->GetModificationTime(), CTime(1000));

    // Kept: the user's texts stay (free texts only with their option off),
    // an empty label is filled, a renamed sub-model gets a new one beside it.
    CTransformationMCDMLD* run = model.doc.GetTransformation();
    run->updateFreeTexts = 0;
    first->SetAnnotation("mine");
    first->SetLabel("");
    first->SetVersion("4");
    // Counterparts are found by name, so after the rename "Détail" has none: a new one is appended
    // at index 2 and "Détail bis" stays at index 1, making 3.
    logical.doc.RenameSubModel("Détail", "Détail bis");
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(first->GetAnnotation(), "mine");
    EXPECT_EQ(first->GetLabel(), "Vue principale");
    EXPECT_EQ(first->GetVersion(), "4");
    ASSERT_EQ(logical.doc.GetSubModelCount(), 3);
    EXPECT_EQ(SubModel(logical.doc, 2)->GetName(), "Détail");
    // The current sub-model of the source is still its "Détail", so the view shown moves from the
    // renamed one to the new counterpart.
    EXPECT_EQ(logical.doc.GetShownSubModel(), SubModel(logical.doc, 2));

    run->updateFreeTexts = 1;
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(first->GetAnnotation(), "note");
}

TEST(TransformationCharacteristics, StateTypesFollowUnlessKeptAndVolumesAreNeverZeroed)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    CObList states;
    states.AddTail(new CEtatItem("ACTIF", "en cours"));
    states.AddTail(new CEtatItem("CLOS", ""));
    client->AddStateType(new CTypeEtat("STATUT", "Statut du client", states), -1);
    client->SetCalculatedSize(120);

    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    CTable* table = logical.Table("CLIENT");
    ASSERT_EQ(table->GetStateTypes().GetCount(), 1);
    auto* copied = static_cast<CTypeEtat*>(table->GetStateTypes().GetHead());
    EXPECT_EQ(copied->GetName(), "STATUT");
    EXPECT_EQ(copied->GetDescription(), "Statut du client");
    ASSERT_EQ(copied->GetStates().GetCount(), 2);
    EXPECT_EQ(static_cast<CEtatItem*>(copied->GetStates().GetHead())->GetDescription(), "en cours");
    EXPECT_EQ(table->GetCalculatedSize(), 120u);

    // Kept: the user's state types stay; a volume of 0 erases nothing.
    copied->SetName("ETAT");
    client->SetCalculatedSize(0);
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    // The rename leaves "STATUT" without a counterpart, yet it is not added beside "ETAT": state
    // types are kept as a whole list, where user types and sub-models are matched by name.
    ASSERT_EQ(table->GetStateTypes().GetCount(), 1);
    EXPECT_EQ(static_cast<CTypeEtat*>(table->GetStateTypes().GetHead())->GetName(), "ETAT");
    EXPECT_EQ(table->GetCalculatedSize(), 120u);

    // Not kept: the conceptual ones again.
    model.doc.GetTransformation()->keepChanges = 0;
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    // Looked up again because a run that keeps nothing may replace the table, leaving the earlier
    // pointers useless.
    table = logical.Table("CLIENT");
    ASSERT_EQ(table->GetStateTypes().GetCount(), 1);
    EXPECT_EQ(static_cast<CTypeEtat*>(table->GetStateTypes().GetHead())->GetName(), "STATUT");
}

// The property and its type are given conflicting values (length 40 against 12, minimum "A"
// against "B", increment 3 against 5) so that each result tells which one it came from.
TEST(TransformationCharacteristics, AKeptAttributeTakesItsUserTypeOnlyWhenItsCharacteristicIsChecked)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    CPropriete* code = model.Property(client, "CODE");
    code->SetDataType(365);
    code->SetLength(40);
    code->SetMinValue("A");
    code->SetCounterIncrement(3);
    code->AddCodedValue(new CValeurCodee("P", "propre"));
    CPropriete* other = model.Property(client, "AUTRE");
    CUserType* type = AddUserType(model.doc, 3, "T_CODE", "code");
    type->m_wDataType = 366;
    type->m_strLength = "12";
    type->m_strMinimum = "B";
    type->m_strMaximum = "Z";
    type->m_wStable = 1;
    type->m_wUpperCase = kUserTypeNotSet;
    type->m_wMultiValued = 1;
    type->m_wValueCount = 4;
    type->m_dwCounter = 1;
    type->m_lIncrement = 5;
    type->m_codedValues.AddTail(new CValeurCodee("T", "du type"));
    code->SetUserType(3);
    other->SetUserType(3);

    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    CAttribut* attribute = logical.Table("CLIENT")->FindAttribute("CLIENT.CODE", FALSE);
    CAttribut* second = logical.Table("CLIENT")->FindAttribute("CLIENT.AUTRE", FALSE);
    ASSERT_TRUE(attribute && second);
    const WORD logicalCode = logical.doc.GetUserTypes()->FindByName("T_CODE")->m_wCode;
    EXPECT_EQ(attribute->GetUserType(), logicalCode);
    // On a first generation the attribute has the type's code but the property's length: 40, not
    // 12.
    EXPECT_EQ(attribute->GetLength(), 40);

    // Unchecked: regenerating leaves the attribute's own definition.
    attribute->SetUpperCase(TRUE);
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(attribute->GetLength(), 40);
    EXPECT_TRUE(attribute->IsUpperCase());

    // Checked: the type's definition, the property's own values first.
    CTransformationMCDMLD* run = model.doc.GetTransformation();
    // Entry 4 brings in the type, as in the first test. Entry 30 is checked too, so the increment
    // at the end is the property's 3, not the type's 5.
    run->updatedCharacteristics[4] = 1;
    run->updatedCharacteristics[30] = 1;
    code->SetDecimals(2);
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(attribute->GetUserType(), logicalCode);
    EXPECT_EQ(attribute->GetDataType(), 366u);
    // Data type and length come from the type even though the property has 365 and 40; the minimum
    // is the property's "A" and the maximum, which the property lacks, the type's "Z".
    EXPECT_EQ(attribute->GetLength(), 12);
    EXPECT_EQ(attribute->GetMinValue(), "A");
    EXPECT_EQ(attribute->GetMaxValue(), "Z");
    EXPECT_EQ(attribute->GetDecimals(), 2); // the type gives none
    EXPECT_TRUE(attribute->IsStable());
    // The TRUE set by hand goes: the type is silent and the property has no upper case, so the
    // attribute falls back to FALSE.
    EXPECT_FALSE(attribute->IsUpperCase());
    EXPECT_TRUE(attribute->IsRepeated());
    EXPECT_EQ(attribute->GetOccurrences(), 4u);
    EXPECT_TRUE(attribute->IsCounter());
    EXPECT_EQ(attribute->GetCounterIncrement(), 3); // its characteristic is checked: the property's
    ASSERT_EQ(attribute->GetCodedValueList().GetCount(), 1);
    EXPECT_EQ(static_cast<CValeurCodee*>(attribute->GetCodedValueList().GetHead())->GetValue(), "T");

    // A property whose type the conceptual model lacks: the attribute has none.
    code->SetUserType(99);
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    // Entry 4 is still checked, so a code without a type clears the attribute instead of leaving
    // the old one; `second` comes from a property that still refers to code 3 and keeps its type.
    EXPECT_EQ(attribute->GetUserType(), 0);
    EXPECT_EQ(second->GetUserType(), logicalCode);
}

} // namespace

/*
 * Checks how a data item of one model finds its counterpart in another model or is created there.
 * The tests fill a source and a target document, call FindOrCreateInModel or
 * FindOrCreateInformation on a source item and compare the result with what the target then holds.
 * When a property has no counterpart but the target has an owner of its name, a message box asks
 * first, and the fixture's recorder answers it with m_answer. A refusal ends in an item of type
 * 12, whose name has an underscore in place of the dot.
 */
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CDataItem* AddItem(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* item = new CDataItem;
    item->SetTypeCode(type);
    item->SetName(name);
    doc.AddObject(item);
    return item;
}

CConceptualData* AddOwner(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* owner = new CConceptualData;
    owner->SetTypeCode(type);
    owner->SetName(name);
    doc.AddObject(owner);
    return owner;
}

class Transfer : public testing::Test {
protected:
    // Members are destroyed in reverse order, so both documents go while the settings and the
    // message box recorder still exist.
    vtest::IsolatedSettings m_settings;
    CMessageBoxRecorder m_driver;
    CMessageDoc m_source;
    CMessageDoc m_target;
    int m_answer = IDYES;

    void SetUp() override
    {
        // The lambda reads m_answer through this at the moment a box appears, so a test may change
        // the answer after SetUp has run.
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest&) { return m_answer; });
    }
};

} // namespace

TEST_F(Transfer, AnInformationFindsTheAttributeItsNameStandsFor)
{
    // With model kind 3 the counterpart has type 6; the tests that leave the kind alone get type
    // 4.
    m_target.SetModelKind(3);
    CDataItem* attribute = AddItem(m_target, 6, "CLIENT.NOM");
    CDataItem* information = AddItem(m_source, 12, "CLIENT_NOM");
    EXPECT_EQ(information->FindOrCreateInModel(&m_target), attribute);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    // The separator from the right: A_B_C may stand for A_B.C or A.B_C.
    CDataItem* second = AddItem(m_target, 6, "A.B_C");
    // The target has no A_B.C, so the search must go on to the next underscore on the left to
    // succeed.
    EXPECT_EQ(AddItem(m_source, 12, "A_B_C")->FindOrCreateInModel(&m_target), second);
}

TEST_F(Transfer, APropertyIsCreatedInItsOwnerWhenTheUserAgrees)
{
    AddOwner(m_source, 1, "CLIENT");
    CDataItem* property = AddItem(m_source, 4, "CLIENT.NOM");
    property->SetLength(30);
    property->SetLibelle("Nom du client");
    // Set only to show below that the identifier flag stays behind while length, label and coded
    // values are carried over.
    property->SetIdentifier(TRUE);
    property->AddCodedValue(new CValeurCodee("D", "Dupont"));
    CConceptualData* owner = AddOwner(m_target, 1, "CLIENT");

    CDataItem* created = property->FindOrCreateInModel(&m_target);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    // The low four bits hold the button set; the mask leaves out icon and default button flags, so
    // MB_YESNO with a question icon (0x24) still gives 4.
    EXPECT_EQ(m_driver.MessageBoxes()[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    EXPECT_NE(m_driver.MessageBoxes()[0].text.Find("CLIENT"), -1);
    EXPECT_NE(m_driver.MessageBoxes()[0].text.Find("NOM"), -1);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, property);
    EXPECT_EQ(created->GetTypeCode(), 4);
    EXPECT_EQ(created->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(created->GetDocument(), &m_target);
    // The new property must hang in its owner's list as well as belong to the target document.
    EXPECT_EQ(owner->GetPropertyAt(0), created);
    EXPECT_EQ(created->GetLength(), 30);
    EXPECT_EQ(created->GetLibelle(), CString("Nom du client"));
    EXPECT_FALSE(created->IsIdentifier()); // not part of the definition
    ASSERT_EQ(created->GetCodedValueList().GetCount(), 1);
    EXPECT_EQ(static_cast<CValeurCodee*>(created->GetCodedValueList().GetHead())->GetMeaning(), CString("Dupont"));

    // Now it is found without a question.
    EXPECT_EQ(property->FindOrCreateInModel(&m_target), created);
    EXPECT_EQ(m_driver.MessageBoxes().size(), 1u);
}

TEST_F(Transfer, RefusedCreationFallsBackToAnInformation)
{
    m_answer = IDNO;
    CDataItem* property = AddItem(m_source, 4, "CLIENT.NOM");
    CConceptualData* owner = AddOwner(m_target, 2, "CLIENT"); // a relationship this time
    CDataItem* information = property->FindOrCreateInModel(&m_target);
    EXPECT_EQ(m_driver.MessageBoxes().size(), 1u);
    // The refusal must leave the owner untouched, with no half-made property in its list.
    EXPECT_EQ(owner->GetPropertyCount(), 0);
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->GetTypeCode(), 12);
    EXPECT_EQ(information->GetName(), CString("CLIENT_NOM"));
    EXPECT_EQ(m_target.FindObject(12, "CLIENT_NOM"), information);
    // Once created, the information is the answer.
    EXPECT_EQ(property->FindOrCreateInModel(&m_target), information);
}

TEST_F(Transfer, AnAttributeIsOfferedToTheTableOfTheSameName)
{
    m_target.SetModelKind(3);
    // Here the owner is itself a data item, of type 5, and the type 4 property becomes a type 6
    // item under it.
    AddItem(m_target, 5, "CLIENT");
    CDataItem* property = AddItem(m_source, 4, "CLIENT.NOM");
    CDataItem* created = property->FindOrCreateInModel(&m_target);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetTypeCode(), 6);
    EXPECT_EQ(m_target.FindObject(6, "CLIENT.NOM"), created);
}

TEST_F(Transfer, DataGroupsAreNeverCreated)
{
    CDataItem* group = AddItem(m_source, 35, "CLIENT.ADRESSE");
    // An owner of the right name is present, so its absence cannot be the reason for the null
    // result; the object count of 1 below is this owner alone.
    AddOwner(m_target, 1, "CLIENT");
    EXPECT_EQ(group->FindOrCreateInModel(&m_target), nullptr);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(m_target.GetObjectCount(), 1);
    CDataItem* existing = AddItem(m_target, 35, "CLIENT.ADRESSE");
    EXPECT_EQ(group->FindOrCreateInModel(&m_target), existing);
}

TEST_F(Transfer, LongInformationNamesAreShortenedOwnerPartFirst)
{
    // The limit is 32 characters. In the first case 32 + 1 + 3 makes 36, so the owner part loses
    // four and keeps 28. In the second it goes down to three letters. A name without a dot has no
    // owner part and is cut at its end.
    const struct {
        const char* name;
        const char* information;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF.NOM", "ABCDEFGHIJKLMNOPQRSTUVWXYZAB_NOM"},
        {"OWNERPARTS.IIIIIIIIIIIIIIIIIIIIIIIIIIIIII", "OWN_IIIIIIIIIIIIIIIIIIIIIIIIIIII"},
        {"CLIENT.NOM", "CLIENT_NOM"},
        {"SANSPROPRIETAIRE_AVEC_UN_NOM_BIEN_TROP_LONG", "SANSPROPRIETAIRE_AVEC_UN_NOM_BIE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDataItem* item = AddItem(m_source, 4, c.name);
        // Called directly, this takes neither an owner nor an answer from the user, so the target
        // needs no preparation.
        CDataItem* information = item->FindOrCreateInformation(&m_target);
        ASSERT_NE(information, nullptr);
        EXPECT_EQ(information->GetName(), CString(c.information));
        EXPECT_LE(information->GetName().GetLength(), 32);
    }
}

/*
 * These tests turn the coded values of a data item into a state type on the entity that owns the
 * item. The fixture links one owner and one item in a document. The first test calls the
 * conversion directly, then again with other values. The second goes through the variant that asks
 * first, with message boxes and the choice dialog answered by doubles. Both read the result back
 * through the owner, by the name taken from the item.
 */
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualDialogDouble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using States = std::vector<std::pair<std::string, std::string>>;

States StatesOf(const CTypeEtat* stateType)
{
    States states;
    for (POSITION pos = stateType->GetStates().GetHeadPosition(); pos;) {
        const auto* state = static_cast<const CEtatItem*>(stateType->GetStates().GetNext(pos));
        states.emplace_back(state->GetName().ToUtf8(), state->GetDescription().ToUtf8());
    }
    return states;
}

// The item is named "COMMANDE.STATUT", yet the tests look its state type up as "STATUT": only the
// part after the owner's prefix counts. The item's label becomes the state type's description.
struct Fixture {
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CConceptualData* owner = nullptr;
    CDataItem* item = nullptr;

    Fixture()
    {
        owner = new CConceptualData;
        owner->SetTypeCode(1);
        owner->SetName("COMMANDE");
        doc.AddObject(owner);
        item = new CDataItem;
        item->SetTypeCode(4);
        item->SetName("COMMANDE.STATUT");
        item->SetLibelle("Statut de la commande");
        doc.AddObject(item);
        owner->InsertProperty(-1, item);
    }
};

} // namespace

TEST(StateTypesFromCodedValues, OneStatePerCodedValueReplacedOnTheNextRun)
{
    Fixture f;
    f.item->MakeStateTypeFromCodedValues(f.owner); // no coded value: nothing
    EXPECT_TRUE(f.owner->GetStateTypes().IsEmpty());

    f.item->AddCodedValue(new CValeurCodee("A", "Annulée"));
    f.item->AddCodedValue(new CValeurCodee("B", "Brouillon"));
    f.item->AddCodedValue(new CValeurCodee("C", "Confirmée"));
    // Adding objects and values may already have marked the document, so the flag is cleared here
    // for the check below to reflect only what follows.
    f.doc.SetModifiedFlag(FALSE);
    f.doc.BeginUndo(1);
    f.item->MakeStateTypeFromCodedValues(f.owner);
    f.doc.EndUndo(1);
    ASSERT_EQ(f.owner->GetStateTypes().GetCount(), 1);
    CTypeEtat* stateType = f.owner->FindStateType("STATUT");
    ASSERT_NE(stateType, nullptr);
    EXPECT_EQ(stateType->GetDescription(), CString("Statut de la commande"));
    EXPECT_EQ(StatesOf(stateType), (States{{"A", "Annulée"}, {"B", "Brouillon"}, {"C", "Confirmée"}}));
    EXPECT_TRUE(f.doc.IsModified());

    f.item->DeleteCodedValues();
    f.item->AddCodedValue(new CValeurCodee("N", "Nouvelle"));
    f.item->MakeStateTypeFromCodedValues(f.owner);
    ASSERT_EQ(f.owner->GetStateTypes().GetCount(), 1);
    // The second run fills the same object again, so a pointer to the state type stays good. Its
    // old states go: A, B, C become N alone, not A, B, C, N.
    EXPECT_EQ(f.owner->FindStateType("STATUT"), stateType);
    EXPECT_EQ(StatesOf(stateType), (States{{"N", "Nouvelle"}}));
}

TEST(StateTypesFromCodedValues, UpdateAsksBeforeCreatingOrReplacing)
{
    Fixture f;
    CMessageBoxRecorder driver;
    int answer = IDCANCEL;
    // The lambda captures the answer by reference, so assigning it later changes the reply to the
    // next question.
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    CObArray values;
    values.Add(new CValeurCodee("O", "Ouverte"));
    values.Add(new CValeurCodee("F", "Fermée"));

    f.item->UpdateStateTypeFromCodedValues(nullptr, f.owner, values);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // The low four bits of a message box type hold the button set; masking drops icon and default
    // button flags.
    EXPECT_EQ(driver.MessageBoxes()[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("STATUT"), -1);
    EXPECT_TRUE(f.owner->GetStateTypes().IsEmpty()); // cancelled

    answer = IDOK;
    f.item->UpdateStateTypeFromCodedValues(nullptr, f.owner, values);
    CTypeEtat* stateType = f.owner->FindStateType("STATUT");
    ASSERT_NE(stateType, nullptr);
    EXPECT_EQ(StatesOf(stateType), (States{{"O", "Ouverte"}, {"F", "Fermée"}}));

    // The existing state type is named in the second question, which differs;
    // the owner has state types now, so the choice among them comes first
    // (none selected: the one of the item's name).
    vtest::ConceptualDialogDouble dialogs;
    dialogs.stateTypeToFill = [](CDataItem*, CObList&, CObject*&) -> INT_PTR { return IDOK; };
    // The array holds plain pointers and RemoveAt frees nothing, so the value is deleted while its
    // pointer can still be reached. The states made from it are unaffected, since they are
    // separate objects.
    delete values[0];
    values.RemoveAt(0);
    f.item->UpdateStateTypeFromCodedValues(nullptr, f.owner, values);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"ChooseStateTypeToFill"}));
    // One question per call: the cancelled creation, the accepted creation, then the replacement.
    ASSERT_EQ(driver.MessageBoxes().size(), 3u);
    EXPECT_NE(driver.MessageBoxes()[2].text, driver.MessageBoxes()[1].text);
    EXPECT_EQ(StatesOf(stateType), (States{{"F", "Fermée"}}));
    EXPECT_EQ(f.owner->GetStateTypes().GetCount(), 1);

    for (int i = 0; i < values.GetSize(); ++i)
        delete values[i];
}

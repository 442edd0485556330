// The texts of the structured values the consolidation dialog edits: the
// history, the coded values, the data type and the yes/no flag.

#include "checks/ConsolidationValues.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "records/CaractConsolidation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// CObArray holds plain pointers and RemoveAll only forgets them, so the elements are deleted
// first. The array can be filled again afterwards.
void DeleteAll(CObArray& values)
{
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        delete values[i];
    values.RemoveAll();
}

} // namespace

// Reading and writing are checked together because the written text may differ from the one read:
// it is normalised to the table's spelling of the unit, or to "NON".
TEST(ConsolidationValues, HistoryReadsAnyTextAndWritesTheTableUnit)
{
    struct Case {
        const char* value;
        BOOL on;
        LONG count;
        int unit;
        const char* written;
    };
    // The number before the slash is the count and the rest is looked up among the units, where
    // "Année" is 0, "Mois+Année" 1, "Date" 2 and "Date+Heure" 3. A count of 0 still means on,
    // while "oui" without a number means off. A count too large for a LONG stops at 2147483647.
    const Case cases[] = {
        {"NON", FALSE, 0, 0, "NON"},
        {"oui", FALSE, 0, 0, "NON"},
        {"", FALSE, 0, 0, "NON"},
        {"12/Mois+Année", TRUE, 12, 1, "12/Mois+Année"},
        // The unit in other letters' case: read right, written as the table has it.
        {"3/DATE+HEURE", TRUE, 3, 3, "3/Date+Heure"},
        {"4/date", TRUE, 4, 2, "4/Date"},
        // An unknown unit, or none, is the first one.
        {"5/Siècle", TRUE, 5, 0, "5/Année"},
        {"7", TRUE, 7, 0, "7/Année"},
        {"0/Mois+Année", TRUE, 0, 1, "0/Mois+Année"},
        {"99999999999/Date", TRUE, 2147483647, 2, "2147483647/Date"},
    };
    for (const Case& c : cases) {
        // Names the input in a failure message, as all cases share the same assertions.
        SCOPED_TRACE(c.value);
        const CHistoryValue history = ReadHistoryValue(CString(c.value));
        EXPECT_EQ(history.on, c.on);
        EXPECT_EQ(history.count, c.count);
        EXPECT_EQ(history.unit, c.unit);
        EXPECT_EQ(WriteHistoryValue(history), CString(c.written));
    }
}

// The count matters as much as the text: an empty string holds no value, but "()" holds one empty
// value and "(,)" two.
TEST(ConsolidationValues, CodedValuesRoundTripAndALabelLessCodeHasNoColon)
{
    struct Case {
        const char* value;
        int count;
        const char* written;
    };
    // Only the first colon separates: "x:a:b" is the value "x" with the label "a:b". An empty
    // label loses its colon when written, so "(1:,2)" comes back as "(1,2)".
    const Case cases[] = {
        {"(1:Oui,2:Non)", 2, "(1:Oui,2:Non)"},
        {"(A,B:b)", 2, "(A,B:b)"},
        // A label holds what follows the first ":".
        {"(x:a:b)", 1, "(x:a:b)"},
        {"(1:,2)", 2, "(1,2)"},
        {"", 0, ""},
        {"()", 1, "()"},
        {"(,)", 2, "(,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CObArray values;
        ReadCodedValues(CString(c.value), values);
        EXPECT_EQ(values.GetSize(), c.count);
        EXPECT_EQ(WriteCodedValues(values), CString(c.written));
        // ReadCodedValues fills the array with objects the caller has to delete, here once per
        // case.
        DeleteAll(values);
    }

    CObArray values;
    ReadCodedValues("(1:Oui,2)", values);
    ASSERT_EQ(values.GetSize(), 2);
    // A value without a colon keeps its whole text as the value and gets an empty meaning.
    const auto* second = static_cast<CValeurCodee*>(values[1]);
    EXPECT_EQ(second->GetValue(), "2");
    EXPECT_EQ(second->GetMeaning(), "");
    DeleteAll(values);
}

TEST(ConsolidationValues, DataTypeKeepsItsCountAcrossChoicesAndReads)
{
    // One state goes through several reads and choices on purpose, since what is checked is what
    // survives from one to the next.
    CDataTypeState state;
    ReadDataTypeValue("AV[12]", state);
    EXPECT_EQ(state.index, 366);
    EXPECT_EQ(state.occurrences, 12);
    // The brackets switch this on, and writing then puts the count back in brackets.
    EXPECT_TRUE(state.multiValued);
    EXPECT_EQ(WriteDataTypeValue(state), "AV[12]");

    // Another type from the menu keeps the count.
    ASSERT_TRUE(ChooseDataType(state, 4));
    EXPECT_EQ(WriteDataTypeValue(state), "NT[12]");
    // Choice 4 gave index 369; by the same step 23 would land on 388, the index of a type given by
    // name. A refused choice leaves the state untouched, hence 369 below.
    EXPECT_FALSE(ChooseDataType(state, 23));
    EXPECT_FALSE(ChooseDataType(state, -1));
    EXPECT_EQ(state.index, 369);

    // A value without count leaves the remembered one.
    ReadDataTypeValue("DEC", state);
    // Reading "DEC" changes the type only: both the count of 12 and the bracketed form stay from
    // "AV[12]".
    EXPECT_EQ(state.index, 372);
    EXPECT_EQ(WriteDataTypeValue(state), "DEC[12]");

    // Codes compare exactly: anything else is a type given by name.
    struct Case {
        const char* value;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {"SON", 387, ""}, {"son", 388, "son"}, {"MONTANT", 388, "MONTANT"}, {"", 388, ""}, {"[3", 388, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh state for each case, so that no name or count is carried over from the one
        // before.
        CDataTypeState read;
        ReadDataTypeValue(CString(c.value), read);
        EXPECT_EQ(read.index, c.index);
        EXPECT_EQ(read.freeName, CString(c.name));
    }
    CDataTypeState named;
    // A count that does not start with a digit reads as 0, yet the brackets were seen, so "[0]" is
    // written.
    ReadDataTypeValue("MONTANT[x5]", named);
    EXPECT_EQ(named.occurrences, 0);
    EXPECT_EQ(WriteDataTypeValue(named), "MONTANT[0]");
}

TEST(ConsolidationValues, YesNoFlips)
{
    // Only "OUI", in either case, turns into "NON"; all other texts become "OUI", including the
    // empty one and "OUI " with its trailing blank, which is not trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"OUI", "NON"}, {"oui", "NON"}, {"", "OUI"}, {"NON", "OUI"}, {"OUI ", "OUI"}, {"peut-être", "OUI"},
    };
    for (const auto& [value, flipped] : cases)
        EXPECT_EQ(ToggledYesNo(CString(value)), CString(flipped)) << value;
}

// A consolidated history goes into every member whole: on, its count and
// its unit, for entities and data items alike.
template <class T> void CheckHistoryConsolidation()
{
    // Built before the two models and destroyed after them.
    vtest::IsolatedSettings settings;
    CMessageDoc docs[2];
    T* objects[2] = {};
    for (int i = 0; i < 2; ++i) {
        docs[i].SetInteractive(FALSE);
        objects[i] = new T;
        objects[i]->SetName("CLIENT");
        ASSERT_TRUE(docs[i].AddObject(objects[i]));
        // The first pass adds objects[0] to its own list, so it leads the group and the second
        // object follows.
        objects[0]->AddEquivalent(objects[i]);
    }
    // Only the leader has a history at first; the second object must receive all three settings
    // from the header.
    objects[0]->SetHistorised(TRUE);
    objects[0]->SetValuesKept(5);
    objects[0]->SetDatation(1);
    CObList list;
    // Characteristic 21 carries the whole history in one text: a count of 5 and unit 1 give
    // "5/Mois+Année". Entry 0 is the header and entry 1 the leader's own value.
    objects[0]->CompareEquivalents(21, &list);
    auto* header = static_cast<CCaractConsolidation*>(list.GetHead());
    EXPECT_EQ(static_cast<CCaractConsolidation*>(list.GetAt(list.FindIndex(1)))->GetValue(), "5/Mois+Année");
    header->SetValue("12/date+heure");
    objects[0]->ApplyConsolidationChoices(&list);
    // "12/date+heure" is split again for each object: on, 12, and unit 3, found despite the small
    // letters.
    for (T* object : objects) {
        EXPECT_TRUE(object->IsHistorised());
        EXPECT_EQ(object->GetValuesKept(), 12);
        EXPECT_EQ(object->GetDatation(), 3);
    }
    header->SetValue("NON");
    // The same list can be applied again once its header is changed. "NON" switches the history
    // off without resetting the count.
    objects[0]->ApplyConsolidationChoices(&list);
    for (T* object : objects) {
        EXPECT_FALSE(object->IsHistorised());
        EXPECT_EQ(object->GetValuesKept(), 12) << "the setting waits for the history to come back";
    }
    // The plain flag still reads.
    objects[1]->SetCharacteristic(21, "oui");
    // Here a bare "oui" does switch the history on, although ReadHistoryValue reads that text as
    // off.
    EXPECT_TRUE(objects[1]->IsHistorised());
    DeleteConsolidationList(list);
    // The lists are emptied while both objects still exist: docs[1] is destroyed before docs[0],
    // whose object refers to the one in docs[1].
    for (T* object : objects)
        object->GetEquivalents().RemoveAll();
}

// The same steps run for both classes, since each has to offer the same history methods to the
// template.
TEST(ConsolidationValues, AConsolidatedHistoryKeepsItsCountAndUnit)
{
    CheckHistoryConsolidation<CEntite>();
    CheckHistoryConsolidation<CPropriete>();
}

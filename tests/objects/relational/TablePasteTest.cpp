// A table pasted over a table of the same name, a duplicated table, key
// attributes regrouped after a foreign key, and the links of a deleted
// attribute.

#include "records/OptionsGenerales.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "RelationalFixtures.h"
#include "support/model/RelationalDialogDouble.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vtest;

// Walks the attribute list by position: GetNextAttribute moves the position on and a negative
// value ends the loop. The short names come out in table order with single spaces between them, so
// one string comparison checks both content and order.
std::string Names(const CTable& table)
{
    std::string text;
    for (int position = table.GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = table.GetNextAttribute(position))
            text += (text.empty() ? "" : " ") + std::string(static_cast<const char*>(attribute->ShortName()));
    return text;
}

// A null key gives the position -1 and so an empty text. A missing key then shows up as a failed
// comparison, not as a null dereference.
std::string KeyNames(const CClePrimaire* key)
{
    std::string text;
    for (int position = key ? key->GetFirstAttributePos() : -1; position >= 0;)
        if (CAttribut* attribute = key->GetNextAttribute(position))
            text += (text.empty() ? "" : " ") + std::string(static_cast<const char*>(attribute->ShortName()));
    return text;
}

// Null gives an empty text here too, so the result of FindIndex can be passed in unchecked.
std::string ColumnNames(const CIndex* index)
{
    std::string text;
    for (int position = index ? index->GetFirstColumnPos() : -1; position >= 0;)
        if (CAttribut* attribute = index->GetNextAttribute(position))
            text += (text.empty() ? "" : " ") + std::string(static_cast<const char*>(attribute->ShortName()));
    return text;
}

// Counts through the whole document, not through one table. An object that was detached from its
// table but is still held by the model is therefore counted, which the table's own lists would not
// show.
int Count(const CMessageDoc& doc, WORD type)
{
    CObList list;
    doc.CollectObjectsOfType(type, &list);
    return list.GetCount();
}

// T of the source model: ID, EXTRA, NOM, key (ID, NOM), indexes I_NOM (NOM)
// and I_EXTRA (EXTRA). T of the target model: ID, NOM, OLD, key (ID), index I_NOM (ID).
class TablePaste : public ::testing::Test {
protected:
    // The members, with the isolated settings and the two doubles among them, are already built
    // when this runs, so the option below is set after the settings were isolated.
    void SetUp() override
    {
        GetOptionsGenerales()->SetProposeSubscription(FALSE);
        for (CMessageDoc* doc : {&source, &target}) {
            doc->SetModelKind(CMessageDoc::kLogical);
            doc->SetInteractive(FALSE);
        }
        // Different keys make the two documents different models, so the paste crosses from one
        // model to another.
        source.SetModelKey(0x1111);
        target.SetModelKey(0x2222);
        pasted = AddTable(source, "T");
        CAttribut* sid = AddAttribute(source, pasted, "ID");
        // EXTRA sits between the two names both tables have, so a paste that merely appended new
        // attributes would give another order than the one expected.
        CAttribut* extra = AddAttribute(source, pasted, "EXTRA");
        CAttribut* snom = AddAttribute(source, pasted, "NOM");
        AddKey(source, pasted, {sid, snom});
        AddIndex(source, pasted, "I_NOM", {snom}, 0);
        AddIndex(source, pasted, "I_EXTRA", {extra}, 0);

        table = AddTable(target, "T");
        id = AddAttribute(target, table, "ID");
        nom = AddAttribute(target, table, "NOM");
        old = AddAttribute(target, table, "OLD");
        key = AddKey(target, table, {id});
        // The index is named I_NOM but built on ID. When the pasted I_NOM, built on NOM, replaces
        // it, the change of columns can be seen.
        index = AddIndex(target, table, "I_NOM", {id}, 0);
        // The identifiers are noted before the paste, to tell afterwards whether an attribute of
        // the same name is still the target's own object or a pasted one.
        idId = id->GetId();
        nomId = nom->GetId();
    }
    // Members are destroyed in reverse order of declaration: the two documents go first, while the
    // settings and the doubles still exist.
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder driver;
    vtest::RelationalDialogDouble dialogs;
    CMessageDoc source;
    CMessageDoc target;
    // Plain pointers to objects built in the two documents; the fixture never deletes them.
    CTable* pasted = nullptr;
    CTable* table = nullptr;
    CAttribut* id = nullptr;
    CAttribut* nom = nullptr;
    CAttribut* old = nullptr;
    CClePrimaire* key = nullptr;
    CIndex* index = nullptr;
    LONG idId = 0;
    LONG nomId = 0;
};

} // namespace

TEST_F(TablePaste, OverATableOfAnotherModelKeepsTheTargetsAttributesAndAddsTheNewOnes)
{
    // Accepts the question without touching the choices, so this test covers what the paste
    // proposes by default.
    dialogs.tablePaste = [](const CString&, TablePasteChoices&) -> INT_PTR { return IDOK; };
    ASSERT_TRUE(vtest::ClipboardPaste(target, vtest::ClipboardCopy(source, pasted)));
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"AskTablePaste"});
    ASSERT_EQ(dialogs.texts.size(), 1u);
    EXPECT_EQ(dialogs.texts[0], CString("La table T va être remplacée.\nQuelles actions voulez-vous effectuer sur son contenu ?"));

    // Pasted attributes come first, in their own order, and OLD, which the pasted table lacks, is
    // kept behind them.
    EXPECT_EQ(Names(*table), "ID EXTRA NOM OLD");
    EXPECT_EQ(table->GetAttributeAt(0)->GetId(), idId);
    // NOM was at position 1 and is now at 2, after EXTRA, yet it keeps its identifier: it was
    // moved, not recreated.
    EXPECT_EQ(table->GetAttributeAt(2)->GetId(), nomId);
    // ID, EXTRA, NOM and OLD make 4. With the pasted ID and NOM still in the document beside the
    // target's own, the count would be 6.
    EXPECT_EQ(Count(target, CAttribut::kTypeCode), 4) << "the pasted namesakes are not left over";
    CAttribut* extra = table->GetAttributeAt(1);
    EXPECT_EQ(extra->GetTable(), table);

    // The key is replaced in place: same object, the pasted members.
    EXPECT_EQ(table->GetPrimaryKey(), key);
    EXPECT_EQ(KeyNames(key), "ID NOM");
    // NOM was outside the key before the paste, so the attribute's link back to the key must be
    // set as well as the key's member list.
    EXPECT_EQ(nom->GetPrimaryKey(), key);
    // The pasted key only supplies its members; it must not stay in the document as a second key
    // object.
    EXPECT_EQ(Count(target, CClePrimaire::kTypeCode), 1);

    // I_NOM takes the pasted columns; I_EXTRA is added on the new attribute.
    ASSERT_EQ(table->GetIndexCount(), 2);
    EXPECT_EQ(table->FindIndex("T.I_NOM"), index);
    EXPECT_EQ(ColumnNames(index), "NOM");
    // ID was the only column of the old I_NOM, and losing that index brings its count to 0. ID is
    // still in the key here, so key membership is not part of this count.
    EXPECT_EQ(id->GetDependentCount(), 0);
    CIndex* added = table->FindIndex("T.I_EXTRA");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTable(), table);
    EXPECT_EQ(ColumnNames(added), "EXTRA");
    // The one dependent is I_EXTRA. It hangs on the attribute now in the target table, not on the
    // one in the source model.
    EXPECT_EQ(extra->GetDependentCount(), 1);
    EXPECT_EQ(Count(target, CIndex::kTypeCode), 2);
}

TEST_F(TablePaste, SilentMergeAlsoDeletesTheAttributesThePastedTableLacks)
{
    // While a subscription is in progress the paste asks nothing and takes the pasted table as the
    // full definition: OLD, kept in the test above, is deleted here.
    target.SetSubscribingInProgress(TRUE);
    ASSERT_TRUE(vtest::ClipboardPaste(target, vtest::ClipboardCopy(source, pasted)));
    target.SetSubscribingInProgress(FALSE);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(Names(*table), "ID EXTRA NOM");
    EXPECT_EQ(table->GetAttributeAt(0)->GetId(), idId);
    // 3 and not 4: OLD has left the document and not just the table's list.
    EXPECT_EQ(Count(target, CAttribut::kTypeCode), 3);
}

TEST_F(TablePaste, ANewTableTakesEveryPastedItem)
{
    // This document has no table T, so there is nothing to replace and no question to ask.
    CMessageDoc empty;
    empty.SetModelKind(CMessageDoc::kLogical);
    empty.SetInteractive(FALSE);
    empty.SetModelKey(0x3333);
    ASSERT_TRUE(vtest::ClipboardPaste(empty, vtest::ClipboardCopy(source, pasted)));
    EXPECT_TRUE(dialogs.asked.empty());
    auto* copy = DYNAMIC_DOWNCAST(CTable, empty.FindObject(CTable::kTypeCode, "T"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Names(*copy), "ID EXTRA NOM");
    // KeyNames accepts null, so this line may come before the null check; the line after that
    // check dereferences the key and may not.
    EXPECT_EQ(KeyNames(copy->GetPrimaryKey()), "ID NOM");
    ASSERT_NE(copy->GetPrimaryKey(), nullptr);
    // The pasted key must point to the new table, not to the table it was copied from.
    EXPECT_EQ(copy->GetPrimaryKey()->GetTable(), copy);
    EXPECT_EQ(ColumnNames(copy->FindIndex("T.I_NOM")), "NOM");
    EXPECT_EQ(ColumnNames(copy->FindIndex("T.I_EXTRA")), "EXTRA");
    EXPECT_EQ(Count(empty, CAttribut::kTypeCode), 3);
    EXPECT_EQ(Count(empty, CIndex::kTypeCode), 2);
    EXPECT_EQ(Count(empty, CClePrimaire::kTypeCode), 1);
}

TEST_F(TablePaste, ReplacingTheKeyWithoutAddingAttributesIsRefusedWithMessage92)
{
    struct Case {
        bool confirmSecond; // OK with a valid choice, or the window closed
        const char* keyAfter;
        const char* attributesAfter; // a replaced namesake moves to its pasted position
    };
    // Both cases start from ID NOM OLD with the key (ID). In the first, the second answer allows
    // the new attributes and the merge is complete. In the second, the window is closed: EXTRA is
    // not added and the key stays, but NOM still goes to its pasted position 2, which leaves OLD
    // at 1.
    const Case cases[] = {{true, "ID NOM", "ID EXTRA NOM OLD"}, {false, "ID", "ID OLD NOM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirmSecond);
        // New doubles for each case, so that the counts below start from zero. They are created
        // while the fixture's own are still alive, and the inner ones receive the calls.
        CMessageBoxRecorder local;
        vtest::RelationalDialogDouble questions;
        CMessageDoc into;
        into.SetModelKind(CMessageDoc::kLogical);
        into.SetInteractive(FALSE);
        into.SetModelKey(0x4444);
        CTable* t = AddTable(into, "T");
        CAttribut* tid = AddAttribute(into, t, "ID");
        AddAttribute(into, t, "NOM");
        AddAttribute(into, t, "OLD");
        CClePrimaire* tkey = AddKey(into, t, {tid});

        int shown = 0;
        // The first answer accepts the replacement of the key but refuses the new attributes. The
        // pasted key (ID, NOM) conflicts with that choice, so the message is shown and the
        // question is put again.
        questions.tablePaste = [&](const CString&, TablePasteChoices& choices) -> INT_PTR {
            if (++shown == 1) {
                choices.addAttributes = FALSE;
                return IDOK;
            }
            // The second question opens with the choices as the first one left them, not with the
            // defaults.
            EXPECT_FALSE(choices.addAttributes);
            if (!c.confirmSecond)
                return IDCANCEL;
            choices.addAttributes = TRUE;
            return IDOK;
        };
        // The paste reports success in both cases, even when the second window is closed.
        ASSERT_TRUE(vtest::ClipboardPaste(into, vtest::ClipboardCopy(source, pasted)));
        EXPECT_EQ(shown, 2);
        // One message for two questions: the second answer, be it a valid choice or a cancel, does
        // not bring it up again.
        ASSERT_EQ(local.MessageBoxes().size(), 1u);
        EXPECT_EQ(local.MessageBoxes()[0].text,
                  CString("Il n'est pas possible de remplacer la clef primaire sans ajouter les nouveaux attributs"));
        EXPECT_EQ(KeyNames(tkey), c.keyAfter);
        EXPECT_EQ(Names(*t), c.attributesAfter);
    }
}

TEST(TableKeys, DuplicationKeepsTheCompositionKeyAndIndexColumns)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, table, "A");
    // A1 and A2 are components of A. The copy must rebuild this tree among its own attributes and
    // not only copy a flat list.
    CAttribut* a1 = AddAttribute(doc, table, "A1", 10, a);
    AddAttribute(doc, table, "A2", 10, a);
    CAttribut* b = AddAttribute(doc, table, "B");
    AddKey(doc, table, {b});
    AddIndex(doc, table, "I_A1", {a1}, 0);
    // Checks the setup: if A1 were not nested under A, the composition checks below would prove
    // nothing.
    ASSERT_EQ(a1->GetLevel(), 1);

    // The name passed is empty, so Duplicate picks one. The checks below read it back from the
    // copy and do not assume a fixed text.
    auto* copy = DYNAMIC_DOWNCAST(CTable, table->Duplicate(&doc, CString()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, table);
    EXPECT_EQ(doc.FindObject(CTable::kTypeCode, copy->GetName()), copy);
    // Components are listed right after their parent, which gives the positions used below: A 0,
    // A1 1, A2 2, B 3.
    EXPECT_EQ(Names(*copy), "A A1 A2 B");
    CAttribut* newA = copy->GetAttributeAt(0);
    ASSERT_EQ(newA->GetComponentCount(), 2);
    // Compares pointers: the component of the new A must be the same object as the entry in the
    // new table's list.
    EXPECT_EQ(newA->GetComponent(0), copy->GetAttributeAt(1));
    EXPECT_EQ(newA->GetComponent(1), copy->GetAttributeAt(2));
    EXPECT_EQ(copy->GetAttributeAt(1)->GetParent(), newA);
    EXPECT_EQ(copy->GetAttributeAt(0)->GetTable(), copy);
    EXPECT_EQ(copy->GetAttributeAt(0)->GetName(), copy->GetName() + ".A");
    // If the copies of A1 and A2 had been attached to the source's A, this count would be 4.
    EXPECT_EQ(a->GetComponentCount(), 2) << "the source keeps its own composition";

    ASSERT_NE(copy->GetPrimaryKey(), nullptr);
    EXPECT_NE(copy->GetPrimaryKey(), table->GetPrimaryKey());
    EXPECT_EQ(KeyNames(copy->GetPrimaryKey()), "B");
    // Position 3 is B, the only key member; its back link must lead to the copy's key and not to
    // the source's.
    EXPECT_EQ(copy->GetAttributeAt(3)->GetPrimaryKey(), copy->GetPrimaryKey());
    ASSERT_EQ(copy->GetIndexCount(), 1);
    EXPECT_EQ(ColumnNames(copy->GetIndexAt(0)), "A1");
    // The duplicated index has to register with the copied A1; equal column names alone would not
    // show that.
    EXPECT_EQ(copy->GetAttributeAt(1)->GetDependentCount(), 1);
}

TEST(TableKeys, ReorderPutsForeignKeyColumnsNextToTheKeyAndTheKeyInTableOrder)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* parent = AddTable(doc, "REF");
    CAttribut* refId = AddAttribute(doc, parent, "ID");
    AddKey(doc, parent, {refId});
    CTable* table = AddTable(doc, "T");
    CAttribut* id = AddAttribute(doc, table, "ID");
    AddAttribute(doc, table, "LIBELLE");
    CAttribut* other = AddAttribute(doc, table, "OTHER_ID");
    CAttribut* refColumn = AddAttribute(doc, table, "REF_ID");
    // The key is built as (REF_ID, ID), the reverse of the table order, so the reordering of the
    // key itself can be seen.
    CClePrimaire* key = AddKey(doc, table, {refColumn, id});
    CTable* otherParent = AddTable(doc, "OTHER");
    CAttribut* otherKey = AddAttribute(doc, otherParent, "ID");
    // The non-key link comes first in the table's list; the key link still goes first.
    AddLink(doc, table, otherParent, {{other, otherKey}}, "FK_OTHER");
    AddLink(doc, table, parent, {{refColumn, refId}}, "FK_REF");

    // Starts from ID LIBELLE OTHER_ID REF_ID. REF_ID, which is both key and foreign key column,
    // moves up beside ID; OTHER_ID, a foreign key column outside the key, comes next; LIBELLE, in
    // no key or link, ends last. The key then follows the table: ID REF_ID.
    table->ReorderKeyAttributes();
    EXPECT_EQ(Names(*table), "ID REF_ID OTHER_ID LIBELLE");
    EXPECT_EQ(KeyNames(key), "ID REF_ID");
    EXPECT_EQ(refColumn->GetPrimaryKey(), key);
}

TEST(TableKeys, DeletedAttributeLeavesItsLinksAsTheModeSays)
{
    struct Case {
        WORD mode;
        LONG answer; // to "Suppression des objets rattachés"
        int questions; // the yes/no question about the emptied link
        bool copyDeleted, linkDeleted;
    };
    // Modes 1 and 2 ask nothing: 1 keeps the copied column and the emptied link, 2 deletes both.
    // Mode 0 asks what to do with the attached objects, then asks about the link. In the last case
    // the column is kept, but the link still goes.
    const Case cases[] = {
        {1, CRelationalDialogHost::kDeleteAttached, 0, false, false},
        {2, CRelationalDialogHost::kDeleteAttached, 0, true, true},
        {0, CRelationalDialogHost::kDeleteAttached, 1, true, true},
        {0, CRelationalDialogHost::kKeepAttached, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.answer);
        vtest::IsolatedSettings settings;
        CMessageBoxRecorder driver;
        // Yes to every message box. In mode 0 this is the answer that deletes the emptied link,
        // even when the attached column was kept.
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        vtest::RelationalDialogDouble attachedDialog;
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        CTable* parent = AddTable(doc, "P");
        CAttribut* pid = AddAttribute(doc, parent, "ID");
        AddKey(doc, parent, {pid});
        CTable* child = AddTable(doc, "C");
        AddAttribute(doc, child, "ID");
        CAttribut* copy = AddAttribute(doc, child, "P_ID");
        CPatteCle* link = AddLink(doc, child, parent, {{copy, pid}}, "FK_C_P");
        // Identifiers are noted first because the call may delete both objects; afterwards they
        // are looked up by number and not through the old pointers.
        const LONG copyId = copy->GetId();
        const LONG linkId = link->GetId();
        int dialogs = 0;
        attachedDialog.deleteAttached = [&](CMessageObject*, CObList&) {
            ++dialogs;
            return c.answer;
        };

        // The mode comes back unchanged, also for mode 0, where a question was answered.
        EXPECT_EQ(parent->DeleteAttributeLinks(c.mode, pid), c.mode);
        EXPECT_EQ(dialogs, c.mode == 0 ? 1 : 0);
        EXPECT_EQ(doc.FindById(copyId) == nullptr, c.copyDeleted);
        EXPECT_EQ(doc.FindById(linkId) == nullptr, c.linkDeleted);
        // The link may be dereferenced only in the case where it survives. It then stays in the
        // model with no couple left.
        if (!c.linkDeleted) {
            EXPECT_EQ(link->GetCoupleCount(), 0);
        }
        int questions = 0;
        // Only boxes that name the link are counted, so another message would not disturb the
        // expected number.
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            questions += box.text.Find("FK_C_P") >= 0 ? 1 : 0;
        EXPECT_EQ(questions, c.questions);
    }
}

TEST(TableKeys, ADeletedForeignKeyColumnCanBeMergedIntoOneCarryingTheSameKeyValue)
{
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder driver;
    vtest::RelationalDialogDouble dialogs;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    // C.A_ID references A.ID directly; C.B_A_ID references B.A_ID, itself a copy of A.ID.
    CTable* a = AddTable(doc, "A");
    CAttribut* aid = AddAttribute(doc, a, "ID");
    AddKey(doc, a, {aid});
    CTable* b = AddTable(doc, "B");
    CAttribut* bid = AddAttribute(doc, b, "ID");
    CAttribut* baid = AddAttribute(doc, b, "A_ID");
    AddKey(doc, b, {bid, baid});
    AddLink(doc, b, a, {{baid, aid}}, "FK_B_A");
    CTable* c = AddTable(doc, "C");
    CAttribut* direct = AddAttribute(doc, c, "A_ID");
    CAttribut* throughB = AddAttribute(doc, c, "B_A_ID");
    CAttribut* cbid = AddAttribute(doc, c, "B_ID");
    AddLink(doc, c, a, {{direct, aid}}, "FK_C_A");
    // The couple to be replaced is the second one, at position 1, so the check further down can
    // tell a replacement in place from a removal followed by an append.
    CPatteCle* toB = AddLink(doc, c, b, {{cbid, bid}, {throughB, baid}}, "FK_C_B");

    std::vector<std::string> offered;
    // Notes the candidates in the order given and picks the first, or none if the list is empty.
    dialogs.mergeAttribute = [&](CDataItem*, CObList& candidates) -> CDataItem* {
        for (POSITION pos = candidates.GetHeadPosition(); pos;)
            offered.push_back(static_cast<const char*>(static_cast<CDataItem*>(candidates.GetNext(pos))->ShortName()));
        return candidates.IsEmpty() ? nullptr : static_cast<CDataItem*>(candidates.GetHead());
    };
    // B_A_ID leads through B.A_ID to A.ID, and A_ID leads to A.ID directly, so both carry the same
    // value and A_ID is offered. B_ID leads to B.ID and is left out.
    EXPECT_TRUE(c->OfferAttributeMerge(throughB));
    EXPECT_EQ(offered, std::vector<std::string>{"A_ID"}) << "B_ID has the same definition but another key value";
    ASSERT_EQ(toB->GetCoupleCount(), 2);
    EXPECT_EQ(toB->GetCoupleAt(1)->GetForeignKeyAttribute(), direct) << "in the place of the deleted one";
    // Only the child side of the couple changes; the referenced column is still B.A_ID.
    EXPECT_EQ(toB->GetCoupleAt(1)->GetReferencedAttribute(), baid);

    // An attribute in no referential link is offered nothing.
    EXPECT_FALSE(c->OfferAttributeMerge(AddAttribute(doc, c, "LIBRE")));
    // Still the one question from the first call: without a link no window is opened.
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST(TableKeys, AJoinedAttributeTakesTheDefinitionAsAnswered)
{
    struct Case {
        BOOL copied, all;
        int modeAfter;
        WORD lengthAfter;
    };
    // The joined attribute starts at length 10 and the changed one has 30. Copying once leaves the
    // mode at 1, copying with "all" raises it to 2, and refusing sets it to 0 and keeps the length
    // 10.
    const Case cases[] = {{TRUE, FALSE, 1, 30}, {TRUE, TRUE, 2, 30}, {FALSE, FALSE, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeAfter);
        vtest::IsolatedSettings settings;
        vtest::RelationalDialogDouble dialogs;
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        CTable* parent = AddTable(doc, "P");
        CAttribut* source = AddAttribute(doc, parent, "ID", 30);
        CTable* child = AddTable(doc, "C");
        CAttribut* target = AddAttribute(doc, child, "P_ID", 10);
        AddLink(doc, child, parent, {{target, source}}, "FK_C_P");
        CString second;
        dialogs.copyDefinition = [&](const CString&, const CString& joined, BOOL& all) {
            second = joined;
            all = c.all;
            return c.copied;
        };
        // The mode goes in and out: 1 means that the question is to be asked, and the answer is
        // written back for the caller.
        int mode = 1;
        source->PropagateChange(nullptr, &mode, TRUE);
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(target->GetLength(), c.lengthAfter);
        EXPECT_EQ(dialogs.texts, std::vector<CString>{"P.ID"});
        EXPECT_EQ(second, CString("C.P_ID"));

        // Once told "all", no more questions.
        mode = 2;
        // Mode 2 copies without asking, so the refused case, still at length 10, also ends at 30
        // while the number of questions stays 1.
        source->PropagateChange(nullptr, &mode, TRUE);
        EXPECT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(target->GetLength(), 30);
    }
}

/*
 * Checks a view that keeps an ordered list of entries on informations and groups, while the listed
 * items keep a link back to the view. The helpers create objects inside a document, and Link
 * writes both sides of the relation, which the edition and deletion tests then read from either
 * end. The archive test covers the current format and version 99, where entries are attached after
 * loading. The last test copies a view within its model and then into another document, where
 * entries must point at that document's own objects.
 */
#include "objects/conceptual/VueExterne.h"

#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

CDataItem* AddInformation(CMessageDoc& doc, const char* name)
{
    auto* item = new CDataItem;
    item->SetTypeCode(12);
    item->SetName(name);
    doc.AddObject(item);
    return item;
}

// No type code is set here, unlike for an information: the view's constructor already provides 34,
// which the first test checks.
CVueExterne* AddView(CMessageDoc& doc, const char* name, const char* family)
{
    auto* view = new CVueExterne;
    view->SetName(name);
    view->SetFamily(family);
    doc.AddObject(view);
    return view;
}

// Position -1 appends, so entries keep the order of the calls. A failed ASSERT in a helper returns
// from the helper alone: the back link is then not written, but the calling test carries on.
void Link(CVueExterne* view, CDataItem* item, const char* text)
{
    ASSERT_NE(view->AddEntry(-1, item, text), nullptr);
    item->InsertExternalView(-1, view);
}

} // namespace

TEST(ExternalView, ArchiveRoundTripAndVersion99)
{
    CMessageDoc doc;
    CVueExterne* view = AddView(doc, "SAISIE", "Commandes");
    CDataItem* nom = AddInformation(doc, "NOM");
    Link(view, nom, "1,1");
    EXPECT_EQ(view->GetTypeCode(), 34);

    const auto bytes = Store(doc, [&](CArchive& ar) { view->Serialize(ar); });
    CVueExterne back;
    // The view being read is not part of the document, yet its entry must give the very pointer
    // nom. Entries are thus resolved to the document's existing objects and not to copies.
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetFamily(), CString("Commandes"));
    ASSERT_EQ(back.GetEntryCount(), 1);
    EXPECT_EQ(back.GetEntryAt(0)->GetObject(), nom);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Version 99 stops after the family: the entries come back through the links.
    // Version 99: the figure part, the named part with its display settings
    // (name lines, alignment, keep-aspect, no records), then the family only.
    const std::string oldNamed = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                 "00 00 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                 "01 00 00 00 00 00 00 00";
    std::vector<BYTE> old;
    // Steps of three cover two digits and a space. The literal pieces end in a space so that pairs
    // stay aligned across the joins, and the i + 1 bound admits the last pair, which has no space
    // after it.
    for (size_t i = 0; i + 1 < oldNamed.size(); i += 3)
        old.push_back(static_cast<BYTE>(std::stoi(oldNamed.substr(i, 2), nullptr, 16)));
    // The leading byte 9 is the length of "Commandes". The literal is split because C is a
    // hexadecimal digit and would otherwise be swallowed by the \x escape.
    for (char b : std::string("\x09" "Commandes"))
        old.push_back(b);
    CMessageDoc oldDoc;
    // The version has to be set before loading, since it decides where the reading stops.
    oldDoc.SetFileVersion(99);
    CDataItem* oldNom = AddInformation(oldDoc, "NOM");
    auto* fromOld = new CVueExterne;
    Load(oldDoc, old, [&](CArchive& ar) { fromOld->Serialize(ar); });
    oldDoc.AddObject(fromOld);
    EXPECT_EQ(fromOld->GetFamily(), CString("Commandes"));
    EXPECT_EQ(fromOld->GetEntryCount(), 0);
    // The repeat text arrives between bars, and the entry keeps what lies inside them: "|0,n|"
    // becomes "0,n".
    fromOld->AttachLinkedObject(150, oldNom, -1, 0, "|0,n|");
    ASSERT_EQ(fromOld->GetEntryCount(), 1);
    EXPECT_EQ(fromOld->GetEntryAt(0)->GetRepeatText(), CString("0,n"));
}

TEST(ExternalView, EntriesFamilyAndEdition)
{
    CMessageDoc doc;
    CVueExterne* view = AddView(doc, "SAISIE", "Commandes");
    CDataItem* nom = AddInformation(doc, "NOM");
    CDataItem* rue = AddInformation(doc, "RUE");
    CGroupe* group = new CGroupe;
    group->SetName("ADRESSE");
    doc.AddObject(group);
    ASSERT_NE(group->InsertItem(-1, rue, "1,1"), nullptr);
    Link(view, nom, "1,1");
    Link(view, group, "0,n");
    // NOM is already listed, so a second entry for it is refused with null, even with another
    // repeat text.
    EXPECT_EQ(view->AddEntry(-1, nom, "0,1"), nullptr);
    EXPECT_EQ(view->AddEntry(3, rue, "0,1"), nullptr);

    CString text;
    EXPECT_EQ(view->GetCharacteristic(nullptr, CVueExterne::kTypeCode, 52, text, 0, FALSE), kCaractText);
    EXPECT_EQ(text, CString("Commandes"));
    // Asked about another kind, the view lets the asking object answer.
    EXPECT_EQ(view->GetCharacteristic(nom, 12, 1, text, 0, FALSE), kCaractText);
    EXPECT_EQ(text, CString("NOM"));
    // With no asking object to turn to, the answer is still of the text kind, but the "NOM" left
    // in the variable must be cleared.
    EXPECT_EQ(view->GetCharacteristic(nullptr, 1, 52, text, 0, FALSE), kCaractText);
    EXPECT_TRUE(text.IsEmpty());
    nom->GetCharacteristic(view, 0, 32, text, 0, FALSE);
    EXPECT_EQ(text, CString("OUI"));

    int count = 0;
    // RUE is no entry of the view itself and is reached through ADRESSE. The count goes up along
    // the way: NOM 1, ADRESSE 2, RUE 3.
    ASSERT_NE(view->FindEntry("RUE", 12, count, text, TRUE), nullptr);
    EXPECT_EQ(count, 3);
    CStringList names;
    view->CollectSubGroupNames(&names);
    EXPECT_EQ(names.GetCount(), 1);

    CResultatRequete results;
    int position = 0;
    EXPECT_EQ(view->EnumerateForEdition(35, position, &results), 1);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), group);
    EXPECT_EQ(results.GetCompanions().GetHead(), view);
    // Emptied so that GetHead below shows the result of the second enumeration and not the group
    // found by the first.
    results.RemoveAll();
    EXPECT_EQ(nom->EnumerateForEdition(34, position, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), view);
}

TEST(ExternalView, DeletionKeepsBothSidesInStep)
{
    CMessageDoc doc;
    CVueExterne* view = AddView(doc, "SAISIE", "");
    CDataItem* nom = AddInformation(doc, "NOM");
    CDataItem* rue = AddInformation(doc, "RUE");
    Link(view, nom, "1,1");
    Link(view, rue, "0,1");

    doc.DeleteObject(rue, 0);
    ASSERT_EQ(view->GetEntryCount(), 1);
    EXPECT_EQ(view->GetEntryAt(0)->GetObject(), nom);
    doc.DeleteObject(view, 0);
    int position = nom->GetFirstExternalViewPos();
    EXPECT_EQ(position, -1);
}

TEST(ExternalView, CloneAndCopyIntoAnotherModel)
{
    CMessageDoc source;
    CVueExterne* view = AddView(source, "SAISIE", "F");
    CDataItem* nom = AddInformation(source, "NOM");
    CGroupe* group = new CGroupe;
    group->SetName("ADRESSE");
    source.AddObject(group);
    CDataItem* rue = AddInformation(source, "RUE");
    ASSERT_NE(group->InsertItem(-1, rue, "1,1"), nullptr);
    Link(view, nom, "1,1");
    Link(view, group, "0,n");

    CVRObject* copy = nullptr;
    // A null pointer makes Clone create the new view, which belongs to the test and is deleted
    // below. Its entries are new objects carrying the same repeat texts.
    view->Clone(&copy, 0, 0, TRUE);
    auto* clone = static_cast<CVueExterne*>(copy);
    EXPECT_EQ(clone->GetFamily(), CString("F"));
    ASSERT_EQ(clone->GetEntryCount(), 2);
    EXPECT_NE(clone->GetEntryAt(1), view->GetEntryAt(1));
    EXPECT_EQ(clone->GetEntryAt(1)->GetRepeatText(), CString("0,n"));
    delete clone;

    CMessageDoc target;
    CDataItem* nomThere = AddInformation(target, "NOM");
    CDataItem* rueThere = AddInformation(target, "RUE");
    CVueExterne* targetView = AddView(target, "SAISIE", "F");
    // Objects are matched by name in the target. NOM and RUE are found there and reused, while
    // ADRESSE is missing and gets created, with its own entry bound to the target's RUE. The back
    // links are written too, so nomThere finds the view at position 0.
    view->CopyEntriesTo(&target, targetView);
    ASSERT_EQ(targetView->GetEntryCount(), 2);
    EXPECT_EQ(targetView->GetEntryAt(0)->GetObject(), nomThere);
    auto* groupThere = DYNAMIC_DOWNCAST(CGroupe, targetView->GetEntryAt(1)->GetObject());
    ASSERT_NE(groupThere, nullptr);
    EXPECT_EQ(groupThere->GetDocument(), &target);
    ASSERT_EQ(groupThere->GetEntryCount(), 1);
    EXPECT_EQ(groupThere->GetEntryAt(0)->GetObject(), rueThere);
    EXPECT_EQ(rueThere->GetGroupCount(), 1);
    EXPECT_EQ(nomThere->FindExternalView(targetView), 0);
}

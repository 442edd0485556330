/*
 * Checks CInformation: the fixed answers of a new object, what it writes to an archive, and how it
 * takes its type defaults from the model's options. Outside the clipboard it writes the same bytes
 * as its base class, with components tied through the document; in clipboard mode it carries its
 * component tree along, and a read leaves those new objects in a transfer list. The tests free
 * that list themselves.
 */
#include "records/ModelOptions.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Information.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

namespace {

// With a composite given, both sides are set: the composite lists the component and the component
// knows its parent. Components are appended, so the order of the calls is the order expected in
// the transfer lists below.
CInformation* AddInformation(CMessageDoc& doc, const char* name, CInformation* composite = nullptr)
{
    auto* information = new CInformation;
    information->SetName(name);
    doc.AddObject(information);
    if (composite) {
        composite->InsertComponent(-1, information);
        information->SetParent(composite, TRUE);
    }
    return information;
}

} // namespace

TEST(Information, ConstructionAndInterfaceAnswers)
{
    // Stands alone without a document, so these answers must not depend on one.
    CInformation information;
    EXPECT_EQ(information.GetTypeCode(), 12);
    EXPECT_FALSE(information.IsIdentifier());
    EXPECT_FALSE(information.IsMandatory());
    EXPECT_FALSE(information.IsHistorised());
    EXPECT_EQ(information.GetDatation(), 0);
    EXPECT_FALSE(information.IsOwnedItem());
    EXPECT_TRUE(information.IsContainer());
    EXPECT_FALSE(information.CanBePlacedIn(nullptr));
    EXPECT_EQ(information.GetDefaultNameId(), 18522u);
    const UINT titles[] = {1073, 1078, 1075};
    for (int page = 0; page < 3; ++page) {
        UINT title = 0;
        // The return value is the number of pages, the same whichever page is asked for, while the
        // title comes back through the pointer. The title is reset for each page so that one left
        // from the page before cannot pass.
        EXPECT_EQ(information.CreatePropertyPage(page, FALSE, nullptr, &title, nullptr, nullptr), 3);
        EXPECT_EQ(title, titles[page]);
    }
}

TEST(Information, ArchiveAddsNothingOutsideTheClipboard)
{
    CMessageDoc doc;
    CInformation* top = AddInformation(doc, "ADRESSE");
    AddInformation(doc, "RUE", top);
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { top->Serialize(ar); });
    // The qualified call writes the base part alone; equal bytes mean the override added nothing
    // in this mode.
    EXPECT_EQ(bytes, vtest::Store(doc, [&](CArchive& ar) { top->CDataItem::Serialize(ar); }));
    CInformation read;
    vtest::Load(doc, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    // The component is found again because the read uses the document that already holds RUE.
    EXPECT_EQ(read.GetComponentCount(), 1);
    EXPECT_EQ(vtest::Store(doc, [&](CArchive& ar) { read.Serialize(ar); }), bytes);
}

TEST(Information, ClipboardCarriesTheWholeTreeDepthFirst)
{
    CMessageDoc doc;
    CInformation* top = AddInformation(doc, "I");
    CInformation* a = AddInformation(doc, "A", top);
    CInformation* a1 = AddInformation(doc, "A1", a);
    CInformation* a11 = AddInformation(doc, "A11", a1);
    AddInformation(doc, "A111", a11);
    AddInformation(doc, "B", top);
    // Must be set before writing and stay set for the read, since both directions depend on the
    // document's mode.
    doc.SetClipboardMode(TRUE);
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { top->Serialize(ar); });
    CInformation read;
    vtest::Load(doc, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    std::vector<CString> names;
    for (POSITION pos = read.GetTransferList().GetHeadPosition(); pos;)
        names.push_back(static_cast<CInformation*>(read.GetTransferList().GetNext(pos))->GetName());
    // A parent comes before its components and a whole branch before the next one: A's line runs
    // down to A111 before B appears. The top object is not in its own list.
    EXPECT_EQ(names, (std::vector<CString>{"A", "A1", "A11", "A111", "B"}));

    CObList dependents;
    // The first carried component is put in beforehand, so the collection has to notice what the
    // list already holds: five in the end, not six.
    dependents.AddTail(read.GetTransferList().GetHead());
    read.CollectDependents(&dependents);
    EXPECT_EQ(dependents.GetCount(), 5) << "each carried component once";
    // Destroying the information does not free what it carried, so the test does. GetNext moves
    // the position on before the object is deleted.
    for (POSITION pos = read.GetTransferList().GetHeadPosition(); pos;)
        delete read.GetTransferList().GetNext(pos);
}

// An information read from the clipboard carries every component its read
// made, also the one beyond four levels that only its component's own read
// brings. Cut anywhere (a damaged payload), the read is refused and what it
// had made goes with it (the leak checker watches).
TEST(Information, AClipboardInformationCutAnywhereLeavesNothingBehind)
{
    CMessageDoc doc;
    CInformation* top = AddInformation(doc, "I");
    CInformation* parent = top;
    // Each pass hangs the new information under the one before, giving a chain five levels deep
    // below I. That is one more than the four levels the top object writes itself.
    for (const char* name : {"A", "A1", "A11", "A111", "A1111"})
        parent = AddInformation(doc, name, parent);
    AddInformation(doc, "B", top);
    doc.SetClipboardMode(TRUE);
    // Written as an object, with its class, and not just its contents, so that the read has to
    // create the information as well and a refused read has to get rid of it.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { ar.WriteObject(top); });

    vtest::Load(doc, bytes, [&](CArchive& ar) {
        CInformation* read = ar.ReadObjectOf<CInformation>();
        ASSERT_NE(read, nullptr);
        std::vector<CString> names;
        for (POSITION pos = read->GetTransferList().GetHeadPosition(); pos;)
            names.push_back(static_cast<CInformation*>(read->GetTransferList().GetNext(pos))->GetName());
        // A1111 comes after B although it belongs under A111: the four levels written by the top
        // object fill the list first, and what A111's own read brought is added behind them.
        EXPECT_EQ(names, (std::vector<CString>{"A", "A1", "A11", "A111", "B", "A1111"}));
        for (POSITION pos = read->GetTransferList().GetHeadPosition(); pos;)
            delete read->GetTransferList().GetNext(pos);
        delete read;
    });

    vtest::ExpectEveryClipboardCutRefused<CInformation>(bytes);
}

TEST(Information, TypeDefaultsFollowTheModelKindsOptions)
{
    struct Case {
        WORD kind;
        int length;
        WORD expected;
    };
    // Kind 3 takes its lengths from the MLDR options, kinds 1 and 4 from the MCD options. The case
    // with 0 shows that a length of zero is applied too and does not leave the old 7 in place.
    for (const Case c : {Case{1, 20, 20}, Case{4, 0, 0}, Case{3, 30, 30}}) {
        CMessageDoc doc;
        doc.SetModelKind(c.kind);
        if (c.kind == 3)
            doc.GetOptionsMLDR()->SetTypeLength(0, c.length);
        else
            doc.GetOptionsMCD()->SetTypeLength(0, c.length);
        CInformation* information = AddInformation(doc, "X");
        information->SetDataType(372);
        // Type 372 and length 7 differ from every expected result, so a call that changed nothing
        // would fail in all three cases.
        information->SetLength(7);
        information->ApplyTypeDefaults();
        EXPECT_EQ(information->GetDataType(), 365u);
        EXPECT_EQ(information->GetLength(), c.expected) << "kind " << c.kind;
    }
}

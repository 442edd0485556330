// The form archive: a whole form (frame part, view part with its objects
// and form object) written and read back, the golden form file, the gates
// of older view parts, and damaged, cut or unreadable files.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/LocalFmt.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/Variables.h"
#include "forms/views/FormArchive.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/formmodel/TestLine.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::Written;

const std::string kFixture = std::string(VANDREL_TEST_DATA_DIR) + "/forms/fixture.frm";

// A view with its frame object, as a form's frame window holds them.
struct FormWindow {
    // Ties the two both ways, the view to its frame object and the frame object to its site, and
    // gives the view a form object, which the tests use without a check.
    FormWindow()
    {
        view.SetFrameOb(&frame);
        frame.SetSite(&view);
        view.CreateFormOb();
    }
    // The frame object is a member here and not the view's to keep, so the view lets go of it
    // before either is destroyed.
    ~FormWindow() { view.SetFrameOb(nullptr); }
    CHyperOb* Object(int i) { return view.GetObjectAt(i); }
    std::vector<BYTE> Store()
    {
        return Written([&](CArchive& ar) {
            // The serializer takes the address of a frame pointer. On loading, a set pointer means
            // that this frame object is filled, while a null one gets a new object.
            CHyperFrameOb* own = &frame;
            SerializeFormDocument(ar, &own, &view);
        });
    }
    // Loads over whatever the window already holds. The bytes are taken by value and moved into
    // the memory file.
    void Load(std::vector<BYTE> bytes)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        CHyperFrameOb* own = &frame;
        SerializeFormDocument(ar, &own, &view);
    }

    // Declared before the view, so it is destroyed after it.
    CHyperFrameOb frame;
    vtest::CFormViewDouble view;
};

// The golden form: a frame with three local variables; the view's grid,
// margins and a custom colour; the form object with scroll bars, a Tag, an
// Initialize body and a second layer; a captioned rectangle on that layer
// holding the record of its group with an ellipse (the record with snap
// points of its own, the ellipse with those it got when placed); a plain
// rectangle with a Click body; a rectangle turned by 30 degrees; and a line
// across the ellipse from its right snap point (1) to its left one (3).
constexpr int kFixtureObjects = 5;

// The golden file is the stored form of exactly these values. A change here alters its bytes, so
// the fixture must be written again and ExpectFixture changed to match.
void BuildFixture(FormWindow& w)
{
    w.frame.m_strTitle = "Fixture";
    w.frame.SetSize(320, 200);
    w.frame.m_dwMinimizeBox = ~CHyperFrameOb::kMinimizeBox;
    CLocalFmt& locals = w.frame.GetLocals();
    locals.AddItem(new CLocalVarRecord(0, kVarTypeLong, "Total", "0", TRUE));
    locals.AddItem(new CLocalVarRecord(1, kVarTypeString, "Customer", "Nobody", FALSE));
    locals.AddItem(new CLocalVarRecord(2, kVarTypeBool, "Done", "1", FALSE));

    w.view.SetGridFlags(kGridShown | kGridSnap);
    w.view.SetGridSteps(8, 12);
    w.view.SetPrintMargins(RECT{5, 6, 7, 8});
    // Only the first of the 16 colours is set; ExpectFixture also checks that the second comes
    // back as 0.
    w.view.GetCustomColors()[0] = RGB(255, 0, 0);

    CHyperViewOb* form = w.view.GetFormOb();
    form->m_strFormCode = "FIXTURE";
    form->m_crColor = RGB(240, 240, 200);
    form->m_strToolTipText = "A fixture";
    form->m_strTag = "golden";
    form->m_nScrollBars = 1;
    form->m_nScrollWidth = 340;
    form->m_nScrollHeight = 200;
    form->m_bvInitialize.SetExpression("Sub TheView_Initialize()\r\n    Total = 0\r\nEnd Sub");
    CLayerFmt* layers = form->GetLayerFmt();
    // The id comes from the list itself and is used again for the title's layer below. The form
    // already has one layer, so this one becomes record 1.
    const int notes = layers->TakeNextId();
    layers->AddItem(new CLayerRecord(notes, "Notes", TRUE, FALSE));

    const CRect titlePlace(10, 10, 110, 40);
    const CRect dotPlace(120, 10, 150, 40);
    const CRect boxPlace(10, 60, 200, 150);
    const CRect tiltedPlace(230, 80, 310, 130);
    const CRect linkPlace(120, 20, 150, 30);
    auto* title = new CRectOb;
    auto* dot = new CCircleOb;
    auto* box = new CRectOb;
    auto* tilted = new CRectOb;
    auto* link = new CTestLineOb;
    // The order of adding is the index order that ExpectFixture relies on, from the title at 0 to
    // the link at 4. The ellipse must be placed before its snap points are used further down.
    w.view.AddObject(title, &titlePlace, FALSE, TRUE);
    w.view.AddObject(dot, &dotPlace, FALSE, TRUE);
    w.view.AddObject(box, &boxPlace, FALSE, TRUE);
    w.view.AddObject(tilted, &tiltedPlace, FALSE, TRUE);
    w.view.AddObject(link, &linkPlace, FALSE, TRUE);
    title->m_strObjectCode = "Title";
    title->m_strText = "Orders";
    title->m_nLayerId = notes;
    dot->m_strObjectCode = "Dot";
    box->m_strObjectCode = "Box";
    box->m_strText.Empty(); // no caption: a new rectangle's is "?"
    box->m_nBorderStyle = 0; // a plain border shows its width; an etched one does not
    box->m_nBorderWidth = 4;
    box->m_bvClick.SetExpression("Sub Box_Click()\r\n    Total = Total + 1\r\nEnd Sub");
    // Both objects join group 0. The others stay at -1, which means no group.
    title->m_nGroupId = dot->m_nGroupId = 0;
    // Only the title carries the group's record; the ellipse has the same group id and a null
    // pointer.
    title->m_pGroupInfo = title->CreateGroupInfo();
    // The rectangle round both members: 10 to 110 and 120 to 150 across give 10 to 150, and both
    // run from 10 to 40 down.
    title->m_pGroupInfo->m_rect = CRect(10, 10, 150, 40);
    title->m_pGroupInfo->m_strCode = "Header";
    // Gives the group four snap points, where the ellipse has five of its own.
    title->m_pGroupInfo->m_anchors.SetDefaultSnaps(kSnapMaskSides);

    // A rectangle does not turn when drawn, but its file keeps the angle and
    // the rectangle the angle applies to.
    tilted->m_strObjectCode = "Tilted";
    tilted->m_strText.Empty();
    tilted->GetGeometry()->m_dAngle = 30.0;
    tilted->GetGeometry()->m_rectReference = tiltedPlace;

    link->m_strObjectCode = "Link";
    link->m_link.SetDirection(CConnectLink::kHorizontal);
    // An end names its object by code and snap id, so these must match the code given to the
    // ellipse above.
    link->m_link.GetEnd(0) = {"Dot", 1};
    link->m_link.GetEnd(1) = {"Dot", 3};
    CAnchorHolder* snaps = dot->GetAnchorHolder(0);
    // The link is attached by hand, so the counts on the ellipse's snap points are set by hand as
    // well: one in at point 1, where end 0 sits, and one out at point 3, where end 1 sits.
    snaps->FindSnap(1)->m_nSnappedIn = 1;
    snaps->FindSnap(3)->m_nSnappedOut = 1;
    // Hands the link the ellipse's snap points as a move of "Dot" would, so that its ends can take
    // their places from them.
    link->m_link.OnObjectMoved("Dot", snaps);
}

// An ASSERT that fails in here leaves only this helper; the calling test goes on after it.
void ExpectFixture(FormWindow& w)
{
    EXPECT_EQ(w.frame.m_strTitle, CString("Fixture"));
    EXPECT_EQ(w.frame.m_nWidth, 320);
    EXPECT_EQ(w.frame.m_nHeight, 200);
    EXPECT_EQ(w.frame.m_dwMinimizeBox, ~CHyperFrameOb::kMinimizeBox);
    ASSERT_EQ(w.frame.GetLocals().GetCount(), 3);
    EXPECT_EQ(w.frame.GetLocals().GetRecord(0)->m_strName, CString("Total"));
    EXPECT_EQ(w.frame.GetLocals().GetRecord(1)->m_strValue, CString("Nobody"));
    EXPECT_EQ(w.frame.GetLocals().GetRecord(2)->m_nType, kVarTypeBool);
    // Loading filled the frame object it was given, and that object still finds its view.
    EXPECT_EQ(RunViewOf(&w.frame), &w.view) << "the frame object stays the window's";

    EXPECT_EQ(w.view.GetGridFlags(), kGridShown | kGridSnap);
    EXPECT_EQ(w.view.GetGridX(), 8);
    EXPECT_EQ(w.view.GetGridY(), 12);
    RECT margins{};
    w.view.GetPrintMargins(&margins);
    EXPECT_EQ(CRect(margins), CRect(5, 6, 7, 8));
    EXPECT_EQ(w.view.GetCustomColors()[0], RGB(255, 0, 0));
    // A test that sets this entry before loading learns here that the file's 0 replaced it.
    EXPECT_EQ(w.view.GetCustomColors()[1], 0u);

    const CHyperViewOb* form = w.view.GetFormOb();
    ASSERT_TRUE(form);
    EXPECT_EQ(RunViewOf(form), &w.view);
    EXPECT_EQ(form->m_strFormCode, CString("FIXTURE"));
    EXPECT_EQ(form->m_crColor, RGB(240, 240, 200));
    EXPECT_EQ(form->m_strToolTipText, CString("A fixture"));
    EXPECT_EQ(form->m_strTag, CString("golden"));
    EXPECT_EQ(form->m_nScrollBars, 1);
    EXPECT_EQ(form->m_nScrollWidth, 340);
    EXPECT_EQ(form->m_nScrollHeight, 200);
    EXPECT_EQ(form->m_bvInitialize.GetValueText(), CString("Sub TheView_Initialize()\r\n    Total = 0\r\nEnd Sub"));
    ASSERT_EQ(form->GetLayerFmt()->GetCount(), 2);
    // The id as it was read, so the title's layer below is checked against the loaded list and not
    // against a fixed number.
    const int notes = form->GetLayerFmt()->GetRecord(1)->m_nId;
    EXPECT_EQ(form->GetLayerFmt()->GetRecord(1)->m_strName, CString("Notes"));

    ASSERT_EQ(w.view.GetObjectCount(), kFixtureObjects);
    // A wrong class gives a null pointer here, and the ASSERT below stops before one is used.
    auto* title = dynamic_cast<CRectOb*>(w.Object(0));
    auto* dot = dynamic_cast<CCircleOb*>(w.Object(1));
    auto* box = dynamic_cast<CRectOb*>(w.Object(2));
    auto* tilted = dynamic_cast<CRectOb*>(w.Object(3));
    auto* link = dynamic_cast<CTestLineOb*>(w.Object(4));
    ASSERT_TRUE(title && dot && box && tilted && link) << "the classes, front-most first";
    EXPECT_EQ(title->m_strObjectCode, CString("Title"));
    EXPECT_EQ(title->m_strText, CString("Orders"));
    EXPECT_EQ(title->GetDrawRect(), CRect(10, 10, 110, 40));
    EXPECT_EQ(title->m_nLayerId, notes);
    EXPECT_EQ(title->m_nGroupId, 0);
    ASSERT_TRUE(title->m_pGroupInfo);
    EXPECT_EQ(title->m_pGroupInfo->m_strCode, CString("Header"));
    EXPECT_EQ(CRect(title->m_pGroupInfo->m_rect), CRect(10, 10, 150, 40));
    ASSERT_EQ(title->m_pGroupInfo->m_anchors.GetCount(), 4) << "the group's snap points";
    EXPECT_EQ(title->m_pGroupInfo->m_anchors.FindSnap(3)->m_nType, kSnapLeft);
    EXPECT_EQ(dot->m_strObjectCode, CString("Dot"));
    EXPECT_EQ(dot->m_nGroupId, 0);
    EXPECT_EQ(dot->m_pGroupInfo, nullptr);
    EXPECT_EQ(dot->GetDrawRect(), CRect(120, 10, 150, 40));
    ASSERT_TRUE(dot->GetAnchorHolder(0));
    EXPECT_EQ(dot->GetAnchorHolder(0)->GetCount(), 5) << "the ellipse's snap points";
    EXPECT_EQ(dot->GetAnchorHolder(0)->FindSnap(1)->m_nSnappedIn, 1);
    EXPECT_EQ(dot->GetAnchorHolder(0)->FindSnap(3)->m_nSnappedOut, 1);
    EXPECT_EQ(box->m_strObjectCode, CString("Box"));
    EXPECT_EQ(box->m_strText, CString());
    EXPECT_EQ(box->m_nBorderStyle, 0);
    EXPECT_EQ(box->m_nBorderWidth, 4);
    EXPECT_EQ(box->m_nGroupId, -1);
    EXPECT_EQ(box->m_bvClick.GetValueText(), CString("Sub Box_Click()\r\n    Total = Total + 1\r\nEnd Sub"));
    EXPECT_EQ(tilted->GetGeometry()->m_dAngle, 30.0);
    EXPECT_EQ(tilted->GetGeometry()->m_rectReference, CRect(230, 80, 310, 130));
    EXPECT_EQ(tilted->GetDrawRect(), CRect(230, 80, 310, 130)) << "a rectangle is drawn unturned";
    // Starts at a value that is no snap id, so the 1 must come from the call. The second call must
    // then change that 1 to 3.
    int snap = -1;
    EXPECT_EQ(link->m_link.GetFirstEndObject(&snap), dot);
    EXPECT_EQ(snap, 1);
    EXPECT_EQ(link->m_link.GetSecondEndObject(&snap), dot);
    EXPECT_EQ(snap, 3);
    // The middles of the ellipse's right and left edges: x is 150 and 120, and y is (10 + 40) / 2
    // = 25.
    EXPECT_EQ(link->m_link.GetFirstEndPoint(), (POINT{150, 25}));
    EXPECT_EQ(link->m_link.GetSecondEndPoint(), (POINT{120, 25}));
    // Objects read from a file must be tied to the view that read them, just as placed ones are.
    for (int i = 0; i < kFixtureObjects; ++i)
        EXPECT_EQ(RunViewOf(w.Object(i)), &w.view) << i;
}

// A view part as a writer of the given version wrote it (-1: no tag).
std::vector<BYTE> OldViewPart(int version, DWORD gridFlags)
{
    return Written([&](CArchive& ar) {
        // The version is the low byte of the tag, so version 1 is written as 0xBACDCD01. Without a
        // tag the part starts straight with the text.
        if (version >= 0)
            ar << static_cast<DWORD>(0xBACDCD00u | version);
        // Both grid steps share one value, x in the low word and y in the high one: 20 and 30
        // here.
        ar << CString("ignored") << gridFlags << WORD(77) << DWORD(20 | (30 << 16));
        // Margins are written from version 1 on, so version 0 goes straight on to the colours.
        if (version >= 1)
            ar << LONG(1) << LONG(2) << LONG(3) << LONG(4);
        // Any tagged part has the 16 colours. Entry i has the byte i three times, so entry 2 is
        // 0x020202.
        if (version >= 0)
            for (int i = 0; i < 16; ++i)
                ar << DWORD(0x010101u * i);
        // No objects, so the form record follows the count at once.
        ar << WORD(0);
        ar.Flush();
        CHyperViewOb form;
        form.m_strFormCode = "OLD";
        // A zero word goes ahead of the record, as it does before an object's record.
        ar << DWORD(0);
        ar.WriteObject(&form);
    });
}

// Reads a view part alone, with no frame part before it; the bytes must start at the view's tag
// or, in the oldest layout, at its text.
void LoadViewPart(CHyperRunView& view, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    view.Serialize(ar);
}

} // namespace

TEST(FormArchive, AWholeFormReadsBackAsItWasWritten)
{
    FormWindow made;
    BuildFixture(made);
    const std::vector<BYTE> bytes = made.Store();
    FormWindow read;
    read.view.GetCustomColors()[1] = RGB(1, 1, 1); // taken from the file: all 16
    read.Load(bytes);
    ExpectFixture(read);
    EXPECT_FALSE(read.view.WasCutShort());
    EXPECT_FALSE(read.view.IsLoading());
    // Storing the loaded form again also catches a lost value that ExpectFixture does not look at.
    EXPECT_EQ(read.Store(), bytes);
}

TEST(FormArchive, TheFixtureIsWhatTheProgramWritesAndReadsBackByteForByte)
{
    // VANDREL_UPDATE_FIXTURES=1 writes the fixture again from this form.
    FormWindow made;
    BuildFixture(made);
    const std::vector<BYTE> written = made.Store();
    // The file is written before it is read below, so with the variable set the comparison is with
    // the bytes just written. Only a run without it tests the layout against the kept file.
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        vtest::WriteAll(kFixture, std::string(written.begin(), written.end()));
    const std::vector<unsigned char> golden = vtest::ReadAll(kFixture);
    // Stops here with the path when the file is missing or empty, before a comparison that could
    // only report a difference.
    ASSERT_FALSE(golden.empty()) << kFixture;
    // Holds for the whole file, so one added, dropped or reordered field is enough to fail it.
    EXPECT_EQ(std::vector<BYTE>(golden.begin(), golden.end()), written) << "the form layout changed";

    FormWindow read;
    ASSERT_TRUE(read.view.LoadFormFile(kFixture.c_str()));
    ExpectFixture(read);
    // The second round starts from the file's bytes and must end in them, which shows that loading
    // loses nothing that storing needs.
    EXPECT_EQ(read.Store(), std::vector<BYTE>(golden.begin(), golden.end()));
}

TEST(FormArchive, AFormOfNoObjectsIsTheCountAndTheFormRecord)
{
    FormWindow empty;
    empty.view.GetFormOb()->m_strFormCode = "EMPTY";
    const std::vector<BYTE> bytes = Written([&](CArchive& ar) { empty.view.Serialize(ar); });
    // The header: tag, empty text, flags, reserved word, steps, margins, 16 colours.
    const size_t header = 4 + 1 + 4 + 2 + 4 + 16 + 64;
    // The header is 95 bytes, then come 2 for the count and 4 for the zero word. Anything beyond
    // these 101 belongs to the form record, and the indexes below stay inside the data.
    ASSERT_GT(bytes.size(), header + 6);
    EXPECT_EQ(bytes[header], 0);
    EXPECT_EQ(bytes[header + 1], 0) << "a 16-bit count of 0";
    const std::vector<BYTE> formRecord(bytes.begin() + header + 2, bytes.end());
    // A fresh archive writes the class out as new. The view part does the same here because no
    // object came before the form object, so the two can be compared byte for byte.
    const std::vector<BYTE> alone = Written([&](CArchive& ar) {
        ar << DWORD(0);
        ar.WriteObject(empty.view.GetFormOb());
    });
    EXPECT_EQ(formRecord, alone);

    FormWindow read;
    LoadViewPart(read.view, bytes);
    EXPECT_EQ(read.view.GetObjectCount(), 0);
    EXPECT_EQ(read.view.GetFormOb()->m_strFormCode, CString("EMPTY"));
}

TEST(FormArchive, AnEmptyFormStartsWithTheseBytes)
{
    FormWindow empty;
    // Values are stored low byte first: the tag 0xBACDCD01 appears as 01 CD CD BA and a step of 10
    // as 0A 00.
    const std::vector<BYTE> bytes = Written([&](CArchive& ar) { empty.view.Serialize(ar); });
    // Tag version 1, empty text, grid shown and snap, reserved word, steps 10 by 10.
    const std::vector<BYTE> view = {0x01, 0xCD, 0xCD, 0xBA, 0x00, 0x06, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x0A, 0x00, 0x0A, 0x00};
    ASSERT_GE(bytes.size(), view.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(view.size())), view);

    // The word 0, the new class record, tag version 4, colour -1, AutoRecord 2.
    std::vector<BYTE> record = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00};
    // The name follows its length, 0x0C for 12 characters, and has no terminating zero.
    for (char c : std::string("CHyperViewOb"))
        record.push_back(static_cast<BYTE>(c));
    for (BYTE b : {0x04, 0xCD, 0xCD, 0xBA, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00})
        record.push_back(b);
    // As in the test before, 95 bytes of header, with the 2 bytes of the count added: the record
    // starts at byte 97.
    const size_t header = 4 + 1 + 4 + 2 + 4 + 16 + 64 + 2;
    ASSERT_GE(bytes.size(), header + record.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<long>(header),
                                bytes.begin() + static_cast<long>(header + record.size())),
              record);
}

TEST(FormArchive, OlderViewPartsReadWhatTheyHold)
{
    struct Case {
        const char* name;
        int version;
        DWORD flags;
        DWORD flagsRead;
        bool margins;
        bool colours;
    };
    // The grid flag 1 reads back as 6, shown and snap together, with a tag or without. The other
    // values, 2, 4 and 12, come back unchanged.
    const Case cases[] = {
        {"version 1", 1, 2, 2, true, true},
        {"version 0", 0, 12, 12, false, true},
        {"no tag", -1, 4, 4, false, false},
        {"no tag, grid flag 1", -1, 1, 6, false, false},
        {"version 1, grid flag 1", 1, 1, 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormWindow w;
        // Margins and a colour that differ from the file's, so that a part without these fields
        // can be seen to leave them alone: version 0 keeps 11, 12, 13, 14 but takes the colours.
        w.view.SetPrintMargins(RECT{11, 12, 13, 14});
        w.view.GetCustomColors()[2] = RGB(9, 9, 9);
        LoadViewPart(w.view, OldViewPart(c.version, c.flags));
        EXPECT_EQ(w.view.GetGridFlags(), c.flagsRead);
        // The steps stand in each of these layouts, so they are expected without a condition.
        EXPECT_EQ(w.view.GetGridX(), 20);
        EXPECT_EQ(w.view.GetGridY(), 30);
        RECT margins{};
        w.view.GetPrintMargins(&margins);
        EXPECT_EQ(CRect(margins), c.margins ? CRect(1, 2, 3, 4) : CRect(11, 12, 13, 14));
        EXPECT_EQ(w.view.GetCustomColors()[2], c.colours ? 0x020202u : RGB(9, 9, 9));
        EXPECT_EQ(w.view.GetFormOb()->m_strFormCode, CString("OLD"));
    }
}

TEST(FormArchive, AnObjectThatIsNoFormObjectEndsTheFormThere)
{
    // The second record holds a layer list, the third a rectangle.
    FormWindow bad;
    BuildFixture(bad);
    // Goes between the title and the ellipse. It can be stored like the others but is not an
    // object a form can hold.
    bad.view.GetObjects().InsertAt(1, new CLayerFmt);
    const std::vector<BYTE> bytes = bad.Store();

    FormWindow read;
    read.Load(bytes);
    EXPECT_TRUE(read.view.WasCutShort());
    // Only the title came before the layer list. The four good objects after it are not looked
    // for.
    ASSERT_EQ(read.view.GetObjectCount(), 1) << "the objects before it stay";
    EXPECT_EQ(read.Object(0)->m_strObjectCode, CString("Title"));
    ASSERT_TRUE(read.view.GetFormOb());
    // The form record comes after the objects, so it was not reached, and the code "FIXTURE" must
    // not appear.
    EXPECT_EQ(read.view.GetFormOb()->m_strFormCode, CString()) << "a fresh form object";
    EXPECT_EQ(RunViewOf(read.view.GetFormOb()), &read.view);
    EXPECT_FALSE(read.view.IsLoading());

    // A form record of another class: a fresh form object, the objects kept.
    const std::vector<BYTE> wrongForm = Written([](CArchive& ar) {
        ar << static_cast<DWORD>(0xBACDCD01u) << CString() << DWORD(6) << WORD(0) << DWORD(10 | (10 << 16));
        // Four margins and 16 colours, all 0: twenty values of four bytes each.
        for (int i = 0; i < 4 + 16; ++i)
            ar << DWORD(0);
        // The count covers the rectangle only; the form object is not counted.
        ar << WORD(1);
        CRectOb rect;
        rect.m_strObjectCode = "Only";
        ar.Flush();
        ar << DWORD(0);
        ar.WriteObject(&rect);
        ar.Flush();
        ar << DWORD(0);
        ar.WriteObject(&rect); // a second reference to it, in place of the form object
    });
    FormWindow other;
    LoadViewPart(other.view, wrongForm);
    // The wrong form record costs the form object alone, since the one object was complete before
    // it.
    ASSERT_EQ(other.view.GetObjectCount(), 1);
    EXPECT_EQ(other.Object(0)->m_strObjectCode, CString("Only"));
    ASSERT_TRUE(other.view.GetFormOb());
    EXPECT_EQ(other.view.GetFormOb()->m_strFormCode, CString());
}

TEST(FormArchive, TheLegacyInitializeGoesFromTheFrameToTheForm)
{
    FormWindow made;
    // Taken from a form with no Initialize body of its own, so the text found at the end can only
    // have come from the frame.
    const std::vector<BYTE> part = Written([&](CArchive& ar) { made.view.Serialize(ar); });
    FormWindow read;
    auto legacy = std::make_unique<CBoundValue>();
    legacy->SetExpression("Sub Old()\r\nEnd Sub");
    read.frame.SetLegacyBinding(std::move(legacy));
    // Only the view part is read here, so it is this step that moves the body over. The frame must
    // already hold the old binding by then.
    LoadViewPart(read.view, part);
    // Moved and not copied: the frame gives it up, so a second load could not apply it again.
    EXPECT_EQ(read.frame.GetLegacyBinding(), nullptr);
    EXPECT_EQ(read.view.GetFormOb()->m_bvInitialize.GetValueText(), CString("Sub Old()\r\nEnd Sub"));
}

TEST(FormArchive, FurtherViewsFollowTheMainOne)
{
    FormWindow made;
    BuildFixture(made);
    vtest::CFormViewDouble second;
    second.CreateFormOb();
    second.GetFormOb()->m_strFormCode = "SECOND";
    second.SetGridSteps(3, 4);
    CHyperRunView* further[] = {&second};
    // The further views are passed as an array with its count, and their parts are written after
    // the main view's.
    const std::vector<BYTE> bytes = Written([&](CArchive& ar) {
        CHyperFrameOb* own = &made.frame;
        SerializeFormDocument(ar, &own, &made.view, further, 1);
    });

    FormWindow read;
    // Has no form object yet; reading its part creates one.
    vtest::CFormViewDouble secondRead;
    CHyperRunView* furtherRead[] = {&secondRead};
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CHyperFrameOb* own = &read.frame;
    SerializeFormDocument(ar, &own, &read.view, furtherRead, 1);
    // Both sides must name the same number of views. Nothing left over shows that the second part
    // was read to its end.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    ExpectFixture(read);
    EXPECT_EQ(secondRead.GetFormOb()->m_strFormCode, CString("SECOND"));
    EXPECT_EQ(secondRead.GetGridY(), 4);

    // A view without a frame object of its own reads the frame part past.
    vtest::CFormViewDouble alone;
    CMemFile again(bytes);
    CArchive ar2(&again, CArchive::load);
    // With a null pointer the frame part is read into a new object, which then belongs to the
    // caller and is deleted below.
    CHyperFrameOb* none = nullptr;
    SerializeFramePart(ar2, &none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->m_strTitle, CString("Fixture"));
    delete none;
    // The archive now stands at the main view's part. The second view's part behind it stays
    // unread.
    alone.Serialize(ar2);
    EXPECT_EQ(alone.GetObjectCount(), kFixtureObjects);
}

TEST(FormArchive, ACutFileIsRefusedAndLeaksNothing)
{
    FormWindow made;
    BuildFixture(made);
    const std::vector<BYTE> bytes = made.Store();
    vtest::TempDir dir;
    const std::string path = dir.File("cut.frm");
    int threw = 0;
    int cutShort = 0;
    // Cuts at 0, 7, 14 and so on, so an empty file is tried first and the complete one is not
    // among them. The trace names the length that failed.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        SCOPED_TRACE(length);
        vtest::WriteAll(path, std::string(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        FormWindow w;
        // Marks the view, the form object and the frame before loading, so that an untouched
        // window can be told from a partly loaded one.
        auto* kept = new CRectOb;
        kept->m_strObjectCode = "Kept";
        w.view.AddObject(kept);
        w.view.GetFormOb()->m_strFormCode = "KEPT";
        w.frame.m_strTitle = "Kept";
        // Catches the message boxes of this one load, so the count below starts at none for each
        // length.
        CMessageBoxRecorder boxes;
        try {
            // A cut has two outcomes. FALSE means the objects had been started and the view holds
            // what was read; an exception means that nothing was taken over.
            EXPECT_FALSE(w.view.LoadFormFile(path.c_str()));
            // Cut among the objects or in the form record: those read stay, a fresh
            // form object, and the user is told.
            ++cutShort;
            EXPECT_TRUE(w.view.WasCutShort());
            // How many are read depends on the place of the cut, so only the upper bound is fixed.
            EXPECT_LE(w.view.GetObjectCount(), kFixtureObjects);
            ASSERT_TRUE(w.view.GetFormOb());
            EXPECT_EQ(w.view.GetFormOb()->m_strFormCode, CString());
            EXPECT_EQ(RunViewOf(w.view.GetFormOb()), &w.view);
            // Told once for a load, however much is missing, and with the file's name in the text.
            ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
            EXPECT_NE(boxes.MessageBoxes()[0].text.Find("cut.frm"), -1);
        } catch (const CArchiveException&) {
            // Cut before the objects: the view is as it was.
            ++threw;
            ASSERT_EQ(w.view.GetObjectCount(), 1);
            EXPECT_EQ(w.Object(0)->m_strObjectCode, CString("Kept"));
            EXPECT_EQ(w.view.GetFormOb()->m_strFormCode, CString("KEPT"));
            // Still the step of a new view; the file would have set 8.
            EXPECT_EQ(w.view.GetGridX(), 10);
            EXPECT_EQ(w.frame.m_strTitle, CString("Kept")) << "a frame part is taken whole or not at all";
        }
        // Checked after both outcomes: an exception must not leave the view marked as loading.
        EXPECT_FALSE(w.view.IsLoading());
    }
    // Both outcomes must have occurred, or one half of the checks above would have passed without
    // being run.
    EXPECT_GT(threw, 0);
    EXPECT_GT(cutShort, 0);
}

TEST(FormArchive, OnlyRegularFilesAreRead)
{
    vtest::TempDir dir;
    FormWindow w;
    EXPECT_FALSE(w.view.LoadFormFile(dir.Path().c_str())) << "a folder";
    const std::string fifo = dir.File("pipe.frm");
    // No writer ever opens this pipe, so an ordinary open for reading would wait without end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(w.view.LoadFormFile(fifo.c_str())) << "a pipe, refused without waiting for a writer";
    EXPECT_FALSE(w.view.LoadFormFile(dir.File("missing.frm").c_str()));
    EXPECT_FALSE(w.view.LoadFormFile(""));

    // A name not found as given is looked for in the forms directory (any
    // case), never in the current one.
    FormWindow made;
    BuildFixture(made);
    const std::vector<BYTE> bytes = made.Store();
    // Stored in lower case and asked for below in capitals with another folder in front, so only
    // the last part of the name counts, in any case.
    vtest::WriteAll(dir.File("fixture.frm"), std::string(bytes.begin(), bytes.end()));
    CHyperSettings* settings = HyperSettings();
    // The settings object is shared with other tests, so its directory is kept and put back at the
    // end.
    const CString previous = settings->m_strDocumentDirectory;
    settings->m_strDocumentDirectory = CString(dir.Path().c_str());
    EXPECT_TRUE(w.view.LoadFormFile("C:\\Forms\\FIXTURE.FRM"));
    EXPECT_EQ(w.view.GetObjectCount(), kFixtureObjects);
    // A forms directory that is a pipe and not a folder: the search must fail, though the same
    // name was found a moment ago.
    settings->m_strDocumentDirectory = CString(dir.File("pipe.frm").c_str());
    EXPECT_FALSE(w.view.LoadFormFile("C:\\Forms\\FIXTURE.FRM"));
    settings->m_strDocumentDirectory = previous;
}

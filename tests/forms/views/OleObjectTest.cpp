// OLE objects on forms, kept as they were read: the archive of our files
// (the item as a length and its bytes) round-trips, an older part stops the
// reading of its form without losing the file, the OLE view declares the
// objects to the script and answers AttachOLE, and at run time a click
// makes an OLE object the active one, framed inverted.

#include "forms/kit/HyperOleOb.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/interpreter/HostObject.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vtest::FormDesignApp;

namespace {

using Bytes = std::vector<BYTE>;

// Five bytes, so the length stored before them reads 5, 0, 0, 0. The tests search a whole archive
// for this run to find where the item lies.
const Bytes kItemBytes = {'O', 'L', 'E', '!', '!'};

// The caller owns the returned object. The item is built with the object as its owner and then
// handed to it, so callers never free the item themselves.
CHyperOleOb* NewOle(const CRect& place)
{
    auto* ole = new CHyperOleOb;
    ole->SetPosition(&place);
    auto* item = new CHyperOleItem(nullptr, ole);
    item->SetBytes(kItemBytes);
    ole->SetClientItem(item);
    return ole;
}

// Returns what WriteObject puts in an archive, class information included, so the result can go
// straight to LoadObject.
Bytes StoreObject(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
        // The archive buffers its output; closing it moves the last bytes into the file before
        // Data() is read.
        ar.Close();
    }
    return file.Data();
}

// Reads from a copy, so the caller's bytes stay as they were. The object read belongs to the
// caller, and a damaged archive shows as an exception that passes through here.
CObject* LoadObject(const Bytes& bytes)
{
    CMemFile file{Bytes(bytes)};
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(RUNTIME_CLASS(CHyperOleOb));
}

// Where `needle` starts in `haystack`; npos when absent.
size_t Find(const Bytes& haystack, const Bytes& needle)
{
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return at == haystack.end() ? std::string::npos : static_cast<size_t>(at - haystack.begin());
}

// Collects the text of each message box while it lives and answers IDOK in place of a user. The
// handler holds this object's address, so the object must stay where it was built until the
// destructor puts the previous handler back.
struct MessageBoxes {
    MessageBoxes()
    {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            texts.push_back(request.text);
            return IDOK;
        });
    }
    ~MessageBoxes() { SetMessageBoxHandler(previous); }
    std::vector<CString> texts;
    MessageBoxHandler previous;
};

// Puts an object on the view where it already stands: its own rectangle is passed to AttachToView.
// The view chooses the index, so the order in the list need not be the order of the calls. Hot
// spots are built last, from the fields as they are then; a test that changes such a field
// afterwards has to build them again.
void Place(CHyperOleView* view, CHyperOb* object, const char* code)
{
    CRect place = object->GetDrawRect();
    object->AttachToView(view, &place, FALSE);
    object->m_strObjectCode = code;
    view->GetObjects().InsertAt(view->GetInsertionIndex(object), object);
    object->BuildHotSpots();
}

} // namespace

TEST(OleObject, OurLayoutRoundTrips)
{
    std::unique_ptr<CHyperOleOb> ole(NewOle(CRect(10, 20, 110, 70)));
    ole->m_nDoVerbs = 0;
    ole->m_crBack = RGB(10, 20, 30);
    // The two names differ, so a reader that swapped the strings would be caught.
    ole->m_strTypeName = "Paint";
    ole->m_strSecondName = "Second";
    const Bytes bytes = StoreObject(*ole);
    // Behind the form object's part: the tag of layout 2, the item's length and bytes.
    const size_t item = Find(bytes, kItemBytes);
    ASSERT_NE(item, std::string::npos);
    // The check below steps back eight bytes from the item, four of tag and four of length, so
    // that many must stand before it.
    ASSERT_GE(item, 8u);
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(item) - 8, bytes.begin() + static_cast<long>(item)),
              (Bytes{0x02, 0xCD, 0xCD, 0xBA, 5, 0, 0, 0}));

    std::unique_ptr<CObject> read(LoadObject(bytes));
    auto* back = dynamic_cast<CHyperOleOb*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetClientItem(), nullptr);
    EXPECT_EQ(back->GetClientItem()->GetBytes(), kItemBytes);
    // The item has to point to the object just read, not to the one that was stored.
    EXPECT_EQ(back->GetClientItem()->GetOwner(), back);
    EXPECT_EQ(back->m_nDoVerbs, 0);
    EXPECT_EQ(back->m_crBack, RGB(10, 20, 30));
    EXPECT_EQ(back->m_strSecondName, CString("Second"));
    CString type;
    back->GetTypeName(type);
    EXPECT_EQ(type, CString("Paint"));
    // Storing the copy again compares the whole archive, which also covers stored fields not
    // checked one by one above.
    EXPECT_EQ(StoreObject(*back), bytes);

    // An item that claims more bytes than are left is damage.
    Bytes cut = bytes;
    // The length is little-endian and starts four bytes before the item, so this changes its
    // lowest byte and turns 5 into 255.
    cut[item - 4] = 0xFF;
    // The delete is reached only if the read does not throw; it then frees the object while the
    // check fails.
    EXPECT_THROW(delete LoadObject(cut), CArchiveException);
}

TEST(OleObject, ANewObjectItsPropertiesAndX)
{
    CHyperOleOb ole;
    ole.InitNew();
    EXPECT_EQ(ole.GetDrawRect(), CRect(10, 10, 30, 60));
    CString type;
    ole.GetTypeName(type);
    // With no type name set, the general name is given; the round trip above gets back the name it
    // had set.
    EXPECT_EQ(type, CString("OleObject"));
    EXPECT_TRUE(ole.IsOleControl());
    EXPECT_FALSE(ole.OnInsertNew()) << "nothing can be inserted";

    CObArray list;
    // GetProperties fills the list with new entries that the caller must delete. The loop below
    // picks out two of them by type, and the combo also by its id, so the test does not depend on
    // their order.
    ole.GetProperties(list, 1);
    CPropOle* entry = nullptr;
    CPropCombo* doVerbs = nullptr;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (auto* p = dynamic_cast<CPropOle*>(list.GetAt(i)))
            entry = p;
        if (auto* p = dynamic_cast<CPropCombo*>(list.GetAt(i)); p && p->m_nPropId == kIdsPropDoVerbs)
            doVerbs = p;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_nPropId, kIdsPropOleProperties);
    EXPECT_EQ(entry->m_nValueKind, kPropKindOle);
    CString text;
    EXPECT_TRUE(entry->GetValueText(text));
    EXPECT_EQ(text, CString("WARN: No Cancel or Apply"));
    // The entry is unequal even to itself, so comparing two objects' entries never finds them the
    // same.
    EXPECT_FALSE(entry->IsEqual(*entry));
    ASSERT_NE(doVerbs, nullptr);
    EXPECT_EQ(doVerbs->m_choices.GetChoice(1)->m_nData, 1);
    // CObArray does not delete what it points to. This comes after the last use of entry and
    // doVerbs, which point into the list.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);

    // DoVerbs set: a right-button hot spot; cleared: none.
    ole.BuildHotSpots();
    ASSERT_NE(ole.GetHotSpots(), nullptr);
    EXPECT_EQ(ole.GetHotSpots()->GetSize(), 1);
    ole.m_nDoVerbs = 0;
    ole.BuildHotSpots();
    // Building again replaces the earlier spots: the count falls from 1 to 0, and the list itself
    // is still there.
    EXPECT_EQ(ole.GetHotSpots()->GetSize(), 0);

    // "X" is Nothing.
    DISPID id = 0;
    ASSERT_EQ(ole.GetIDsOfNames("X", &id), S_OK);
    EXPECT_EQ(id, CHyperOleOb::kDispidX);
    DISPPARAMS none{};
    ScriptValue x;
    ASSERT_EQ(ole.Invoke(id, DISPATCH_PROPERTYGET, none, &x, nullptr), S_OK);
    // Nothing is an object value with a null pointer, which a script tells apart from an Empty
    // variant; hence both the type and the pointer are checked.
    EXPECT_EQ(x.vt, VT_DISPATCH);
    EXPECT_EQ(x.pdispVal, nullptr);
}

// Saves three objects, marks the OLE object's part as the older layout directly in the file, and
// opens it again. The reading keeps what came before that part, and the refused save keeps the
// rest on disk.
TEST(OleObject, AnOlderPartOpensItsFormReadOnlyWithoutLosingIt)
{
    FormDesignApp app;
    const std::string path = app.FormFile("legacy.frm");
    {
        CHyperOleDoc* doc = app.NewForm();
        ASSERT_NE(doc, nullptr);
        CHyperOleView* view = doc->GetFormView();
        auto* ellipse = new CCircleOb;
        const CRect e(200, 10, 260, 50);
        ellipse->SetPosition(&e);
        Place(view, ellipse, "Ellipse1");
        Place(view, NewOle(CRect(100, 10, 160, 50)), "Ole1");
        auto* rect = new CRectOb;
        const CRect r(10, 10, 60, 50);
        rect->SetPosition(&r);
        Place(view, rect, "Rect1");
        ASSERT_EQ(view->GetObjectCount(), 3);
        // The rectangle was placed last but must come first in the list: it is the one object
        // expected to remain once the reading stops at the OLE object.
        ASSERT_EQ(view->GetObjectAt(0), rect);
        ASSERT_TRUE(doc->DoSave(path.c_str()));
        doc->OnCloseDocument();
        FormDesignApp::Pump();
    }
    // The same object at the layout before ours: its item is in a layout
    // this system cannot read.
    Bytes bytes = vtest::ReadAll(path);
    // The search begins with the tag, so here the offset found is the tag's own and not that of
    // the item's bytes.
    const size_t item = Find(bytes, Bytes{0x02, 0xCD, 0xCD, 0xBA, 5, 0, 0, 0, 'O', 'L', 'E'});
    ASSERT_NE(item, std::string::npos);
    // Only the tag's lowest byte changes, from 2 to 1; the length and the item stay, so nothing
    // else in the file moves.
    bytes[item] = 0x01;
    vtest::WriteAll(path, std::string(bytes.begin(), bytes.end()));

    // The handler must be in place before the form is opened, because the opening itself shows the
    // message counted below.
    MessageBoxes boxes;
    CHyperOleDoc* doc = app.OpenForm(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsCutShortReadOnly());
    CHyperOleView* view = doc->GetFormView();
    ASSERT_EQ(view->GetObjectCount(), 1);
    EXPECT_EQ(view->GetObjectAt(0)->GetObjectCode(), CString("Rect1"));
    EXPECT_EQ(boxes.texts.size(), 1u);
    // Marked as changed, so that the refusal below cannot be put down to there being nothing to
    // save.
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->DoFileSave());
    // The bytes on disk still hold the two objects that were not read; a save from the view would
    // have written the rectangle alone.
    EXPECT_EQ(vtest::ReadAll(path), bytes);
}

namespace {

// Differs from the plain view only in asking for typed declarations, which turns "Dim Ole1_X" into
// "Dim Ole1_X As Object".
class CTypedOleView : public CHyperOleView {
public:
    BOOL UsesTypedDeclarations() const override { return TRUE; }
};

} // namespace

TEST(OleObject, TheViewDeclaresOleObjectsAndAnswersAttachOle)
{
    struct Case {
        BOOL typed;
        const char* text;
    };
    for (const Case& c : {Case{FALSE, "Dim Ole1_X\r\n"}, Case{TRUE, "Dim Ole1_X As Object\r\n"}}) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CHyperOleView> view(c.typed ? new CTypedOleView : new CHyperOleView);
        // No document makes this view, so the test creates the form object itself before placing
        // anything.
        view->CreateFormOb();
        Place(view.get(), NewOle(CRect(10, 10, 60, 60)), "Ole1");
        auto* rect = new CRectOb;
        const CRect r(100, 10, 150, 60);
        rect->SetPosition(&r);
        // The rectangle is there to show that it adds no line: the expected text names Ole1 alone.
        Place(view.get(), rect, "Rect1");
        CMemFile target;
        const LONG lines = view->GetScriptLineCount();
        // DeclareObjects has two uses here: given a file it writes declarations as script text,
        // and given a list, further down, it adds members for the script engine.
        EXPECT_TRUE(view->DeclareObjects(nullptr, &target, FALSE));
        const Bytes& written = target.Data();
        EXPECT_EQ(std::string(written.begin(), written.end()), std::string(c.text));
        // The view's line count grows by the one line written.
        EXPECT_EQ(view->GetScriptLineCount(), lines + 1);
    }

    // AttachOLE, whatever its arguments, answers 0; it reaches the script as a global item.
    CHyperOleView view;
    view.CreateFormOb();
    view.RegisterScriptFunctions();
    IScriptObject* functions = view.GetOleScriptFunctions();
    ASSERT_NE(functions, nullptr);
    DISPID id = 0;
    // Asked for in lower case, since script names are matched without regard to case.
    ASSERT_EQ(functions->GetIDsOfNames("attachole", &id), S_OK);
    ScriptValue args[2] = {ScriptValue(LONG(7)), ScriptValue(LONG(8))};
    DISPPARAMS two{args, nullptr, 2, 0};
    // The result starts as 5, so the 0 checked below must have been written by the call.
    ScriptValue result(LONG(5));
    ASSERT_EQ(functions->Invoke(id, DISPATCH_METHOD, two, &result, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 0);
    CPtrArray members;
    ASSERT_TRUE(view.DeclareObjects(&members, nullptr, TRUE));
    BOOL global = FALSE;
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        // CPtrArray holds untyped pointers, so the type is restored here, for reading the fields
        // and for the delete. The members belong to the caller.
        auto* member = static_cast<CScriptMember*>(members.GetAt(i));
        // One member must meet both conditions; the |= keeps a match found earlier while the loop
        // goes on to free the rest.
        global |= member->pDispatch == functions && member->bGlobalMembers;
        delete member;
    }
    EXPECT_TRUE(global);
}

TEST(OleObject, RunningAClickSelectsTheObjectAndEmptySpaceClearsIt)
{
    FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperOleView* view = doc->GetFormView();
    CHyperOleOb* ole = NewOle(CRect(40, 40, 140, 100));
    // White, so that an inverted pixel is exactly black and the frame can be told from the
    // background.
    ole->m_crBack = RGB(255, 255, 255);
    Place(view, ole, "Ole1");
    ole->m_nDoVerbs = 0;
    // Place built the hot spots before DoVerbs was cleared, so they are built again to match.
    ole->BuildHotSpots();
    view->SetDesignMode(FALSE);
    FormDesignApp::Pump();

    // The release is posted before the press is sent. The press is handled at once, inside
    // SendMouse, and the release is already waiting in the queue for whatever reads messages next,
    // be it the press's own handling or Pump.
    auto click = [&](CPoint form) {
        CPoint at = form;
        view->DocToClient(&at);
        CUiTestDriver::PostMouse(*view, CUiTestDriver::Mouse::LeftUp, at);
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftDown, at);
        FormDesignApp::Pump();
    };
    // Takes form coordinates, as click does, and converts them to client ones before reading the
    // picture of the view.
    auto pixel = [&](CPoint form) {
        CPoint at = form;
        view->DocToClient(&at);
        return CUiTestDriver::ScreenPicture(*view).Pixel(at.x, at.y);
    };
    click(CPoint(90, 70));
    EXPECT_EQ(view->GetSelectedOleObject(), ole);
    EXPECT_TRUE(view->IsSelected(ole->GetClientItem()));
    EXPECT_EQ(pixel(CPoint(40, 40)), RGB(0, 0, 0)) << "the frame inverts the white background";
    // The right edge at 140 is outside the rectangle, so 139 is its last column. The pixel at 42,
    // 42 below lies two in from the corner and is still white, so the frame is at most two pixels
    // thick.
    EXPECT_EQ(pixel(CPoint(139, 70)), RGB(0, 0, 0));
    EXPECT_EQ(pixel(CPoint(42, 42)), RGB(255, 255, 255));

    click(CPoint(300, 200));
    EXPECT_EQ(view->GetSelectedOleObject(), nullptr);
    // Clearing the selection also has to repaint: the corner is white again.
    EXPECT_EQ(pixel(CPoint(40, 40)), RGB(255, 255, 255));
    view->SetDesignMode(TRUE);
}

TEST(OleObjectSeeds, FuzzSeedIsAViewPartTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    // The callback sets the type name on the object once it is placed, before its part is stored.
    seeds.push_back({"oleobject.bin", "CHyperOleOb", vtest::SeedViewPart(NewOle(CRect(0, 0, 50, 40)), [](CHyperOb& placed) {
                         static_cast<CHyperOleOb&>(placed).m_strTypeName = "Paint";
                     }),
                     true, "form_controls"});
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed&, CHyperOb& read) {
        auto* ole = dynamic_cast<CHyperOleOb*>(&read);
        // An ASSERT returns from this lambda only, which keeps the null pointer from being used
        // below.
        ASSERT_NE(ole, nullptr);
        ASSERT_NE(ole->GetClientItem(), nullptr);
        EXPECT_EQ(ole->GetClientItem()->GetBytes(), kItemBytes);
    });
}

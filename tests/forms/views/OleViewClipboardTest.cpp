// The form view's clipboard and drag: objects copied in the private format
// and pasted into another form, damaged blocks that must insert and keep
// nothing, a palette command dropped as "!<command>", an Alt-drag that
// copies into another form, and text and bitmaps from elsewhere.

#include "forms/kit/GroupInfo.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "forms/views/HyperOleView.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "tests/support/forms/DesignViewHost.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DibBits.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vtest::CDesignViewHost;

namespace {

using Bytes = std::vector<BYTE>;

HGLOBAL BlockOf(const Bytes& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

Bytes BytesOf(HGLOBAL block)
{
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    Bytes bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The clipboard holds these formats alone from now on.
void PutOnClipboard(const std::vector<std::pair<UINT, Bytes>>& formats)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (const auto& [format, bytes] : formats)
        SetClipboardData(format, BlockOf(bytes));
    CloseClipboard();
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end() + 1); }

CHyperOleView* NewOleView() { return new CHyperOleView; }

// A form view in its window, with the kit's classes.
struct OleForm {
    OleForm() : host(400, 300, NewOleView()) {}
    CHyperOleView& View() { return host.ViewAs<CHyperOleView>(); }
    int Count() { return View().GetObjectCount(); }
    CDesignViewHost host;
};

// A block of `objects` as the view writes it for the clipboard.
Bytes BlockOfObjects(std::initializer_list<CHyperOb*> objects)
{
    CObArray list;
    for (CHyperOb* object : objects)
        list.Add(object);
    HGLOBAL block = WriteFormObjectsBlock(&list, nullptr);
    Bytes bytes = BytesOf(block);
    GlobalFree(block);
    return bytes;
}

// Replaces every `from` in the bytes by `to` (same length).
Bytes Replaced(Bytes bytes, const std::string& from, const std::string& to)
{
    for (size_t i = 0; i + from.size() <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], from.data(), from.size()) == 0)
            std::memcpy(&bytes[i], to.data(), to.size());
    return bytes;
}

} // namespace

TEST(OleViewClipboard, CopiedObjectsPasteIntoAnotherFormThroughThePrivateFormat)
{
    OleForm source;
    CHyperOleView& view = source.View();
    source.host.AddRectangle(CRect(10, 10, 60, 40), "Back");
    source.host.AddEllipse(CRect(80, 20, 120, 60), "Middle");
    source.host.AddRectangle(CRect(150, 30, 200, 80), "Front");
    const std::vector<CString> order = source.host.Codes();
    // All three selected, the middle one primary.
    for (int i = 0; i < view.GetObjectCount(); ++i)
        view.GetSelection().Add(view.GetObjectAt(i));
    view.SetPrimaryIndex(1);
    view.RunCopy();
    ASSERT_TRUE(IsClipboardFormatAvailable(GetFormObjectsFormat()));
    // A picture of the selection goes along for other programs.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));

    // The format is known by its name: a second copy of the program that
    // numbered it otherwise reads the same bytes.
    EXPECT_EQ(GetFormObjectsFormat(), RegisterClipboardFormat("zeridiriv++ FOR mfc"));

    std::vector<CRect> places;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        places.push_back(view.GetObjectAt(i)->GetDrawRect());

    // The other form pastes at the kit's paste offset from the originals.
    const CPoint offset(10, 20);
    const CPoint kitOffset = std::exchange(HyperSettings()->m_ptPasteOffset, offset);
    OleForm target;
    HyperSettings()->m_ptPasteOffset = kitOffset;
    target.View().RunPaste();
    ASSERT_EQ(target.Count(), 3);
    std::vector<CString> pasted;
    for (int i = 0; i < 3; ++i) {
        CHyperOb* object = target.View().GetObjectAt(i);
        pasted.push_back(object->GetObjectCode());
        EXPECT_EQ(RunViewOf(object), &target.View());
        CRect moved = places[static_cast<size_t>(i)];
        moved.OffsetRect(offset);
        EXPECT_EQ(object->GetDrawRect(), moved) << i;
        EXPECT_TRUE(object->IsSelected()) << i;
    }
    EXPECT_EQ(pasted, order) << "same front-to-back order";
    EXPECT_TRUE(target.View().GetObjectAt(1)->IsKindOf(RUNTIME_CLASS(CCircleOb)));
    EXPECT_EQ(target.View().GetSelection().GetSize(), 3) << "the copies are the new selection";
    EXPECT_EQ(source.Count(), 3);
}

TEST(OleViewClipboard, PastedGroupsTakeNumbersAfterTheHighestOfTheOtherForm)
{
    OleForm source;
    CRectOb* leader = source.host.AddRectangle(CRect(20, 20, 60, 60), "Leader");
    CRectOb* member = source.host.AddRectangle(CRect(70, 20, 110, 60), "Member");
    for (CHyperOb* object : {static_cast<CHyperOb*>(leader), static_cast<CHyperOb*>(member)}) {
        object->m_nGroupId = 1;
        source.View().GetSelection().Add(object);
    }
    leader->m_pGroupInfo = leader->CreateGroupInfo();
    leader->m_pGroupInfo->m_rect = CRect(20, 20, 110, 60);
    leader->m_pGroupInfo->m_strCode = "Group1";
    source.View().SetPrimaryIndex(0);
    source.View().RunCopy();

    // The other form has groups up to 6 already.
    OleForm target;
    CRectOb* own = target.host.AddRectangle(CRect(200, 200, 240, 240), "Own");
    own->m_nGroupId = 6;
    own->m_pGroupInfo = own->CreateGroupInfo();
    own->m_pGroupInfo->m_rect = CRect(200, 200, 240, 240);
    own->m_pGroupInfo->m_strCode = "Group6";
    target.View().SetNextGroupNumber(6);
    for (int round = 7; round <= 8; ++round) {
        SCOPED_TRACE(round);
        target.View().RunPaste();
        ASSERT_EQ(target.View().GetSelection().GetSize(), 2);
        int leaders = 0;
        for (INT_PTR i = 0; i < 2; ++i) {
            auto* pasted = static_cast<CHyperOb*>(target.View().GetSelection().GetAt(i));
            EXPECT_EQ(pasted->m_nGroupId, round);
            if (pasted->m_pGroupInfo) {
                ++leaders;
                EXPECT_EQ(pasted->m_pGroupInfo->m_strCode, CString("Group") + CString(std::to_string(round).c_str()));
            }
        }
        EXPECT_EQ(leaders, 1);
    }
    EXPECT_EQ(own->m_nGroupId, 6);
    EXPECT_EQ(leader->m_nGroupId, 1) << "the copied form keeps its own";
}

TEST(OleViewClipboard, DamagedBlocksInsertNothingAndKeepNothing)
{
    CDesignViewHost maker;
    CRectOb* first = maker.AddRectangle(CRect(10, 10, 60, 40), "One");
    CRectOb* second = maker.AddRectangle(CRect(70, 10, 120, 40), "Two");
    CCircleOb* third = maker.AddEllipse(CRect(10, 50, 60, 90), "Three");
    const Bytes good = BlockOfObjects({first, second, third});
    ASSERT_GT(good.size(), 40u);

    struct Case {
        std::string what;
        Bytes block;
    };
    std::vector<Case> cases;
    // Cut anywhere: in the count, a class record, an object's fields.
    for (size_t cut = 1; cut < good.size(); cut += (cut < 64 ? 1 : 7))
        cases.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
    Bytes moreCounted = good;
    moreCounted[0] = 4; // four announced, three there
    cases.push_back({"count beyond the objects", moreCounted});
    // A class of the program that is no form object (same name length).
    cases.push_back({"a picture where a rectangle was", Replaced(good, "CRectOb", "CExtDib")});
    cases.push_back({"a class nobody knows", Replaced(good, "CCircleOb", "CNoSuchOb")});

    OleForm form;
    form.host.AddRectangle(CRect(200, 200, 220, 220), "Kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading alone: nothing comes back, nothing stays allocated. The
        // heap is measured around many reads, once what a first read caches
        // for good and the allocator's own caches have settled: a leak of
        // even the smallest block grows with the reads, their noise does not.
        {
            auto readOnce = [&] {
                std::vector<CHyperOb*> objects;
                CMemFile file(c.block);
                const BOOL read = ReadFormObjectsBlock(&file, nullptr, objects);
                return !read && objects.empty();
            };
            EXPECT_TRUE(readOnce());
            EXPECT_TRUE(readOnce());
            constexpr int kReads = 256;
            const std::size_t before = vtest::HeapBytesInUse();
            for (int i = 0; i < kReads; ++i)
                readOnce();
            const std::size_t after = vtest::HeapBytesInUse();
            // A leak of even 16 bytes a read would keep 4 KiB.
            EXPECT_LT(after, before + kReads * 16) << "bytes kept by each read";
        }
        // Pasted and peeked at by a drag: the form keeps its one object.
        PutOnClipboard({{GetFormObjectsFormat(), c.block}});
        form.View().RunPaste();
        EXPECT_EQ(form.Count(), 1);
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        form.View().OnDragEnter(&data, 0, CPoint(50, 50));
        EXPECT_FALSE(form.View().IsConnectorDragged());
        form.View().OnDragLeave();
    }
    // The intact block pastes its three.
    PutOnClipboard({{GetFormObjectsFormat(), good}});
    form.View().RunPaste();
    EXPECT_EQ(form.Count(), 4);
}

TEST(OleViewClipboard, DroppedPaletteCommandMakesItsObjectAtThePoint)
{
    OleForm form;
    PutOnClipboard({{CF_TEXT, Text("!60451")}});
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    const CPoint at(150, 120);
    EXPECT_EQ(form.View().OnDragOver(&data, 0, at), DROPEFFECT_MOVE);
    EXPECT_EQ(form.View().OnDragOver(&data, kMkControl, at), DROPEFFECT_COPY);
    EXPECT_TRUE(form.View().OnDrop(&data, DROPEFFECT_COPY, at));
    ASSERT_EQ(form.Count(), 1);
    CHyperOb* made = form.View().GetObjectAt(0);
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CRectOb)));
    // Centred on the point, within the snap step.
    const CRect r = made->GetDrawRect();
    EXPECT_LE(std::abs(r.CenterPoint().x - at.x), form.View().GetSnapStepX());
    EXPECT_LE(std::abs(r.CenterPoint().y - at.y), form.View().GetSnapStepY());
    EXPECT_GT(r.Width(), 1);

    // The same text pasted (no point), or a command of 0, is plain text:
    // it becomes a text object holding it.
    int count = 1;
    for (const char* text : {"!60451", "!0", "!", "! 60451"}) {
        SCOPED_TRACE(text);
        PutOnClipboard({{CF_TEXT, Text(text)}});
        COleDataObject other;
        ASSERT_TRUE(other.AttachClipboard());
        POINT where = at;
        form.View().DoPaste(&other, std::string(text) == "!60451" ? nullptr : &where);
        ASSERT_EQ(form.Count(), ++count);
        int texts = 0;
        for (int i = 0; i < form.Count(); ++i)
            if (auto* pasted = dynamic_cast<CTextOb*>(form.View().GetObjectAt(i)))
                texts += pasted->m_strText == CString(text) ? 1 : 0;
        EXPECT_EQ(texts, 1);
    }
}

TEST(OleViewClipboard, TextAndBitmapsTakeThePathOfCopiedObjects)
{
    OleForm form;
    // A class for pasted text: the text path builds one, copies it into a
    // private block and inserts what it reads back.
    form.View().RegisterObjectClass(kTextPaletteCommand, RUNTIME_CLASS(CRectOb));
    PutOnClipboard({{CF_TEXT, Text("Hello")}});
    form.View().RunPaste();
    ASSERT_EQ(form.Count(), 1);
    EXPECT_TRUE(form.View().GetObjectAt(0)->IsKindOf(RUNTIME_CLASS(CRectOb)));
    EXPECT_EQ(RunViewOf(form.View().GetObjectAt(0)), &form.View());

    // A bitmap whose bits overrun the block pastes nothing, with or
    // without a class for pictures.
    form.View().RegisterObjectClass(kBitmapPaletteCommand, RUNTIME_CLASS(CRectOb));
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 4;
    header.biHeight = 4;
    header.biPlanes = 1;
    header.biBitCount = 24;
    Bytes dib(sizeof header);
    std::memcpy(dib.data(), &header, sizeof header);
    dib.resize(dib.size() + 20); // 48 bytes of bits needed
    PutOnClipboard({{CF_DIB, dib}});
    form.View().RunPaste();
    EXPECT_EQ(form.Count(), 1);
    // Whole, it makes one object.
    dib.resize(sizeof header + 48);
    PutOnClipboard({{CF_DIB, dib}});
    form.View().RunPaste();
    EXPECT_EQ(form.Count(), 2);
}

TEST(OleViewClipboard, AltDragIntoAnotherFormCopies)
{
    OleForm source;
    CRectOb* rect = source.host.AddRectangle(CRect(20, 20, 80, 60), "Dragged");
    source.View().SetPrimaryIndex(0);
    const std::vector<BYTE> before = source.host.Store();

    OleForm target;
    target.host.Window().SetWindowPos(nullptr, 420, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DeliverDragsTo(&target.View(), CPoint(200, 150));
    CUiTestDriver::SendMouse(source.View(), CUiTestDriver::Mouse::LeftDown, CPoint(50, 40), FALT);
    CUiTestDriver::SendMouse(source.View(), CUiTestDriver::Mouse::LeftUp, CPoint(50, 40), FALT);
    DeliverDragsTo(nullptr, CPoint());

    ASSERT_EQ(target.Count(), 1);
    CHyperOb* copy = target.View().GetObjectAt(0);
    EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CRectOb)));
    EXPECT_EQ(copy->GetObjectCode(), CString("Dragged"));
    const CRect placed = copy->GetDrawRect();
    EXPECT_LE(std::abs(placed.CenterPoint().x - 200), 10);
    EXPECT_LE(std::abs(placed.CenterPoint().y - 150), 10);
    EXPECT_EQ(placed.Size(), CSize(60, 40));
    // The source form is as it was.
    ASSERT_EQ(source.Count(), 1);
    EXPECT_EQ(source.View().GetObjectAt(0), rect);
    EXPECT_EQ(source.host.Store(), before);

    // Without Alt the press is the design view's: no drag, no copy. Its
    // tracking loop finds the release waiting.
    DeliverDragsTo(&target.View(), CPoint(200, 150));
    CUiTestDriver::PostMouse(source.View(), CUiTestDriver::Mouse::LeftUp, CPoint(50, 40));
    CUiTestDriver::SendMouse(source.View(), CUiTestDriver::Mouse::LeftDown, CPoint(50, 40));
    DeliverDragsTo(nullptr, CPoint());
    EXPECT_EQ(target.Count(), 1);
}

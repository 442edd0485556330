// A device-independent bitmap pasted on a form makes a picture object that
// holds the image without a file, at its own depth (above 8 bits as 24); a
// picture placed with the palette asks for its picture first; its "Image"
// row in the properties box opens the picture dialog.

#include "forms/kit/ExtDib.h"
#include "forms/objects/BitmapOb.h"
#include "forms/views/HyperOleView.h"
#include "tests/support/forms/DesignViewHost.h"

#include "platform/core/GlobalMemory.h"
#include "platform/draw/DibBits.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/TestDriver.h"
#include "forms/dialogs/HyperBitmapDlg.h"
#include "forms/views/PropListBox.h"
#include "forms/views/PropertyBox.h"
#include "platform/ui/FlexDialog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Drives form views in a test window and inspects the one picture object each ends up with. PutDib
// supplies the image through the clipboard, and the view takes it either from RunPaste or from the
// paste button of the picture dialog. Dialogs are answered by handlers given to a CUiTestDriver,
// so a handler has to be registered, and the clipboard filled, before the step that opens the
// dialog or pastes.
CHyperOleView* NewOleView() { return new CHyperOleView; }

// A packed image of `bits` bits per pixel, 5 × 3, on the clipboard alone.
void PutDib(WORD bits)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 5;
    header.biHeight = 3;
    header.biPlanes = 1;
    header.biBitCount = bits;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes; at 8 bits a row takes 8 bytes.
    const size_t stride = (5 * size_t(bits) + 31) / 32 * 4;
    // Up to 8 bits the pixels index a colour table of four bytes an entry, 256 × 4 = 1024 bytes at
    // 8 bits; deeper images carry none.
    const size_t table = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
    std::vector<BYTE> dib(sizeof header + table + stride * 3, 0x80);
    std::memcpy(dib.data(), &header, sizeof header);
    // The clipboard takes movable global memory, which has to be locked for the copy and unlocked
    // before it is handed over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard owns the block from here on, so it is not freed.
    SetClipboardData(CF_DIB, block);
    CloseClipboard();
}

} // namespace

// Each depth gets a host of its own, so a count of one object can only come from that paste.
TEST(PicturePaste, ADibPastedOnAFormMakesAPictureObject)
{
    struct Case {
        WORD pasted;
        DWORD kept;
    };
    for (const Case& c : {Case{24, 24}, Case{32, 24}, Case{8, 8}}) {
        SCOPED_TRACE(c.pasted);
        vtest::CDesignViewHost host(400, 300, NewOleView());
        auto& view = host.ViewAs<CHyperOleView>();
        PutDib(c.pasted);
        view.RunPaste();
        ASSERT_EQ(view.GetObjectCount(), 1);
        auto* picture = dynamic_cast<CBitmapOb*>(view.GetObjectAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(RunViewOf(picture), &view);
        EXPECT_EQ(picture->m_picture.m_nKind, CExtDib::kImage);
        EXPECT_TRUE(picture->m_picture.m_strPath.IsEmpty());
        EXPECT_EQ(picture->m_picture.GetBitCount(), c.kept);
        EXPECT_EQ(picture->m_picture.GetDimensions(), CSize(5, 3));
    }
}

TEST(PicturePaste, PlacingAPictureRunsItsDialogAndACancelStillPlacesIt)
{
    struct Case {
        UINT button;
        LONG kind;
    };
    // OK is pressed with no picture chosen in the dialog, so both buttons leave the kind at kNone.
    for (const Case& c : {Case{IDCANCEL, CExtDib::kNone}, Case{IDOK, CExtDib::kNone}}) {
        SCOPED_TRACE(c.button);
        vtest::CDesignViewHost host(400, 300, NewOleView());
        CHyperView& view = host.View();
        CUiTestDriver driver;
        BOOL shown = FALSE;
        driver.OnDialog(CHyperBitmapDlg::IDD, [&](CDialog& d) {
            shown = TRUE;
            CUiTestDriver::Click(d, c.button);
        });
        // Posted ahead of the insert, so that a loop tracking the mouse there finds the button
        // released instead of waiting for it.
        CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::LeftUp, CPoint(100, 80));
        CPoint form(100, 80);
        view.ClientToDoc(&form);
        view.InsertObjectAt(form.x, form.y, kBitmapPaletteCommand, FALSE, FALSE);
        EXPECT_TRUE(shown);
        ASSERT_EQ(view.GetObjectCount(), 1);
        auto* picture = dynamic_cast<CBitmapOb*>(view.GetObjectAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(RunViewOf(picture), &view) << "linked again when added";
        EXPECT_EQ(picture->m_picture.m_nKind, c.kind);
    }
}

TEST(PicturePaste, TheImageRowOpensThePictureDialogAndOkTakesItsPicture)
{
    vtest::IsolatedSettings settings;
    CFlexSizeDialog::ResetSizeCacheForTests();
    CPropListBox::SetSorted(FALSE);
    CUiTestDriver driver;
    vtest::CDesignViewHost host(400, 300);
    auto* picture = static_cast<CBitmapOb*>(host.Add(new CBitmapOb, CRect(40, 40, 120, 100), "Picture1"));
    picture->m_nLayout = CBitmapOb::kStretch;
    picture->m_crBack = RGB(255, 255, 255); // filled: a press on its body hits it
    CHyperView& view = host.View();
    CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::RightDown, CPoint(50, 50));
    CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::RightUp, CPoint(50, 50));
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    CPropertyBox* box = view.GetPropertyBox();
    ASSERT_NE(box, nullptr);
    const int index = box->FindProperty(kIdsPropImage);
    ASSERT_GE(index, 0);
    CPropListBox& list = box->GetListBox();
    int row = -1;
    // Rows carry the property's index plus one, so property 4 is on the row whose data is 5,
    // wherever the list places it.
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == index + 1)
            row = i;
    ASSERT_GE(row, 0);

    PutDib(24);
    // Cancel goes first, while the object is still empty: after an OK the kind would be kImage
    // whatever Cancel did.
    for (UINT button : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        SCOPED_TRACE(button);
        driver.OnDialog(CHyperBitmapDlg::IDD, [&](CDialog& d) {
            CUiTestDriver::Click(d, CHyperBitmapDlg::IDC_PASTE);
            CUiTestDriver::Click(d, button);
        });
        list.SetTopIndex(row); // scrolled into view, as the user would
        list.SetCurSel(-1);     // a click on the row selects it again
        // Read after the scroll, since the rectangle depends on which row is on top.
        RECT r{};
        list.GetItemRect(row, &r);
        const CPoint at(list.GetDivider() + 20, (r.top + r.bottom) / 2);
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, at);
        CUiTestDriver::PumpUntil([] { return false; }, 10);
        EXPECT_EQ(picture->m_picture.m_nKind, button == IDOK ? CExtDib::kImage : CExtDib::kNone);
    }
    EXPECT_EQ(picture->m_picture.GetDimensions(), CSize(5, 3));
    EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(), CHyperBitmapDlg::IDD), 2);
}

// "Bitmap Dialog" driven through its controls: Load links the chosen file,
// "&Lier:" switches between linked and kept in the document, Paste takes a
// clipboard image at its own depth, Clear empties, OK stores the chosen
// transparent colour, Annuler changes nothing; and how it looks.

#include "forms/dialogs/HyperBitmapDlg.h"

#include "forms/dialogs/FontFileChoosers.h"
#include "forms/kit/ExtDib.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FlexDialog.h"
#include "platform/ui/TestDriver.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using D = CHyperBitmapDlg;

// A 24-bit bitmap file of `width` × `height`: red, blue along the top row
// and in the first `blueColumns` columns.
std::string Bmp24(int width, int height, int blueColumns = 0)
{
    // Rows of a bitmap are padded to a multiple of four bytes: a width of 6 needs 18 and takes 20,
    // a width of 12 needs 36 and takes just that.
    const int stride = (width * 3 + 3) / 4 * 4;
    // Starting from zeros settles the padding and the green byte of each pixel, which the loop
    // never writes.
    std::string bits(static_cast<size_t>(stride) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* p = &bits[static_cast<size_t>(y) * stride + x * 3];
            // A positive height means that rows are stored from the bottom up, so the last row in
            // memory is the top of the picture.
            const bool top = y == height - 1 || x < blueColumns;
            // Pixels are stored as blue, green, red: index 0 is blue and index 2 is red.
            p[0] = static_cast<char>(top ? 255 : 0);
            p[2] = static_cast<char>(top ? 0 : 255);
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // Stored low byte first, this puts the letters "BM" at the start of the file.
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54, since a 24-bit bitmap has no
    // colour table here.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    std::string out(reinterpret_cast<const char*>(&file), sizeof file);
    out.append(reinterpret_cast<const char*>(&info), sizeof info);
    return out + bits;
}

// The packed image (no file header) of a bitmap file, on the clipboard alone.
void PutDibOnClipboard(const std::string& bmp)
{
    // The clipboard format starts at the info header, so the 14 bytes of the file header are left
    // out: a 6 by 4 picture gives 40 + 4 * 20 = 120 bytes.
    const size_t size = bmp.size() - sizeof(BITMAPFILEHEADER);
    // The clipboard requires a movable block, which must be locked to get an address to write to.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bmp.data() + sizeof(BITMAPFILEHEADER), size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here on the block belongs to the clipboard, so it is not freed in this function.
    SetClipboardData(CF_DIB, block);
    CloseClipboard();
}

CCommonDialogHook Choosing(const std::string& path)
{
    // The path is captured by copy, as the hook runs only when the file dialog is opened later.
    return [=](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(CString(path.c_str()));
        return answer;
    };
}

BOOL Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
BOOL Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

// Finds the entry by the colour in its item data, so the test depends neither on the order nor on
// the names in the combo.
void SelectColour(CDialog& d, COLORREF colour)
{
    CWnd* combo = d.GetDlgItem(D::IDC_COLOUR);
    const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        if (static_cast<COLORREF>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == colour) {
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
            // Setting the selection by message does not notify the dialog, so the change is
            // reported by hand.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_COLOUR, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            return;
        }
    // A failure that does not end the function, so the calling handler still goes on to close the
    // dialog.
    ADD_FAILURE() << "no such colour";
}

class BitmapDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFlexSizeDialog::ResetSizeCacheForTests();
        savedForms = HyperSettings()->m_strDocumentDirectory;
        std::filesystem::create_directories(root.File("Forms/Pics"));
        // The directory has no closing slash here; paths such as "Pics/Logo.BMP" in the tests are
        // relative to it.
        HyperSettings()->m_strDocumentDirectory = CString(root.File("Forms").c_str());
        vtest::WriteAll(root.File("Forms/Pics/Logo.BMP"), Bmp24(12, 8));
    }
    void TearDown() override
    {
        HyperSettings()->m_strDocumentDirectory = savedForms;
        // The dialog is given the address of this pointer and could put another object there, so
        // what is deleted is whatever it holds at the end.
        delete picture;
    }
    // Runs the dialog on the picture with `action` inside it.
    INT_PTR Run(const std::function<void(CDialog&)>& action)
    {
        // Registered first, because DoModal returns only after the action has closed the dialog.
        driver.OnDialog(D::IDD, action);
        D dialog(&picture, nullptr);
        return dialog.DoModal();
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir root;
    CUiTestDriver driver;
    CString savedForms;
    CExtDib* picture = new CExtDib;
};

} // namespace

TEST_F(BitmapDialog, LoadLinksTheFileKeepingItsCaseAndLierSwitchesKinds)
{
    // The answer has to be in place before the Load button opens the file dialog.
    driver.AnswerCommonDialogs(Choosing(root.File("Forms/Pics/Logo.BMP")));
    std::vector<LONG> kinds;
    std::vector<BOOL> checks;
    CString shown;
    EXPECT_EQ(Run([&](CDialog& d) {
                  EXPECT_FALSE(Enabled(d, D::IDC_COPY)) << "no picture yet";
                  EXPECT_FALSE(Enabled(d, D::IDC_LINK));
                  CUiTestDriver::Click(d, D::IDC_LOAD);
                  shown = d.GetDlgItemText(D::IDC_FILE_NAME);
                  // State is noted before each click: linked after loading, embedded after the
                  // first click, linked after the second. The third click comes after the last
                  // note and leaves the picture embedded.
                  for (int i = 0; i < 3; ++i) {
                      kinds.push_back(picture->m_nKind);
                      checks.push_back(Checked(d, D::IDC_LINK));
                      CUiTestDriver::Click(d, D::IDC_LINK);
                  }
                  EXPECT_TRUE(Enabled(d, D::IDC_COPY));
                  EXPECT_FALSE(Enabled(d, D::IDC_EDIT));
                  CUiTestDriver::Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(kinds, (std::vector<LONG>{CExtDib::kLinked, CExtDib::kEmbedded, CExtDib::kLinked}));
    EXPECT_EQ(checks, (std::vector<BOOL>{TRUE, FALSE, TRUE}));
    EXPECT_EQ(shown, CString("Pics/Logo.BMP")) << "below the forms directory, case kept";
    // Switching the picture to embedded keeps its path.
    EXPECT_EQ(picture->m_strPath, CString("Pics/Logo.BMP"));
    EXPECT_EQ(picture->m_nKind, CExtDib::kEmbedded) << "clicked three times";
    EXPECT_EQ(picture->GetDimensions(), CSize(12, 8));
    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    EXPECT_EQ(driver.CommonDialogs()[0].filters.size(), 1u);
}

TEST_F(BitmapDialog, OpeningOnALinkedPictureChecksLier)
{
    ASSERT_TRUE(picture->LoadFile("Pics/Logo.BMP", CExtDib::kLinked, FALSE));
    // Both start as the opposite of what is expected, so a handler that never ran would fail the
    // test.
    BOOL linked = FALSE, rle = TRUE;
    CString shown;
    Run([&](CDialog& d) {
        linked = Checked(d, D::IDC_LINK);
        rle = Checked(d, D::IDC_RLE);
        shown = d.GetDlgItemText(D::IDC_FILE_NAME);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(linked);
    EXPECT_FALSE(rle);
    EXPECT_EQ(shown, CString("Pics/Logo.BMP"));
}

TEST_F(BitmapDialog, PasteKeepsTheDepthAndOkStoresTheComboColour)
{
    // Done before the dialog opens, so that Paste can be enabled from the start.
    PutDibOnClipboard(Bmp24(6, 4));
    CString shown;
    BOOL pasteEnabled = FALSE;
    EXPECT_EQ(Run([&](CDialog& d) {
                  pasteEnabled = Enabled(d, D::IDC_PASTE);
                  CUiTestDriver::Click(d, D::IDC_PASTE);
                  shown = d.GetDlgItemText(D::IDC_FILE_NAME);
                  SelectColour(d, RGB(255, 0, 0));
                  // With all bits set this is no RGB value and stands for no transparent colour;
                  // the combo's choice must not reach the picture while the dialog is open.
                  EXPECT_EQ(picture->m_crTransparent, static_cast<COLORREF>(-1)) << "only OK stores it";
                  CUiTestDriver::Click(d, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(pasteEnabled);
    EXPECT_EQ(picture->m_nKind, CExtDib::kImage);
    // The picture must not be converted to another depth on its way from the clipboard.
    EXPECT_EQ(picture->GetBitCount(), 24u);
    EXPECT_EQ(picture->GetDimensions(), CSize(6, 4));
    // A pasted picture comes from no file, so the name field shows a fixed text instead of a path.
    EXPECT_TRUE(picture->m_strPath.IsEmpty());
    EXPECT_EQ(shown, CString("(Image)"));
    EXPECT_EQ(picture->m_crTransparent, RGB(255, 0, 0));
}

TEST_F(BitmapDialog, ClearAndCancel)
{
    ASSERT_TRUE(picture->LoadFile("Pics/Logo.BMP", CExtDib::kEmbedded, FALSE));
    // A copy of its own, taken before the dialog runs, to compare the whole picture with
    // afterwards.
    CExtDib before;
    before.CopyFrom(*picture);
    EXPECT_EQ(Run([&](CDialog& d) {
                  // Makes a change first, so that there is something for Cancel to discard.
                  SelectColour(d, RGB(0, 0, 255));
                  CUiTestDriver::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(picture->IsEqual(before)) << "Annuler changes nothing";

    CString shown;
    // The picture is still loaded, as the run before was cancelled, so Clear has something to
    // empty.
    EXPECT_EQ(Run([&](CDialog& d) {
                  CUiTestDriver::Click(d, D::IDC_CLEAR);
                  shown = d.GetDlgItemText(D::IDC_FILE_NAME);
                  // Copy is switched off as soon as the picture is gone, not only when the dialog
                  // is next opened.
                  EXPECT_FALSE(Enabled(d, D::IDC_COPY));
                  CUiTestDriver::Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(picture->m_nKind, CExtDib::kNone);
    EXPECT_EQ(picture->GetSize(), 0u);
    EXPECT_EQ(shown, CString("(None)"));
}

TEST_F(BitmapDialog, CopyPutsThePictureOnTheClipboard)
{
    ASSERT_TRUE(picture->LoadFile("Pics/Logo.BMP", CExtDib::kEmbedded, FALSE));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptied first, so that a picture found there later can only come from the Copy button.
    EmptyClipboard();
    CloseClipboard();
    Run([&](CDialog& d) {
        CUiTestDriver::Click(d, D::IDC_COPY);
        // Copying gives Paste something to take, and the button must follow while the dialog is
        // still open.
        EXPECT_TRUE(Enabled(d, D::IDC_PASTE));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // Cancelling the dialog does not take back what was copied.
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(nullptr));
    CExtDib copied;
    // The handle belongs to the clipboard: it is read while the clipboard is open and is not freed
    // here.
    EXPECT_TRUE(copied.CreateFromPackedDIB(GetClipboardData(CF_DIB)));
    CloseClipboard();
    EXPECT_EQ(copied.GetDimensions(), CSize(12, 8));
}

TEST_F(BitmapDialog, LooksAsReviewed)
{
    // A picture larger than the preview, shown scaled with its proportions,
    // red drawn transparent as chosen in the combo.
    // "Co&ller" disabled: nothing to paste.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // The left 100 of 300 columns are blue, and so is the top row; the rest is red and vanishes
    // once red is chosen as transparent.
    vtest::WriteAll(root.File("Forms/Pics/Wide.bmp"), Bmp24(300, 100, 100));
    ASSERT_TRUE(picture->LoadFile("Pics/Wide.bmp", CExtDib::kLinked, FALSE));
    Run([&](CDialog& d) {
        SelectColour(d, RGB(255, 0, 0));
        // Receives the reason for a mismatch, which is then shown with the failed check.
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/forms/dialog-27914.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

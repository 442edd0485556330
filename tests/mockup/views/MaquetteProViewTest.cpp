// The mock-up view's layer over the kit: the palette and form object of a
// mock-up, the sub-forms its view containers show while it runs, and the
// picture of the whole form written for the documentation.

#include "mockup/views/MaquetteView.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/controls/ViewContMAQ.h"
#include "mockup/views/MaquetteViewOb.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A form file of the kit (a text, the frame object, the view part) holding
// a text "Label" and a rectangle "Box".
void WriteFormFile(const std::string& path, BOOL withObjects = TRUE)
{
    vtest::CDesignViewHost form(200, 100);
    if (withObjects) {
        auto* text = new CTextOb;
        // The text is added before the rectangle, yet a loaded sub-form lists Box ahead of Label:
        // the later object lies in front and comes first in the form's order.
        form.Add(text, CRect(5, 5, 60, 20), "Label");
        text->SetText("Nom");
        form.AddRectangle(CRect(10, 30, 50, 60), "Box");
    }
    CHyperFrameOb frame;
    CFile file;
    // A failed ASSERT leaves only this helper, which must return void for that; the calling test
    // runs on.
    ASSERT_TRUE(file.Open(CString::FromAnsi(path.c_str()), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar << CString("Form");
    ar.WriteObject(&frame);
    form.View().Serialize(ar);
    // The archive is closed before the file, so that what it still buffers can be written while
    // the file is open.
    ar.Close();
    file.Close();
}

// The order of the members matters: the settings and the recorder exist before the view is made
// and outlive it, and the reference can be bound only once the host holds its view.
struct MockupView {
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder boxes;
    vtest::CDesignViewHost host{400, 300, new CMaquetteView};
    CMaquetteView& view = host.ViewAs<CMaquetteView>();

    CViewContMAQ* AddContainer(const CRect& place, const std::string& form, const char* code)
    {
        auto* container = new CViewContMAQ;
        host.Add(container, place, code);
        container->m_strFormName = CString::FromAnsi(form.c_str());
        // The form name is set after the container has joined the form, so the update is called by
        // hand to let the container see it.
        container->OnUpdate(FALSE, 0);
        return container;
    }
    std::vector<CString> CodesStartingWith(const char* prefix)
    {
        std::vector<CString> out;
        // A code shorter than the prefix is compared whole and does not match. "VC00" picks the
        // objects of slot 0, "VC" those of all slots.
        for (const CString& code : host.Codes())
            if (code.Left(static_cast<int>(std::char_traits<char>::length(prefix))) == prefix)
                out.push_back(code);
        return out;
    }
    // The condition never holds, so the pump runs to its limit of 20 instead of stopping early. It
    // is called after Close and Open, before their results are checked.
    static void Pump() { CUiTestDriver::PumpUntil([] { return false; }, 20); }
};

} // namespace

TEST(MaquetteProView, TheFormIsAMockupFormAndThePaletteMakesMockupControls)
{
    MockupView m;
    EXPECT_NE(dynamic_cast<CMaquetteViewOb*>(m.view.GetFormOb()), nullptr);
    // The mock-up's palette only: the rectangle tool makes a mock-up rectangle.
    EXPECT_EQ(m.view.GetObjectClass(60451), RUNTIME_CLASS(CRectMAQ));
    // The class is compared exactly here, while the cast on the form object above would also
    // accept a derived class.
    EXPECT_EQ(m.view.GetObjectClass(60448), RUNTIME_CLASS(CTextMAQ));
    EXPECT_EQ(m.view.GetObjectClass(32821), RUNTIME_CLASS(CViewContMAQ));
    EXPECT_FALSE(m.view.PumpData(0));
}

TEST(MaquetteProView, ContainersShowTheirFormsWhileTheMockupRuns)
{
    vtest::TempDir dir;
    const std::string formFile = dir.File("adresse.frm");
    WriteFormFile(formFile);
    MockupView m;
    // Both containers name the same file, so only the slot prefix keeps their objects apart: Box
    // becomes VC00Box for one and VC01Box for the other.
    CViewContMAQ* first = m.AddContainer(CRect(100, 20, 300, 120), formFile, "First");
    CViewContMAQ* second = m.AddContainer(CRect(100, 150, 300, 250), formFile, "Second");
    // Counted before the run, when the form holds no sub-form objects. The run adds two forms of
    // two objects each, hence own + 4 below, and the stop must come back to this number.
    const int own = m.view.GetObjectCount();

    ASSERT_TRUE(m.view.StartRun(FALSE));
    EXPECT_FALSE(m.view.IsDesignMode());
    // The containers take the slots in the form's order (front first).
    const BOOL firstInFront = FindObjectIndex(&m.view.GetObjects(), first) <
                              FindObjectIndex(&m.view.GetObjects(), second);
    EXPECT_EQ(first->GetViewTag(), firstInFront ? 0 : 1);
    EXPECT_EQ(second->GetViewTag(), firstInFront ? 1 : 0);
    // Each sub-form's objects keep the file's order under their slot's codes.
    EXPECT_EQ(m.CodesStartingWith("VC00"), (std::vector<CString>{"VC00Box", "VC00Label"}));
    EXPECT_EQ(m.CodesStartingWith("VC01"), (std::vector<CString>{"VC01Box", "VC01Label"}));
    EXPECT_EQ(m.view.GetObjectCount(), own + 4);
    // Placed at their container, and reached through it by their own code.
    CString secondBox;
    // The slot number is padded to two digits: tag 1 gives "VC01Box".
    secondBox.Format("VC%02dBox", second->GetViewTag());
    CHyperOb* box = m.host.Find(secondBox);
    ASSERT_NE(box, nullptr);
    // The container's corner plus the box's place in its own form: 100 + 10 and 150 + 30.
    EXPECT_EQ(box->GetDrawRect().TopLeft(), CPoint(110, 180));
    IScriptObject* reached = second->GetObByCode("Box");
    ASSERT_NE(reached, nullptr);
    // The object found is handed out with a reference that the caller must give back.
    reached->Release();
    EXPECT_EQ(second->GetObByCode("Missing"), nullptr);

    // Closing one takes out exactly its objects; the script runs on as compiled.
    CScriptContext* context = m.view.GetScriptContext();
    const CString compiled = m.view.GetCompiledText();
    // Read before Close, which sets the tag to -1. The two prefixes and the check on reuse still
    // need the old number.
    const int slot = first->GetViewTag();
    CString prefix;
    prefix.Format("VC%02d", slot);
    CString otherPrefix;
    // Only slots 0 and 1 are taken, so 1 - slot is the other container's.
    otherPrefix.Format("VC%02d", 1 - slot);
    first->Close();
    m.Pump();
    EXPECT_TRUE(m.CodesStartingWith(prefix).empty());
    EXPECT_EQ(m.CodesStartingWith(otherPrefix).size(), 2u);
    EXPECT_EQ(first->GetViewTag(), -1);
    EXPECT_EQ(m.view.GetSubForm(slot), nullptr);
    EXPECT_EQ(m.view.GetScriptContext(), context);
    EXPECT_EQ(m.view.GetCompiledText(), compiled);
    // The freed slot goes to the next sub-form.
    first->Open(CString::FromAnsi(formFile.c_str()));
    m.Pump();
    // The other container still holds its slot, so the reopened one must get back the number it
    // gave up and not a third one.
    EXPECT_EQ(first->GetViewTag(), slot);
    EXPECT_EQ(m.CodesStartingWith(prefix).size(), 2u);

    // Back in design, no sub-form object is left.
    ASSERT_TRUE(m.view.StopRun(FALSE));
    EXPECT_TRUE(m.view.IsDesignMode());
    EXPECT_TRUE(m.CodesStartingWith("VC").empty());
    EXPECT_EQ(m.view.GetObjectCount(), own);
    // All slots are checked, not just the two used, so that one left filled anywhere shows up.
    for (int slot = 0; slot < m.view.GetSubFormSlotCount(); ++slot)
        EXPECT_EQ(m.view.GetSubForm(slot), nullptr);
}

TEST(MaquetteProView, AFormFileThatCannotServeGivesNoSubForm)
{
    vtest::TempDir dir;
    const std::string empty = dir.File("empty.frm");
    // The frame and the view part are written as usual; having no objects is the only reason for
    // this file to give no sub-form.
    WriteFormFile(empty, FALSE);
    // A first object that is no frame object.
    const std::string noFrame = dir.File("noframe.frm");
    {
        CRectOb rect;
        CFile file;
        ASSERT_TRUE(file.Open(CString::FromAnsi(noFrame.c_str()), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << CString("Form");
        ar.WriteObject(&rect);
        ar.Close();
    }
    const std::string damaged = dir.File("damaged.frm");
    {
        const std::string good = dir.File("good.frm");
        WriteFormFile(good);
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The stream is a temporary and closes at the end of the statement, so the cut file is
        // complete before it is loaded. The good file must be longer than 40 bytes, because the
        // subtraction is unsigned.
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 40);
    }
    MockupView m;
    m.host.AddRectangle(CRect(0, 0, 20, 20), "Own");
    // Kept to compare by address: a load that fails or reads only a part must leave the view with
    // this same form object.
    CHyperViewOb* form = m.view.GetFormOb();
    for (const std::string& path : {dir.File("missing.frm"), empty, noFrame, dir.File("")}) {
        EXPECT_EQ(m.view.LoadSubFormObjects(path.c_str()), nullptr) << path;
        EXPECT_EQ(m.host.Codes(), std::vector<CString>{"Own"}) << path;
        EXPECT_EQ(m.view.GetFormOb(), form) << path;
        EXPECT_TRUE(m.view.IsDesignMode()) << path;
    }
    // A file cut short after its objects gives what was read; the view keeps its own.
    CSubFormObjects* read = m.view.LoadSubFormObjects(damaged.c_str());
    if (read) {
        // The caller owns the list and the objects in it, so the objects are deleted before the
        // list that leads to them. A null result is accepted as well.
        read->DeleteAll();
        delete read;
    }
    EXPECT_EQ(m.host.Codes(), std::vector<CString>{"Own"});
    EXPECT_EQ(m.view.GetFormOb(), form);
}

TEST(MaquetteProView, TheFormPictureIsASixteenColourRunLengthBitmap)
{
    vtest::TempDir dir;
    MockupView m;
    CHyperViewOb* form = m.view.GetFormOb();
    // With scroll bars on, the picture takes the scroll size, so 160 by 90 is expected below and
    // not the host's 400 by 300.
    form->SetScrollSize(160, 90);
    form->m_nScrollBars = 1;
    form->m_crColor = RGB(255, 255, 255);
    m.host.AddRectangle(CRect(10, 10, 70, 50), "Box");
    auto* label = new CTextMAQ;
    m.host.Add(label, CRect(80, 20, 150, 40), "Label");
    label->SetText("Client");
    m.host.AddRectangle(CRect(20, 60, 140, 80), "Bar")->m_nLayerId = 0;

    const std::string path = dir.File("form.BMP");
    ASSERT_TRUE(CMaquetteView::SaveFormPicture(&m.view, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The pixel data starts at 118: 14 bytes of file header, 40 of info header and 16 palette
    // entries of 4 bytes. The check also keeps the header reads below within the buffer.
    ASSERT_GT(bytes.size(), 118u);
    // Bitmap headers store the low byte first: the bytes 0x76 0x00 read as 118.
    auto word = [&](size_t at) { return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8; };
    auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(dword(2), bytes.size());
    EXPECT_EQ(dword(10), 118u);
    EXPECT_EQ(dword(14), 40u);
    EXPECT_EQ(LONG(dword(18)), 160);
    // A positive height means that the rows are stored from the bottom up, as run-length bitmaps
    // require.
    EXPECT_EQ(LONG(dword(22)), 90);
    EXPECT_EQ(word(28), 4u);
    // Compression 2 is BI_RLE4, which goes with the 4 bits per pixel above. The rows then have no
    // fixed length, so the size field that follows must be exact.
    EXPECT_EQ(dword(30), 2u);
    EXPECT_EQ(dword(34), bytes.size() - 118);
    DIBFORMAT format;
    ASSERT_TRUE(DibCheckFileImage(bytes.data(), bytes.size(), &format));
    EXPECT_EQ(format.colours, 16u);

    // The picture the file holds, as a reader draws it.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + 14);
    // The ground is magenta, so a pixel the bitmap leaves undrawn does not pass for the form's
    // white.
    const CUiTestDriver::Picture picture =
        CUiTestDriver::Drawn(CSize(160, 90), RGB(255, 0, 255), [&](CDC& dc) {
            StretchDIBits(dc.GetSafeHdc(), 0, 0, 160, 90, 0, 0, 160, 90, bytes.data() + 118, info, DIB_RGB_COLORS,
                          SRCCOPY);
        });
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(picture,
                                                std::string(VANDREL_TEST_DATA_DIR) + "/mockup/views/form-picture.png",
                                                16, 0, &why))
        << why;

    // An unwritable place writes nothing.
    EXPECT_FALSE(CMaquetteView::SaveFormPicture(&m.view, dir.File("no/such/dir/x.BMP").c_str()));
    // The path is the one that was written above, so only the null view can cause the refusal.
    EXPECT_FALSE(CMaquetteView::SaveFormPicture(nullptr, path.c_str()));
}

TEST(MaquetteProView, WithoutScrollBarsThePictureIsTheWindowLessFourPixels)
{
    vtest::TempDir dir;
    MockupView m;
    m.view.GetFormOb()->m_nScrollBars = 0;
    m.host.Resize(200, 120);
    CRect client;
    // Measured after the resize and taken from the window itself, as the client area need not be
    // the full 200 by 120.
    m.view.GetClientRect(&client);
    const std::string path = dir.File("window.BMP");
    ASSERT_TRUE(CMaquetteView::SaveFormPicture(&m.view, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DIBFORMAT format;
    ASSERT_TRUE(DibCheckFileImage(bytes.data(), bytes.size(), &format));
    // Four pixels in all come off each direction: a client area of 200 by 120 would give a picture
    // of 196 by 116.
    EXPECT_EQ(format.width, client.Width() - 4);
    EXPECT_EQ(format.height, client.Height() - 4);
}

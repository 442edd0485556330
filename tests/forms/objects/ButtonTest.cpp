// The push button and the action button: the placement of picture and
// caption, the archives in their current and older layouts, the Bitmap
// member, and the built-in actions of a running form under real clicks
// (record, script, close, AutoRecord, Goto, Help).

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/BtnRteOb.h"
#include "forms/objects/CheckRt.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/script/HyperSettings.h"
#include "forms/views/ControlPeers.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

// Sets a property the way a script does: looks its name up, then invokes it by id. A failed lookup
// is returned as it is, without an Invoke.
HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue v)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    // In Automation the new value of a property put has to be a named argument with the id
    // DISPID_PROPERTYPUT; the two counts below are one argument, one of them named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

// Reads a property and converts the result to text, whatever type it has. A failure is recorded
// without stopping the test, and the text then comes from an empty result.
CString GetText(CScriptObjectBase& object, const char* name)
{
    DISPID id = 0;
    EXPECT_TRUE(SUCCEEDED(object.GetIDsOfNames(name, &id)));
    DISPPARAMS none{};
    ScriptValue result;
    EXPECT_TRUE(SUCCEEDED(object.Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr)));
    CString text;
    ScriptToString(result, &text);
    return text;
}

// A 24-bit picture file of w × h pixels.
void WriteBmp(const std::string& path, int w, int h)
{
    // Bitmap rows are padded to a multiple of four bytes. A width of 12 gives 36 bytes and needs
    // no padding; a width of 5 gives 15, rounded up to 16.
    const int row = (w * 3 + 3) & ~3;
    const DWORD bits = static_cast<DWORD>(row * h);
    // The 54 bytes are the file header (14) and the info header (40). The fill value 0x80 makes
    // the pixels mid grey; the headers are cleared again below.
    std::vector<unsigned char> file(54 + bits, 0x80);
    // Writes the value low byte first, as the format wants, whatever the byte order of the
    // machine.
    auto put32 = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Fields not set below stay 0, among them the compression, where 0 means plain uncompressed
    // pixels.
    std::fill(file.begin(), file.begin() + 54, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The size of the whole file at 2 and the start of the pixels at 10. For 12 × 10 pixels that
    // is 54 + 360 = 414 bytes.
    put32(2, 54 + bits);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<DWORD>(w));
    put32(22, static_cast<DWORD>(h));
    // One plane and 24 bits per pixel. Both fields are two bytes wide; their high bytes are
    // already 0.
    file[26] = 1;
    file[28] = 24;
    put32(34, bits);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the caller loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

// The control base's part of `object` followed by what `write` adds.
std::vector<BYTE> ControlPartThen(CHyperCtrl& object, const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Qualified, so that the derived button's own fields stay out and the callback can put an
        // older layout in their place.
        object.CHyperCtrl::Serialize(ar);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

// The push button's fields of an older layout: no tag, then optionally
// the marker and the shape.
void WriteOldButtonFields(CArchive& ar, const CBtnCtrlOb& b, LONG defaultFlag, bool marker)
{
    ar << b.m_strCaption;
    // The button is const here, so a copy of its font is serialised.
    CHyperLogFont font(b.m_font);
    font.Serialize(ar);
    // The default flag, the background colour and the text colour, in this order: the test reads
    // 0x445566 back as m_crFore.
    ar << defaultFlag << DWORD(0x112233) << DWORD(0x445566);
    CExtDib picture;
    picture.Serialize(ar);
    // The layout ends the part every untagged button has. The marker and the shape can follow it,
    // so a reader has to cope with the data ending here.
    ar << LONG(CBtnCtrlOb::kLayoutAbove);
    if (marker)
        ar << DWORD(0x22222222) << LONG(2);
}

} // namespace

TEST(PushButton, PictureAndCaptionTakeTheirPlacesByLayout)
{
    const CRect content(0, 0, 100, 40);
    const CRect picture(0, 0, 16, 16);
    const CRect caption(0, 0, 30, 12);
    const CRect wide(0, 0, 90, 12);
    const CRect tall(0, 0, 30, 14);
    // A null picture or caption means the button has none, and its expected position is then -1,
    // -1. The layout numbers used are 0 for left, 2 for right, 6 for both centred, 8 for below and
    // 24 for above.
    struct Case {
        const char* what;
        int layout;
        const CRect* picture;
        const CRect* caption;
        CRect content;
        POINT picturePos;
        POINT captionPos;
        BOOL roomy;
    };
    // Here the picture covers 4 to 20 and the caption 16 to 30, so the two overlap by 4. The
    // expected answer is still TRUE.
    const CRect squat(0, 0, 100, 34); // free 34 - 16 - 14 = 4: no room to spare
    // Centring is half of what is left over: (100 - 16) / 2 = 42 across and (40 - 16) / 2 = 12
    // down for the picture. On the left the caption starts at 12 + 16 + 21 = 49; on the right the
    // picture starts at 100 - 16 - 12 = 72.
    const Case cases[] = {
        {"a picture alone is centred whatever the layout", 0, &picture, nullptr, content, {42, 12}, {-1, -1}, TRUE},
        {"a caption alone is centred", 24, nullptr, &caption, content, {-1, -1}, {35, 14}, TRUE},
        {"both centred, the picture under the caption", 6, &picture, &caption, content, {42, 12}, {35, 14}, TRUE},
        // m = 12, free = 54, rest = 36 > 9: both (54 - 12) / 2 = 21.
        {"picture left, caption centred in the rest", 0, &picture, &caption, content, {12, 12}, {49, 14}, TRUE},
        {"picture right, caption centred left of it", 2, &picture, &caption, content, {72, 12}, {21, 14}, TRUE},
        // free = -6: gap 6 from the left edge.
        {"picture right, a wide caption starts 6 in", 2, &picture, &wide, content, {72, 12}, {6, 14}, FALSE},
        // free = 12, rest = 4: a = 4, caption after the picture and 4 more.
        {"above with little room: 4 from the top", 24, &picture, &tall, CRect(0, 0, 100, 42), {42, 4}, {35, 24}, TRUE},
        {"above without room to spare", 24, &picture, &tall, squat, {42, 4}, {35, 16}, TRUE},
        // free = 12 (> 8 + 4 is false): a 4, picture 4 above the bottom.
        {"below: the caption 4 from the top", 8, &picture, &tall, CRect(0, 0, 100, 42), {42, 22}, {35, 4}, TRUE},
        // free = 40 - 16 - 12 = 12, rest = 4: not > 4, a stays 4.
        {"above in the common case", 24, &picture, &caption, content, {42, 4}, {35, 24}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both points start at -1, so a part that isn't there must leave its point untouched to
        // pass.
        POINT p{-1, -1}, t{-1, -1};
        const BOOL roomy = LayoutPictureAndText(c.content, c.layout, c.picture, &p, c.caption, &t);
        EXPECT_EQ(p.x, c.picturePos.x);
        EXPECT_EQ(p.y, c.picturePos.y);
        EXPECT_EQ(t.x, c.captionPos.x);
        EXPECT_EQ(t.y, c.captionPos.y);
        // The return value is compared only where picture and caption share the room; for the
        // other rows the TRUE in the table is not looked at.
        if (c.picture && c.caption && c.layout != 6)
            EXPECT_EQ(roomy, c.roomy);
    }
}

TEST(PushButton, ArchivesInTheCurrentAndOlderLayouts)
{
    // Each field gets a value that can be recognised after reading; the final comparison of the
    // stored bytes also covers the fields not checked one by one.
    CBtnCtrlOb written;
    written.m_strCaption = "&OK";
    written.m_nLayout = CBtnCtrlOb::kLayoutRight;
    written.m_nDefault = 1;
    written.m_nButtonShape = 2;
    written.m_crBack = RGB(1, 2, 3);
    written.m_nGroup = 0x20000;
    CBtnCtrlOb read;
    vtest::Load(read, vtest::Store(written));
    EXPECT_EQ(read.m_strCaption, CString("&OK"));
    EXPECT_EQ(read.m_nLayout, CBtnCtrlOb::kLayoutRight);
    EXPECT_EQ(read.m_nDefault, 1);
    EXPECT_EQ(read.m_nButtonShape, 2);
    EXPECT_EQ(read.m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(read.m_nGroup, 0x20000);
    EXPECT_EQ(vtest::Store(read), vtest::Store(written)) << "rewritten byte for byte";

    // The first three values describe the bytes to write, the last two what must be read: the
    // shape and the default flag.
    struct Old {
        const char* what;
        LONG defaultFlag;
        bool marker;
        int shape;
        int defaultRead;
    };
    for (const Old& c : {Old{"untagged with the marker", 0x08000001, true, 2, 1},
                         Old{"untagged without it: the shape stays", 0, false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        CBtnCtrlOb old;
        // Shape 1 is set before loading. With the marker the file's 2 replaces it; without the
        // marker it has to stay 1, which shows that the reader leaves the field alone.
        old.m_nButtonShape = 1;
        const std::vector<BYTE> bytes =
            ControlPartThen(old, [&](CArchive& ar) { WriteOldButtonFields(ar, old, c.defaultFlag, c.marker); });
        vtest::Load(old, bytes);
        EXPECT_EQ(old.m_nDefault, c.defaultRead) << "bit 0x08000000 is dropped";
        EXPECT_EQ(old.m_nButtonShape, c.shape);
        EXPECT_EQ(old.m_nLayout, CBtnCtrlOb::kLayoutAbove);
        EXPECT_EQ(old.m_crFore, static_cast<COLORREF>(0x445566));
    }
}

TEST(ActionButton, ArchivesOfEveryVersionGiveTypeBindingAndHelp)
{
    CBtnRteOb written;
    written.m_nButtonType = CBtnRteOb::kTypeGoto;
    written.m_strGotoPath = "Forms\\Next.frm";
    written.m_bvAction.SetExpression("MsgBox 1");
    CBtnRteOb read;
    vtest::Load(read, vtest::Store(written));
    EXPECT_EQ(read.m_nButtonType, CBtnRteOb::kTypeGoto);
    EXPECT_EQ(read.m_strGotoPath, CString("Forms\\Next.frm"));
    EXPECT_EQ(read.m_bvAction.GetValueText(), CString("MsgBox 1"));
    EXPECT_EQ(vtest::Store(read), vtest::Store(written));

    // Older files: the push button part, then the action part of a version.
    struct Old {
        const char* what;
        int version;  // -1: no tag
        bool marker;  // untagged: the old command id behind 0x22222222
        LONG type;
        LONG command;
        int typeRead;
        int helpRead;
        bool commandRead;
    };
    // Type 5 is expected back as 11, the other types unchanged. The command 0x12345 loses its
    // upper bits and becomes 0x2345. Version 2 has a binding with an expression, so with command 0
    // the action isn't a command.
    const Old cases[] = {
        {"version 1: command id and help context", 1, false, 1, 0x12345, 1, 77, true},
        {"version 2: binding, command id, help context", 2, false, 6, 0, 6, 77, false},
        {"version 0: command id only", 0, false, 5, 40, 11, 0, true},
        {"untagged with the marker", -1, true, 9, 41, 9, 0, true},
        {"untagged without it", -1, false, 2, 0, 2, 0, false},
    };
    for (const Old& c : cases) {
        SCOPED_TRACE(c.what);
        CBtnRteOb source;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The push button part is in its current layout; only the action part that follows it
            // varies with the version.
            source.CBtnCtrlOb::Serialize(ar);
            // The version is the low byte of the tag: version 1 gives 0xBACDCD01. An untagged part
            // goes straight on to the type.
            if (c.version >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(c.version));
            ar << c.type << CString("");
            // The order is fixed: type, path, the binding from version 2 on, the command id in
            // every tagged version, then the help context in versions 1 and 2. An untagged part
            // has its command id only behind the marker.
            if (c.version >= 2) {
                CBoundValue binding;
                binding.SetExpression("x = 1");
                binding.Serialize(ar);
            }
            if (c.version >= 0)
                ar << c.command;
            if (c.version == 1 || c.version == 2)
                ar << LONG(77);
            if (c.marker)
                ar << DWORD(0x22222222) << c.command;
            ar.Close();
        }
        CBtnRteOb old;
        vtest::Load(old, file.Data());
        EXPECT_EQ(old.m_nButtonType, c.typeRead) << "5 reads as EventClick";
        EXPECT_EQ(old.m_nHelpContextId, c.helpRead);
        EXPECT_EQ(old.m_bvAction.IsCommand(), c.commandRead);
        if (c.commandRead)
            EXPECT_EQ(old.m_bvAction.GetCommandId(), static_cast<WORD>(c.command & 0xFFFF))
                << "only the low 16 bits";
    }
}

TEST(PushButton, BitmapKeepsThePathAsGivenAndOnlyAReadPictureChangesIt)
{
    vtest::TempDir dir;
    const std::string path = dir.File("Pics/Face.BMP");
    // The folder has to exist before the picture is written, as a file stream doesn't create
    // folders.
    std::filesystem::create_directories(dir.File("Pics"));
    WriteBmp(path, 12, 10);
    CBtnCtrlOb button;
    EXPECT_TRUE(SUCCEEDED(Put(button, "Bitmap", ScriptValue(CString(path.c_str())))));
    EXPECT_EQ(button.m_picture.m_nKind, CExtDib::kLinked);
    EXPECT_EQ(GetText(button, "Bitmap"), CString(path.c_str())) << "case and folder kept";
    EXPECT_EQ(button.m_picture.GetWidth(), 12);

    // A path without a file is accepted: the put succeeds and the path is stored, but the picture
    // read before remains, hence the width of 12 from the first file.
    const std::string missing = dir.File("None.bmp");
    EXPECT_TRUE(SUCCEEDED(Put(button, "Bitmap", ScriptValue(CString(missing.c_str())))));
    EXPECT_EQ(button.m_picture.m_strPath, CString(missing.c_str())) << "the path given stays stored";
    EXPECT_EQ(button.m_picture.GetWidth(), 12) << "the picture stays";

    // A caption's mnemonic is the accelerator; the style is owner-drawn plus
    // the default bit, whatever else a file put in the flag.
    button.m_strCaption = "Sa&ve";
    // The upper bits, 0x00C00000, must not get into the window style; bit 0 alone makes this the
    // default button.
    button.m_nDefault = 0x00C00001;
    EXPECT_EQ(button.GetAccelerator(), 'v');
    EXPECT_EQ(button.GetWindowStyle(), 0x50010000u | 0xBu | 1u);
    EXPECT_TRUE(button.IsDefaultButton());
}

// --- A running form with action buttons -------------------------------------------------------------

namespace {

// The run view of these tests: it notes the forms it is asked to go to.
class CActionView : public vtest::CFormViewDouble {
public:
    // A null name is noted as an empty one, so a test can compare names without a null check. The
    // answer is TRUE just when the form was to be closed.
    BOOL GotoForm(const char* name, BOOL closeThis) override
    {
        gotos.push_back({name ? name : "", closeThis != FALSE});
        return closeThis;
    }
    struct Goto {
        std::string name;
        bool close;
    };
    std::vector<Goto> gotos;
};

// Puts a form view into a popup window and connects it to a server with two variables: Clicks,
// which the scripts count in, and flag, which a bound check box writes. A test adds its buttons
// first, then calls Start, then clicks.
class ActionButtonRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = HyperSettings();
        // The settings object is shared, so both directories are kept here and put back in
        // TearDown. In between they point to the test's own temporary folder.
        m_scriptDirectory = settings->m_strScriptDirectory;
        m_formsDirectory = settings->m_strDocumentDirectory;
        settings->m_strScriptDirectory = CString(m_scripts.Path().c_str());
        settings->m_strDocumentDirectory = CString(m_scripts.Path().c_str());
        ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
        view = new CActionView; // deleted with its window
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 1));
        view->CreateFormOb();
        clicks = new CVarLong;
        // The name is what the buttons' scripts use to reach this variable. Flag, registered below
        // under id 6, is bound by id through m_nValueId.
        server.RegisterNamedVariable(clicks, 5, "Clicks", -1, nullptr);
        flag = new CVarLong;
        server.RegisterVariable(flag, 6, 1, -1, static_cast<VarServerCallback>(&vartest::CStampServer::Always));
        view->SetServer(&server);
        // A process has one application object. One is made here only if there is none yet, and
        // help requests of earlier tests are cleared because an existing one may still hold them.
        if (!AfxGetApp())
            m_app = std::make_unique<CWinApp>("Vandrel");
        AfxGetApp()->ClearHelpRequests();
    }
    void TearDown() override
    {
        // A test that stops the run itself has to clear running, or the run would be stopped
        // twice.
        if (running)
            view->StopRun(FALSE);
        // The server is detached while the view still exists. Destroying the parent takes the
        // child window and the view with it, so the pointer must not be used after that.
        view->SetServer(nullptr);
        parent.DestroyWindow();
        settings->m_strScriptDirectory = m_scriptDirectory;
        settings->m_strDocumentDirectory = m_formsDirectory;
    }
    // Adds a button to the view and hands it back for further settings. A path, a script or a help
    // context is set on the returned button before Start.
    CBtnRteOb* Button(const char* code, int type, const CRect& place)
    {
        auto* button = new CBtnRteOb;
        view->AddObject(button, &place, TRUE, TRUE);
        button->m_strObjectCode = code;
        button->m_nButtonType = type;
        return button;
    }
    // A failed assertion leaves this helper but not the test, and running then stays false, so
    // TearDown doesn't stop a run that never began.
    void Start()
    {
        ASSERT_TRUE(view->StartRun(FALSE));
        running = true;
    }
    void Click(CHyperCtrl& control)
    {
        CWnd* window = WindowOf(control.GetWindow());
        ASSERT_NE(window, nullptr);
        // The release is posted before the press is sent. If handling the press waits for the
        // release in a loop of its own, the release is already in the queue; in the other order
        // the send might not return. Pumping afterwards handles what the click has posted.
        CUiTestDriver::PostMouse(*window, Mouse::LeftUp, CPoint(5, 5));
        CUiTestDriver::SendMouse(*window, Mouse::LeftDown, CPoint(5, 5));
        AfxPumpWaitingMessages();
    }
    // A control without a window counts as disabled, so a check before Start gives FALSE.
    static BOOL Enabled(CHyperCtrl& control) { return control.GetWindow() && control.GetWindow()->IsWindowEnabled(); }

    // Members are destroyed in reverse order, so the application object, declared first, outlasts
    // the server, the parent window and the settings.
    std::unique_ptr<CWinApp> m_app;
    vtest::IsolatedSettings m_isolated;
    vtest::TempDir m_scripts;
    CHyperSettings* settings = nullptr;
    CString m_scriptDirectory;
    CString m_formsDirectory;
    CWnd parent;
    CActionView* view = nullptr;
    vartest::CStampServer server;
    CVarLong* clicks = nullptr;
    CVarLong* flag = nullptr;
    bool running = false;
};

} // namespace

TEST_F(ActionButtonRun, OkRecordsRunsItsScriptAndStaysOpenCancelCloses)
{
    // The bound check box tells whether a record was made: the record writes its state.
    auto* check = new CCheckRt;
    const CRect checkPlace(10, 120, 110, 144);
    view->AddObject(check, &checkPlace, TRUE, TRUE);
    check->m_strObjectCode = "Chk1";
    check->m_nValueId = 6;
    CBtnRteOb* ok = Button("Ok1", CBtnRteOb::kTypeOk, CRect(10, 10, 110, 40));
    ok->m_bvAction.SetExpression("Clicks.Value = Clicks.Value + 1");
    CBtnRteOb* cancel = Button("Cancel1", CBtnRteOb::kTypeCancel, CRect(120, 10, 220, 40));
    CBtnRteOb* scripted = Button("Cancel2", CBtnRteOb::kTypeCancel, CRect(230, 10, 330, 40));
    // This script adds 10 and the OK button's adds 1, so the count tells which script ran: 1 after
    // OK, 11 after this one.
    scripted->m_bvAction.SetExpression("Clicks.Value = Clicks.Value + 10");
    Start();
    ASSERT_NE(check->GetWindow(), nullptr);
    // Set after Start, because starting loads the box from its variable and would replace an
    // earlier value. The variable itself changes only when the form is recorded.
    check->m_nCheck = 1;

    Click(*ok);
    EXPECT_EQ(flag->GetValue(FALSE), 1) << "recorded first";
    EXPECT_EQ(clicks->GetValue(FALSE), 1) << "the script ran";
    EXPECT_TRUE(view->gotos.empty()) << "the form stays open";

    Click(*scripted);
    EXPECT_EQ(clicks->GetValue(FALSE), 11);
    EXPECT_TRUE(view->gotos.empty()) << "a Cancel with a script stays open";

    Click(*cancel);
    // Closing reaches the view as a GotoForm with an empty name and the close flag set.
    ASSERT_EQ(view->gotos.size(), 1u);
    EXPECT_EQ(view->gotos[0].name, "");
    EXPECT_TRUE(view->gotos[0].close);
}

TEST_F(ActionButtonRun, AutoRecordGotoAndHelpDecideTheButtonsEnabledState)
{
    // The file only has to exist for the Goto button to be enabled; its content doesn't matter
    // here.
    std::ofstream(m_scripts.File("Next.frm")) << "x";
    CBtnRteOb* record = Button("Rec1", CBtnRteOb::kTypeRecord, CRect(10, 10, 110, 40));
    CBtnRteOb* ok = Button("Ok1", CBtnRteOb::kTypeOk, CRect(120, 10, 220, 40));
    CBtnRteOb* empty = Button("Goto1", CBtnRteOb::kTypeGoto, CRect(10, 50, 110, 80));
    CBtnRteOb* missing = Button("Goto2", CBtnRteOb::kTypeGoto, CRect(120, 50, 220, 80));
    missing->m_strGotoPath = "Gone.frm";
    CBtnRteOb* found = Button("Goto3", CBtnRteOb::kTypeGoto, CRect(230, 50, 330, 80));
    found->m_strGotoPath = "C:\\Old\\NEXT.FRM"; // its file name in the forms directory, found without case
    CBtnRteOb* help = Button("Help1", CBtnRteOb::kTypeHelp, CRect(10, 90, 110, 120));
    help->m_nHelpContextId = 12;
    auto* check = new CCheckRt;
    const CRect checkPlace(120, 90, 260, 114);
    view->AddObject(check, &checkPlace, TRUE, TRUE);
    check->m_strObjectCode = "Chk1";
    check->m_nValueId = 6;
    check->m_nHelpHotButton = 1;
    // The spots are built again after m_nHelpHotButton is set, since the help button is one of
    // them; the test below expects exactly one.
    check->BuildHotSpots();

    // With 2 the record and OK buttons are enabled from the start; the second run below uses 0 and
    // needs a change first.
    view->GetFormOb()->m_nAutoRecord = 2;
    Start();
    EXPECT_TRUE(Enabled(*record));
    EXPECT_TRUE(Enabled(*ok));
    EXPECT_FALSE(Enabled(*empty)) << "an empty path";
    EXPECT_FALSE(Enabled(*missing)) << "a missing form";
    EXPECT_TRUE(Enabled(*found));

    Click(*help);
    Click(*found);
    ASSERT_EQ(view->gotos.size(), 2u) << "help, then the goto";
    // The view gets the path as it is stored on the button, not the file it was matched with.
    EXPECT_EQ(view->gotos[1].name, "C:\\Old\\NEXT.FRM");
    EXPECT_FALSE(view->gotos[1].close);
    // A click on the check box's help button at its right end opens its variable's topic.
    ASSERT_NE(check->GetHotSpots(), nullptr);
    ASSERT_EQ(check->GetHotSpots()->GetSize(), 1);
    CRect spot;
    check->GetHotSpots()->GetSpot(0)->GetRect(&spot);
    // The box ends at 260, so the spot has to begin to the right of 235.
    EXPECT_GT(spot.left, checkPlace.right - 25);
    // The click goes to the view and not to the box's window: the help button is a spot in the
    // view, so the point is in view coordinates.
    CUiTestDriver::PostMouse(*view, Mouse::LeftUp, spot.CenterPoint());
    CUiTestDriver::SendMouse(*view, Mouse::LeftDown, spot.CenterPoint());
    AfxPumpWaitingMessages();
    const auto& asked = AfxGetApp()->GetHelpRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].data, 12u);
    EXPECT_EQ(asked[0].command, static_cast<UINT>(HELP_CONTEXT));
    // The topic of a variable is 0x30000 plus its id, so variable 6 gives 0x30006. The first
    // request, from the Help button, carries the button's own context id.
    EXPECT_EQ(asked[1].data, 0x30000u + 6u);

    // The run ends before AutoRecord is changed, and running is cleared by hand; Start sets it
    // again, so TearDown ends the second run.
    view->StopRun(FALSE);
    running = false;
    view->GetFormOb()->m_nAutoRecord = 0;
    Start();
    EXPECT_FALSE(Enabled(*record)) << "AutoRecord 0: nothing to record yet";
    EXPECT_FALSE(Enabled(*ok));
    // The change alone enables both buttons, without another Start.
    Click(*check);
    EXPECT_TRUE(Enabled(*record)) << "after a change";
    EXPECT_TRUE(Enabled(*ok));
}

TEST(PushButton, PropertyListsFollowTheClassAndTheirChoices)
{
    // The ids each list ends with, after the control base's.
    struct Case {
        const char* what;
        CHyperOb* object;
        std::vector<UINT> tail;
        bool noChange; // the action's own Click replaces the base's Change
    };
    CBtnCtrlOb push;
    CBtnRteOb action;
    CCheckRt check;
    const Case cases[] = {
        {"push button", &push, {kIdsPropDefault, kIdsPropButtonShape, kIdsPropText, kIdsPropImage, kIdsPropLayout}, false},
        {"action button", &action, {kIdsPropLayout, kIdsPropButtonType, kIdsPropGotoPath, kIdsPropClick}, true},
        {"bound check box", &check,
         {kIdsPropOwnerDrawn, kIdsPropImage, kIdsPropBitmapOffState, kIdsPropTriState, kIdsPropAlignTextLeft,
          kIdsPropText, kIdsPropHelpHotButton, kIdsPropValueID},
         false},
    };
    // The test owns the property objects it is given: it copies their ids, then deletes them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObArray list;
        c.object->GetProperties(list, 0);
        std::vector<UINT> ids;
        for (int i = 0; i < list.GetSize(); ++i)
            ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        for (int i = 0; i < list.GetSize(); ++i)
            delete list.GetAt(i);
        // This has to stop the test: with fewer ids than the tail, the subtraction below would go
        // before the start of the vector.
        ASSERT_GE(ids.size(), c.tail.size());
        EXPECT_EQ(std::vector<UINT>(ids.end() - static_cast<std::ptrdiff_t>(c.tail.size()), ids.end()), c.tail);
        if (c.noChange)
            EXPECT_EQ(std::count(ids.begin(), ids.end(), kIdsPropChange), 0);
    }
    // Choices only when asked; the button types in their listed order.
    std::unique_ptr<CPropOb> bare(action.CreateProperty(kIdsPropButtonType, 0));
    EXPECT_EQ(static_cast<CPropCombo*>(bare.get())->m_choices.GetSize(), 0);
    std::unique_ptr<CPropOb> types(action.CreateProperty(kIdsPropButtonType, 1));
    const auto& choices = static_cast<CPropCombo*>(types.get())->m_choices;
    std::vector<int> values;
    for (int i = 0; i < choices.GetSize(); ++i)
        values.push_back(choices.GetChoice(i)->m_nData);
    // These are the values stored in the button, in the order the list shows them. The number in a
    // label is no value: the choice at index 4 reads "4 - OK" but stands for 1.
    EXPECT_EQ(values, (std::vector<int>{2, 11, 7, 9, 1, 6}));
    EXPECT_EQ(choices.GetChoice(4)->m_strText, CString("4 - OK"));
}

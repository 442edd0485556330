// The frame object of a form ("TheFrame"): defaults, properties, its
// archive part at every version (with the legacy variable of older files),
// copies, what it does to its window and what scripts reach.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/BoundValue.h"
#include "forms/script/HyperServer.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/Frame.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringTable.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using vtest::LoadLeft;
using vtest::Store;
using vtest::Written;

void AddLocal(CLocalFmt& locals, const char* name, const char* value)
{
    // The current count is the new record's number, so records are numbered from 0 in the order
    // they are added.
    locals.AddItem(new CLocalVarRecord(locals.GetCount(), 1, name, value, TRUE));
}

// Gives the members values that differ from those of a new frame, so a member lost on the way
// shows up in the comparison. The three boxes hold the complement of their style bit, which stands
// for "no", and the help flag holds the bit itself, which stands for "yes".
void Fill(CHyperFrameOb& frame)
{
    frame.m_strTitle = "Orders";
    frame.m_nWidth = 320;
    frame.m_nHeight = 240;
    frame.m_dwMinimizeBox = ~CHyperFrameOb::kMinimizeBox;
    frame.m_dwMaximizeBox = ~CHyperFrameOb::kMaximizeBox;
    frame.m_dwBorderStyle = ~CHyperFrameOb::kThickFrame;
    frame.m_dwWhatsThisHelp = CHyperFrameOb::kContextHelp;
    AddLocal(frame.GetLocals(), "Counter", "3");
    AddLocal(frame.GetLocals(), "Name", "x");
}

// Compares the archived members and the locals. The window, the view and the locals base are not
// covered, so the copy test checks those on its own.
void ExpectSameFrame(const CHyperFrameOb& a, const CHyperFrameOb& b)
{
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_nWidth, b.m_nWidth);
    EXPECT_EQ(a.m_nHeight, b.m_nHeight);
    EXPECT_EQ(a.m_dwMinimizeBox, b.m_dwMinimizeBox);
    EXPECT_EQ(a.m_dwMaximizeBox, b.m_dwMaximizeBox);
    EXPECT_EQ(a.m_dwBorderStyle, b.m_dwBorderStyle);
    EXPECT_EQ(a.m_dwWhatsThisHelp, b.m_dwWhatsThisHelp);
    EXPECT_TRUE(a.GetLocals().IsEqual(&b.GetLocals()));
}

// The order of the ids is the order in which the properties are listed, and the tests compare it
// as well.
std::vector<UINT> PropertyIds(CHyperFrameOb& frame)
{
    CAutoObArray list;
    frame.GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
    return ids;
}

// A part of tag version `version` (negative: no tag), the locals empty.
std::vector<BYTE> OldPart(int version, const std::function<void(CArchive&)>& tail)
{
    return Written([&](CArchive& ar) {
        // The version sits in the low byte of the tag, so version 1 is written as 0xBACDCD01. The
        // oldest layout has no tag at all and begins straight with the title.
        if (version >= 0)
            ar << static_cast<DWORD>(0xBACDCD00u | version);
        // Width and height take 16 bits each, followed by the three style words. The help flag is
        // not part of these layouts, so a read must leave it at its default.
        ar << CString("Old") << WORD(200) << WORD(150) << DWORD(0x20000) << DWORD(0x10000) << DWORD(0x40000);
        tail(ar);
    });
}

// A frame window whose active document is the test's.
class CDocumentFrame : public CFrameWnd {
public:
    // The frame object reaches the document through this call; overriding it spares the test a
    // document template and a view.
    CDocument* GetActiveDocument() override { return &m_document; }
    CDocument m_document;
};

CRect WindowRect(const CWnd& window)
{
    CRect r;
    window.GetWindowRect(&r);
    return r;
}

} // namespace

TEST(HyperFrameOb, ANewFrameIsTheFrameWithItsDefaults)
{
    CHyperFrameOb frame;
    EXPECT_EQ(frame.m_strTitle, AfxLoadString(26633));
    EXPECT_FALSE(frame.m_strTitle.IsEmpty());
    EXPECT_EQ(frame.m_nWidth, 100);
    EXPECT_EQ(frame.m_nHeight, 100);
    EXPECT_EQ(frame.m_dwMinimizeBox, 0x20000u);
    EXPECT_EQ(frame.m_dwMaximizeBox, 0x10000u);
    EXPECT_EQ(frame.m_dwBorderStyle, 0x40000u);
    // -1025 is the complement of 0x400, so a new frame has no context help, while the other three
    // flags start with their bit set.
    EXPECT_EQ(frame.m_dwWhatsThisHelp, static_cast<DWORD>(-1025));
    EXPECT_EQ(frame.IsFormObject(), 2);
    EXPECT_EQ(frame.GetFormBackColor(), 0xFFFFFFu);
    EXPECT_EQ(frame.GetLocalsBase(), 0);
    frame.SetLocalsBase(0x8010);
    EXPECT_EQ(frame.GetLocalsBase(), 0x8010);

    vtest::CFormViewDouble view;
    frame.SetSite(&view);
    // Checked after SetSite, the call that ties the frame object to its view.
    EXPECT_EQ(frame.m_strObjectCode, CString("TheFrame"));
    EXPECT_EQ(RunViewOf(&frame), &view);
    EXPECT_EQ(frame.GetFrameWnd(), nullptr) << "a view without a window has no frame";
}

TEST(HyperFrameOb, PropertiesOfferTheSizeUnlessMaximizedAndTheLocalsWithAServer)
{
    CHyperFrameOb frame;
    vtest::CFormViewDouble view;
    frame.SetSite(&view);
    // Without a server the list ends at 27285. Attaching one appends 27279, the locals, and leaves
    // the others where they were.
    EXPECT_EQ(PropertyIds(frame), (std::vector<UINT>{27144, 27140, 27141, 27243, 27244, 27245, 27285}));
    CHyperServer server;
    view.SetServer(&server);
    EXPECT_EQ(PropertyIds(frame), (std::vector<UINT>{27144, 27140, 27141, 27243, 27244, 27245, 27285, 27279}));
    // The server is a local that is destroyed before the view, so it is detached here and the view
    // is not left with a pointer to it.
    view.SetServer(nullptr);

    // The choices store the style bit or its complement, and apply at once.
    struct Case {
        UINT id;
        int no;
        int yes;
    };
    // "No" is the complement and not 0: for 27243 it is 0xFFFDFFFF against 0x20000 for "yes". The
    // -1025 of the last line is the same thing for 0x400.
    const Case cases[] = {{27243, ~0x20000, 0x20000},
                          {27244, ~0x10000, 0x10000},
                          {27245, ~0x40000, 0x40000},
                          {27285, -1025, 0x400}};
    for (const Case& c : cases) {
        std::unique_ptr<CPropOb> prop(frame.CreateProperty(c.id, 1));
        auto* combo = dynamic_cast<CPropCombo*>(prop.get());
        ASSERT_TRUE(combo) << c.id;
        ASSERT_EQ(combo->m_choices.GetSize(), 2) << c.id;
        EXPECT_EQ(combo->m_choices.GetChoice(0)->m_nData, c.no) << c.id;
        EXPECT_EQ(combo->m_choices.GetChoice(1)->m_nData, c.yes) << c.id;
        EXPECT_TRUE(combo->m_bApplyOnChange) << c.id;
        // With 0 as the second argument the property is still made, but its list of choices stays
        // empty.
        std::unique_ptr<CPropOb> bare(frame.CreateProperty(c.id, 0));
        EXPECT_EQ(static_cast<CPropCombo*>(bare.get())->m_choices.GetSize(), 0) << c.id;
    }
    std::unique_ptr<CPropOb> title(frame.CreateProperty(27144, 1));
    EXPECT_NE(dynamic_cast<CPropStr*>(title.get()), nullptr);
    std::unique_ptr<CPropOb> width(frame.CreateProperty(27140, 1));
    EXPECT_NE(dynamic_cast<CPropInt*>(width.get()), nullptr);
    CString refusal;
    // The limit is 65535, the most that a WORD can hold. A larger entry must be refused here,
    // since the archive would cut it without notice.
    EXPECT_FALSE(width->ParseValue("70000", &refusal)) << "archived in 16 bits";
    EXPECT_TRUE(width->ParseValue("65535", &refusal));
    std::unique_ptr<CPropOb> locals(frame.CreateProperty(27279, 1));
    EXPECT_NE(dynamic_cast<CPropLocal*>(locals.get()), nullptr);
    // An id that is not one of the frame's gives null, so callers have to check the result.
    EXPECT_EQ(frame.CreateProperty(27152, 1), nullptr);

    // A maximized frame window has no size to offer.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    frame.SetFrameWnd(&window);
    window.ShowWindow(SW_MAXIMIZE);
    // Stops the test if the window was not really maximized, since the list would then rightly
    // still contain 27140 and 27141.
    ASSERT_TRUE(window.IsZoomed());
    EXPECT_EQ(PropertyIds(frame), (std::vector<UINT>{27144, 27243, 27244, 27245, 27285}));
    // The window is detached before it is destroyed, so the frame object doesn't keep a pointer to
    // a dead window.
    frame.SetFrameWnd(nullptr);
    window.DestroyWindow();
}

TEST(HyperFrameOb, AFrameReadBackKeepsItsMembers)
{
    CHyperFrameOb frame;
    Fill(frame);
    const std::vector<BYTE> bytes = Store(frame);
    CHyperFrameOb back;
    // LoadLeft gives the number of bytes the read did not use. Zero means that reading and writing
    // agree on the length, which matters because other objects may follow in the same archive.
    EXPECT_EQ(LoadLeft(back, bytes), 0u);
    ExpectSameFrame(frame, back);
    EXPECT_EQ(back.GetLegacyBinding(), nullptr);
    // Writing the frame that was read gives the same bytes again, so nothing was changed or added
    // on the way.
    EXPECT_EQ(Store(back), bytes);

    frame.m_nWidth = 70000;
    LoadLeft(back, Store(frame));
    // The upper half of the number is lost in the WORD: 70000 - 65536 = 4464.
    EXPECT_EQ(back.m_nWidth, 4464) << "16 bits, read zero-extended";

    std::vector<BYTE> cut = bytes;
    // Three bytes short, the last value can't be read in full, and the archive must throw instead
    // of leaving a half-read frame to pass as good.
    cut.resize(cut.size() - 3);
    CHyperFrameOb damaged;
    EXPECT_THROW(LoadLeft(damaged, cut), CArchiveException);
}

TEST(HyperFrameOb, OlderFilesLeaveTheirInitializeBindingAndVariable)
{
    CLocalFmt empty;
    CBoundValue oldInitialize;
    oldInitialize.SetExpression("Sub Init\r\nEnd Sub");
    struct Case {
        const char* name;
        int version; // -1: no tag
        std::function<void(CArchive&)> tail;
        bool hasBinding;
        LONG kind;       // of the binding, when it has one
        DWORD whatsThis; // after the read
        int locals;
    };
    // A variable gives a binding whose kind keeps the low word and has 0xFFFE as its high word:
    // 0x10005 becomes 0xFFFE0005, and 0x20007 becomes 0xFFFE0007. A variable of 0 means that there
    // is none. Version 1 always has a binding after the variable; when both are present the
    // variable decides the kind, and the script kind is kept only when the variable is 0.
    const Case cases[] = {
        {"version 0, variable 0x10005", 0,
         [&](CArchive& ar) {
             empty.Serialize(ar);
             ar << DWORD(0x10005);
         },
         true, static_cast<LONG>(0xFFFE0005u), static_cast<DWORD>(-1025), 0},
        {"version 0, no variable", 0,
         [&](CArchive& ar) {
             empty.Serialize(ar);
             ar << DWORD(0);
         },
         false, 0, static_cast<DWORD>(-1025), 0},
        {"version 1, binding and no variable", 1,
         [&](CArchive& ar) {
             empty.Serialize(ar);
             ar << DWORD(0);
             oldInitialize.Serialize(ar);
         },
         true, CBoundValue::kScript, static_cast<DWORD>(-1025), 0},
        {"version 1, binding and variable", 1,
         [&](CArchive& ar) {
             empty.Serialize(ar);
             ar << DWORD(0x20007);
             oldInitialize.Serialize(ar);
         },
         true, static_cast<LONG>(0xFFFE0007u), static_cast<DWORD>(-1025), 0},
        {"no tag, no sections", -1, [](CArchive&) {}, false, 0, static_cast<DWORD>(-1025), 0},
        {"no tag, locals and variable", -1,
         [&](CArchive& ar) {
             CLocalFmt locals;
             AddLocal(locals, "Total", "0");
             // Without a tag, the optional sections are announced by a marker: 0x22222222 for the
             // locals and 0x33333333 for the variable. The cases cover neither, both, and the
             // variable alone, so a reader can't count on the locals being there.
             ar << DWORD(0x22222222u);
             locals.Serialize(ar);
             ar << DWORD(0x33333333u) << DWORD(0x10009);
         },
         true, static_cast<LONG>(0xFFFE0009u), static_cast<DWORD>(-1025), 1},
        {"no tag, variable only", -1, [](CArchive& ar) { ar << DWORD(0x33333333u) << DWORD(3); }, true,
         static_cast<LONG>(0xFFFE0003u), static_cast<DWORD>(-1025), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHyperFrameOb frame;
        // The old layouts must be used up to the last byte as well, binding included.
        EXPECT_EQ(LoadLeft(frame, OldPart(c.version, c.tail)), 0u);
        EXPECT_EQ(frame.m_strTitle, CString("Old"));
        EXPECT_EQ(frame.m_nWidth, 200);
        EXPECT_EQ(frame.m_nHeight, 150);
        EXPECT_EQ(frame.m_dwWhatsThisHelp, c.whatsThis);
        EXPECT_EQ(frame.GetLocals().GetCount(), c.locals);
        // An ASSERT, because the kind is read through this pointer just below.
        ASSERT_EQ(frame.GetLegacyBinding() != nullptr, c.hasBinding);
        if (c.hasBinding) {
            EXPECT_EQ(frame.GetLegacyBinding()->GetKind(), c.kind);
        }
    }

    // A copy does not take the legacy binding.
    CHyperFrameOb frame;
    LoadLeft(frame, OldPart(0, [&](CArchive& ar) {
             empty.Serialize(ar);
             ar << DWORD(0x10005);
         }));
    std::unique_ptr<CHyperFrameOb> copy(frame.Clone());
    // The binding is dropped by the copy, while the ordinary members, such as the title, come
    // along.
    EXPECT_EQ(copy->GetLegacyBinding(), nullptr);
    EXPECT_EQ(copy->m_strTitle, CString("Old"));
}

TEST(HyperFrameOb, ACopyTakesTheWindowTheViewAndTheLocals)
{
    vtest::CFormViewDouble view;
    CWnd window;
    CHyperFrameOb frame;
    Fill(frame);
    frame.SetSite(&view);
    frame.SetFrameWnd(&window);
    frame.SetLocalsBase(0x8020);

    // The clone shares the view and the window with the original as plain pointers, but gets its
    // own list of locals. Changing a record's value in the copy therefore leaves the original at
    // "3".
    std::unique_ptr<CHyperFrameOb> copy(frame.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CHyperFrameOb));
    ExpectSameFrame(frame, *copy);
    EXPECT_EQ(RunViewOf(copy.get()), &view);
    EXPECT_EQ(copy->GetFrameWnd(), &window);
    EXPECT_EQ(copy->GetLocalsBase(), 0x8020);
    EXPECT_EQ(copy->m_strObjectCode, CString("TheFrame"));
    copy->GetLocals().GetRecord(0)->m_strValue = "changed";
    EXPECT_EQ(frame.GetLocals().GetRecord(0)->m_strValue, CString("3")) << "a list of its own";

    // The run data: the other object gets this one's locals.
    CHyperFrameOb other;
    // Despite its name the call writes: the other frame starts without locals and ends with
    // Counter and Name. The rest of it, such as the title, is not touched.
    EXPECT_TRUE(frame.CompareRunData(&other));
    EXPECT_TRUE(other.GetLocals().IsEqual(&frame.GetLocals()));
    EXPECT_EQ(other.m_strTitle, AfxLoadString(26633)) << "only the locals";
}

TEST(HyperFrameOb, ThePlacementSetsTheCaptionButtonsAndTheClientSize)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    CHyperFrameOb frame;
    frame.SetFrameWnd(&window);
    frame.m_nWidth = 300;
    frame.m_nHeight = 200;
    const CRect before = WindowRect(window);
    CRect client;
    window.GetClientRect(&client);
    // The difference between window and client size is what the borders and the caption take. It
    // is measured, so the expected sizes don't depend on the system's border widths.
    const CSize chrome(before.Width() - client.Width(), before.Height() - client.Height());

    // The client area is taken 4 smaller each way than reported.
    frame.ApplyPlacement(SWP_NOMOVE | SWP_NOACTIVATE);
    // The client size asked for is 300 by 200, so the window becomes 304 by 204 plus borders and
    // caption.
    EXPECT_EQ(WindowRect(window).Size(), CSize(300 + 4 + chrome.cx, 200 + 4 + chrome.cy));
    EXPECT_EQ(WindowRect(window).TopLeft(), before.TopLeft()) << "never moved";

    // Without the minimize box: the style loses it; applying again changes nothing.
    frame.m_dwMinimizeBox = ~CHyperFrameOb::kMinimizeBox;
    frame.m_dwWhatsThisHelp = CHyperFrameOb::kContextHelp;
    frame.ApplyPlacement(SWP_NOMOVE);
    EXPECT_EQ(window.GetStyle() & WS_MINIMIZEBOX, 0u);
    // Taking one style bit away must not disturb its neighbour: the maximize box was not changed
    // and has to be still there.
    EXPECT_NE(window.GetStyle() & WS_MAXIMIZEBOX, 0u);
    EXPECT_NE(window.GetExStyle() & WS_EX_CONTEXTHELP, 0u);
    const DWORD style = window.GetStyle();
    frame.ApplyPlacement(SWP_NOMOVE);
    // A second call with the same members must be harmless, since placement is applied again after
    // each change made by a script.
    EXPECT_EQ(window.GetStyle(), style);

    // A thin border where the window had a thick one widens the client by 2.
    window.GetClientRect(&client);
    const CRect thick = WindowRect(window);
    // Measured while the border is still thick, because the expected size rests on the borders as
    // they were before the change: 300 + 4 - 2 = 302 wide, plus this difference.
    const CSize chrome2(thick.Width() - client.Width(), thick.Height() - client.Height());
    frame.m_dwBorderStyle = ~CHyperFrameOb::kThickFrame;
    frame.ApplyPlacement(SWP_NOMOVE);
    EXPECT_EQ(window.GetStyle() & WS_THICKFRAME, 0u);
    EXPECT_EQ(WindowRect(window).Size(), CSize(300 + 4 - 2 + chrome2.cx, 200 + 4 - 2 + chrome2.cy));

    // A maximized window keeps its size; SWP_NOSIZE does too.
    frame.m_nWidth = 100;
    const CRect kept = WindowRect(window);
    frame.ApplyPlacement(SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowRect(window), kept);
    window.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(window.IsZoomed());
    const CRect maximized = WindowRect(window);
    frame.ApplyPlacement(SWP_NOMOVE);
    EXPECT_EQ(WindowRect(window), maximized);
    window.DestroyWindow();
}

TEST(HyperFrameOb, ScriptsSetTheWindowThroughTheirMembers)
{
    CHyperFrameOb frame;
    // Scripts bind to these numbers as well as to the names, so an id must not move when a member
    // is added. The title uses the standard caption id, -518, and the others run from 1281 to
    // 1291.
    const std::pair<const char*, DISPID> ids[] = {
        {"OnUpdateResize", 1281}, {"OnUpdate", 1282},    {"PumpDataAll", 1283}, {"GUIEventAll", 1284},
        {"ClearDataAll", 1285},   {"Title", -518},       {"MinimizeBox", 1286}, {"MaximizeBox", 1287},
        {"BorderStyle", 1288},    {"WhatsThisHelp", 1289}, {"Width", 1290},     {"Height", 1291},
    };
    for (const auto& [name, id] : ids) {
        DISPID found = 0;
        EXPECT_EQ(frame.GetIDsOfNames(name, &found), S_OK) << name;
        EXPECT_EQ(found, id) << name;
    }

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    frame.SetFrameWnd(&window);
    // A property put passes its value as a single argument named DISPID_PROPERTYPUT. The value is
    // copied first, because DISPPARAMS wants a pointer to a changeable one.
    auto put = [&](DISPID id, const ScriptValue& value) {
        ScriptValue v = value;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&v, &named, 1, 1};
        return frame.Invoke(id, DISPATCH_PROPERTYPUT, params, nullptr, nullptr);
    };
    // Each change is applied to the window at once.
    ASSERT_EQ(put(1286, ScriptValue(LONG(~0x20000))), S_OK);
    EXPECT_EQ(window.GetStyle() & WS_MINIMIZEBOX, 0u);
    const CRect before = WindowRect(window);
    ASSERT_EQ(put(1290, ScriptValue(LONG(250))), S_OK);
    EXPECT_EQ(frame.m_nWidth, 250);
    // Only a change is asked for, since the exact width is checked in the placement test.
    EXPECT_NE(WindowRect(window).Width(), before.Width());
    ASSERT_EQ(put(1291, ScriptValue(LONG(100000))), S_OK);
    // A script's value is limited and not cut: 100000 becomes 65535. Cutting it to 16 bits would
    // have given 34464.
    EXPECT_EQ(frame.m_nHeight, 0xFFFF) << "within what the archive holds";
    ASSERT_EQ(put(-518, ScriptValue("Caption")), S_OK);
    EXPECT_EQ(frame.m_strTitle, CString("Caption"));

    DISPPARAMS none{};
    ScriptValue value;
    ASSERT_EQ(frame.Invoke(1290, DISPATCH_PROPERTYGET, none, &value, nullptr), S_OK);
    // The member is handed out as a 32-bit signed number, the form in which scripts also pass it
    // in.
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 250);
    frame.SetFrameWnd(nullptr);
    window.DestroyWindow();
}

TEST(HyperFrameOb, TheDocumentTakesTheTitleAndADesignedFormIsMarkedModified)
{
    auto* window = new CDocumentFrame; // a frame deletes itself with its window
    ASSERT_TRUE(window->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CHyperFrameOb frame;
    frame.SetFrameWnd(window);
    frame.m_strTitle = "Orders";
    // The title goes from the frame object through its window to the active document, so the
    // window must be attached before this call.
    frame.OnUpdate(FALSE, 0);
    EXPECT_EQ(window->m_document.GetTitle(), CString("Orders"));

    // Without a window of the frame class the title step is skipped.
    CWnd plain;
    // The title differs from the first one, so if the step were wrongly carried out, the
    // document's title would no longer be "Orders".
    frame.SetFrameWnd(&plain);
    frame.m_strTitle = "Other";
    frame.OnUpdate(FALSE, 0);
    EXPECT_EQ(window->m_document.GetTitle(), CString("Orders"));
    frame.SetFrameWnd(nullptr);
    // Comes last, because the document is a member of the window object and both are gone after
    // this call.
    window->DestroyWindow();
}

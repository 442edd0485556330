// The run view's part in a run: event procedures and drawing under the
// server lock and the end-run signal, switching between design and run, the argument lists
// of mouse and drag events, the drop effect, and the view's script object
// that finds objects by code.

#include "forms/views/HyperRunView.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperListFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/HyperServer.h"
#include "support/forms/FormViewDouble.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include "platform/core/Exception.h"
#include "platform/core/GlobalMemory.h"
#include "platform/draw/DC.h"
#include "platform/draw/GuiApplication.h"
#include "platform/ui/Clipboard.h"
#include "platform/vrdll/StringTable.h"
#include "scripthost/engine/ScriptContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vtest::CFormViewDouble;

namespace {

using vtest::CLockCountingServer;

// A binding that runs a test's action.
class CActionBinding : public CBoundValue {
public:
    explicit CActionBinding(std::function<void()> action = {}) : m_action(std::move(action)) {}
    BOOL IsEmpty() const override { return !m_action; }
    BOOL Execute(DISPPARAMS* arguments) override
    {
        m_lastArgs = arguments;
        ++m_runs;
        m_action();
        return TRUE;
    }
    std::function<void()> m_action;
    DISPPARAMS* m_lastArgs = nullptr;
    int m_runs = 0;
};

// An object that notes the run's hooks.
class CHookedOb : public CHyperOb {
public:
    CHookedOb(std::vector<std::string>* log, const char* code) : m_log(log) { m_strObjectCode = code; }
    void ResetBindings(BOOL clear) override
    {
        m_log->push_back(m_strObjectCode.ToUtf8() + (clear ? " stop" : " start"));
        CHyperOb::ResetBindings(clear);
    }
    void PrepareRun() override
    {
        m_log->push_back(m_strObjectCode.ToUtf8() + " prepare");
        CHyperOb::PrepareRun();
    }

private:
    std::vector<std::string>* m_log;
};

class CReportingView : public CFormViewDouble {
public:
    BOOL ReportDuplicateCodes(const char* codes, CObArray* objects) override
    {
        m_codes = codes;
        m_count = static_cast<int>(objects->GetSize());
        return FALSE;
    }
    std::string m_codes;
    int m_count = -1;
};

HGLOBAL TextBlock(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    return block;
}

// Puts `text` on the clipboard and attaches `data` to it.
void OfferText(COleDataObject& data, const char* text)
{
    EnsureGuiApplication();
    auto* source = new COleDataSource; // the clipboard's from SetClipboard on
    source->CacheGlobalData(CF_TEXT, TextBlock(text));
    source->SetClipboard();
    ASSERT_TRUE(data.AttachClipboard());
}

std::vector<std::string> gScriptErrors;

int NoteScriptError(const ScriptErrorNotice* notice)
{
    gScriptErrors.push_back(notice->message);
    return 0;
}

} // namespace

TEST(RunViewRun, AnEventProcedureRunsUnderTheServerLock)
{
    CFormViewDouble view;
    CLockCountingServer server;
    view.SetServer(&server);

    CActionBinding empty;
    EXPECT_TRUE(view.RunEventProcedure(&empty, nullptr));
    EXPECT_TRUE(view.RunEventProcedure(nullptr, nullptr));
    EXPECT_EQ(server.m_locks, 0);

    int ran = 0;
    CActionBinding binding([&] { ++ran; });
    CEventArgs args;
    args.AppendLong(7);
    EXPECT_TRUE(view.RunEventProcedure(&binding, &args));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(binding.m_lastArgs, &args);
    EXPECT_EQ(server.m_locks, 1);
    EXPECT_EQ(server.m_unlocks, 1);

    // Any other exception is passed on, the lock released.
    CActionBinding failing([] { throw CUserException(); });
    EXPECT_THROW(view.RunEventProcedure(&failing, nullptr), CUserException);
    EXPECT_EQ(server.m_unlocks, 2);
    EXPECT_FALSE(view.IsEndRequested());
}

// Paints by noting its code, or by throwing.
class CThrowingOb : public CHyperOb {
public:
    CThrowingOb(std::vector<std::string>* log, const char* code, std::function<void()> fault = {})
        : m_log(log), m_fault(std::move(fault))
    {
        m_strObjectCode = code;
    }
    void Draw(CDC*) override
    {
        if (m_fault)
            m_fault();
        m_log->push_back(m_strObjectCode.ToUtf8());
    }

private:
    std::vector<std::string>* m_log;
    std::function<void()> m_fault;
};

TEST(RunViewRun, DrawingUnderTheServerLockStopsAtTheEndRunSignal)
{
    EnsureGuiApplication();
    CFormViewDouble view;
    CLockCountingServer server;
    view.SetServer(&server);
    std::vector<std::string> log;
    const CRect place(0, 0, 20, 20);
    std::function<void()> fault = [] {};
    view.AddObject(new CThrowingOb(&log, "Front"), &place);
    view.AddObject(new CThrowingOb(&log, "Middle", [&] { fault(); }), &place);
    view.AddObject(new CThrowingOb(&log, "Back"), &place);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CObArray all;
    all.Append(view.GetObjects());

    EXPECT_EQ(view.DrawObjectList(&dc, place, &all, nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Back", "Middle", "Front"}));
    EXPECT_EQ(server.m_locks, 1);
    EXPECT_EQ(server.m_unlocks, 1);

    // The end-run signal: the rest stays undrawn and the run ends.
    log.clear();
    fault = [] { AfxThrowNotSupportedException(); };
    EXPECT_EQ(view.DrawObjectList(&dc, place, &all, nullptr), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Back"}));
    EXPECT_EQ(server.m_unlocks, 2);
    EXPECT_TRUE(view.IsEndRequested());

    // Any other failure reaches the caller, the lock released.
    fault = [] { throw CUserException(); };
    EXPECT_THROW(view.DrawObjectList(&dc, place, &all, nullptr), CUserException);
    EXPECT_EQ(server.m_locks, 3);
    EXPECT_EQ(server.m_unlocks, 3);
}

TEST(RunViewRun, TheEndRunSignalEndsTheRunOnce)
{
    CFormViewDouble view;
    CLockCountingServer server;
    view.SetServer(&server);
    CActionBinding signal([] { AfxThrowNotSupportedException(); });

    view.SetStateFlag(TRUE);
    EXPECT_FALSE(view.RunEventProcedure(&signal, nullptr));
    EXPECT_TRUE(view.IsEndRequested());
    EXPECT_FALSE(view.GetStateFlag());
    EXPECT_EQ(server.m_unlocks, 1);
    // A second signal in the same run changes nothing more.
    view.SetStateFlag(TRUE);
    EXPECT_FALSE(view.RunEventProcedure(&signal, nullptr));
    EXPECT_TRUE(view.GetStateFlag());

    // The abort flag turns a procedure that ran well into the signal.
    CFormViewDouble other;
    CActionBinding quiet([] {});
    other.AbortRun(FALSE);
    EXPECT_TRUE(other.RunEventProcedure(&quiet, nullptr));
    other.AbortRun(TRUE);
    EXPECT_FALSE(other.RunEventProcedure(&quiet, nullptr));
    EXPECT_TRUE(other.IsEndRequested());
    EXPECT_THROW(other.ThrowIfAborted(), CNotSupportedException);
}

TEST(RunViewRun, StartAndStopSwitchTheObjectsBetweenDesignAndRun)
{
    CReportingView view;
    std::vector<std::string> log;
    auto* a = new CHookedOb(&log, "A");
    auto* b = new CHookedOb(&log, "B");
    view.AddObject(a);
    view.AddObject(b);

    ASSERT_TRUE(view.StartRun(FALSE));
    // Hooks from the last object to the first, then the objects prepare in order.
    EXPECT_EQ(log, (std::vector<std::string>{"B start", "A start", "A prepare", "B prepare"}));
    EXPECT_EQ(view.FindObjectByCode("B"), b);
    EXPECT_EQ(view.GetNameMap().GetCount(), 2);
    // The script object now answers the objects by code.
    EXPECT_EQ(view.GetScriptObject()->GetEntryCount(), 4);
    EXPECT_EQ(view.GetScriptObject()->GetEntryName(3), "B");

    log.clear();
    ASSERT_TRUE(view.StopRun(FALSE));
    EXPECT_EQ(log, (std::vector<std::string>{"B stop", "A stop"}));
    EXPECT_EQ(view.GetNameMap().GetCount(), 0);

    // Duplicate codes refuse the run, and the view reports them.
    b->m_strObjectCode = "A";
    log.clear();
    EXPECT_FALSE(view.StartRun(FALSE));
    EXPECT_EQ(view.m_codes, " \"A\"");
    EXPECT_EQ(view.m_count, 2);
    EXPECT_TRUE(log.empty());
}

TEST(RunViewRun, MouseArgumentsAreButtonShiftXYRelativeToTheObject)
{
    CFormViewDouble view;
    auto* object = new CHookedOb(nullptr, "Obj");
    const CRect rect(10, 20, 60, 70);
    view.AddObject(object, &rect);

    struct Case {
        CHyperOb* object;
        int button;
        DWORD keys;
        SHORT x, y;
        LONG shift;
    };
    const Case cases[] = {
        {object, 1, kMkShift, 5, 7, 1},
        {object, 2, kMkControl | kMkShift, 5, 7, 3},
        {nullptr, 0, kMkControl, 15, 27, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CEventArgs> args(MakeMouseArgs(view, c.object, c.button, c.keys, 15, 27));
        ASSERT_EQ(args->GetCount(), 4u);
        EXPECT_EQ(args->GetArg(0).vt, VT_I2);
        EXPECT_EQ(args->GetArg(0).iVal, c.y);
        EXPECT_EQ(args->GetArg(1).iVal, c.x);
        EXPECT_EQ(args->GetArg(2).vt, VT_I4);
        EXPECT_EQ(args->GetArg(2).lVal, c.shift);
        EXPECT_EQ(args->GetArg(3).lVal, c.button);
    }
}

TEST(RunViewRun, DropEffectAndDragArguments)
{
    CFormViewDouble view;
    COleDataObject none;
    EXPECT_EQ(GetDropEffect(&none, kMkControl), 0);
    EXPECT_EQ(GetDropEffect(nullptr, 0), 0);

    COleDataObject text;
    OfferText(text, "Hello");
    EXPECT_EQ(GetDropEffect(&text, kMkControl | kMkLButton), 1);
    EXPECT_EQ(GetDropEffect(&text, kMkLButton), 2);
    CString dropped;
    EXPECT_EQ(*GetDropText(&dropped, &text), "Hello");

    // Without an effect: Y, X, Shift, Button, Data.
    std::unique_ptr<CEventArgs> enter(MakeDragArgs(view, nullptr, &text, kMkLButton | kMkRButton, 3, 4, nullptr, nullptr));
    ASSERT_EQ(enter->GetCount(), 5u);
    EXPECT_EQ(enter->GetArg(3).lVal, 3);
    EXPECT_EQ(enter->GetArg(4).vt, VT_BSTR);
    EXPECT_EQ(*enter->GetArg(4).bstrVal, "Hello");

    // A by-reference effect, reset to 0: the procedure writes the caller's value.
    LONG effect = 2;
    std::unique_ptr<CEventArgs> drop(MakeDragArgs(view, nullptr, &text, 0, 3, 4, &effect, nullptr));
    ASSERT_EQ(drop->GetCount(), 6u);
    EXPECT_EQ(drop->GetArg(4).vt, VT_BYREF | VT_I4);
    EXPECT_EQ(drop->GetArg(4).plVal, &effect);
    EXPECT_EQ(effect, 0);

    // An effect object keeps the address and the proposed effect.
    effect = 2;
    CLongObject* holder = new CLongObject;
    std::unique_ptr<CEventArgs> over(MakeDragArgs(view, nullptr, &text, 0, 3, 4, &effect, holder));
    EXPECT_EQ(over->GetArg(4).vt, VT_DISPATCH);
    EXPECT_EQ(holder->GetDefault(), 2);
    EXPECT_EQ(effect, 0);
    holder->SetValue(1);
    EXPECT_EQ(effect, 1);
    // The call is over: the object goes, the argument's proxy is cut.
    delete holder;
    over.reset();
}

TEST(RunViewRun, TheScriptObjectReachesTheThousandthObjectByCode)
{
    CFormViewDouble view;
    for (int i = 1; i <= 1000; ++i) {
        auto* object = new CHyperBaseOb;
        object->m_strObjectCode = CString("Obj") + CString(std::to_string(i).c_str());
        object->SetSite(&view);
        view.GetObjects().Add(object);
    }
    view.BuildDispatchMap(TRUE);
    // The form and the frame object, then every object: no cap.
    EXPECT_EQ(view.GetScriptObject()->GetEntryCount(), 1002);

    CScriptContext* context = nullptr;
    ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
    gScriptErrors.clear();
    SetScriptErrorHandler(context, NoteScriptError);
    SetScriptSource(context, "Function Last()\r\n    Last = UserForm.obj1000.Code\r\nEnd Function\r\n"
                             "Function Gone()\r\n    Gone = UserForm.Obj500.Code\r\nEnd Function\r\n");
    CompileScriptSource(context);
    AddScriptNamedItem(context, "UserForm", view.GetScriptObject(), FALSE, FALSE);
    ConnectScript(context);

    ScriptValue result;
    EXPECT_EQ(InvokeScriptProcedure(context, "Last", &result, nullptr), 0);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(*result.bstrVal, "Obj1000");

    // A deleted object's entry answers no more.
    delete view.GetObjects().GetAt(499);
    view.GetObjects().SetAt(499, nullptr);
    ScriptValue gone;
    EXPECT_EQ(InvokeScriptProcedure(context, "Gone", &gone, nullptr), 1);
    ASSERT_EQ(gScriptErrors.size(), 1u);
    CString required; // "Object required" (424)
    ASSERT_TRUE(AfxLoadString(28433, required));
    EXPECT_NE(gScriptErrors[0].find(required.ToUtf8()), std::string::npos) << gScriptErrors[0];
    DeleteScriptContext(context);

    // Rebuilt without objects, it answers none.
    view.BuildDispatchMap(FALSE);
    DISPID id = 0;
    EXPECT_EQ(view.GetScriptObject()->GetIDsOfNames("Obj1", &id), DISP_E_UNKNOWNNAME);
}

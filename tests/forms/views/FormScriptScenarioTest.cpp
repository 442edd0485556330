// A form's script run through the script engine: the procedures its
// objects' bindings give, compiled into one script with the form's objects
// as named items, run by the objects' events. What a run must survive: a
// script error, the end-run signal, and references the script keeps to
// objects that are gone.

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/EventProcedureText.h"
#include "forms/script/HyperServer.h"
#include "forms/views/HyperRunView.h"
#include "support/forms/FormViewDouble.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include "platform/core/GlobalMemory.h"
#include "platform/draw/GuiApplication.h"
#include "platform/interpreter/HostObject.h"
#include "platform/ui/Clipboard.h"
#include "platform/vrdll/StringTable.h"
#include "scripthost/engine/ScriptContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using vtest::CFormViewDouble;

namespace {

using vtest::CLockCountingServer;

std::vector<std::string> gErrors;

int NoteError(const ScriptErrorNotice* notice)
{
    gErrors.emplace_back(notice->message);
    return 0;
}

// A run view whose script this test makes and connects itself: the run
// compiles nothing of its own.
class CScriptedView : public CFormViewDouble {
public:
    BOOL CompileScript(BOOL run) override
    {
        (void)run;
        return TRUE;
    }
};

// What a script variable does when it cannot serve an operation: it raises
// the end-run signal in the middle of the script.
class CSignalObject : public CScriptObjectBase {
public:
    const ScriptMemberTable* GetMemberTable() const override { return &table; }

private:
    static HRESULT Raise(CScriptObjectBase&, ScriptCall&) { ThrowFormNotSupported(); }
    static constexpr ScriptMemberEntry kMembers[] = {
        {"Raise", 1, ScriptMemberKind::Method, VT_EMPTY, {}, &Raise, nullptr},
    };
    static inline const ScriptMemberTable table = {&CScriptObjectBase::memberTable, kMembers};
};

// Puts `text` on the clipboard and attaches `data` to it.
void OfferText(COleDataObject& data, const char* text)
{
    EnsureGuiApplication();
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    auto* source = new COleDataSource; // the clipboard's from SetClipboard on
    source->CacheGlobalData(CF_TEXT, block);
    source->SetClipboard();
    ASSERT_TRUE(data.AttachClipboard());
}

std::string Text(const CString& s) { return s.ToUtf8(); }

// A form with its form object and a rectangle Rect1 at (10, 20, 110, 70).
// A test writes the procedure bodies, then Run starts the run and connects
// the script made of every binding that holds one.
class FormScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        gErrors.clear();
        m_view.SetServer(&m_server);
        m_view.CreateFormOb();
        m_form = m_view.GetFormOb();
        m_rect = new CRectOb;
        m_rect->m_strObjectCode = "Rect1";
        const CRect place(10, 20, 110, 70);
        m_view.AddObject(m_rect, &place);
    }
    void TearDown() override
    {
        m_view.SetScriptContext(nullptr);
        if (m_context)
            DeleteScriptContext(m_context);
    }

    // The run binds the events to their objects; the script holds the
    // procedure of each binding with a body, as the bindings write it.
    void Run()
    {
        ASSERT_TRUE(m_view.StartRun(FALSE));
        std::vector<CHyperBaseOb*> parts = {m_form};
        for (int i = 0; i < m_view.GetObjectCount(); ++i)
            parts.push_back(m_view.GetObjectAt(i));
        for (CHyperBaseOb* part : parts) {
            CHyperRecordArray records;
            part->GetEventTable(records);
            for (int i = 0; i < static_cast<int>(records.GetSize()); ++i) {
                const HyperEventRecord* record = records.GetRecord(i);
                CBoundValue* value = record->value;
                if (value->IsEmpty())
                    continue;
                if (record->returnType == 0) {
                    m_source += Text(value->GetValueText()) + "\r\n";
                    continue;
                }
                CString arguments, header, prologue, epilogue, footer;
                value->GetArgumentList(&arguments, static_cast<int>(record->eventNameId));
                BuildProcedureTexts(part, record->returnType, value->GetProcedureName(), arguments, &header,
                                    &prologue, &epilogue, &footer);
                const CString* lines[] = {&header, &prologue, &value->GetValueText(), &epilogue, &footer};
                for (const CString* line : lines)
                    m_source += Text(*line) + "\r\n";
            }
        }
        ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &m_context));
        SetScriptErrorHandler(m_context, NoteError);
        SetScriptSource(m_context, m_source.c_str());
        ASSERT_EQ(CompileScriptSource(m_context), 0) << m_source;
        AddScriptNamedItem(m_context, "UserForm", m_view.GetScriptObject(), FALSE, FALSE);
        AddScriptNamedItem(m_context, "TheView", m_form, FALSE, FALSE);
        AddScriptNamedItem(m_context, "Rect1", m_rect, FALSE, FALSE);
        AddScriptNamedItem(m_context, "Signal", &m_signal, FALSE, FALSE);
        ASSERT_EQ(ConnectScript(m_context), 0) << (gErrors.empty() ? m_source : gErrors[0]);
        m_view.SetScriptContext(m_context);
        // The test counts the locks of the events it fires.
        m_server.m_locks = 0;
        m_server.m_unlocks = 0;
    }

    // The rectangle goes from the form while the script still runs.
    void DeleteRect()
    {
        m_view.GetObjects().RemoveAt(0);
        delete m_rect;
        m_rect = nullptr;
    }

    CRect RectPlace() const { return m_rect->GetDrawRect(); }

    CLockCountingServer m_server;
    CSignalObject m_signal;
    CScriptedView m_view;
    CHyperViewOb* m_form = nullptr;
    CRectOb* m_rect = nullptr;
    CScriptContext* m_context = nullptr;
    std::string m_source;
};

} // namespace

TEST_F(FormScript, ClickMovesTheObjectAndSetsTheFormsTag)
{
    m_rect->m_bvClick.SetExpression("This.Move 5, -3 : TheView.Tag = This.Width");
    Run();
    EXPECT_NE(m_source.find("Sub Rect1_Click()\r\nDim This : Set This = Rect1\r\n"), std::string::npos) << m_source;

    EXPECT_TRUE(m_rect->FireClick());
    EXPECT_EQ(RectPlace(), CRect(15, 17, 115, 67));
    ScriptValue tag;
    m_form->GetTag(&tag);
    ASSERT_EQ(tag.vt, VT_I4);
    EXPECT_EQ(tag.lVal, 100);
    EXPECT_TRUE(m_form->m_strTag.IsEmpty()); // a number leaves the tag text alone
    EXPECT_EQ(m_server.m_locks, 1);
    EXPECT_EQ(m_server.m_unlocks, 1);
    EXPECT_TRUE(gErrors.empty()) << gErrors[0];
}

TEST_F(FormScript, DragProceduresSetTheEffect)
{
    // The form object and a placed object answer the same way.
    struct Case {
        const char* who;
        CBoundValue* over;
        CBoundValue* drop;
        std::function<int(COleDataObject*, DWORD, LONG*)> fireOver, fireDrop;
    };
    const Case cases[] = {
        {"TheView", &m_form->m_bvDragOver, &m_form->m_bvDragDrop,
         [&](COleDataObject* d, DWORD keys, LONG*) { return m_form->FireDragOver(d, keys, 30, 40); },
         [&](COleDataObject* d, DWORD keys, LONG* e) { return m_form->FireDragDrop(d, keys, 30, 40, e); }},
        {"Rect1", &m_rect->m_bvDragOver, &m_rect->m_bvDragDrop,
         [&](COleDataObject* d, DWORD keys, LONG*) { return m_rect->FireDragOver(d, keys, 30, 40); },
         [&](COleDataObject* d, DWORD keys, LONG* e) { return m_rect->FireDragDrop(d, keys, 30, 40, e); }},
    };
    for (const Case& c : cases) {
        c.over->SetExpression("If Data = \"Hello\" And Effect.Default = 2 Then Effect.Value = 0");
        c.drop->SetExpression("Effect = 1");
    }
    Run();
    COleDataObject text;
    OfferText(text, "Hello");
    // A move is proposed (no Ctrl); the procedures refuse it.
    ASSERT_EQ(GetDropEffect(&text, kMkLButton), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        EXPECT_FALSE(c.fireOver(&text, kMkLButton, nullptr));
        LONG effect = 2;
        EXPECT_TRUE(c.fireDrop(&text, 0, &effect));
        EXPECT_EQ(effect, 1);
    }
    EXPECT_TRUE(gErrors.empty()) << gErrors[0];
    EXPECT_FALSE(m_view.IsEndRequested());
}

TEST_F(FormScript, ProxiesOfObjectsThatAreGoneAnswerObjectRequired)
{
    m_form->m_bvDeclarations.SetExpression("Dim kept, keptEffect");
    m_rect->m_bvDblClick.SetExpression("Set kept = This");
    m_form->m_bvDragOver.SetExpression("Set keptEffect = Effect");
    m_form->m_bvClick.SetExpression("kept.Move 1, 1");
    m_form->m_bvDblClick.SetExpression("Rect1.Move 1, 1");
    m_form->m_bvInitialize.SetExpression("UserForm.Rect1.Move 1, 1");
    // Only a kept object can fail here: an unset variable is no object.
    m_form->m_bvTerminate.SetExpression("If IsObject(keptEffect) Then keptEffect.Value = 1");
    Run();

    EXPECT_TRUE(m_rect->FireDblClick());
    // Each reference reaches the rectangle while it lives.
    for (auto fire : {&CHyperViewOb::FireClick, &CHyperViewOb::FireDblClick, &CHyperViewOb::FireInitialize})
        EXPECT_TRUE((m_form->*fire)());
    EXPECT_EQ(RectPlace(), CRect(13, 23, 113, 73));
    COleDataObject text;
    OfferText(text, "Hello");
    EXPECT_TRUE(m_form->FireDragOver(&text, kMkLButton, 1, 1)); // the effect object goes with the call
    EXPECT_TRUE(gErrors.empty()) << gErrors[0];
    DeleteRect();

    struct Case {
        const char* reference;
        std::function<int()> fire;
    };
    const Case cases[] = {
        {"a variable set from This", [&] { return m_form->FireClick(); }},
        {"the named item", [&] { return m_form->FireDblClick(); }},
        {"the form's object", [&] { return m_form->FireInitialize(); }},
        {"the effect of an earlier drag", [&] { return m_form->FireTerminate(); }},
    };
    CString required; // "Object required" (424)
    ASSERT_TRUE(AfxLoadString(28433, required));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        gErrors.clear();
        EXPECT_FALSE(c.fire());
        ASSERT_EQ(gErrors.size(), 1u);
        EXPECT_NE(gErrors[0].find(Text(required)), std::string::npos) << gErrors[0];
    }
    EXPECT_EQ(m_server.m_locks, m_server.m_unlocks);
}

TEST_F(FormScript, AScriptErrorIsReportedOnceAndTheRunGoesOn)
{
    m_rect->m_bvClick.SetExpression("This.Move 5, 0 : x = 1 / 0 : This.Move 100, 100");
    m_form->m_bvClick.SetExpression("TheView.Tag = \"after\"");
    // A procedure that runs another: the failing one ends there.
    m_form->m_bvInitialize.SetExpression("x = 1 / 0");
    m_form->m_bvDblClick.SetExpression("TheView.RunInitialize : TheView.Tag = \"outer\"");
    Run();

    m_view.SetStateFlag(TRUE);
    EXPECT_FALSE(m_rect->FireClick());
    EXPECT_EQ(RectPlace(), CRect(15, 20, 115, 70)); // the rest of the procedure did not run
    ASSERT_EQ(gErrors.size(), 1u);
    EXPECT_NE(gErrors[0].find("x = 1 / 0"), std::string::npos) << gErrors[0];
    // The failing call is the end-run signal: the run is ended, the lock released.
    EXPECT_TRUE(m_view.IsEndRequested());
    EXPECT_FALSE(m_view.GetStateFlag());
    EXPECT_EQ(m_server.m_unlocks, m_server.m_locks);

    // The script still runs the next event.
    EXPECT_TRUE(m_form->FireClick());
    EXPECT_EQ(Text(m_form->m_strTag), "after");
    EXPECT_EQ(gErrors.size(), 1u);

    gErrors.clear();
    EXPECT_TRUE(m_form->FireDblClick());
    EXPECT_EQ(gErrors.size(), 1u);
    EXPECT_EQ(Text(m_form->m_strTag), "outer");
    EXPECT_EQ(m_server.m_unlocks, m_server.m_locks);
}

TEST_F(FormScript, TheEndRunSignalEndsTheRunOnce)
{
    m_rect->m_bvClick.SetExpression("This.Move 5, 0 : Signal.Raise : This.Move 100, 100");
    m_form->m_bvClick.SetExpression("TheView.Tag = \"still\"");
    Run();

    m_view.SetStateFlag(TRUE);
    EXPECT_FALSE(m_rect->FireClick());
    EXPECT_EQ(RectPlace(), CRect(15, 20, 115, 70));
    EXPECT_TRUE(m_view.IsEndRequested());
    EXPECT_FALSE(m_view.GetStateFlag());
    EXPECT_EQ(m_server.m_locks, 1);
    EXPECT_EQ(m_server.m_unlocks, 1);
    // The signal is no script error.
    EXPECT_TRUE(gErrors.empty()) << gErrors[0];

    // A second signal in the same run ends nothing more.
    m_view.SetStateFlag(TRUE);
    EXPECT_FALSE(m_rect->FireClick());
    EXPECT_EQ(RectPlace(), CRect(20, 20, 120, 70));
    EXPECT_TRUE(m_view.GetStateFlag());
    EXPECT_EQ(m_server.m_unlocks, 2);

    // The engine came through the signal and runs the next procedure.
    EXPECT_TRUE(m_form->FireClick());
    EXPECT_EQ(Text(m_form->m_strTag), "still");

    // A new run ends again.
    ASSERT_TRUE(m_view.StartRun(FALSE));
    EXPECT_FALSE(m_view.IsEndRequested());
    EXPECT_FALSE(m_rect->FireClick());
    EXPECT_TRUE(m_view.IsEndRequested());
    EXPECT_FALSE(m_view.GetStateFlag());
}

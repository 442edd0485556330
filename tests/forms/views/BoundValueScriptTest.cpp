// Bound values that run script: procedures assembled from their texts run
// in the engine context of the owner's view; their results become numbers
// and texts, their arguments arrive, and a failing call ends the run.

#include "forms/script/BoundValue.h"

#include "tests/support/forms/FormViewDouble.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/script/EventArgs.h"
#include "scripthost/engine/ScriptContext.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kClick = 27257; // "Click"
constexpr int kActif = 27149; // "Actif"

std::vector<std::string> gErrors;
int RecordError(const ScriptErrorNotice* notice)
{
    gErrors.emplace_back(notice->message);
    return 0;
}

// A form object named Rect1 in a view whose script holds the procedures of
// the bindings handed to Compile.
class BoundScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        gErrors.clear();
        m_owner.m_strObjectCode = "Rect1";
        m_owner.SetSite(&m_view);
    }
    void TearDown() override
    {
        m_view.SetScriptContext(nullptr);
        if (m_context)
            DeleteScriptContext(m_context);
    }

    struct Binding {
        CBoundValue* value;
        int eventId;
        int returnType;
    };

    // Attaches each binding and compiles the script of their procedures.
    void Compile(const std::vector<Binding>& bindings)
    {
        std::string source;
        for (const Binding& b : bindings) {
            b.value->Attach(&m_owner, b.eventId);
            CString arguments, header, prologue, epilogue, footer;
            b.value->GetArgumentList(&arguments, b.eventId);
            BuildProcedureTexts(&m_owner, b.returnType, b.value->GetProcedureName(), arguments, &header, &prologue,
                                &epilogue, &footer);
            const CString* lines[] = {&header, &prologue, &b.value->GetValueText(), &epilogue, &footer};
            for (const CString* line : lines)
                source += std::string(line->GetString()) + "\r\n";
        }
        ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &m_context));
        SetScriptErrorHandler(m_context, RecordError);
        SetScriptSource(m_context, source.c_str());
        ASSERT_EQ(CompileScriptSource(m_context), 0) << source;
        AddScriptNamedItem(m_context, "Rect1", &m_owner, FALSE, FALSE);
        ASSERT_EQ(ConnectScript(m_context), 0);
        m_view.SetScriptContext(m_context);
    }

    vtest::CFormViewDouble m_view;
    CHyperBaseOb m_owner;
    CScriptContext* m_context = nullptr;
};

} // namespace

TEST_F(BoundScript, FunctionResultsBecomeNumbersAndTexts)
{
    CBoundValue number;
    number.SetExpression("Retn = 41.6");
    CBoundValue code;
    code.SetExpression("Retn = This.Code & \"!\"");
    CBoundValue digits;
    digits.SetExpression("Retn = \"12\"");
    Compile({{&number, kActif, 5}, {&code, kClick, 8}, {&digits, static_cast<int>(kIdsEventDblClick), 8}});

    EXPECT_EQ(number.GetLong(), 42);
    EXPECT_DOUBLE_EQ(number.GetDouble(), 41.6);
    CString text;
    EXPECT_STREQ(*number.GetText(&text, "8.3"), "  41.6  ");
    EXPECT_STREQ(*code.GetText(&text), "Rect1!");
    EXPECT_EQ(code.GetLong(), 0);
    EXPECT_EQ(digits.GetLong(), 12);
    EXPECT_DOUBLE_EQ(digits.GetDouble(), 12.0);
    EXPECT_TRUE(gErrors.empty()) << (gErrors.empty() ? "" : gErrors[0]);
}

TEST_F(BoundScript, ExecutePassesTheArguments)
{
    CBoundValue down;
    down.SetExpression("This.Code = \"B\" & Button & \"S\" & Shift & \"X\" & X & \"Y\" & Y");
    down.SetSignature(1, "", "*");
    Compile({{&down, static_cast<int>(kIdsEventMouseDown), kProcedureSub}});
    EXPECT_STREQ(down.GetProcedureName(), "Rect1_MouseDown");

    // Arguments stand in reverse order.
    CEventArgs args;
    args.AppendLong(7);  // Y
    args.AppendLong(5);  // X
    args.AppendShort(4); // Shift
    args.AppendShort(1); // Button
    EXPECT_TRUE(down.Fire(&args));
    EXPECT_STREQ(m_owner.GetObjectCode(), "B1S4X5Y7");
}

TEST_F(BoundScript, AFailingProcedureRaisesTheEndRunSignal)
{
    CBoundValue click;
    click.SetExpression("x = 1 / 0");
    CBoundValue actif;
    actif.SetExpression("Retn = 1 / 0");
    Compile({{&click, kClick, kProcedureSub}, {&actif, kActif, 3}});
    EXPECT_THROW(click.Execute(), CNotSupportedException);
    EXPECT_THROW(actif.GetLong(), CNotSupportedException);
    EXPECT_FALSE(gErrors.empty());

    // The run view ends the run on it and answers FALSE.
    gErrors.clear();
    EXPECT_FALSE(m_view.RunEventProcedure(&click, nullptr));
}

TEST_F(BoundScript, WithoutAContextNothingRuns)
{
    CBoundValue click;
    click.SetExpression("x = 1 / 0");
    click.Attach(&m_owner, kClick);
    EXPECT_TRUE(click.Execute());
    EXPECT_EQ(click.GetLong(), 0);
    CString text = "kept?";
    EXPECT_STREQ(*click.GetText(&text), "");
}

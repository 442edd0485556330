// A script reaching a variable of the variable server through the engine.

#include "tests/forms/script/VariableTestSupport.h"

#include "forms/script/Variables.h"
#include "scripthost/engine/ScriptContext.h"

#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vartest::CStampServer;

namespace {
// The handler is a plain function with no state of its own, so messages collect here and must be
// cleared before a run is judged.
std::vector<std::string> gScriptErrors;
int RecordScriptError(const ScriptErrorNotice* notice)
{
    gScriptErrors.push_back(notice->message);
    return 0;
}
} // namespace

TEST(HyperServer, AScriptReachesAVariablesValueThroughTheEngine)
{
    CStampServer server;
    auto* speed = new CVarDouble;
    auto* label = new CVarString;
    server.RegisterNamedVariable(speed, 1, "Speed", -1, nullptr);
    server.RegisterNamedVariable(label, 2, "Label", -1, nullptr);
    speed->SetValue(2.5);
    gScriptErrors.clear();

    CScriptContext* context = nullptr;
    ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
    SetScriptErrorHandler(context, RecordScriptError);
    SetScriptSource(context, "Function Run()\r\n"
                             "    Speed.Value = Speed.Value * 2\r\n"
                             "    Label.Value = \"at \" & Speed.GetVarID() & \" \" & Speed.IsSetWithin()\r\n"
                             "    Run = Speed.TimeSinceTouch()\r\n"
                             "End Function\r\n");
    ASSERT_EQ(CompileScriptSource(context), 0);
    // The names must be the ones the script text uses. Both objects are added after compiling and
    // before ConnectScript, so that Run can reach them when it is called.
    AddScriptNamedItem(context, "Speed", speed, FALSE, FALSE);
    AddScriptNamedItem(context, "Label", label, FALSE, FALSE);
    ASSERT_EQ(ConnectScript(context), 0);
    // The clock stands at 500 for the whole run: the script's write to Speed.Value touches the
    // variable at 500, so TimeSinceTouch returns 0.
    server.m_clock = 500;
    ScriptValue result;
    EXPECT_EQ(InvokeScriptProcedure(context, "Run", &result, nullptr), 0);
    EXPECT_TRUE(gScriptErrors.empty()) << (gScriptErrors.empty() ? "" : gScriptErrors[0]);
    // Run first doubles 2.5 to 5.0; the label then joins the registered id 1 and the flag, which
    // reads as the French word for true.
    EXPECT_EQ(speed->GetDoubleValue(TRUE), 5.0);
    CString text;
    EXPECT_STREQ(label->GetStringValue(&text, TRUE)->GetString(), "at 1 Vrai");
    LONG since = -1;
    EXPECT_EQ(ScriptToLong(result, &since), S_OK);
    EXPECT_EQ(since, 0);

    // The server deletes the variable; the script's hold is cut (424).
    server.RemoveVariable(1);
    // The answer is now 1 instead of 0. No message had been recorded until here, so a non-empty
    // list shows that this call reported one.
    EXPECT_EQ(InvokeScriptProcedure(context, "Run", &result, nullptr), 1);
    EXPECT_FALSE(gScriptErrors.empty());
    DeleteScriptContext(context);
}

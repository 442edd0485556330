// A form script moving an object through the form's script object: the
// line attached to it follows.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "platform/interpreter/Variant.h"
#include "scripthost/engine/ScriptContext.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/formmodel/TestLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both modes are switched on in the constructor because LinkedShapes is handed the view already
// built and makes its shapes and their connection on it.
class CSnapScriptView : public vtest::CFormViewDouble {
public:
    CSnapScriptView()
    {
        m_bDesignMode = TRUE;
        m_bSnapPointsMode = TRUE;
    }
};

// The messages are kept outside the test because the handler is a plain function with no pointer
// to the test; each text is copied, so it outlives the notice. The test must empty the list before
// it runs a script.
std::vector<std::string> gErrors;
int NoteError(const ScriptErrorNotice* notice)
{
    gErrors.emplace_back(notice->message);
    return 0;
}

} // namespace

TEST(HyperObScript, AScriptMovesAnObjectAndItsLineFollows)
{
    CSnapScriptView view;
    vtest::LinkedShapes shapes(view);
    ASSERT_TRUE(shapes.connected);
    CTestShapeOb* b = shapes.b;
    CTestLineOb* line = shapes.line;
    ASSERT_TRUE(line->m_link.IsFirstEndAttached());
    ASSERT_TRUE(line->m_link.IsSecondEndAttached());
    // Both ends are copied before the script runs, since the checks at the end compare the moved
    // line with these points.
    const POINT first = line->m_link.GetFirstEndPoint();
    const POINT second = line->m_link.GetSecondEndPoint();

    view.BuildDispatchMap(TRUE);
    CScriptContext* context = nullptr;
    ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
    gErrors.clear();
    SetScriptErrorHandler(context, NoteError);
    SetScriptSource(context, "Sub Go()\r\n    UserForm.B.Move 0, 40\r\nEnd Sub\r\n");
    ASSERT_EQ(CompileScriptSource(context), 0);
    AddScriptNamedItem(context, "UserForm", view.GetScriptObject(), FALSE, FALSE);
    ASSERT_EQ(ConnectScript(context), 0);
    ScriptValue result;
    EXPECT_EQ(InvokeScriptProcedure(context, "Go", &result, nullptr), 0);
    DeleteScriptContext(context);
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // entry, so an empty list is never read.
    EXPECT_TRUE(gErrors.empty()) << gErrors.front();

    // Move takes offsets, not a position: with 0 and 40 the left edge stays at 200 and the top
    // comes to 40.
    EXPECT_EQ(b->GetDrawRect(), CRect(200, 40, 300, 90));
    // The end on B moved down with it; the end on A stayed.
    const POINT onB = first.x >= 200 ? line->m_link.GetFirstEndPoint() : line->m_link.GetSecondEndPoint();
    // Which end sits on B is not assumed. B begins at x = 200, so a first end with x of 200 or
    // more is B's and the other is A's.
    const POINT onA = first.x >= 200 ? line->m_link.GetSecondEndPoint() : line->m_link.GetFirstEndPoint();
    EXPECT_EQ(onB, (POINT{200, (first.x >= 200 ? first.y : second.y) + 40}));
    EXPECT_EQ(onA, first.x >= 200 ? second : first);
}

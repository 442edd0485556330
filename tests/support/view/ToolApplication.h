#pragma once
// The test application with the program's drawing tools, for the tests that
// draw in a diagram view: it makes one of each tool and deletes them with it.

#include "diagram/tools/DrawingTool.h"
#include "support/model/HostDoubles.h"

namespace vtest {

class ApplicationWithTools : public InstalledApplication {
public:
    ApplicationWithTools() { m_tools.CreateAllTools(); }
    ~ApplicationWithTools() override { m_tools.DeleteAllTools(); }

    CListDrawingTools& GetDrawingTools() { return m_tools; }
    CDrawingTool* GetDrawingTool(int toolId) const override { return m_tools.FindTool(toolId); }

private:
    CListDrawingTools m_tools; // owns the tools
};

} // namespace vtest

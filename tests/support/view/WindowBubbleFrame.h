#pragma once
// The bubble frame of the tests (support/model/HostDoubles.h) for windows
// that capture the mouse for a bubble: ending the tracking releases it, as
// the main frame does.

#include "platform/ui/Wnd.h"
#include "support/model/HostDoubles.h"

namespace vtest {

class WindowBubbleFrame : public BubbleFrame {
protected:
    void ReleaseMouse() override { CWnd::ReleaseCapture(); }
};

} // namespace vtest

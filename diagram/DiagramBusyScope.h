#pragma once
// A diagram busy while the object lives: its view takes no mouse gesture and
// the wait cursor stays, however the work ends.

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "platform/core/EventPump.h"

class DiagramBusyScope {
public:
    explicit DiagramBusyScope(CDiagramState* state) : m_view(state)
    {
        if (m_view)
            m_view->Notifier().SetBusy(TRUE);
    }
    ~DiagramBusyScope()
    {
        if (m_view)
            m_view->Notifier().SetBusy(FALSE);
    }
    DiagramBusyScope(const DiagramBusyScope&) = delete;
    DiagramBusyScope& operator=(const DiagramBusyScope&) = delete;

private:
    CDiagramState* m_view;
    CWaitCursor m_wait;
};

#pragma once
// Docking of control bars.
// PENDING: docking framework being written (dock bars, floating frames, drag, state)

#include "platform/ui/ControlBars.h"

class CDockContext {
public:
    explicit CDockContext(CControlBar* bar) : m_pBar(bar) {}
    virtual ~CDockContext() = default;
    CControlBar* m_pBar;
};

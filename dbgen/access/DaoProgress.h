#pragma once
// One phase of a direct generation or update on the progress window: its
// range and text, then one step per object with the waiting messages let
// through. Without a window nothing shows and nothing is ever cancelled.

#include "dbgen/host/GenerationDialogHost.h"
#include "platform/vrdll/StringTable.h"

class CDaoPhaseProgress {
public:
    CDaoPhaseProgress(CGenerationProgressWindow* window, UINT textId, int count) : m_window(window)
    {
        if (m_window) {
            m_window->SetRange(0, count, 1);
            m_window->SetText(AfxLoadString(textId));
            m_window->SetPosition(0);
        }
    }
    BOOL Cancelled() const { return m_window && m_window->Cancelled(); }
    // One object further; Escape or the window's button may cancel meanwhile.
    void Step()
    {
        if (m_window) {
            m_window->Advance();
            m_window->PumpMessages();
        }
    }

private:
    CGenerationProgressWindow* m_window;
};

#pragma once
// CStatusHost: where long runs and messages of the model and the services
// show, in the main frame: the status bar's progress and busy state, a
// message over the window the user works in, and the results window
// "Résultats" that direct generations and updates write to. The frame
// implements it and installs itself when it is made; tests install doubles.
// Each has the behaviour of "no frame" by default, which test doubles keep.

#include "platform/core/Types.h"

class CMessageStatusBar;
class CString;
class CWnd;

class CStatusHost {
public:
    virtual ~CStatusHost() = default;

    // Progress and busy state in the frame's status bar.
    virtual void BeginStatusProgress(const CString& text, int steps);
    virtual void StepStatusProgress() {}
    virtual void EndStatusProgress() {}
    virtual void SetStatusBusy(BOOL busy);
    // The frame's status bar (pane 0 carries the check-results texts); null without a frame.
    virtual CMessageStatusBar* GetMessageStatusBar() const { return nullptr; }
    // A message about the window the user works in (a dialog): the window
    // shows first, and the main window takes no input while the box is up.
    // Without a frame, the box alone.
    virtual void ShowMessageOverWindow(CWnd* owner, const CString& text, const CString& caption);

    // --- The results window "Résultats": what direct generations and updates write ----------
    // Shows the window, emptied first when `clear`. Without a frame nothing.
    virtual void ShowResultsWindow(BOOL clear) { (void)clear; }
    // Whether there is a results text to write to (FALSE without a frame).
    virtual BOOL HasResultsText() const { return FALSE; }
    // Appends `text` at the end of the results in that colour and weight.
    virtual void AddResultsText(const CString& text, COLORREF colour, BOOL bold)
    {
        (void)text;
        (void)colour;
        (void)bold;
    }
};

// The installed status host, null when none.
CStatusHost* GetStatusHost();
// Installs `host` (null for none); returns the one installed before.
CStatusHost* SetStatusHost(CStatusHost* host);

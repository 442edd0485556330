#pragma once
// What a diagram view asks of its check-results window, which stands among
// the checks' windows: the results view implements it. The program installs
// the opener that makes such a window; without one a view shows no results
// (the run is deleted).

#include "platform/core/Types.h"

class CMessageObject;
class CMessageView;
class CResultatControle;

class CCheckResultsWindow {
public:
    virtual ~CCheckResultsWindow() = default;

    // Takes the run (owned from now on) and shows it.
    virtual void ShowResults(CResultatControle* results) = 0;
    // The object's messages leave the list and the run; the summary follows.
    virtual void RemoveObjectMessages(CMessageObject* object) = 0;
    // The list moves to the next (TRUE) or previous message, and whether it can.
    virtual void StepMessage(BOOL next) = 0;
    virtual BOOL CanStepMessage(BOOL next) const = 0;
    // The diagram view became active: the navigator follows this window.
    virtual void TakeNavigator() = 0;
    // The diagram view is going: the window forgets it and closes.
    virtual void CloseForModelView() = 0;
};

class CCheckResultsOpener {
public:
    virtual ~CCheckResultsOpener() = default;
    // A new results window tied to `view` (which keeps it), shown; null when
    // none could be made.
    virtual CCheckResultsWindow* OpenCheckResults(CMessageView* view) = 0;
};

// The installed opener, null when none.
CCheckResultsOpener* GetCheckResultsOpener();
// Installs `opener` (null for none); returns the one installed before.
CCheckResultsOpener* SetCheckResultsOpener(CCheckResultsOpener* opener);

#pragma once
// CFrameNotifier: what happened, told to the main frame so that its bars,
// panes and the coherence navigator follow: the current model changed, a
// diagram view or a text view became active, a check-results window came or
// went. The frame implements it and installs itself when it is made; tests
// install doubles. Without a frame nobody hears.

#include "platform/core/Types.h"

class CDocument;
class CString;
class CView;
class CVuePartielle;

class CFrameNotifier {
public:
    virtual ~CFrameNotifier() = default;

    // The current model's title, method bar and explorer item follow a change.
    virtual void RefreshCurrentModel() {}
    // The sub-model memories of the model follow a sub-model's new name.
    virtual void RenameRecentSubModel(const CString& modelPath, const CString& oldName, const CString& newName);
    // A diagram view was activated or deactivated: the frame lays itself out,
    // hides the text palette and sets its method bar (activation), or records
    // the sub-model shown and cancels a tool-bar drag (deactivation).
    virtual void OnModelViewActivated(CView* view, BOOL activate, CVuePartielle* subModel)
    {
        (void)view;
        (void)activate;
        (void)subModel;
    }
    // A key reached a diagram view: a tool-bar drag in progress ends.
    virtual void CancelToolbarDrag() {}
    // A text view became active with its document (null: the active one went):
    // the frame switches its command bar to the text layout (or back), records
    // the current text document, tells the object palette and lays itself out again.
    virtual void SetCurrentTextDocument(CDocument* document) { (void)document; }
    // The program's working directory computed again from the settings (the
    // mock-up options changed where the declarations live).
    virtual void UpdateWorkingDirectory() {}

    // --- The coherence navigator: it follows the active check-results window ------------------
    // Attaches it to `owner` (a results view) with `title` and shows it; releases
    // it from `owner` when that view is its owner; refreshes its buttons.
    virtual void ShowCoherenceNavigator(CView* owner, const CString& title)
    {
        (void)owner;
        (void)title;
    }
    virtual void ReleaseCoherenceNavigator(CView* owner) { (void)owner; }
    virtual void RefreshCoherenceNavigator() {}
    virtual void HideCoherenceNavigator() {}
    // Every check-results window closes (their runs name profiles of the library).
    virtual void CloseCheckResultsWindows() {}
    // The method bar shows no model (a window that is no diagram became active).
    virtual void ClearMethodToolbar() {}
};

// The installed frame, null when none.
CFrameNotifier* GetFrameNotifier();
// Installs `notifier` (null for none); returns the one installed before.
CFrameNotifier* SetFrameNotifier(CFrameNotifier* notifier);

#pragma once
// What figures and picture buttons ask of the main frame: its bubble help and
// the hover tracking of the picture buttons, one of each for the whole
// program. The frame implements it and installs itself when it is made;
// tests install doubles.

#include "platform/core/Types.h"

#include <vector>

class CListControles;
class CListDomaines;
class CMessageDoc;
class CMessageStatusBar;
class CListModelesTraitement;
class COptionsGenerales;
class CDocument;
class CBibliothequeIcones;
class CString;
class CTypologie;
class CView;
class CVuePartielle;
class CWnd;

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    // The bubble's explicit lines, which a figure fills for the view to show.
    virtual void ClearBubbleLines() = 0;
    virtual void AddBubbleLine(const CString& text) = 0;
    // How many lines the figures put in the bubble.
    virtual int GetBubbleLineCount() const { return 0; }
    // Shows the text at (x, y), screen coordinates, without a command prompt;
    // lines are cut at `wrapWidth` characters, not at all for 0.
    virtual void ShowBubbleAt(int x, int y, const CString& text, int wrapWidth) = 0;
    // Hides the bubble window; its lines and the tracking state stay.
    virtual void HideBubbleWindow() = 0;
    // The bubble window, made on first use.
    virtual CWnd* GetBubbleWindow() = 0;
    // Whether a picture button has captured the mouse for a bubble.
    virtual BOOL IsBubbleTracking() const = 0;
    virtual void SetBubbleTracking(BOOL tracking) = 0;
    // Empties the bubble's lines, releases the mouse when it was captured for
    // a bubble, clears the tracking state and hides the bubble.
    virtual void EndBubbleTracking() = 0;

    // --- Main frame: shared state ----------------------------------------------------------
    // What the model asks of the main frame's program-wide state. Each has
    // the behaviour of "no frame" by default, which test doubles keep.

    // The figures' tip is made: the frame forgets that a bubble is shown.
    virtual void ClearBubbleShown() {}

    // The files of the open models that this program holds with writing
    // denied to other programs. IsFileHeld: whether this frame holds the
    // path (any letter case). LockFile: 0 held (now or already), 1 failure
    // (reported), 2 held by another program, 3 empty path, 4 no such file.
    virtual BOOL IsFileHeld(const CString& path) const;
    virtual int LockFile(const CString& path);
    virtual void UnlockFile(const CString& path);

    // The open model views: the first position (null when none), then each
    // view in turn; the position becomes null after the last.
    virtual POSITION GetFirstModelViewPosition() const { return nullptr; }
    virtual CView* GetNextModelView(POSITION& position) const;
    // GetNextModelView's view's document (null for none), for code that needs no window.
    virtual CDocument* GetNextModelViewDocument(POSITION& position) const;

    // The document of the current model view, null when none.
    virtual CMessageDoc* GetCurrentModelDocument() const { return nullptr; }
    // The sub-model shown last (null: a current mock-up, else none).
    virtual void SetCurrentSubModel(CVuePartielle* subModel);
    // The current model's title, method bar and explorer item follow a change.
    virtual void RefreshCurrentModel() {}
    // The sub-model memories of the model follow a sub-model's new name.
    virtual void RenameRecentSubModel(const CString& modelPath, const CString& oldName, const CString& newName);

    // The program's libraries that the frame owns; null without a frame.
    virtual CListDomaines* GetDomaines() const { return nullptr; }
    // A domain of a model joins the domain library (reloaded first).
    virtual void AddDomaineName(const CString& name);
    // Whether an object of a model open in a diagram view has the domain
    // (its exact name). Without a frame: FALSE.
    virtual BOOL IsDomainUsed(const CString& name) const
    {
        (void)name;
        return FALSE;
    }
    // Every object of the open models with the old domain takes the new one;
    // the count is reported and returned. Without a frame: 0.
    virtual int ReplaceDomainInModels(const CString& oldName, const CString& newName)
    {
        (void)oldName;
        (void)newName;
        return 0;
    }
    // A typology by its id (CTypologie::kInternalActors...), null when none.
    virtual CTypologie* GetTypologie(UINT id) const;
    virtual CListModelesTraitement* GetModelesTraitement() const { return nullptr; }
    virtual COptionsGenerales* GetOptionsGenerales() const { return nullptr; }
    // The clipboard format of model objects, registered once by the frame; 0 without a frame.
    virtual UINT GetClipboardFormat() const { return 0; }
    // A message about the window the user works in (a dialog): the window
    // shows first, and the main window takes no input while the box is up.
    // Without a frame, the box alone.
    virtual void ShowMessageOverWindow(CWnd* owner, const CString& text, const CString& caption);

    // Progress and busy state in the frame's status bar.
    virtual void BeginStatusProgress(const CString& text, int steps);
    virtual void StepStatusProgress() {}
    virtual void EndStatusProgress() {}
    virtual void SetStatusBusy(BOOL busy);
    // The frame's status bar (pane 0 carries the check-results texts); null without a frame.
    virtual CMessageStatusBar* GetMessageStatusBar() const { return nullptr; }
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
    // --- Text editor: what the built-in editor asks of the main frame ------------------------
    // Without a frame nothing happens and there is no external editor.
    // The external text editor of the general options; FALSE when none is known.
    virtual BOOL GetTextEditorPath(CString& path) const
    {
        (void)path;
        return FALSE;
    }
    // A text view became active with its document (null: the active one went):
    // the frame switches its command bar to the text layout (or back), records
    // the current text document, tells the object palette and lays itself out again.
    virtual void SetCurrentTextDocument(CDocument* document) { (void)document; }
    // The program's working directory computed again from the settings (the
    // mock-up options changed where the declarations live).
    virtual void UpdateWorkingDirectory() {}
    // The main tools bar: whether it shows, and enabling it.
    virtual BOOL IsToolsBarVisible() const { return FALSE; }
    virtual void EnableToolsBar(BOOL enable) { (void)enable; }
    // --- The icon library (document/IconLibrary.h) --------------------------------
    // The frame's library, made and loaded with the frame; null when none
    // (no icon is found and the library dialogs have nothing to show).
    virtual CBibliothequeIcones* GetIconLibrary() { return nullptr; }
    // Whether the administrator protects the icon library (its flag set, the
    // rights not unlocked): it may then only be consulted.
    virtual BOOL IsIconLibraryProtected() const { return FALSE; }
    // Whether the administrator protects the DBMS drivers: they may then only be consulted.
    virtual BOOL IsDriverLibraryProtected() const { return FALSE; }
    // The notice "Protection administrateur" with base-library text `textId`,
    // shown while the frame's show-notice flag is set.
    virtual void ShowProtectionNotice(UINT textId) { (void)textId; }
    // --- Diagram views --------------------------------------------------------------------
    // The frame's table of open diagram views; a view enters once, from its first update.
    virtual void RegisterModelView(CView* view) { (void)view; }
    virtual void UnregisterModelView(CView* view) { (void)view; }
    // The colours of the diagram views: 0 the window, 1 the page limits.
    // Setting one stores it with the frame's colour settings.
    virtual COLORREF GetViewColour(int which) const;
    virtual void SetViewColour(int which, COLORREF colour) { (void)which; (void)colour; }
    // "Conserver l'aspect des liens": an upright or level end segment of a
    // link stays so when its end figure moves. On unless the user said no.
    virtual BOOL GetKeepLinkAspect() const { return TRUE; }
    // The largest client of a maximised model window, (0, 0) when unknown.
    virtual void GetMaximisedViewSize(int& width, int& height) const
    {
        width = 0;
        height = 0;
    }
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
    // The file-lock question about a model that became modified (38126 warns, 38128 asks).
    virtual void OfferFileLock(const CString& path, UINT messageId)
    {
        (void)path;
        (void)messageId;
    }
    // --- Diagram view commands --------------------------------------------------------------
    // The check profiles, null without a frame.
    virtual CListControles* GetControles() const { return nullptr; }
    // The tool bars a model view shows or hides: 0 free drawing, 1 method, 2 styles.
    virtual BOOL IsToolBarShown(int bar) const
    {
        (void)bar;
        return FALSE;
    }
    virtual void ShowToolBar(int bar, BOOL show)
    {
        (void)bar;
        (void)show;
    }
    // The picture of the main tool bar's lock button, -1 when there is none.
    virtual int GetLockButtonImage() const { return -1; }
    virtual void SetLockButtonImage(int image) { (void)image; }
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
    // --- Current model view: code that opens another model puts the user's view back ---------
    virtual CView* GetCurrentModelView() const { return nullptr; }
    virtual void SetCurrentModelView(CView* view, BOOL force)
    {
        (void)view;
        (void)force;
    }
    // Brings the frame of the model view forward.
    virtual void ActivateModelViewFrame(CView* view) { (void)view; }
    // --- Current mock-up: the mock-up document the user works on, when a mock-up frame is active --
    virtual CDocument* GetCurrentMockup() const { return nullptr; }
    virtual void SetCurrentMockup(CDocument* mockup) { (void)mockup; }
    // The mock-up becomes the last one shown (the sub-model history), as a deactivated view leaves it.
    virtual void RememberMockup(CDocument* mockup) { (void)mockup; }
};

// Whether another program holds the file: a file the installed frame holds
// is not held elsewhere, since the frame's own lock would answer otherwise.
BOOL IsFileHeldElsewhere(const CString& path);
// The documents of the frame's open model views, each once; without a frame,
// the open models of the document templates.
std::vector<CMessageDoc*> GetOpenModelDocuments();
// In every open model view, the figures of the object of that type code and
// name in the view's model are recomputed and repainted.
void RefreshObjectInAllViews(WORD typeCode, const CString& name);
// The installed frame locks or unlocks a model's file; nothing without a frame.
void LockFileInFrame(const CString& path);
void UnlockFileInFrame(const CString& path);

// The installed frame, null when none: no bubble is filled or shown and no
// button tracks the mouse.
CFrameHost* GetFrameHost();
// Installs `host` (null for none); returns the one installed before.
CFrameHost* SetFrameHost(CFrameHost* host);

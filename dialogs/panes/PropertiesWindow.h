#pragma once
// CPropertiesWindow: the floating "Caractéristiques" window of the main
// frame. It shows the panes that the selected model object builds, as up to
// four tabs drawn right-aligned in the strip beside its button row, or one of
// three status panes when nothing, several objects or a free symbol are
// selected. Panes of the same template are kept from one object to the next;
// the tab chosen last stays chosen while the new object has it. The frame
// makes one window at start-up and keeps it; the close box and the close
// button only hide it, and an unpinned window hides when it loses activation
// to a window other than its own (a dialog or a question opened from it).
// It installs itself as the model's properties host while it exists.

#include "controls/general/ButtonMenu.h"
#include "controls/general/VRBitmapButton.h"
#include "diagram/PropertiesHost.h"
#include "platform/draw/GdiObjects.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringIds.h"

#include <memory>
#include <vector>

class CMessageObject;
class CViewerMessageObject;
class PropertyPane;

class CPropertiesWindow : public CWnd, public CPropertiesHost {
    DECLARE_DYNAMIC(CPropertiesWindow)
public:
    // Buttons and commands of the window.
    enum : UINT {
        IDC_CLOSE = 100, IDC_ANNOTATION = 102, IDC_ASSOCIATED_FILE = 103, IDC_FREE_TEXT = 104, IDC_EXTRA = 110,
        IDC_HELP = 111, IDC_PIN = 8800, ID_EXTRA_FIRST = kCmdFirstDataType, ID_EXTRA_LAST = 9603,
    };
    // Tab labels (string ids) the window itself knows.
    enum : UINT { kDefinitionTab = kIdsTabDefinition, kDescriptionTab = kIdsTabDescription };
    enum : int { kMaxTabs = 4, kStripHeight = 28 };

    CPropertiesWindow();
    ~CPropertiesWindow() override;

    // --- What the main frame calls --------------------------------------------------
    // Makes the hidden window, owned by `parent`, in the screen's bottom-right corner.
    BOOL Create(CWnd* parent);
    // Releases the pin, then shows or hides the window (SW_SHOW, SW_HIDE...).
    void Show(int showCommand);
    // The frame's "&Définition..." command: hides a visible window, else shows
    // it; TRUE when it got shown (the current view then brings it in line).
    BOOL ToggleFromCommand();
    // A click activated the main frame: a visible window that is neither
    // pinned nor locked commits its pane and hides; a refused commit keeps it.
    void OnFrameClickActivated();
    BOOL IsPinned() const { return m_bPinned; }
    BOOL IsLocked() const { return m_bModalLock; }

    // --- What views and other code call ---------------------------------------------
    void SetFigure(CViewerMessageObject* figure);
    void ShowNoSelection();
    void ShowFreeSymbol();
    void ShowMultipleSelection();
    // Every object pane reloads itself from the object shown.
    void RefreshPanes();
    void UpdateTitle();
    // The current pane writes back; its answer (1 when there is nothing to commit).
    int CommitPane();

    // Holds the window's modal lock while it lives (a check showing its
    // messages, a question asked after a commit) and gives back what it was.
    class ModalLock {
    public:
        explicit ModalLock(CPropertiesWindow* window) : m_window(window)
        {
            if (m_window) {
                m_was = m_window->IsLocked();
                m_window->SetModalLock(TRUE);
            }
        }
        ~ModalLock()
        {
            if (m_window)
                m_window->SetModalLock(m_was);
        }
        ModalLock(const ModalLock&) = delete;
        ModalLock& operator=(const ModalLock&) = delete;

    private:
        CPropertiesWindow* m_window;
        BOOL m_was = FALSE;
    };

    // --- What the panes call -----------------------------------------------------------
    // The pane whose commit runs (null for none): the window neither commits
    // it again nor deletes it meanwhile; a pane replaced during its own
    // commit goes once the commit is over. Gives back the one set before.
    PropertyPane* SetCommittingPane(PropertyPane* pane);
    void SetModalLock(BOOL locked) { m_bModalLock = locked; }
    // The definition pane renamed the object: the follow-up runs after the commit.
    void SetNameChanged() { m_bNameChanged = TRUE; }
    BOOL IsNameChanged() const { return m_bNameChanged; }
    // Hides the window unless pinned or locked.
    void HideUnlessHeld();
    // A pane's own Enter committed it.
    void OnPaneCommitted(PropertyPane* pane);
    // After a rename: the dictionary checks the name in the other models and
    // the view brings the window in line.
    void RunRenameFollowUp(CMessageObject* object);

    // --- State, for the frame and tests --------------------------------------------------
    PropertyPane* GetCurrentPane() const { return m_pCurrentPane; }
    PropertyPane* GetObjectPane(int tab) const;
    PropertyPane* GetStatusPane(UINT templateId) const;
    UINT GetTabTemplate(int tab) const;
    UINT GetTabLabel(int tab) const;
    CRect GetTabRect(int tab) const;
    // The label of the selected tab; -1 while a status pane shows.
    int GetSelectedTab() const { return m_nSelectedTab; }
    CMessageObject* GetObject() const { return m_pObject; }
    CViewerMessageObject* GetFigure() const { return m_pFigure; }
    CWnd* GetButton(UINT id) const;
    // The marked (TRUE) or plain variant of a note button (102, 103, 104).
    CWnd* GetNoteButton(UINT id, BOOL marked) const;

    // --- CPropertiesHost -------------------------------------------------------------------
    BOOL IsPropertiesWindowVisible() const override;
    void ShowPropertiesWindow() override;
    void HidePropertiesWindow() override;
    void FocusPropertiesWindow() override;
    void ShowFigureProperties(CViewerMessageObject* figure) override;
    void ShowFreeSymbolProperties() override;
    void ShowNoSelectionProperties() override;
    void ShowMultipleSelectionProperties() override;
    CMessageObject* GetShownObject() const override { return m_pObject; }
    void RefreshPropertiesPanes() override;
    void EnablePropertiesWindow(BOOL enable) override;
    BOOL GetPropertiesWindowRect(RECT* rect) const override;
    CPropertyPage* CreatePane(UINT templateId, CMessageObject* object) override;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWnd);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnClose();
    void OnPin();
    void OnCloseButton();
    void OnAnnotation();
    void OnFreeText();
    void OnAssociatedFile();
    void OnExtra();
    void OnExtraItem(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void ShowStatusPane(PropertyPane* pane);
    void ReleaseObjectPanes();
    void BuildPanes();
    // Deletes the pane, or keeps it hidden until its running commit is over.
    void DisposePane(PropertyPane* pane);
    LRESULT OnDeleteRetiredPanes(WPARAM, LPARAM);
    void SelectTab();
    void LayoutTabs();
    void UpdateExtraButton();
    void UpdateNoteButtons();
    void HideNoteButtons();
    void OpenNoteText(BOOL annotation);
    void RunExtraAction(int index);
    void DrawTabs(CDC& dc);
    void DrawPaneFrame(CDC& dc);
    void RepaintStrip();

    CVRBitmapButton m_pin;
    CVRBitmapButton m_close;
    CVRBitmapButton m_help;
    CVRBitmapButton m_annotation;
    CVRBitmapButton m_file;
    CVRBitmapButton m_freeText;
    CVRBitmapButton m_annotationMarked;
    CVRBitmapButton m_fileMarked;
    CVRBitmapButton m_freeTextMarked;
    CButtonMenu m_extra;
    BOOL m_bPinned = FALSE;
    BOOL m_bModalLock = FALSE;
    CRect m_titleArea;
    CFont m_font;
    BOOL m_bNameChanged = FALSE;
    PropertyPane* m_pCurrentPane = nullptr;
    std::unique_ptr<PropertyPane> m_statusPanes[3]; // 116, 118, 117
    PropertyPane* m_panes[kMaxTabs] = {};          // owned
    int m_nSelectedTab = -1;
    UINT m_templates[kMaxTabs] = {};
    UINT m_labels[kMaxTabs] = {};
    CRect m_tabRects[kMaxTabs];
    CMessageObject* m_pObject = nullptr;
    CViewerMessageObject* m_pFigure = nullptr;
    CPropertiesHost* m_pPreviousHost = nullptr;
    BOOL m_bHostInstalled = FALSE;
    PropertyPane* m_pCommitting = nullptr;
    std::vector<PropertyPane*> m_retiredPanes; // owned
};

#pragma once
// PropertyPane: the base of every tab of the properties window. A pane is a
// modeless child dialog that the shown model object builds; it loads its
// controls from the object (Refresh) and writes them back only when asked
// (Commit), inside the object document's undo block 3644, which the concrete
// pane closes after writing its own controls. Enter commits and hides the
// unpinned window, Escape reloads and hides it. The three status panes show
// the window's state when no single model object is selected.

#include "platform/ui/PropertySheet.h"
#include "platform/vrdll/TextIds.h"

class CMessageObject;
class CPropertiesWindow;
class CViewerMessageObject;

class PropertyPane : public CPropertyPage {
    DECLARE_DYNAMIC(PropertyPane)
public:
    enum : WORD { kCommitUndoLabel = kUndoProperties };

    explicit PropertyPane(UINT templateId);
    ~PropertyPane() override;

    // Makes the pane's window from its template: a hidden child of `window`
    // at (2, 31) of its client area.
    BOOL CreatePane(CWnd* window);

    // Binds the pane to the object and figure shown, then reloads it.
    void SetObject(CMessageObject* object, CViewerMessageObject* figure);
    CMessageObject* GetObject() const { return m_pObject; }
    CViewerMessageObject* GetFigure() const { return m_pFigure; }

    // --- What the window calls, in this order of slots ---------------------------------
    // Loads the controls from the object; the base sets the limits.
    virtual void Refresh();
    // Text limits and case styles of the edits; none here.
    virtual void SetLimits();
    // After the window showed the pane and refreshed it.
    virtual void AfterShow();
    // Writes the controls back: 1 written, 0 refused (the controls keep what
    // was typed). The base refuses without object or with a refused name,
    // else opens the undo block 3644 on the object's document.
    virtual int Commit(int interactive);
    // The pane's tab was chosen, or the window was activated over it.
    virtual void OnSelected();
    virtual void OnActivated();
    // What the window puts in front of its caption; empty here.
    virtual void GetTitlePrefix(CString& prefix);
    // A dialog run from the pane: the window neither hides nor commits meanwhile.
    virtual INT_PTR RunModal(CDialog& dialog);
    virtual void BeginModal();
    virtual void EndModal();
    // 1 valid, 0 invalid; the base accepts everything.
    virtual int ValidateName(int interactive);
    virtual int IsNameValid();

    // A message box without caption, OK only, owned by the window, while the pane is modal.
    void ShowMessage(const CString& text);
    void ShowMessage(UINT stringId);
    void ShowDllMessage(int textId);

    // Enter and Escape: a status pane only hides the window.
    void OnOK() override;
    void OnCancel() override;

protected:
    // The window holding the pane, null outside one.
    CPropertiesWindow* GetPropertiesWindow() const;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CMessageObject* m_pObject = nullptr;       // not owned
    CViewerMessageObject* m_pFigure = nullptr; // not owned
    BOOL m_bParentDisabled = FALSE;
    BOOL m_bValidationOn = TRUE;
};

// The status panes: no commit of their own, Enter and Escape hide the window.
class CStatusPane : public PropertyPane {
    DECLARE_DYNAMIC(CStatusPane)
public:
    explicit CStatusPane(UINT templateId) : PropertyPane(templateId) {}
    int Commit(int interactive) override;
    void OnOK() override;
    void OnCancel() override;
};

// "Pas d'objet sélectionné..."
class CPaneAucunObjet : public CStatusPane {
    DECLARE_DYNAMIC(CPaneAucunObjet)
public:
    enum : UINT { IDD = 116 };
    CPaneAucunObjet() : CStatusPane(IDD) {}
};

// "Plusieurs objets sélectionnés..."
class CPanePlusieursObjets : public CStatusPane {
    DECLARE_DYNAMIC(CPanePlusieursObjets)
public:
    enum : UINT { IDD = 117 };
    CPanePlusieursObjets() : CStatusPane(IDD) {}
};

// "Symbole graphique sélectionné..."
class CPaneSymbole : public CStatusPane {
    DECLARE_DYNAMIC(CPaneSymbole)
public:
    enum : UINT { IDD = 118 };
    CPaneSymbole() : CStatusPane(IDD) {}
};

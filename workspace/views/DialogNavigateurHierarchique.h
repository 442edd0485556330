#pragma once
// CDialogNavigateurHierarchique: the main frame's modeless "Navigateur
// hiérarchique" (20104). It lists the activities and domains of the
// project's processing models that have a detail sub-model and are shown in
// no detailing sub-model, each expanding into the units its detail
// sub-model shows. A line selected centres the current diagram on the
// unit; "Voir" opens the unit where it is shown. Unpinned, it hides when
// it loses the activation.

#include "controls/general/VRBitmapButton.h"
#include "controls/processing/HierarchyListBox.h"
#include "platform/ui/Dialog.h"

class CDialogNavigateurHierarchique : public CDialog {
public:
    enum : UINT {
        IDD = 20104,
        IDC_LIST = 8650,
        IDC_CLOSE = 313,
        IDC_HELP_BUTTON = 57670,
        IDC_EXPAND_ALL = 8800,
        IDC_COLLAPSE_ALL = 8801,
        IDC_SHOW = 8802,
        IDC_PIN = 8803
    };

    // A bitmap of the buttons that does not load raises the resource exception.
    CDialogNavigateurHierarchique();
    ~CDialogNavigateurHierarchique() override;

    // Makes the window, hidden, owned by `parent`.
    BOOL Create(CWnd* parent);
    // Rebuilds the list from the project's top-level detailed units.
    void Refresh();

    // The model's edits as they happen (see CWorkspaceNotifier).
    void OnObjectAdded(const CString& path, WORD code, WORD typeCode, const CString& name);
    void OnObjectRemoved(const CString& path, WORD code, WORD typeCode, const CString& name);
    void OnDetailChanged(WORD typeCode, const CString& name, const CString& path, WORD code);

    BOOL IsPinned() const { return m_bPinned; }
    CHierarchyListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSize(UINT type, int cx, int cy);
    void OnListDoubleClick();
    void OnListSelectionChange();
    void OnClose();
    void OnExpandAll();
    void OnCollapseAll();
    void OnShow();
    void OnPin();
    DECLARE_MESSAGE_MAP()

private:
    CHierarchyLine* LineAt(int index) const;
    int IndexOf(const CHierarchyLine* line) const;
    // Deletes the line and every deeper line below it.
    void DeleteLine(int index);
    void UpdateShowButton();

    CHierarchyListBox m_list;
    CVRBitmapButton m_close;
    CVRBitmapButton m_help;
    CVRBitmapButton m_expandAll;
    CVRBitmapButton m_collapseAll;
    CVRBitmapButton m_show;
    CVRBitmapButton m_pin;
    // The list's distances to the client area's left, top, right and bottom edges.
    int m_margins[4] = {};
    BOOL m_bPinned = FALSE;
};

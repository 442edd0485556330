#pragma once
// "Association d'une vue externe": a message, a state or a return link of a
// processing model stands for an external view of another model of the
// project. The dialog lists the views of the project's models by name, each
// opening onto the models that hold it, and sets or clears the object's
// reference; it also opens a view's composition and creates views.

#include "controls/libraries/ModelTreeListBox.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

class CMessageObject;

class CDialogAssociationVueExterne : public CDialog {
public:
    enum { IDD = 22015 };
    enum : UINT { IDC_VIEWS = 8650, IDC_CREATE = 8800, IDC_DETACH = 8801, IDC_COMPOSITION = 8802 };
    static constexpr WORD kUndoLabel = kUndoExternalViews;

    CDialogAssociationVueExterne(CMessageObject* object, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // "A&ssocier": the selected view becomes the object's reference.
    void OnOK() override;
    void OnSelchange();
    void OnDblclk();
    void OnCreate();
    void OnDetach();
    void OnComposition();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void UpdateButtons();
    // The selected view name and model path; FALSE without a selection.
    BOOL GetSelected(CString& name, CString& path) const;

    CMessageObject* m_pObject;
    CModelTreeListBox m_list;
};

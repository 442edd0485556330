#pragma once
// "Options d'affichage": the display options of a diagram as a tree of check
// items grouped by kind of object, for one of four scopes — the profile
// defaults of the model kind, the whole model, the shown sub-model or its
// selected figures. Each scope edits a working copy; OK applies only the
// scopes the user touched.

#include "controls/general/CheckTreeListBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <memory>

class CMessageDoc;
class COptionsAffichage;
class CVuePartielle;

class CDialogOptionsAffichage : public CDialog {
public:
    enum { IDD = 5026 };
    enum : UINT { IDC_SCOPE = 8700, IDC_OPTIONS = 8650 };
    enum Scope { kDefaults = 0, kModel = 1, kSubModel = 2, kSelection = 3 };

    CDialogOptionsAffichage(CMessageDoc* document, int scope, CWnd* parent = nullptr);
    ~CDialogOptionsAffichage() override;

    // The working record of a scope (tests read them).
    COptionsAffichage& Working(int scope) { return *m_records[static_cast<size_t>(scope)]; }
    BOOL IsScopeChanged(int scope) const { return m_changed[static_cast<size_t>(scope)]; }
    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnScopeChanged();
    void OnTreeClicked();
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    // The tree's check states into the current scope's record.
    void CollectChanges();

    CMessageDoc* m_pDocument;
    CVuePartielle* m_pSubModel;
    int m_nScope;
    std::array<std::unique_ptr<COptionsAffichage>, 4> m_records;
    std::array<BOOL, 4> m_changed{};
    CComboBox m_scopeCombo;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
};

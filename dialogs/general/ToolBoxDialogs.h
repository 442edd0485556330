#pragma once
// The user's outside tools: the tool box (a modeless sheet, one page per
// category, where a double click starts a tool), the definition sheet where
// tools are added, edited, moved and removed, the categories dialog, and the
// dialog that asks a tool's arguments at its start. The sheets work on the
// main frame's tool box, which they are given.

#include "controls/general/VRBitmapButton.h"
#include "controls/libraries/SettingListBoxes.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "records/Outil.h"

#include <memory>
#include <utility>
#include <vector>

// "Saisie d'arguments": the arguments of a tool that asks for them. The text
// starts empty; after IDOK the caller reads it.
class CDialogSaisieArguments : public CDialog {
public:
    enum { IDD = 5127 };
    enum : UINT { IDC_ARGUMENTS = 1014 };

    explicit CDialogSaisieArguments(CWnd* parent = nullptr);

    CString m_strArguments;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// "Catégories des outils": the four category names, edited in place; OK
// writes them to the profile.
class CDialogCategoriesOutils : public CDialog {
public:
    enum { IDD = 5128 };
    enum : UINT { IDC_FIRST_CATEGORY = 1030 };
    static constexpr int kMaxName = 20;

    explicit CDialogCategoriesOutils(CWnd* parent = nullptr);

    CString m_categories[COutil::kCategoryCount];
    // The category whose edit gets the focus (0-3).
    int m_nFocus = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};

// One page of the tool box: the labels of the tools of its category.
class COngletBoiteOutils : public CPropertyPage {
public:
    enum { IDD = 5129 };
    enum : UINT { IDC_TOOLS = 1033 };

    COngletBoiteOutils();
    void Attach(CToolBox* toolBox, int category);
    void SetTitle(const CString& title) { m_strCaption = title; }
    // The page's list again from the tool box.
    void Fill();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnToolChosen();
    DECLARE_MESSAGE_MAP()

private:
    CToolBox* m_pToolBox = nullptr;
    int m_nCategory = 0;
    CListBox m_list;
};

// "Boîte à outils": made once by the main frame, shown modeless.
class CDialogBoiteOutils : public CPropertySheet {
public:
    explicit CDialogBoiteOutils(CToolBox& toolBox, CWnd* parent = nullptr);
    // Makes the sheet when it has no window (a child of `parent`), titles the
    // tabs with the category names, refills the active page and shows it.
    void ShowToolBox(CWnd* parent);

    COngletBoiteOutils m_pages[COutil::kCategoryCount];

private:
    CToolBox& m_toolBox;
};

class CDialogDefinitionOutils;

// One page of the definition sheet: the tools of one category.
class COngletDefinitionOutils : public CPropertyPage {
public:
    enum { IDD = 5126 };
    enum : UINT {
        IDC_TOOL_LIST = 8650,
        IDC_COMMAND_LINE = 1008,
        IDC_LABEL = 1009,
        IDC_ARGUMENTS = 1010,
        IDC_ASK_ARGUMENTS = 1011,
        IDC_UP = 318,
        IDC_DOWN = 317,
        IDC_ADD = 450,
        IDC_MODIFY = 361,
        IDC_DELETE = 263,
    };

    COngletDefinitionOutils();
    void Attach(CDialogDefinitionOutils* sheet, int category);
    void SetTitle(const CString& title) { m_strCaption = title; }
    // Whether the edits differ from the selected tool (none selected: never).
    BOOL HasPendingEdits() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnSelectionChanged();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnUp();
    void OnDown();
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void ShowTool(int index);
    void EnableControls();
    void Swap(int index, int other);
    COutil* SelectedTool() const;
    std::vector<COutil*>& Tools();

    CDialogDefinitionOutils* m_pSheet = nullptr;
    int m_nCategory = 0;
    CToolListBox m_list;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
};

// "Définition des outils": modal. The pages edit the tool box's own records;
// OK makes the pages' order the tool box's and writes it to the profile,
// Cancel gives every record back the values it had and keeps the tool box
// as it was.
class CDialogDefinitionOutils : public CPropertySheet {
public:
    explicit CDialogDefinitionOutils(CToolBox& toolBox, CWnd* parent = nullptr);
    ~CDialogDefinitionOutils() override;

    INT_PTR DoModal() override;
    void OnOK() override;

    COngletDefinitionOutils m_pages[COutil::kCategoryCount];

protected:
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    friend class COngletDefinitionOutils;
    void Commit();
    void Revert();

    CToolBox& m_toolBox;
    std::vector<COutil*> m_working[COutil::kCategoryCount];
    // Each tool of the tool box with the values it had at the opening.
    std::vector<std::pair<COutil*, std::unique_ptr<COutil>>> m_originals;
    // Tools added meanwhile: the tool box owns them only after OK.
    std::vector<COutil*> m_added;
    BOOL m_bConfirming = FALSE;
};

#pragma once
// CDialogDescriptionModele: the short description the workspace keeps of
// one of its items (the workspace, a model, a sub-model, a mock-up, a linked
// file): its name, its type and its path, with a browse button that picks
// another file. The caller fills the texts and reads name and path back on OK.

#include "controls/general/EllipsisStatic.h"
#include "controls/general/HoverButton.h"
#include "platform/draw/DC.h"
#include "platform/ui/Dialog.h"

class CDialogDescriptionModele : public CDialog {
public:
    enum { IDD = 26052 };
    enum : UINT { IDC_NAME = 8142, IDC_TYPE = 20130, IDC_PATH = 8146, IDC_BROWSE = 26048 };
    // Captions the explorer gives.
    enum : UINT { kModel = 550, kSubModel = 551, kMockup = 552, kLinkedFile = 553, kWorkspace = 554 };

    CDialogDescriptionModele(UINT captionId, CWnd* parent = nullptr);

    // The type shown and the browse filter of a path whose type was left
    // empty, from its extension (compared without case).
    static void TypeAndFilterOf(const CString& path, CString& type, CString& filter);

    CString m_strName;
    CString m_strType;
    CString m_strPath;
    CString m_strFilter;
    UINT m_nCaptionId;
    BOOL m_bBrowseShown = FALSE;
    BOOL m_bNameEditable = TRUE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bUnsavedShown = FALSE; // the path field shows the placeholder
    CEllipsisStatic m_path{DT_NOPREFIX | DT_VCENTER, FALSE};
    CHoverButton m_browse;
};

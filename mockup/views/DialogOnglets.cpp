/*
 * Edits the tabs of a tab control through a list box whose entries each carry a CTabButton pointer
 * as item data. The handlers find their tab through SelectedTab and write captions, tool tips,
 * additions and deletions straight into the control, while Move reorders only the list box. OnOK
 * then rebuilds the control's tab array from the list entries, so text and pointer must stay
 * paired until then. Changes to captions or to the set of tabs raise m_bItemsPending on the
 * control.
 */
#include "mockup/views/DialogOnglets.h"

#include "forms/objects/TabCtrlOb.h"
#include "forms/views/HyperRunView.h"
#include "mockup/views/MaquetteView.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

BEGIN_MESSAGE_MAP(CDialogOnglets, CDialog)
    ON_LBN_SELCHANGE(IDC_TABS, OnSelectTab)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_EN_KILLFOCUS(IDC_NAME, OnNameKillFocus)
    ON_EN_KILLFOCUS(IDC_TOOLTIP, OnToolTipKillFocus)
END_MESSAGE_MAP()

CDialogOnglets::CDialogOnglets(CTabCtrlOb* tabControl, CWnd* parent) : CDialog(IDD, parent), m_pTabControl(tabControl)
{
}

BOOL CDialogOnglets::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_tabs has no window until it is attached here, so this comes before the first AddString.
    m_tabs.SubclassDlgItem(IDC_TABS, this);
    if (m_pTabControl) {
        CArrayTabButton& tabs = m_pTabControl->GetTabs();
        for (INT_PTR i = 0; i < tabs.GetSize(); ++i) {
            CTabButton* tab = tabs.GetTab(i);
            const int entry = m_tabs.AddString(tab->m_strCaption);
            m_tabs.SetItemDataPtr(entry, tab);
        }
    }
    // No entry is selected yet, so this empties both fields and disables the delete button.
    OnSelectTab();
    return TRUE;
}

CTabButton* CDialogOnglets::SelectedTab() const
{
    const int selection = m_tabs.GetCurSel();
    return selection >= 0 ? static_cast<CTabButton*>(m_tabs.GetItemDataPtr(selection)) : nullptr;
}

void CDialogOnglets::OnSelectTab()
{
    CTabButton* tab = SelectedTab();
    SetDlgItemText(IDC_NAME, tab ? tab->m_strCaption : CString());
    SetDlgItemText(IDC_TOOLTIP, tab ? tab->m_strToolTip : CString());
    if (tab)
        if (CWnd* name = GetDlgItem(IDC_NAME))
            GotoDlgCtrl(name);
    // Several objects selected in the view: a tab's objects are not deleted from here.
    CHyperRunView* view = RunViewOf(m_pTabControl);
    if (CWnd* remove = GetDlgItem(IDC_DELETE))
        remove->EnableWindow(tab && !(view && view->HasSelection()));
}

void CDialogOnglets::OnNameKillFocus()
{
    // Works on the entry selected when the message arrives, so the text has to be taken before the
    // selection moves to another tab.
    CTabButton* tab = SelectedTab();
    if (!tab)
        return;
    const CString name = GetDlgItemText(IDC_NAME);
    if (name == tab->m_strCaption)
        return;
    tab->m_strCaption = name;
    // The entry is replaced to show the new caption, which drops its data pointer and the
    // selection: both are put back. SetCurSel sends no LBN_SELCHANGE, so OnSelectTab does not run
    // and pull the focus back to the name.
    const int selection = m_tabs.GetCurSel();
    m_tabs.SetRedraw(FALSE);
    m_tabs.DeleteString(static_cast<UINT>(selection));
    m_tabs.InsertString(selection, name);
    m_tabs.SetItemDataPtr(selection, tab);
    m_tabs.SetCurSel(selection);
    m_tabs.SetRedraw(TRUE);
    m_tabs.Invalidate();
    m_pTabControl->m_bItemsPending = TRUE;
}

void CDialogOnglets::OnToolTipKillFocus()
{
    if (CTabButton* tab = SelectedTab())
        tab->m_strToolTip = GetDlgItemText(IDC_TOOLTIP);
}

void CDialogOnglets::OnAdd()
{
    if (!m_pTabControl)
        return;
    CString name;
    name.Format(AfxLoadString(kIdsNewTabName), m_tabs.GetCount() + 1);
    CTabButton* tab = m_pTabControl->AddTab(name);
    if (!tab)
        return;
    const int selection = m_tabs.GetCurSel();
    // With four entries, selection 1 gives place 2; selection 3, the last, or no selection gives
    // 4, the end.
    const int at = selection < 0 || selection == m_tabs.GetCount() - 1 ? m_tabs.GetCount() : selection + 1;
    const int entry = m_tabs.InsertString(at, name);
    m_tabs.SetItemDataPtr(entry, tab);
    m_tabs.SetCurSel(entry);
    m_pTabControl->m_bItemsPending = TRUE;
    OnSelectTab();
}

void CDialogOnglets::OnDelete()
{
    CTabButton* tab = SelectedTab();
    if (!tab || !m_pTabControl)
        return;
    const int selection = m_tabs.GetCurSel();
    CObList objects;
    m_pTabControl->CollectPageObjects(tab->m_nPageId, &objects, TRUE);
    if (!objects.IsEmpty()) {
        if (AfxMessageBox(AfxLoadString(kIdsDeleteTabObjects), MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        auto* view = dynamic_cast<CMaquetteView*>(RunViewOf(m_pTabControl));
        m_pTabControl->Deselect(TRUE);
        if (view) {
            view->SetPrimaryIndex(-1);
            for (POSITION pos = objects.GetHeadPosition(); pos;) {
                auto* object = static_cast<CHyperOb*>(objects.GetNext(pos));
                object->ResetMarks();
                object->InvalidateSelection();
                // The index is looked up afresh for each object, since a deletion shifts the
                // objects behind it.
                const int index = FindObjectIndex(&view->GetObjects(), object);
                if (index >= 0)
                    view->DeleteObjectAt(index);
            }
            view->SelectCreated(m_pTabControl);
        }
    }
    m_pTabControl->GetTabs().RemoveTab(tab, TRUE);
    m_pTabControl->m_bItemsPending = TRUE;
    m_tabs.DeleteString(static_cast<UINT>(selection));
    // The entry that moves up takes the selection: deleting entry 1 of four selects the former
    // entry 2. Deleting the last entry leaves none selected.
    m_tabs.SetCurSel(selection < m_tabs.GetCount() ? selection : -1);
    // A tab control always keeps one tab.
    if (m_tabs.GetCount() == 0)
        OnAdd();
    OnSelectTab();
}

void CDialogOnglets::Move(int by)
{
    const int selection = m_tabs.GetCurSel();
    const int to = selection + by;
    if (selection < 0 || to < 0 || to >= m_tabs.GetCount())
        return;
    // The tab is fetched before DeleteString, which takes the pointer away with the entry.
    CTabButton* tab = SelectedTab();
    m_tabs.DeleteString(static_cast<UINT>(selection));
    m_tabs.InsertString(to, tab->m_strCaption);
    m_tabs.SetItemDataPtr(to, tab);
    m_tabs.SetCurSel(to);
}

void CDialogOnglets::OnUp() { Move(-1); }
void CDialogOnglets::OnDown() { Move(1); }

void CDialogOnglets::OnOK()
{
    // The names typed last count too.
    OnNameKillFocus();
    OnToolTipKillFocus();
    if (m_pTabControl) {
        CArrayTabButton& tabs = m_pTabControl->GetTabs();
        // FALSE has to leave the tab objects alive: the loop adds the same pointers back in list
        // order.
        tabs.RemoveAllTabs(FALSE);
        for (int i = 0; i < m_tabs.GetCount(); ++i)
            tabs.Add(static_cast<CTabButton*>(m_tabs.GetItemDataPtr(i)));
        m_pTabControl->m_bItemsPending = TRUE;
    }
    EndDialog(IDOK);
}

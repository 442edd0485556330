#include "forms/dialogs/ChoiceListDlg.h"

#include "platform/draw/DC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

// --- List box ----------------------------------------------------------------------------------

void CChoiceListBox::DrawEntry(CDC* dc, const CRect& rect, CObject* item)
{
    const auto* record = static_cast<const CChoiceRecord*>(item);
    if (!record)
        return;
    const CSize text = dc->GetTextExtent(record->m_strText);
    dc->TextOut(rect.left + 2, rect.top + (rect.Height() - text.cy) / 2, record->m_strText);
    CString value;
    value.Format("%lu", static_cast<unsigned long>(record->m_dwValue));
    CFont* old = dc->SelectObject(&m_secondFont);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 255));
    const CSize extent = dc->GetTextExtent(value);
    dc->TextOut(rect.right - 2 - extent.cx, rect.top + (rect.Height() - extent.cy) / 2, value);
    dc->SetTextColor(oldColour);
    dc->SelectObject(old);
}

// --- Dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CChoiceListDlg, CHyperListDlg)
    ON_BN_CLICKED(CHyperListDlg::IDC_ADD, OnAddChoice)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CChoiceListDlg::CChoiceListDlg(CChoiceFmt* list, CWnd* parent) : CHyperListDlg(IDD, parent), m_pList(list)
{
    if (m_pList)
        m_original.CopyFrom(m_pList);
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    AddListLayout({IDC_SEPARATOR});
    AddControl(IDC_VALUE, H::Expand, V::Shift);
    AddControl(IDC_TEXT_LABEL, H::Fixed, V::Shift);
    AddControl(IDC_VALUE_LABEL, H::Fixed, V::Shift);
    AddControl(IDC_TEXT, H::Fixed, V::Shift);
}

void CChoiceListDlg::DoDataExchange(CDataExchange* dx)
{
    CHyperListDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strText);
    DDX_Text(dx, IDC_VALUE, m_nValue);
}

BOOL CChoiceListDlg::OnInitDialog()
{
    const BOOL result = CHyperListDlg::OnInitDialog();
    if (CWnd* text = GetDlgItem(IDC_TEXT))
        GotoDlgCtrl(text);
    CRect client;
    GetClientRect(&client);
    m_nLastWidth = client.Width();
    (void)result;
    return FALSE; // the focus was placed here
}

void CChoiceListDlg::FillList()
{
    if (m_pList) {
        // The list box works on copies; the edited list keeps its records
        // until OK takes the rows back.
        for (int i = 0; i < m_pList->GetCount(); ++i) {
            auto* copy = new CChoiceRecord;
            if (const CObject* record = m_pList->GetItem(i))
                m_pList->CopyItem(copy, record);
            m_list.AddString(reinterpret_cast<LPCTSTR>(copy));
        }
    }
    m_nCurrent = m_list.GetCount() > 0 ? 0 : -1;
    CHyperListDlg::FillList();
}

BOOL CChoiceListDlg::Transfer(BOOL save)
{
    if (save) {
        if (!CHyperListDlg::Transfer(TRUE))
            return FALSE;
        auto* record = static_cast<CChoiceRecord*>(GetCurrentItem());
        record->m_strText = m_strText;
        record->m_dwValue = m_nValue;
        return TRUE;
    }
    CHyperListDlg::Transfer(FALSE);
    const auto* record = static_cast<const CChoiceRecord*>(GetCurrentItem());
    m_strText = record ? record->m_strText : CString();
    m_nValue = record ? record->m_dwValue : 0;
    UpdateData(FALSE);
    for (UINT id : {static_cast<UINT>(IDC_TEXT), static_cast<UINT>(IDC_VALUE)})
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->EnableWindow(record != nullptr);
    return TRUE;
}

CObject* CChoiceListDlg::NewItem()
{
    return new CChoiceRecord(AfxLoadString(kIdsNone), static_cast<DWORD>(m_list.GetCount()));
}

void CChoiceListDlg::OnAddChoice()
{
    const int before = m_list.GetCount();
    OnAdd();
    if (m_list.GetCount() > before)
        if (CWnd* text = GetDlgItem(IDC_TEXT))
            GotoDlgCtrl(text);
}

void CChoiceListDlg::OnOK()
{
    if (TakeRecordsInto(m_pList))
        CHyperListDlg::OnOK();
}

void CChoiceListDlg::OnCancel()
{
    GiveBack(m_pList, m_original);
    CHyperListDlg::OnCancel();
}

void CChoiceListDlg::OnSize(UINT type, int cx, int cy)
{
    CHyperListDlg::OnSize(type, cx, cy);
    // The values are right-aligned: a new width moves every one of them.
    if (cx != m_nLastWidth) {
        m_nLastWidth = cx;
        Invalidate();
    }
}

#include "forms/dialogs/AnchorSnapsDlg.h"

#include "forms/kit/AnchorFmt.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringTable.h"

namespace {

constexpr UINT kIdsFirstSnapType = 27442; // "topLeft" .. "middle" (27450)
constexpr UINT kIdcSeparator = 27686;
// The labels beside the fields.
constexpr UINT kLabelIds[] = {27752, 27753, 27754, 27755, 27756, 27757, 27758};

CString SnapTypeName(int type)
{
    if (type < 0 || type >= kSnapTypeCount)
        return CString();
    return AfxLoadString(kIdsFirstSnapType + static_cast<UINT>(type));
}

} // namespace

// --- List box ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnchorSnapListBox, CHyperListBox)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CAnchorSnapListBox::DrawEntry(CDC* dc, const CRect& rect, CObject* item)
{
    const auto* snap = static_cast<const CAnchorSnap*>(item);
    if (!snap)
        return;
    CString id;
    id.Format("%d", snap->m_nId);
    const CSize idExtent = dc->GetTextExtent(id);
    dc->TextOut(rect.left + 2, rect.top + (rect.Height() - idExtent.cy) / 2, id);
    const CString type = SnapTypeName(snap->m_nType);
    const COLORREF old = dc->SetTextColor(kTypeColor);
    const CSize extent = dc->GetTextExtent(type);
    dc->TextOut(rect.right - 2 - extent.cx, rect.top + (rect.Height() - extent.cy) / 2, type);
    dc->SetTextColor(old);
}

void CAnchorSnapListBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Typing in the list picks a type: the keys go on to the Type combo.
    CWnd* parent = GetParent();
    CWnd* type = parent ? parent->GetDlgItem(CAnchorSnapsDlg::IDC_TYPE) : nullptr;
    if (!type || !type->IsWindowEnabled()) {
        Default();
        return;
    }
    type->SetFocus();
    type->SendMessage(WM_CHAR, ch, static_cast<LPARAM>((flags << 16) | (repeat & 0xFFFF)));
}

// --- Number fields -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnchorNumberEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CAnchorNumberEdit::OnChar(UINT ch, UINT, UINT)
{
    // Control characters (backspace, the clipboard keys) pass.
    if (ch < 0x20 || ch == '-' || (ch >= '0' && ch <= '9'))
        Default();
}

// --- Dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnchorSnapsDlg, CHyperListDlg)
    ON_CBN_SELCHANGE(CAnchorSnapsDlg::IDC_TYPE, OnTypeChange)
    ON_BN_CLICKED(CAnchorSnapsDlg::IDC_USE_COLOR, OnUseColor)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CAnchorSnapsDlg::CAnchorSnapsDlg(CAnchorFmt* format, CWnd* parent) : CHyperListDlg(IDD, parent), m_pFmt(format)
{
    // The working copy is of the edited list's own class.
    if (m_pFmt) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(m_pFmt->GetRuntimeClass()->m_lpszClassName);
        CObject* made = cls ? cls->CreateObject() : nullptr;
        m_pWork = dynamic_cast<CAnchorFmt*>(made);
        if (!m_pWork) {
            delete made;
            m_pWork = new CAnchorFmt;
        }
        m_pWork->CopyFrom(m_pFmt);
    }
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), kIdcSeparator, static_cast<UINT>(IDC_ADD),
                    static_cast<UINT>(IDC_DELETE), static_cast<UINT>(IDC_UP), static_cast<UINT>(IDC_DOWN)})
        AddControl(id, H::Shift, V::Fixed);
    AddControl(IDC_LIST, H::Expand, V::Expand);
    AddControl(IDC_TYPE, H::Expand, V::Shift);
    AddControl(IDC_TIP, H::Expand, V::Shift);
    for (UINT id : {static_cast<UINT>(IDC_DX), static_cast<UINT>(IDC_DY), static_cast<UINT>(IDC_BY_PIXEL),
                    static_cast<UINT>(IDC_MAX_IN), static_cast<UINT>(IDC_MAX_OUT),
                    static_cast<UINT>(IDC_GRID_OFFSET), static_cast<UINT>(IDC_USE_COLOR),
                    static_cast<UINT>(IDC_COLOR)})
        AddControl(id, H::Fixed, V::Shift);
    for (UINT id : kLabelIds)
        AddControl(id, H::Fixed, V::Shift);
}

CAnchorSnapsDlg::~CAnchorSnapsDlg() { delete m_pWork; }

void CAnchorSnapsDlg::DoDataExchange(CDataExchange* dx)
{
    CHyperListDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_TYPE, m_nType);
    DDX_Text(dx, IDC_DX, m_dX);
    DDV_MinMaxInt(dx, m_dX, -100, 100);
    DDX_Text(dx, IDC_DY, m_dY);
    DDV_MinMaxInt(dx, m_dY, -100, 100);
    DDX_Check(dx, IDC_BY_PIXEL, m_bByPixel);
    DDX_Text(dx, IDC_MAX_IN, m_nMaxIn);
    DDV_MinMaxInt(dx, m_nMaxIn, -1, 99);
    DDX_Text(dx, IDC_MAX_OUT, m_nMaxOut);
    DDV_MinMaxInt(dx, m_nMaxOut, -1, 99);
    DDX_Text(dx, IDC_GRID_OFFSET, m_nGridOffset);
    DDV_MinMaxInt(dx, m_nGridOffset, 0, 100);
    DDX_Check(dx, IDC_USE_COLOR, m_bUseColor);
    DDX_Text(dx, IDC_TIP, m_strTip);
}

BOOL CAnchorSnapsDlg::InitControls()
{
    m_typeCombo.SubclassDlgItem(IDC_TYPE, this);
    m_typeCombo.ResetContent();
    for (int type = 0; type < kSnapTypeCount; ++type)
        m_typeCombo.AddString(SnapTypeName(type));
    m_colorCombo.SubclassDlgItem(IDC_COLOR, this);
    m_colorCombo.Fill(TRUE);
    const UINT numberIds[] = {IDC_DX, IDC_DY, IDC_MAX_IN, IDC_MAX_OUT, IDC_GRID_OFFSET};
    for (int i = 0; i < 5; ++i) {
        m_numberEdits[i].SubclassDlgItem(numberIds[i], this);
        m_numberEdits[i].LimitText(kNumberChars);
    }
    CRect client;
    GetClientRect(&client);
    m_nLastWidth = client.Width();
    return TRUE;
}

void CAnchorSnapsDlg::FillList()
{
    if (m_pWork) {
        // The list box owns the records from now on; OK gives them back.
        CObArray& items = m_pWork->GetItems();
        for (int i = 0; i < items.GetSize(); ++i)
            if (CObject* record = items.GetAt(i))
                m_list.AddString(reinterpret_cast<LPCTSTR>(record));
        items.RemoveAll();
    }
    m_nCurrent = m_list.GetCount() > 0 ? 0 : -1;
    CHyperListDlg::FillList();
}

void CAnchorSnapsDlg::ShowValues(const CAnchorSnap* snap)
{
    if (snap) {
        m_nType = snap->m_nType;
        m_dX = snap->m_dX;
        m_dY = snap->m_dY;
        m_bByPixel = snap->m_bByPixel ? TRUE : FALSE;
        m_nMaxIn = snap->m_nMaxSnappedIn;
        m_nMaxOut = snap->m_nMaxSnappedOut;
        m_nGridOffset = snap->m_nGridOffset;
        m_bUseColor = snap->m_bUseColor ? TRUE : FALSE;
        m_strTip = snap->m_strTip;
    } else {
        m_nType = -1;
        m_dX = 0;
        m_dY = 0;
        m_bByPixel = FALSE;
        m_nMaxIn = 99;
        m_nMaxOut = 99;
        m_nGridOffset = 0;
        m_bUseColor = FALSE;
        m_strTip.Empty();
    }
    UpdateData(FALSE);
    m_colorCombo.SelectColor(snap ? snap->m_clrColor : CHyperColorCombo::kAutomatic);
}

void CAnchorSnapsDlg::EnableFields(BOOL selected)
{
    for (UINT id : {static_cast<UINT>(IDC_TYPE), static_cast<UINT>(IDC_DX), static_cast<UINT>(IDC_DY),
                    static_cast<UINT>(IDC_BY_PIXEL), static_cast<UINT>(IDC_MAX_IN), static_cast<UINT>(IDC_MAX_OUT),
                    static_cast<UINT>(IDC_TIP), static_cast<UINT>(IDC_USE_COLOR)})
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->EnableWindow(selected);
    const BOOL colour = selected && IsDlgButtonChecked(IDC_USE_COLOR);
    for (UINT id : {static_cast<UINT>(IDC_GRID_OFFSET), static_cast<UINT>(IDC_COLOR)})
        if (CWnd* field = GetDlgItem(static_cast<int>(id)))
            field->EnableWindow(colour);
}

BOOL CAnchorSnapsDlg::Transfer(BOOL save)
{
    if (save) {
        if (!CHyperListDlg::Transfer(TRUE))
            return FALSE;
        auto* snap = static_cast<CAnchorSnap*>(GetCurrentItem());
        snap->m_nType = m_nType;
        snap->m_dX = m_dX;
        snap->m_dY = m_dY;
        snap->m_bByPixel = m_bByPixel ? TRUE : FALSE;
        snap->m_nMaxSnappedIn = m_nMaxIn;
        snap->m_nMaxSnappedOut = m_nMaxOut;
        snap->m_nGridOffset = m_nGridOffset;
        snap->m_bUseColor = m_bUseColor ? TRUE : FALSE;
        snap->m_clrColor = m_colorCombo.GetSelectedColor();
        snap->m_strTip = m_strTip;
        // The row shows the type.
        m_list.Invalidate();
        return TRUE;
    }
    CHyperListDlg::Transfer(FALSE);
    const auto* snap = static_cast<const CAnchorSnap*>(GetCurrentItem());
    ShowValues(snap);
    EnableFields(snap != nullptr);
    return TRUE;
}

CObject* CAnchorSnapsDlg::NewItem()
{
    if (!m_pWork)
        return nullptr;
    auto* snap = static_cast<CAnchorSnap*>(m_pWork->NewItem());
    snap->m_nId = m_pWork->m_nNextId++;
    return snap;
}

void CAnchorSnapsDlg::OnTypeChange()
{
    // A refused field keeps what the user typed on screen.
    if (Transfer(TRUE))
        Transfer(FALSE);
}

void CAnchorSnapsDlg::OnUseColor()
{
    if (!IsDlgButtonChecked(IDC_USE_COLOR)) {
        SetDlgItemInt(IDC_GRID_OFFSET, 0);
        m_colorCombo.SelectColor(CHyperColorCombo::kAutomatic);
    }
    if (Transfer(TRUE))
        Transfer(FALSE);
    else
        EnableFields(GetCurrentItem() != nullptr);
}

void CAnchorSnapsDlg::OnOK()
{
    // A refused field keeps the dialog open on its record.
    if (!SaveCurrent())
        return;
    if (m_pFmt) {
        m_pFmt->RemoveAll();
        m_pFmt->TakeItemsFromListBox(&m_list);
        if (m_pWork)
            m_pFmt->m_nNextId = m_pWork->m_nNextId;
    }
    CHyperListDlg::OnOK();
}

void CAnchorSnapsDlg::OnSize(UINT type, int cx, int cy)
{
    CHyperListDlg::OnSize(type, cx, cy);
    // The type names are right-aligned: a new width moves every one of them.
    if (cx != m_nLastWidth) {
        m_nLastWidth = cx;
        Invalidate();
    }
}

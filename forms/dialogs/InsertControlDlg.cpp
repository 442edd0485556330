/*
 * Lets the user pick a registered control class and reports its class id and names.
 * FillControlList makes a CObjectData record for a class; m_records owns the records and each list
 * row carries a pointer to its own. The list opens with two stock pictures, and a timer then
 * replaces them row by row with toolbox bitmaps where there are any. OnItemChanged notes the
 * chosen row, and OnOK creates the control once as a trial before copying the record into the
 * dialog's members, which ChooseOcxClass reads after DoModal.
 */
#include "forms/dialogs/InsertControlDlg.h"

#include "forms/kit/GenericOcx.h"
#include "forms/kit/NativeControl.h"
#include "forms/kit/NativeControlRegistry.h"

#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringTable.h"

// --- CObjectData ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CObjectData, CObject)

CObjectData::CObjectData() = default;

CObjectData::~CObjectData() { ReleaseInstance(); }

HRESULT CObjectData::CreateInstance(DWORD context)
{
    // An instance from an earlier call goes first, even if this call then fails.
    ReleaseInstance();
    // Only in-process creation is offered: a context without that bit fails before the registry is
    // asked.
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    const CNativeControlRegistry& registry = CNativeControlRegistry::Get();
    if (!registry.Find(m_clsid))
        return REGDB_E_CLASSNOTREG;
    m_pInstance = registry.CreateControl(m_clsid);
    if (!m_pInstance)
        return E_FAIL;
    return S_OK;
}

BOOL CObjectData::ReleaseInstance()
{
    m_pInstance.reset();
    return TRUE;
}

BOOL HasServerKey(const NativeControlClass& entry) { return !entry.serverPath.IsEmpty(); }

CString ShortTypeName(const CString& progId)
{
    CString name = progId;
    int point = name.Find('.');
    // A leading "Forms" is skipped: "Forms.Button.1" becomes "Button". Any other name is cut at
    // its first point, so "Tools.Gauge.1" becomes "Tools", and one without a point is kept whole.
    if (point >= 0 && name.Left(point) == "Forms") {
        name = name.Mid(point + 1);
        point = name.Find('.');
    }
    if (point >= 0)
        name = name.Left(point);
    return name;
}

// --- CInsertControlDlg ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInsertControlDlg, CNSFlexDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_NOTIFY(LVN_ITEMCHANGED, CInsertControlDlg::IDC_CONTROLS, OnItemChanged)
    ON_NOTIFY(NM_CLICK, CInsertControlDlg::IDC_CONTROLS, OnListClick)
    ON_NOTIFY(NM_DBLCLK, CInsertControlDlg::IDC_CONTROLS, OnListDblClick)
END_MESSAGE_MAP()

CInsertControlDlg::CInsertControlDlg(UINT templateId, CWnd* parent)
    : CNSFlexDialog(templateId, parent)
{
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    // The base class is named because AddControl(CObjectData*) in this class hides the base's
    // layout function.
    CNSFlexDialog::AddControl(IDOK, H::Shift, V::Fixed);
    CNSFlexDialog::AddControl(IDCANCEL, H::Shift, V::Fixed);
    CNSFlexDialog::AddControl(IDC_CONTROLS, H::Expand, V::Expand);
    CNSFlexDialog::AddControl(IDC_PATH_LABEL, H::Fixed, V::Shift);
    CNSFlexDialog::AddControl(IDC_PATH, H::Expand, V::Shift);
}

CInsertControlDlg::~CInsertControlDlg()
{
    for (CObjectData* record : m_records)
        delete record;
}

CListCtrl* CInsertControlDlg::GetList() { return DYNAMIC_DOWNCAST(CListCtrl, GetDlgItem(IDC_CONTROLS)); }

CObjectData* CInsertControlDlg::RecordOfRow(int row)
{
    CListCtrl* list = GetList();
    if (!list || row < 0 || row >= list->GetItemCount())
        return nullptr;
    return reinterpret_cast<CObjectData*>(list->GetItemData(row));
}

void CInsertControlDlg::FitColumn()
{
    CListCtrl* list = GetList();
    if (!list)
        return;
    CRect client;
    GetClientRect(&client);
    list->SetColumnWidth(0, client.Width());
}

BOOL CInsertControlDlg::OnInitDialog()
{
    CWaitCursor wait;
    CNSFlexDialog::OnInitDialog();
    CListCtrl* list = GetList();
    if (list) {
        CRect client;
        GetClientRect(&client);
        list->InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    }
    FillControlList(&m_images);
    if (list) {
        list->SetImageList(&m_images, LVSIL_SMALL);
        // Counted from the rows themselves, since excluded classes have none.
        m_nPicturesLeft = list->GetItemCount();
    }
    m_bTimerRunning = TRUE;
    SetTimer(kPictureTimer, kPictureTickMs);
    return TRUE;
}

void CInsertControlDlg::FillControlList(CImageList* images)
{
    if (images && !images->Create(kBitmapImages, 16, 100, RGB(0, 255, 0)))
        AfxMessageBox("Could not load bitmaps");
    for (const NativeControlClass* entry : CNativeControlRegistry::Get().GetClasses()) {
        auto record = std::make_unique<CObjectData>();
        record->m_strDescription = entry->description;
        record->m_clsid = entry->clsid;
        record->m_strProgId = entry->progId;
        record->m_strServerPath = entry->serverPath;
        // Every registered class is a control: its picture says whether it names its server.
        record->m_nImage = HasServerKey(*entry) ? kImageServer : kImageNoServer;
        // An excluded record is freed by its unique_ptr; an accepted one passes to AddControl.
        if (!IsExcluded(record->m_strProgId))
            AddControl(record.release());
    }
}

void CInsertControlDlg::AddControl(CObjectData* record)
{
    if (!record)
        return;
    // Stored before the list is looked up, so the destructor frees the record even when there is
    // no list.
    m_records.push_back(record);
    if (CListCtrl* list = GetList())
        list->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list->GetItemCount(), record->m_strDescription, 0, 0,
                         record->m_nImage, reinterpret_cast<LPARAM>(record));
}

void CInsertControlDlg::StopPictureTimer()
{
    if (!m_bTimerRunning)
        return;
    KillTimer(kPictureTimer);
    m_bTimerRunning = FALSE;
}

void CInsertControlDlg::OnTimer(UINT_PTR id)
{
    // KillTimer does not take back a WM_TIMER already queued, so the flag is tested as well.
    if (id != kPictureTimer || !m_bTimerRunning) {
        CNSFlexDialog::OnTimer(id);
        return;
    }
    CListCtrl* list = GetList();
    if (!list || m_nPicturesLeft <= 0) {
        StopPictureTimer();
        return;
    }
    // Rows are taken from the top: with 5 rows, 5 left gives row 0 and 4 left gives row 1. The
    // count drops before anything can fail, so a class without a picture keeps its stock image and
    // is not tried again.
    const int row = list->GetItemCount() - m_nPicturesLeft;
    --m_nPicturesLeft;
    CObjectData* record = RecordOfRow(row);
    if (!record)
        return;
    std::unique_ptr<CBitmap> picture = LoadToolboxBitmap(StringFromCLSID(record->m_clsid));
    if (!picture)
        return;
    const int image = m_images.Add(picture.get(), RGB(192, 192, 192));
    if (image < 0)
        return;
    record->m_nImage = image;
    list->SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, record->m_strDescription, image, 0, 0,
                  reinterpret_cast<LPARAM>(record));
}

void CInsertControlDlg::OnSize(UINT type, int cx, int cy)
{
    CNSFlexDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before the list exists; FitColumn then returns without doing anything.
    FitColumn();
}

void CInsertControlDlg::OnItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Losing the selection also sends this notification; it is passed over, and m_nSelected keeps
    // the last row chosen.
    if (change && (change->uNewState & LVIS_SELECTED) != 0)
        m_nSelected = change->iItem;
    if (result)
        *result = 0;
}

void CInsertControlDlg::OnListClick(NMHDR* header, LRESULT* result)
{
    (void)header;
    if (CObjectData* record = RecordOfRow(m_nSelected))
        SetDlgItemText(IDC_PATH, record->m_strServerPath);
    if (result)
        *result = 0;
}

void CInsertControlDlg::OnListDblClick(NMHDR* header, LRESULT* result)
{
    (void)header;
    if (result)
        *result = 0;
    OnOK();
}

void CInsertControlDlg::OnOK()
{
    // Stopped before the message box, whose message loop would go on delivering ticks.
    StopPictureTimer();
    CObjectData* record = RecordOfRow(m_nSelected);
    BOOL created = FALSE;
    if (record) {
        created = SUCCEEDED(record->CreateInstance(CLSCTX_INPROC_SERVER));
        // The control was made just to see whether it can be; the caller gets the class id, not
        // this instance.
        record->ReleaseInstance();
    }
    // A missing row ends here too. The dialog closes as cancelled, so ChooseOcxClass leaves its
    // outputs untouched.
    if (!created) {
        AfxMessageBox(AfxLoadString(kIdsCannotInsert), MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return;
    }
    m_clsid = record->m_clsid;
    m_strDescription = record->m_strDescription;
    m_nImage = record->m_nImage;
    m_strTypeName = ShortTypeName(record->m_strProgId);
    m_strServerPath = record->m_strServerPath;
    EndDialog(IDOK);
}

void CInsertControlDlg::OnCancel()
{
    StopPictureTimer();
    CNSFlexDialog::OnCancel();
}

// The three output pointers must point to real objects, which are written only on OK. The dialog's
// members outlive its window, so they can still be read after DoModal.
BOOL ChooseOcxClass(CView* parent, CLSID* clsid, CString* typeName, CString* description)
{
    CInsertControlDlg dialog(CInsertControlDlg::IDD, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *clsid = dialog.m_clsid;
    *typeName = dialog.m_strTypeName;
    *description = dialog.m_strDescription;
    return TRUE;
}

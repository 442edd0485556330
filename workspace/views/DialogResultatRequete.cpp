/*
 * Shows the rows a compiled query finds, model by model, in a window that deletes itself and so
 * must be made with new. Run gives the query one model at a time; the rows come back through
 * AddRow, which stores them and puts a pointer to each in its list item, and sorting, export and
 * double click work from those pointers. Messages are pumped between models, so the window can be
 * cancelled, closed or destroyed while Run is still on the stack: m_bRunning, m_bCancel,
 * m_bCloseAfterRun and m_bDestroyed settle who ends what.
 */
#include "workspace/views/DialogResultatRequete.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/FileUtilities.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"
#include "workspace/QueryTree.h" // before the compiled query, whose lists take its nodes
#include "workspace/QueryCompiled.h"
#include "workspace/QuerySymbols.h"
#include "workspace/views/QueryDialogs.h"
#include "workspace/views/RequetesTreeView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

constexpr UINT kIdsModelColumn = kIdsModelLabel; // "Modèle"
constexpr UINT kIdsExportTitle = 254;   // "Export de la requête"
constexpr UINT kIdsProgressLine = 255;  // "Requete sur "
constexpr UINT kIdsResultsTitle = 506;  // "Requête : %s"
constexpr COLORREF kCountColour = RGB(0, 0, 255);
constexpr UINT kResultsIcon = 20383;

// The count of rows, drawn in blue.
class CCountStatic : public CWnd {
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        CWnd* parent = GetParent();
        CFont* old = parent && parent->GetFont() ? dc.SelectObject(parent->GetFont()) : nullptr;
        CRect client;
        GetClientRect(&client);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kCountColour);
        dc.DrawText(GetWindowText(), &client, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        if (old)
            dc.SelectObject(old);
    }
    // The default handling stores the new text; the invalidation then has the whole control
    // redrawn by OnPaint, so the number appears in blue.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        const LRESULT result = Default();
        Invalidate();
        return result;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountStatic, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

// A date written day/month/year, as (year, month, day); false when the text is none.
bool ReadDate(const CString& text, std::tuple<int, int, int>& date)
{
    int day = 0, month = 0, year = 0;
    if (std::sscanf(text.GetString(), "%d/%d/%d", &day, &month, &year) != 3 || day < 1 || day > 31 || month < 1 ||
        month > 12)
        return false;
    // The year comes first so that the tuple's ordinary comparison is a calendar one: 5/3/1998
    // becomes (1998, 3, 5) and sorts after 20/2/1998, which is (1998, 2, 20).
    date = {year, month, day};
    return true;
}

template <class T>
int Sign(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Lives on SortByColumn's stack: SortItems finishes before it returns, so the pointer passed as an
// LPARAM stays valid throughout the sort.
struct SortContext {
    int column;
    WORD type;
};

// a and b are the items' lParam values, the row pointers that AddRow stored, not item indexes.
int CompareRows(LPARAM a, LPARAM b, LPARAM context)
{
    const auto* sort = reinterpret_cast<const SortContext*>(context);
    const auto* left = reinterpret_cast<const CLigneResultat*>(a);
    const auto* right = reinterpret_cast<const CLigneResultat*>(b);
    return CDialogResultatRequete::CompareCells(left->GetCellText(sort->column), right->GetCellText(sort->column),
                                                sort->type);
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogResultatRequete, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_BN_CLICKED(CDialogResultatRequete::IDC_STOP, OnStop)
    ON_BN_CLICKED(CDialogResultatRequete::IDC_EXPORT, OnExport)
    ON_CBN_SELCHANGE(CDialogResultatRequete::IDC_PARAMETER, OnParameterChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, CDialogResultatRequete::IDC_RESULTS, OnColumnClick)
    ON_NOTIFY(NM_DBLCLK, CDialogResultatRequete::IDC_RESULTS, OnDoubleClick)
END_MESSAGE_MAP()

CDialogResultatRequete::CDialogResultatRequete(CRequetesTreeView* view, std::unique_ptr<CRequeteCompilee> query)
    : CDialog(IDD, nullptr), m_pView(view), m_pQuery(std::move(query))
{
    if (m_pQuery)
        m_pQuery->SetReceiver(this);
}

CDialogResultatRequete::~CDialogResultatRequete() { DeleteRows(); }

BOOL CDialogResultatRequete::CreateWindow(CWnd* parent) { return Create(IDD, parent); }

BOOL CDialogResultatRequete::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
        const int pixels = size == ICON_BIG ? 32 : 16;
        if (auto* icon = static_cast<HICON>(
                LoadImage(nullptr, MAKEINTRESOURCE(kResultsIcon), IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR))) {
            SendMessage(WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
            DestroyIcon(icon); // the window keeps its own copy
        }
    }
    m_list.SubclassDlgItem(IDC_RESULTS, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    auto* count = new CCountStatic;
    count->SubclassDlgItem(IDC_COUNT, this);
    m_count.reset(count);
    ShowQuery();
    // WM_SIZE can arrive while the dialog is being created, before the list is subclassed. OnSize
    // does no layout until this flag is set, so the first one is made by hand here.
    m_bInitialised = TRUE;
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
    // Opens with the progress text in place of the list, which stays hidden until a run completes.
    ShowRunning(TRUE);
    // Its template has no place of its own: over the program's window, not the screen's corner.
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CDialogResultatRequete::ShowQuery()
{
    CString title;
    title.Format(AfxLoadString(kIdsResultsTitle).GetString(), m_pQuery ? m_pQuery->GetName().GetString() : "");
    SetWindowText(title);
    ShowCount();
    if (CWnd* button = GetDlgItem(IDC_EXPORT))
        button->EnableWindow(FALSE);
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PARAMETER))) {
        combo->ResetContent();
        if (m_pQuery)
            for (CParametreRequete* parameter : m_pQuery->GetSymbols().GetParameters())
                combo->AddString(parameter->GetName());
        combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
    }
    // SetCurSel sends no CBN_SELCHANGE, so the value beside the box is filled by a direct call.
    OnParameterChanged();
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(0);
    m_columnTitles.RemoveAll();
    if (!m_pQuery)
        return;
    // Titles and list columns grow in step, so one index serves both. The model column goes last
    // to match the path cell that AddRow appends to each row.
    for (POSITION pos = m_pQuery->GetColumns().GetHeadPosition(); pos;) {
        const auto* node = static_cast<const CNoeudRequete*>(m_pQuery->GetColumns().GetNext(pos));
        m_columnTitles.Add(m_pQuery->GetColumnTitle(*node));
        m_list.InsertColumn(static_cast<int>(m_columnTitles.GetSize()) - 1, m_columnTitles[m_columnTitles.GetSize() - 1],
                            LVCFMT_LEFT, 100);
    }
    m_columnTitles.Add(AfxLoadString(kIdsModelColumn));
    m_list.InsertColumn(static_cast<int>(m_columnTitles.GetSize()) - 1, m_columnTitles[m_columnTitles.GetSize() - 1],
                        LVCFMT_LEFT, 250);
}

void CDialogResultatRequete::ShowCount()
{
    CString text;
    text.Format("%d", m_list.m_hWnd ? m_list.GetItemCount() : 0);
    SetDlgItemText(IDC_COUNT, text);
}

void CDialogResultatRequete::OnParameterChanged()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PARAMETER));
    CString value;
    if (combo && m_pQuery && combo->GetCurSel() >= 0) {
        CString name;
        combo->GetLBText(combo->GetCurSel(), name);
        if (CParametreRequete* parameter = m_pQuery->GetSymbols().FindParameterByName(name))
            value = parameter->GetValue();
    }
    SetDlgItemText(IDC_VALUE, value);
}

void CDialogResultatRequete::ShowRunning(BOOL running)
{
    m_list.ShowWindow(running ? SW_HIDE : SW_SHOW);
    for (UINT id : {IDC_PROGRESS, IDC_STOP})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(running ? SW_SHOW : SW_HIDE);
}

void CDialogResultatRequete::SetQuery(std::unique_ptr<CRequeteCompilee> query)
{
    // The old rows and columns go before the new query is taken over. Without a window the query
    // is only stored, and OnInitDialog shows it later.
    Clear();
    m_pQuery = std::move(query);
    if (m_pQuery)
        m_pQuery->SetReceiver(this);
    if (m_hWnd)
        ShowQuery();
}

void CDialogResultatRequete::DeleteRows()
{
    // The items hold bare pointers to the rows, so they are removed before the rows are freed.
    if (m_list.m_hWnd)
        m_list.DeleteAllItems();
    for (CLigneResultat* row : m_rows)
        delete row;
    m_rows.clear();
}

// Each access to a control is guarded by a handle test, so this also works before the window
// exists, as when SetQuery is called early.
void CDialogResultatRequete::Clear()
{
    DeleteRows();
    if (m_list.m_hWnd)
        while (m_list.GetColumnCount() > 0)
            m_list.DeleteColumn(0);
    m_columnTitles.RemoveAll();
    if (auto* combo = m_hWnd ? DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_PARAMETER)) : nullptr)
        combo->ResetContent();
    if (m_hWnd)
        SetDlgItemText(IDC_VALUE, "");
    m_pQuery.reset();
    m_strProgress.Empty();
}

CLigneResultat* CDialogResultatRequete::RowAt(int index) const
{
    return reinterpret_cast<CLigneResultat*>(m_list.GetItemData(index));
}

void CDialogResultatRequete::AddRow(std::unique_ptr<CLigneResultat> row)
{
    if (!row || !m_list.m_hWnd)
        return;
    // The path becomes the last cell before anything is shown: ShowRowObject reads it back from
    // there.
    row->AddCell(m_strModelPath, CRequeteCompilee::kText);
    // From here m_rows owns the row. If the insertion below fails, the row stays in m_rows and
    // DeleteRows still frees it.
    CLigneResultat* kept = row.release();
    m_rows.push_back(kept);
    const int index = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), kept->GetCellText(0), 0, 0, 0,
                                        reinterpret_cast<LPARAM>(kept));
    if (index < 0)
        return;
    for (int cell = 1; cell < kept->GetCellCount(); ++cell)
        m_list.SetItemText(index, cell, kept->GetCellText(cell));
}

void CDialogResultatRequete::Run(const CStringList& paths)
{
    // A second call during a run, possible while messages are pumped, does nothing.
    if (!m_pQuery || m_bRunning)
        return;
    ShowRunning(TRUE);
    m_bRunning = TRUE;
    m_bCancel = FALSE;
    BOOL ending = FALSE;
    // m_bCancel is tested before the next path is taken, so a window destroyed while messages were
    // pumped is not touched again by the loop.
    for (POSITION pos = paths.GetHeadPosition(); pos && !m_bCancel && !ending;) {
        m_strModelPath = paths.GetNext(pos);
        m_strProgress += AfxLoadString(kIdsProgressLine) + m_strModelPath + "\r\n";
        SetDlgItemText(IDC_PROGRESS, m_strProgress);
        int loaded = 0;
        if (CMessageDoc* model = CMessageDoc::GetOrLoadModel(m_strModelPath, &loaded, FALSE)) {
            m_pQuery->Run(model);
            // A model read just for this query is cleared and deleted again; one that was already
            // loaded is left alone.
            if (loaded) {
                model->ClearModel(FALSE);
                delete model;
            }
        }
        ShowCount();
        // "Annuler" and the closing of the window are heard between models.
        ending = !AfxPumpWaitingMessages();
    }
    // Cleared before DestroyWindow can be reached below, so that OnDestroy takes its ordinary
    // branch and releases the query and the rows.
    m_bRunning = FALSE;
    if (m_bDestroyed) {
        // The window went during the run: the run was the last to hold it.
        delete this;
        return;
    }
    if (CWnd* button = GetDlgItem(IDC_EXPORT))
        button->EnableWindow(m_list.GetItemCount() > 0);
    ShowRunning(FALSE);
    // A cancelled run closes the window instead of showing partial results. DestroyWindow leads to
    // PostNcDestroy, which deletes this object, so no member may be used after it.
    if (m_bCancel || ending || m_bCloseAfterRun)
        DestroyWindow();
}

// Only raises the flag: the query finishes its current model, then Run closes the window.
void CDialogResultatRequete::OnStop() { m_bCancel = TRUE; }

void CDialogResultatRequete::OnCancel()
{
    // A run in progress ends after its current model; the window goes then.
    if (m_bRunning) {
        m_bCancel = TRUE;
        m_bCloseAfterRun = TRUE;
        return;
    }
    DestroyWindow();
}

void CDialogResultatRequete::OnDestroy()
{
    if (m_bRunning) {
        // Destroyed from outside during a run: the run stops after its model
        // and releases the query, the rows and the object itself.
        m_bCancel = TRUE;
        m_bDestroyed = TRUE;
    } else {
        // Done while the child controls still exist, since WM_DESTROY reaches a parent before its
        // children are destroyed.
        Clear();
    }
    CDialog::OnDestroy();
}

// This is the last call the window makes, hence the place to delete a modeless dialog. If the
// window was destroyed during a run, Run is still executing on this object and does the deletion
// itself.
void CDialogResultatRequete::PostNcDestroy()
{
    if (m_pView)
        m_pView->ForgetResultsWindow(this);
    m_pView = nullptr;
    if (!m_bDestroyed)
        delete this;
}

void CDialogResultatRequete::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_bInitialised)
        Layout(cx, cy);
}

// Margins are in pixels: in a client area of 400 by 300 the list becomes 379 by 209, the progress
// text 379 by 185, and the stop button goes to (178, 274). In a very small window the widths and
// heights of the first two stop at zero.
void CDialogResultatRequete::Layout(int cx, int cy)
{
    auto resize = [this](UINT id, int width, int height) {
        CWnd* control = GetDlgItem(static_cast<int>(id));
        if (!control)
            return;
        CRect rect;
        // GetWindowRect answers in screen coordinates while MoveWindow on a child takes the
        // parent's, hence the conversion. The control's top left corner stays where it was.
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        control->MoveWindow(rect.left, rect.top, std::max(width, 0), std::max(height, 0));
    };
    resize(IDC_RESULTS, cx - 21, cy - 91);
    resize(IDC_PROGRESS, cx - 21, cy - 115);
    if (CWnd* stop = GetDlgItem(IDC_STOP)) {
        CRect rect;
        stop->GetWindowRect(&rect);
        stop->MoveWindow(cx / 2 - 22, cy - 26, rect.Width(), rect.Height());
    }
}

// --- Sorting -------------------------------------------------------------------------------------

int CDialogResultatRequete::CompareCells(const CString& a, const CString& b, WORD type)
{
    // The type decides the order: as integers 9 comes before 12, while as texts "12" comes before
    // "9". A date pair with an unreadable side falls through to the text comparison.
    switch (type) {
    case CRequeteCompilee::kInteger: return Sign(std::atol(a.GetString()), std::atol(b.GetString()));
    case CRequeteCompilee::kDate: {
        std::tuple<int, int, int> left, right;
        if (ReadDate(a, left) && ReadDate(b, right))
            return Sign(left, right);
        break;
    }
    case CRequeteCompilee::kReal: return Sign(std::atof(a.GetString()), std::atof(b.GetString()));
    default: break;
    }
    const int order = a.CompareNoCase(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CDialogResultatRequete::SortByColumn(int column)
{
    if (m_list.GetItemCount() == 0)
        return;
    // The row now displayed first sets the value type for the whole column, which is why an empty
    // list is turned away above.
    SortContext context{column, RowAt(0)->GetCellType(column)};
    m_list.SortItems(CompareRows, reinterpret_cast<DWORD_PTR>(&context));
}

void CDialogResultatRequete::OnColumnClick(NMHDR* header, LRESULT* result)
{
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    *result = 0;
}

// --- Showing a row's object ----------------------------------------------------------------------

void CDialogResultatRequete::ShowRowObject(int index)
{
    // Accepts any index, including the -1 that OnDoubleClick passes when nothing is selected.
    const CLigneResultat* row = index >= 0 && index < m_list.GetItemCount() ? RowAt(index) : nullptr;
    if (!row || row->GetCellCount() == 0)
        return;
    const CString path = row->GetCellText(row->GetCellCount() - 1);
    CProject& project = GetWorkspaceProject();
    BOOL newlyOpened = FALSE;
    auto* model = DYNAMIC_DOWNCAST(CMessageDoc, project.OpenOrActivateModel(path, newlyOpened, 0, CString(), TRUE));
    if (!model)
        return;
    // The row carries an object id and no pointer into the model, so this also works when the
    // model was unloaded after the run and has just been opened again.
    const CProjectObject* registration = model->GetHeader()->FindRegistrationById(row->GetObjectId());
    if (!registration)
        return;
    const CString subModel =
        CProject::GetFirstSubModelOfObject(model->GetHeader(), registration->GetTypeCode(), registration->GetName());
    // An object that has no sub-model leaves the model open with nothing centred.
    if (!subModel.IsEmpty())
        project.ShowObjectInSubModel(registration, path, subModel, 0);
}

void CDialogResultatRequete::OnDoubleClick(NMHDR* header, LRESULT* result)
{
    (void)header;
    *result = 0;
    ShowRowObject(m_list.GetNextItem(-1, LVNI_SELECTED));
}

// --- Export --------------------------------------------------------------------------------------

std::string CDialogResultatRequete::ExportText(const CStringArray& titles,
                                               const std::vector<const CLigneResultat*>& rows,
                                               const CString& delimiter, const CString& separator,
                                               const CString& escape)
{
    std::string text;
    for (int i = 0; i < titles.GetSize(); ++i) {
        if (i > 0)
            text += separator.GetString();
        text += delimiter.GetString();
        text += titles[i].GetString();
        text += delimiter.GetString();
    }
    text += "\r\n";
    const char quote = delimiter.IsEmpty() ? '\0' : delimiter[0];
    for (const CLigneResultat* row : rows) {
        for (int cell = 0; cell < row->GetCellCount(); ++cell) {
            if (cell > 0)
                text += separator.GetString();
            const CString value = row->GetCellText(cell);
            // Only text cells are quoted; numbers and dates are written bare, and an empty
            // delimiter turns quoting off for the cells altogether.
            if (row->GetCellType(cell) != CRequeteCompilee::kText || !quote) {
                text += value.GetString();
                continue;
            }
            text += quote;
            for (int i = 0; i < value.GetLength(); ++i) {
                // With a double quote as both delimiter and escape, the text a"b is written as
                // "a""b".
                if (value[i] == quote)
                    text += escape.GetString();
                text += value[i];
            }
            text += quote;
        }
        text += "\r\n";
    }
    return text;
}

BOOL CDialogResultatRequete::ExportTo(const CString& path, BOOL selectedOnly, const CString& delimiter,
                                      const CString& separator, const CString& escape)
{
    std::vector<const CLigneResultat*> rows;
    // Walks the list and not m_rows, so the file follows the order on screen after a sort.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (!selectedOnly || (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            rows.push_back(RowAt(i));
    const std::string text = ExportText(m_columnTitles, rows, delimiter, separator, escape);
    CWaitCursor wait;
    try {
        WriteFileAtomically(path, text);
    } catch (const CFileException& failure) {
        ReportFileError(path, failure);
        return FALSE;
    }
    return TRUE;
}

void CDialogResultatRequete::OnExport()
{
    if (m_list.GetItemCount() == 0)
        return;
    CDialogExportRequete options(this);
    options.m_nRows = m_list.GetSelectedCount() > 0 ? 1 : 0;
    if (options.DoModal() != IDOK)
        return;
    const BOOL selectedOnly = options.m_nRows == 1;
    // The user can ask for the selected rows while none is selected; there is then nothing to
    // write, and no file name is asked for.
    if (selectedOnly && m_list.GetSelectedCount() == 0)
        return;
    const CString title = AfxLoadString(kIdsExportTitle);
    CFileDialog dialog(FALSE, "TXT", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, AfxLoadString(kIdsTextFilter),
                       this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    ExportTo(dialog.GetPathName(), selectedOnly, options.m_strDelimiter, options.m_strSeparator,
             options.m_strEscape);
}

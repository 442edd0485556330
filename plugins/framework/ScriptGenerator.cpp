// The generation run's base, and the dialogs around a run.

#include "plugins/framework/ScriptGenerator.h"

#include "plugins/framework/L4GTextIds.h"
#include "plugins/framework/PluginApp.h"

#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <chrono>
#include <cstring>

namespace {

// Bytes kept before they go to the temporary.
constexpr size_t kFlushSize = 1 << 16;

CString ReasonOf(const CFileException& e)
{
    CString reason = e.GetErrorMessage();
    return reason.IsEmpty() ? CString::FromAnsi(e.what()) : reason;
}

// Text-mode bytes of a text: each "\n" as CRLF.
// A line feed becomes CRLF; one already after its CR stays one line end.
void AppendWithCrLf(std::string& out, const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += text[i];
    }
}

} // namespace

CScriptGenerator::CScriptGenerator(const CString& path, std::unique_ptr<CVRTypeMap> typeMap, int document)
    : m_strPath(path), m_document(document), m_typeMap(std::move(typeMap))
{
}

CScriptGenerator::~CScriptGenerator() { Close(); }

BOOL CScriptGenerator::Open()
{
    Close();
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(m_strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error)) {
        m_strError = ReasonOf(error);
        return FALSE;
    }
    m_file = std::move(file);
    m_set = std::make_unique<CAtomicFileSet>();
    m_buffer.clear();
    m_pending.clear();
    m_strError.Empty();
    return TRUE;
}

void CScriptGenerator::Close()
{
    // Whatever was not committed leaves the former files as they were.
    m_buffer.clear();
    if (m_set)
        m_set->Abort();
    m_set.reset();
    if (m_file)
        m_file->Abort();
    m_file.reset();
    m_pending.clear();
}

void CScriptGenerator::Flush()
{
    if (!m_file || m_buffer.empty())
        return;
    m_file->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_buffer.clear();
}

void CScriptGenerator::Write(const char* text)
{
    if (!m_file)
        AfxThrowFileException(CFileException::generic, -1, m_strPath);
    if (!text)
        return;
    AppendWithCrLf(m_buffer, text, std::strlen(text));
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void CScriptGenerator::Write(const CString& text)
{
    if (!m_file)
        AfxThrowFileException(CFileException::generic, -1, m_strPath);
    AppendWithCrLf(m_buffer, text.Bytes().data(), text.Bytes().size());
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void CScriptGenerator::AddFile(const CString& path, const CString& text)
{
    if (!m_set)
        AfxThrowFileException(CFileException::generic, -1, path);
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error))
        throw error;
    std::string bytes;
    AppendWithCrLf(bytes, text.Bytes().data(), text.Bytes().size());
    if (!bytes.empty())
        file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    m_set->PutAside(file.release());
    m_pending.push_back(path);
}

void CScriptGenerator::ReportFailure(const CString& path, const CString& reason)
{
    CString text;
    text.Format(AfxLoadString(kIdsL4GCannotWriteFile).GetString(), path.GetString(), reason.GetString());
    L4GMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int CScriptGenerator::Run()
{
    m_written.clear();
    if (!Open()) {
        ReportFailure(m_strPath, m_strError);
        return 0;
    }
    try {
        WriteScript();
        Flush();
        // The script last: it replaces its former file once the others did.
        m_set->Commit({m_file.release()});
        m_written.push_back(m_strPath);
        m_written.insert(m_written.end(), m_pending.begin(), m_pending.end());
        Close();
        return 1;
    } catch (const CFileException& e) {
        const CString path = e.m_strFileName.IsEmpty() ? m_strPath : e.m_strFileName;
        Close();
        ReportFailure(path, ReasonOf(e));
    } catch (const CUserException&) {
        Close();
    } catch (const CException& e) {
        Close();
        ReportFailure(m_strPath, e.GetErrorMessage().IsEmpty() ? CString::FromAnsi(e.what()) : e.GetErrorMessage());
    }
    return 0;
}

// --- End of a generation ---------------------------------------------------------------

CEndGenerationDlg::CEndGenerationDlg(CWnd* parent, const L4GEndGenerationIds& ids)
    : CDialog(ids.templateId, parent), m_ids(ids)
{
}

INT_PTR CEndGenerationDlg::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CEndGenerationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(static_cast<int>(m_ids.pathText), m_strPath);
    return TRUE;
}

// --- Progress of a reverse -------------------------------------------------------------

namespace {
CReverseProgressDlg* g_progress = nullptr;
// When the dialog last showed what is read: a person reads a few updates a
// second, and drawing one per attribute would take most of a run's time.
std::chrono::steady_clock::time_point g_lastShown;
constexpr std::chrono::milliseconds kShowEvery{50};
} // namespace

CReverseProgressDlg::CReverseProgressDlg(const L4GReverseProgressIds& ids) : m_ids(ids) {}

BOOL CReverseProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_ids.centreOnScreen)
        CenterOnScreen(*this);
    else
        CenterWindow(AfxGetMainWnd());
    SetTexts(m_strTable, m_strAttribute, m_strIndex);
    return TRUE;
}

void CReverseProgressDlg::SetTexts(const CString& table, const CString& attribute, const CString& index)
{
    m_strTable = table;
    m_strAttribute = attribute;
    m_strIndex = index;
    if (!GetSafeHwnd())
        return;
    SetDlgItemText(static_cast<int>(m_ids.tableText), m_strTable);
    SetDlgItemText(static_cast<int>(m_ids.attributeText), m_strAttribute);
    SetDlgItemText(static_cast<int>(m_ids.indexText), m_strIndex);
}

void CReverseProgressDlg::OnCancel()
{
    m_bCancelled = TRUE;
    PumpMessages();
    CDialog::OnCancel();
}

void PumpMessages() { AfxPumpWaitingMessages(); }

void CenterOnScreen(CWnd& window)
{
    // An owner without a window of its own: the screen's area.
    CWnd screen;
    window.CenterWindow(&screen);
}

void OpenReverseProgress(const L4GReverseProgressIds& ids)
{
    CloseReverseProgress();
    auto dialog = std::make_unique<CReverseProgressDlg>(ids);
    // Without its window (no template) the run goes on all the same, unseen.
    if (dialog->Create(ids.templateId, AfxGetMainWnd()))
        dialog->ShowWindow(SW_SHOW);
    g_progress = dialog.release();
    g_lastShown = {};
}

int UpdateReverseProgress(const CString& table, const CString& attribute, const CString& index)
{
    if (!g_progress)
        return 0;
    if (g_progress->IsCancelled()) {
        CloseReverseProgress();
        return 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - g_lastShown < kShowEvery)
        return 1;
    g_lastShown = now;
    g_progress->SetTexts(table, attribute, index);
    PumpMessages();
    return 1;
}

void CloseReverseProgress()
{
    CReverseProgressDlg* dialog = g_progress;
    g_progress = nullptr;
    if (!dialog)
        return;
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    delete dialog;
    // A reverse run outside the program's loop would keep each dialog's window.
    AfxDeleteEndedWindows();
}

CReverseProgressDlg* GetReverseProgress() { return g_progress; }

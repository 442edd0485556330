/*
 * Finds out which kind of model a file holds and hands it to the importer for its format and kind.
 * Run opens the file, then gets the kind from a keyword search, from the export's header or, for
 * an exchange file, directly as conceptual. Kinds are numbers throughout: 1 conceptual, 3 logical,
 * 4 processing, and 0 for a file that is not accepted. The Amc readers go on with the file already
 * open, while for the other two formats it is closed and their importers are given the path.
 * Errors thrown during an import end in Run, which reports them.
 */
#include "exchange/ImportFichier.h"

#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "exchange/ExchangeService.h"
#include "exchange/Import430MCD.h"
#include "exchange/Import430MGA.h"
#include "exchange/Import430MLR.h"
#include "exchange/ImportEchange.h"
#include "document/FileLockHost.h"
#include "foundation/FileUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "importers/porvel/PvReader.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <vector>

namespace {

enum : int {
    kDllAmcConceptualKeyword = 50097,  // "ENTITES"
    kDllAmcLogicalKeyword = 50006,     // "TABLES"
};

// Its value names the kind of model, which KindOfName turns into a number.
constexpr short kCaractModelKind = 301;
// A line of the file as one read takes it, with its terminator.
constexpr std::size_t kLineBuffer = 1024;

// Reads the characteristics of the current object or link up to its end:
// an unknown one answers none without ending it, and is passed by.
template <typename Each>
void ReadCaracts(int (*end)(), Each&& each)
{
    // One buffer serves all the reads, so the text handed to each is good only until the next
    // characteristic is read.
    static char text[kImport430TextBufferSize];
    short code = 0;
    while (!EndOfImport430()) {
        if (ReadCaract(&code, text))
            each(code, text);
        else if (end() || EndOfImport430())
            break;
    }
}

// Reads and discards, because the reader reaches the next object only by passing the
// characteristics of the current one.
void SkipCaracts(int (*end)())
{
    ReadCaracts(end, [](short, const char*) {});
}

// The Porvel 4.30 import of the model kind; null for a kind it has none of.
std::unique_ptr<CImport430> MakeImport430(int kind, const CString& path)
{
    switch (kind) {
    case 1:
        return std::make_unique<CImport430MCD>(path);
    case 3:
        return std::make_unique<CImport430MLR>(path);
    case 4:
        return std::make_unique<CImport430MGA>(path);
    default:
        return nullptr;
    }
}

} // namespace

CImportFichier::CImportFichier(int format, const CString& path) : m_nFormat(format), m_strPath(path) {}

CImportFichier::~CImportFichier()
{
    if (m_file)
        m_file->Abort();
}

BOOL CImportFichier::Open()
{
    auto file = std::make_unique<CFile>();
    CFileException error;
    // Tested before opening, so that a folder is reported as a file not found.
    if (!IsRegularFile(m_strPath)) {
        ReportFileError(m_strPath, CFileException(CFileException::fileNotFound, -1, m_strPath));
        return FALSE;
    }
    if (!file->Open(m_strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &error)) {
        ReportFileError(m_strPath, error);
        return FALSE;
    }
    // Stored only once open, so a non-null m_file is a file that was opened and has to be closed.
    m_file = std::move(file);
    m_pending.clear();
    m_pendingPos = 0;
    return TRUE;
}

bool CImportFichier::ReadLine(std::string& line)
{
    // Bytes are taken one line at a time so that the file stays at the line
    // after the last one read.
    line.clear();
    char c = 0;
    // At most 1023 characters are taken at a time: a line of 1500 comes back as 1023, then 477. An
    // empty line answers true with no text, and a last line without terminator still counts, so
    // false means the end of the file.
    while (line.size() < kLineBuffer - 1 && m_file->Read(&c, 1) == 1) {
        if (c == '\n')
            return true;
        line += c;
    }
    return !line.empty();
}

// Stops at the first line holding a keyword and leaves the file just after it, where the reader
// made in Run receives it. Zero means the end was reached without either keyword.
int CImportFichier::DetectAmcKind()
{
    const CString conceptual = GetDLLText(kDllAmcConceptualKeyword);
    const CString logical = GetDLLText(kDllAmcLogicalKeyword);
    std::string line;
    while (ReadLine(line)) {
        if (line.find(conceptual.GetString()) != std::string::npos)
            return 1;
        if (line.find(logical.GetString()) != std::string::npos)
            return 3;
    }
    return 0;
}

// Reads only the header, to fill the information dialog and learn the kind; the import itself
// starts again from the path. The header must run domain, model, then schema, and any other order
// gives 0.
int CImportFichier::PreReadPorvel()
{
    CWinApp* app = AfxGetApp();
    if (!StartImport430(m_strPath, app ? app->m_pszAppName.GetString() : "", AfxGetMainWnd()))
        return 0;
    static char text[kImport430TextBufferSize];
    short type = 0;
    int kind = 0;
    // A lambda, so that each early return still passes through EndImport430 below.
    const auto readKind = [&] {
        if (!ReadObject(&type, text) || type != kImport430Domain)
            return 0;
        SkipCaracts(EndOfObject);
        if (!ReadObject(&type, text) || type != kImport430Model)
            return 0;
        // The kind goes to the variable and the other characteristics to the dialog. If no kind is
        // given it stays 0, and Run then refuses the file.
        ReadCaracts(EndOfObject, [&](short code, const char* value) {
            if (code != kCaractModelKind) {
                SetValueDialogInfoImport(kImport430Model, code, value);
                return;
            }
            kind = CImport430::KindOfName(value, kind);
        });
        // Only this kind has these entries. They are read through without being kept, since the
        // next read expects the schema.
        if (kind == 4) {
            // The activity types come before the schema.
            while (GetIdObject() == kImport430SousType) {
                if (!ReadObject(&type, text))
                    return 0;
                while (IsLink()) {
                    Import430LinkRecord link;
                    ReadLink(&type, &link);
                    SkipCaracts(EndOfLink);
                }
            }
        }
        if (!ReadObject(&type, text) || type != kImport430Schema)
            return 0;
        SetValueDialogInfoImport(kImport430Schema, 0, text);
        ReadCaracts(EndOfObject, [](short code, const char* value) {
            SetValueDialogInfoImport(kImport430Schema, code, value);
        });
        return kind;
    };
    const int result = readKind();
    EndImport430();
    return result;
}

void CImportFichier::Run()
{
    if (!Open())
        return;
    int kind = 0;
    switch (m_nFormat) {
    case kFormatAmc:
        kind = DetectAmcKind();
        break;
    case kFormatPorvel:
        // The file is closed here because the pre-read and the import both work from the path. The
        // dialog has to exist before PreReadPorvel, which fills it, and is shown afterwards; any
        // answer but 1 ends the import without a message.
        m_file->Abort();
        m_file.reset();
        CreateDialogInfoImport(AfxGetMainWnd());
        kind = PreReadPorvel();
        if (ShowDialogInfoImport() != 1) {
            DestroyDialogInfoImport();
            return;
        }
        DestroyDialogInfoImport();
        break;
    case kFormatExchange:
        kind = 1;
        break;
    default:
        break;
    }
    // Also reached for an unknown format, which leaves the kind at 0.
    if (kind == 0) {
        AfxMessageBox(GetDLLText(kDllNotAnExportFile), MB_ICONSTOP);
        return;
    }
    try {
        if (m_nFormat == kFormatAmc && (kind == 1 || kind == 3)) {
            std::unique_ptr<CAmcReader> reader;
            if (kind == 1)
                reader = std::make_unique<CAmcReaderMCD>(m_strPath, m_file.get());
            else
                reader = std::make_unique<CAmcReaderMLR>(m_strPath, m_file.get());
            if (auto* exchange = dynamic_cast<CExchangeService*>(GetExchangeHost()))
                reader->SetProgressOpener(exchange->GetProgressOpener());
            reader->Run();
        } else if (m_nFormat == kFormatPorvel) {
            if (std::unique_ptr<CImport430> import = MakeImport430(kind, m_strPath)) {
                if (auto* exchange = dynamic_cast<CExchangeService*>(GetExchangeHost()))
                    import->SetProgressOpener(exchange->GetProgressOpener());
                import->Run();
            }
        } else if (m_nFormat == kFormatExchange) {
            if (m_file) {
                m_file->Abort();
                m_file.reset();
            }
            CImportEchange(m_strPath).Run();
        }
    } catch (const CUserException&) {
        // Cancelled, or already told.
    } catch (const CException& e) {
        e.ReportError(MB_ICONSTOP);
    } catch (const std::exception& e) {
        AfxMessageBox(CString::FromAnsi(e.what()), MB_ICONSTOP);
    }
}

// Separates a model from its file and lists it again without one; a model that has no path is left
// alone. The path is copied first because the lock is released by it. The model leaves the
// explorer while it still bears the old path and returns only once path and workspace name are
// empty.
void ReleaseEmptiedModelFile(CMessageDoc& document)
{
    const CString path = document.GetPathName();
    if (path.IsEmpty())
        return;
    CWorkspaceNotifier& workspace = GetWorkspaceNotifier();
    workspace.RemoveModelFromExplorer(&document);
    CFileLockHost* frame = GetFileLockHost();
    if (frame && frame->IsFileHeld(path))
        frame->UnlockFile(path);
    document.SetPathName(CString());
    document.SetWorkspaceName(CString()); // the file's name in the workspace
    workspace.AddModelToExplorer(&document);
}

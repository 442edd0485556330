/*
 * Turns a model into lines of text by letting its objects describe themselves. Run puts up the
 * progress window and calls ExportModel, which asks each object to export itself into this
 * receiver; the Receive methods then build the lines and pass them to WriteLine. Write failures
 * are remembered in m_bWriteFailed rather than thrown, so the caller has to check HasWriteFailed
 * as well as the result of Run before keeping the file.
 */
#include "exchange/ImpexpTextWriter.h"

#include "diagram/DiagramState.h"
#include "diagram/ModelProgress.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <memory>

namespace {

constexpr WORD kExportOrder[] = {1, 2, 12, 20, 13, 14, 15, 17, 18, 72};

CString Number(WORD value)
{
    CString text;
    text.Format("%u", static_cast<unsigned>(value));
    return text;
}

// The main window stays disabled for as long as the export runs.
class DisabledMainWindow {
public:
    DisabledMainWindow() : m_window(AfxGetMainWnd())
    {
        if (m_window)
            m_window->EnableWindow(FALSE);
    }
    ~DisabledMainWindow()
    {
        if (m_window)
            m_window->EnableWindow(TRUE);
    }
    // A copy would enable the main window again when it is destroyed, while the export still runs.
    DisabledMainWindow(const DisabledMainWindow&) = delete;
    DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;

private:
    CWnd* m_window;
};

} // namespace

CImpexpTextWriter::CImpexpTextWriter(const CString& path, CFile* output, CMessageDoc* document)
    : CImpexpImporter(document), m_strPath(path), m_pOutput(output)
{
}

CImpexpTextWriter::~CImpexpTextWriter() = default;

// The text "a:b" becomes "a\sc\b". Neither replacement holds a line feed or a ':', so the second
// pass leaves the output of the first alone.
CString CImpexpTextWriter::Escape(const CString& text)
{
    CString result = text;
    ReplaceAll(result, "\n", "\\eol\\");
    ReplaceAll(result, ":", "\\sc\\");
    return result;
}

void CImpexpTextWriter::WriteLine(const CString& line)
{
    if (!m_pOutput)
        return;
    const CString ended = line + "\r\n";
    try {
        m_pOutput->Write(ended.GetString(), static_cast<UINT>(ended.GetLength()));
    } catch (const CFileException& error) {
        // One message for the export, not one per line; the old file stays.
        if (!m_bWriteFailed)
            ReportFileError(m_strPath, error);
        m_bWriteFailed = TRUE;
    }
}

// An object of type 2 named "A:B" gives "AO:2:A\sc\B".
WORD CImpexpTextWriter::ReceiveObject(const CImpexpObject& object)
{
    WriteLine("AO:" + Number(object.typeCode) + ":" + Escape(object.name));
    return 0;
}

WORD CImpexpTextWriter::ReceiveObjectCaract(const CImpexpCaract& caract)
{
    if (!caract.text.IsEmpty())
        WriteLine("  UO::" + Number(caract.code) + ":" + Escape(caract.text));
    return 0;
}

// A link with a missing end writes nothing, as the type and name of both ends are needed. Kind 5
// from type 1 "X" to type 2 "Y" with no text gives "AL:5:1:X:2:Y:".
WORD CImpexpTextWriter::ReceiveLink(const CImpexpLink& link)
{
    if (!link.first || !link.second)
        return 0;
    WriteLine("AL:" + Number(link.kind) + ":" + Number(link.first->GetTypeCode()) + ":"
              + Escape(link.first->GetName()) + ":" + Number(link.second->GetTypeCode()) + ":"
              + Escape(link.second->GetName()) + ":" + Escape(link.text));
    return 0;
}

WORD CImpexpTextWriter::ReceiveLinkCaract(const CImpexpCaract& caract)
{
    if (!caract.text.IsEmpty())
        WriteLine("  UL::" + Number(caract.code) + ":" + Escape(caract.text));
    return 0;
}

void CImpexpTextWriter::ShowProgress(CWnd*, const CString& caption)
{
    if (!m_pProgress)
        return;
    m_pProgress->SetLine(0, caption);
}

void CImpexpTextWriter::ExportModel(CWnd* progressParent)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    CObList objects;
    for (WORD typeCode : kExportOrder) {
        document->CollectObjectsOfType(typeCode, &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            // "Annuler" on the progress window ends the export; the caller keeps the old file.
            if (m_pProgress && PumpMessagesCheckCancel())
                AfxThrowUserException();
            if (auto* object = DYNAMIC_DOWNCAST(CMessageObject, objects.GetNext(pos)))
                object->ExportObject(this, progressParent);
        }
    }
}

BOOL CImpexpTextWriter::Run(const ProgressOpener& openProgress)
{
    // Declared first, so destroyed last: the main window is enabled again only after the progress
    // window is gone and the wait cursor has ended.
    DisabledMainWindow disabled;
    CWaitCursor wait;
    CWnd* parent = DiagramWindowOf(GetFirstDiagramState(GetDocument()));
    std::unique_ptr<CModelProgress> progress;
    BOOL done = FALSE;
    try {
        if (openProgress)
            progress.reset(openProgress(parent));
        if (progress) {
            progress->SetLine(0, CString());
            progress->SetLine(1, m_strPath);
        }
        m_pProgress = progress.get();
        ExportModel(parent);
        done = TRUE;
    } catch (...) {
        // A failure or a cancel ends the export quietly; what was written is
        // not kept (see HasWriteFailed).
        m_bWriteFailed = TRUE;
    }
    // Cleared before `progress` deletes the window at the end of the scope, or a later
    // ShowProgress would use a dead pointer.
    m_pProgress = nullptr;
    return done;
}

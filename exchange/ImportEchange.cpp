/*
 * Fills a new conceptual model from a record file through a callback that knows its model only by
 * a context number. Run opens the model and ReadInto registers it under a fresh context, which
 * must stay registered while the library reads and while the queued records are replayed. Each
 * record then passes from ImportRecordCallback to HandleRecord, which turns it into a call on the
 * model's importer. Run keeps the model only if the read succeeded and the importer did not fill
 * up.
 */
#include "exchange/ImportEchange.h"

#include "document/ImpexpImporter.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "importers/records/VRImport.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cerrno>
#include <sys/stat.h>
#include <unordered_map>

namespace {

// The models of the running imports by context: a record reaches only the
// model its run made.
std::unordered_map<WORD, CMessageDoc*>& Runs()
{
    static std::unordered_map<WORD, CMessageDoc*> runs;
    return runs;
}

// Counts on from run to run, so the number of a finished run comes up again only after the counter
// wraps.
WORD g_lastContext = 0;

// Holds a context number for a document as long as the object lives. It cannot be copied, because
// the end of a copy would remove the entry while the run still needs it.
class RunRegistration {
public:
    explicit RunRegistration(CMessageDoc* document)
    {
        // The counter is a WORD: after 65535 it wraps to 0, which is passed over, and the next try
        // is 1, unless a running import holds it.
        do {
            m_context = ++g_lastContext;
        } while (m_context == 0 || Runs().count(m_context));
        Runs()[m_context] = document;
    }
    ~RunRegistration() { Runs().erase(m_context); }
    RunRegistration(const RunRegistration&) = delete;
    RunRegistration& operator=(const RunRegistration&) = delete;
    WORD GetContext() const { return m_context; }

private:
    WORD m_context = 0;
};

CString TextOf(const char* text) { return text ? CString::FromAnsi(text) : CString(); }

// By type and name; a qualified name ("owner.item") is also found by its item part.
CMessageObject* ResolveEnd(CMessageDoc* document, WORD typeCode, const char* name)
{
    const CString full = CImpexpImporter::Unescape(TextOf(name));
    if (CMessageObject* found = document->FindObject(typeCode, full))
        return found;
    // The cut is at the first dot: "CLIENT.NAME" is tried whole, then as "NAME", while "a.b.c"
    // falls back to "b.c".
    const int dot = full.Find('.');
    return dot < 0 ? nullptr : document->FindObject(typeCode, full.Mid(dot + 1));
}

WORD HandleRecord(const ImportRecord& record, CMessageDoc* document, CImpexpImporter* importer)
{
    switch (record.kind) {
    case 1: {
        CImpexpObject object;
        object.typeCode = record.code;
        object.name = TextOf(record.text1);
        return importer->ReceiveObject(object);
    }
    case 2:
    case 5: {
        CImpexpCaract caract;
        caract.owner = record.code;
        caract.code = record.code2;
        caract.text = TextOf(record.text1);
        if (record.kind == 2)
            importer->ReceiveObjectCaract(caract);
        else
            importer->ReceiveLinkCaract(caract);
        return 0;
    }
    case 3:
        if (CMessageObject* object = document->FindObject(record.code, CImpexpImporter::Unescape(TextOf(record.text1))))
            importer->FileObject(object);
        return 0;
    case 4:
    case 6: {
        CMessageObject* first = ResolveEnd(document, record.code2, record.text1);
        CMessageObject* second = ResolveEnd(document, record.code3, record.text2);
        // One missing end is enough to queue the record. ReadInto has it replayed through the same
        // callback, so it comes back here and its ends are looked up again.
        if (!first || !second) {
            importer->QueueRecord(record);
            return 0;
        }
        if (record.kind == 6)
            return 0;
        CImpexpLink link;
        link.kind = record.code;
        link.first = first;
        link.second = second;
        link.value1 = record.value1;
        link.value2 = record.value2;
        link.value3 = record.value3;
        link.text = CImpexpImporter::Unescape(TextOf(record.text3));
        return importer->ReceiveLink(link);
    }
    case 12:
        importer->Reset();
        return 0;
    default:
        return 0;
    }
}

} // namespace

WORD ImportRecordCallback(ImportRecord* record)
{
    if (!record)
        return 0;
    try {
        const auto run = Runs().find(record->context);
        if (run == Runs().end() || !run->second)
            return 0;
        CImpexpImporter* importer = run->second->GetImporter();
        // Once the importer is full the remaining records are dropped without a message; Run tells
        // the user once the read is over.
        if (importer->IsFull())
            return 0;
        return HandleRecord(*record, run->second, importer);
    } catch (...) {
        return 0;
    }
}

int CImportEchange::ReadInto(CMessageDoc* document, const CString& path)
{
    CImpexpImporter* importer = document->GetImporter();
    importer->Reset();
    RunRegistration registration(document);
    VRIMPORT_ActivateVandrelCallbackImportFunction(ImportRecordCallback);
    const int read = VRIMPORT_Import(ToNativePath(path).c_str(), registration.GetContext());
    if (read)
        importer->ReplayPending(ImportRecordCallback);
    return read;
}

CMessageDoc* CImportEchange::Run()
{
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* conceptual = application ? application->GetDocTemplate(CMessageDoc::kConceptual) : nullptr;
    auto* document = conceptual ? dynamic_cast<CMessageDoc*>(conceptual->OpenDocumentFile(nullptr)) : nullptr;
    if (!document)
        return nullptr;
    CImpexpImporter* importer = document->GetImporter();
    const int read = ReadInto(document, m_strPath);
    if (read && !importer->IsFull())
        return document;
    // Zero means the read failed. If stat fails too, errno gives the cause; if the file can be
    // reached, its content is reported as invalid.
    if (!read) {
        struct stat status {};
        const int cause = ::stat(ToNativePath(m_strPath).c_str(), &status) != 0
                              ? CFileException::OsErrorToException(errno)
                              : CFileException::invalidFile;
        ReportFileError(m_strPath, CFileException(cause, -1, m_strPath));
    } else {
        AfxMessageBox(AfxLoadString(kIdsFileTooLarge), MB_ICONEXCLAMATION);
    }
    // Drops the partly filled model. The modified flag is cleared before closing, and document is
    // not used after OnCloseDocument.
    importer->Reset();
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
    return nullptr;
}

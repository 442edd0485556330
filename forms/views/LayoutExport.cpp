/*
 * Turns a form document into the text of an RCDATA block and saves it under a name the user picks.
 * SaveFormAsResource drives the export: it asks for the target, has the document serialized into a
 * temporary file, reads that back and lets WriteRcData format it into an atomic target file, which
 * is committed only after a complete write. The temporary file is removed on each way out after it
 * was made, and its reader is closed first. CopyResourceToFile stands apart and goes the other
 * way, from a resource of the program to a file.
 */
#include "forms/views/LayoutExport.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A form archive is a few hundred kilobytes; a file far larger is not one.
constexpr size_t kMaxArchiveBytes = 256u << 20;
// Five words are ten archive bytes to a line.
constexpr int kWordsPerLine = 5;

void RemoveQuietly(const CString& path)
{
    if (path.IsEmpty())
        return;
    try {
        CFile::Remove(path);
    } catch (const CFileException&) {
        // Already gone: nothing stays behind either way.
    }
}

// The ids run in a fixed order from the first one; the failure text is the fifth, hence + 4.
void ShowFailure(UINT firstStringId)
{
    AfxMessageBox(AfxLoadString(firstStringId + 4), MB_OK | MB_ICONEXCLAMATION);
}

// The part after the last "\" or "/", else after the last ":".
CString FileNameOf(const CString& path)
{
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    // With no separator at all ReverseFind gives -1 and Mid(0) returns the whole text.
    // "C:form.rc2" gives "form.rc2".
    if (cut < 0)
        cut = path.ReverseFind(':');
    return path.Mid(cut + 1);
}

} // namespace

CString MakeResourceName(const CString& fileName)
{
    CString name = FileNameOf(fileName);
    // Only the last extension goes: "main.old.rc2" becomes IDU_MAIN.OLD.
    const int point = name.ReverseFind('.');
    // A name that begins with its only point keeps it.
    if (point > 0)
        name = name.Left(point);
    name.MakeUpper();
    return "IDU_" + name;
}

CString FormatRcData(const void* bytes, size_t count, const CString& resourceName)
{
    if (!bytes || count == 0)
        return CString();
    const auto* data = static_cast<const BYTE*>(bytes);
    std::string text;
    // Two bytes become eight characters such as "0x0201, ", so four per byte. The line breaks come
    // on top, and the string grows by itself for them.
    text.reserve(count * 4 + 64);
    text += static_cast<const char*>(resourceName);
    text += " RCDATA\r\nBEGIN";
    // Rounded up: the three bytes 01 02 03 make two words, 0x0201 and 0x0003.
    const size_t words = (count + 1) / 2;
    char word[16];
    for (size_t i = 0; i < words; ++i) {
        if (i % kWordsPerLine == 0)
            text += "\r\n\t";
        // An odd last byte is padded with a zero high byte.
        const unsigned low = data[2 * i];
        const unsigned high = 2 * i + 1 < count ? data[2 * i + 1] : 0u;
        std::snprintf(word, sizeof word, "0x%04x, ", low | (high << 8));
        text += word;
    }
    text += "\r\nEND\r\n";
    return CString(text.c_str());
}

BOOL WriteRcData(CFile* source, const CString& resourceName, CFile* target)
{
    if (!source || !target)
        return FALSE;
    std::string bytes;
    try {
        source->SeekToBegin();
        // The limit also keeps the text length within an int: 256 MB become about 1.15 billion
        // characters, line breaks included.
        if (!source->ReadRest(bytes, kMaxArchiveBytes))
            return FALSE;
    } catch (const CFileException&) {
        return FALSE;
    }
    const CString text = FormatRcData(bytes.data(), bytes.size(), resourceName);
    if (text.IsEmpty())
        return FALSE;
    // This write is outside the try block, so a failing target throws to the caller, while a
    // failing source only gives FALSE.
    target->Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
    return TRUE;
}

CString SaveDocumentToTempFile(CDocument* document)
{
    if (!document)
        return CString();
    const CString path = MakeTempFormFileName(document->GetDocTemplate(), nullptr);
    if (path.IsEmpty())
        return CString();
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        RemoveQuietly(path);
        return CString();
    }
    try {
        {
            // The inner block ends the archive's life before the file is closed. Close writes out
            // what is left in the 4096-byte buffer, and a failure there or in file.Close still
            // reaches the catch below.
            CArchive ar(&file, CArchive::store, 4096);
            ar.m_pDocument = document;
            document->Serialize(ar);
            ar.Close();
        }
        file.Close();
    } catch (const CException&) {
        file.Abort();
        RemoveQuietly(path);
        return CString();
    }
    return path;
}

BOOL SaveFormAsResource(CDocument* document, UINT firstStringId)
{
    const CString extension = AfxLoadString(firstStringId);
    const CString defaultName = AfxLoadString(firstStringId + 1);
    const CString filter = AfxLoadString(firstStringId + 2);

    // The forms directory stands for the current directory, which never changes.
    CString directory;
    if (const CHyperSettings* settings = HyperSettings())
        directory = settings->m_strDocumentDirectory;
    if (!directory.IsEmpty())
        EnsureFormDirectory(directory, FALSE);

    CFileDialog dialog(FALSE, extension, defaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (!directory.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = directory;
    // Cancelling is not a failure. The temporary file is made only after this point, so there is
    // nothing to clean up yet.
    if (dialog.DoModal() != IDOK)
        return TRUE;
    const CString chosen = dialog.GetPathName();
    if (chosen.IsEmpty())
        return TRUE;

    const CString tempPath = SaveDocumentToTempFile(document);
    if (tempPath.IsEmpty()) {
        ShowFailure(firstStringId);
        return FALSE;
    }
    CFile source;
    if (!source.Open(tempPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        RemoveQuietly(tempPath);
        ShowFailure(firstStringId);
        return FALSE;
    }
    // The script replaces the chosen file whole, or leaves it as it was.
    CAtomicFile target;
    if (!target.Open(chosen, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        source.Abort();
        RemoveQuietly(tempPath);
        ShowFailure(firstStringId);
        return FALSE;
    }
    const CString resourceName = MakeResourceName(dialog.GetFileName().IsEmpty() ? chosen : dialog.GetFileName());
    BOOL written = FALSE;
    try {
        written = WriteRcData(&source, resourceName, &target);
        // Commit is what replaces the chosen file. If it throws, written falls back to FALSE and
        // the target is aborted like any failed write.
        if (written)
            target.Commit();
    } catch (const CFileException&) {
        written = FALSE;
    }
    if (!written)
        target.Abort();
    // The reader must let go before the removal, since Windows does not delete a file that is open
    // without delete sharing.
    source.Abort();
    RemoveQuietly(tempPath);
    if (!written) {
        ShowFailure(firstStringId);
        return FALSE;
    }
    CString message;
    message.Format(AfxLoadString(firstStringId + 3), static_cast<const char*>(resourceName),
                   static_cast<const char*>(chosen), static_cast<const char*>(chosen));
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

BOOL CopyResourceToFile(const CString& resourceName, CFile* file, int* lines)
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceData(resourceName, &data, &size) || (size > 0 && !data))
        return FALSE;
    // The write comes before the count, so a write that throws leaves *lines unchanged. An empty
    // resource writes nothing and adds 0.
    if (file && size > 0)
        file->Write(data, static_cast<UINT>(size));
    if (lines)
        *lines += static_cast<int>(std::count(data, data + size, static_cast<unsigned char>('\n')));
    return TRUE;
}

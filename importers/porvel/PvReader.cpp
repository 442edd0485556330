/*
 * Puts a C interface over one export reader and one information dialog, both held in a single
 * static Library. StartImport430 creates the reader, the record calls move it forward, and
 * EndImport430 frees it. The dialog has its own create, fill, show and destroy calls and needs no
 * reader. Calls that do real work run inside Guarded, which turns an exception into a fixed
 * answer, while the flag queries read the reader directly.
 */
#include "importers/porvel/PvReader.h"

#include "importers/porvel/DialogInfoImport.h"
#include "importers/porvel/Import430Reader.h"
#include "importers/porvel/PvReaderResources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The library's state: one reader, one dialog, the buffers of the texts it
// answers, and what an import made its application name and main window.
struct Library {
    std::unique_ptr<CImport430Reader> reader;
    std::unique_ptr<CDialogInfoImport> dialog;
    char strings[kImport430StringBufferSize] = {};
    // Shared by GetSousType and GetCurrentSousType, so a call to either replaces the text the
    // other returned.
    std::string sousType;
    CString applicationName;
    CWnd* mainWindow = nullptr;
};

Library& Lib()
{
    static Library library;
    return library;
}

// Runs one export's work; whatever it throws answers `failed` instead.
template <typename R, typename F>
R Guarded(R failed, F&& work) noexcept
{
    try {
        return work();
    } catch (...) {
        return failed;
    }
}

template <typename F>
void Guarded(F&& work) noexcept
{
    try {
        work();
    } catch (...) {
    }
}

const char* SousTypeText(const CString& text)
{
    std::string& buffer = Lib().sousType;
    buffer.assign(text.GetString(), text.GetLength());
    return buffer.c_str();
}

} // namespace

extern "C" {

int StartImport430(const char* path, const char* caption, CWnd* parent)
{
    return Guarded(0, [&] {
        Library& lib = Lib();
        lib.applicationName = caption ? CString::FromAnsi(caption) : CString();
        lib.mainWindow = parent;
        // The old reader goes before the path is looked at, so a null path or a failed open leaves
        // none and later reads answer 0.
        lib.reader.reset();
        if (!path)
            return 0;
        lib.reader = std::make_unique<CImport430Reader>(CString::FromAnsi(path));
        // A header cut short also gives 1; the reader has then met the end of the file, and
        // EndOfImport430 answers 1 at once.
        return 1;
    });
}

void EndImport430()
{
    Guarded([] { Lib().reader.reset(); });
}

int EndOfImport430()
{
    // Without a reader there is nothing more to read.
    return Lib().reader ? Lib().reader->EndOfFile() : 1;
}

int IsObject()
{
    return Guarded(0, [] { return Lib().reader && Lib().reader->IsObject() ? 1 : 0; });
}

short GetIdObject()
{
    return Guarded<short>(0, [] { return Lib().reader ? Lib().reader->GetIdObject() : short{0}; });
}

int ReadObject(short* type, char* text)
{
    if (!type || !text)
        return 0;
    *type = 0;
    text[0] = '\0';
    return Guarded(0, [&] { return Lib().reader ? Lib().reader->ReadObject(*type, text) : 0; });
}

int ReadCaract(short* code, char* text)
{
    if (!code || !text)
        return 0;
    *code = 0;
    text[0] = '\0';
    // A 0 does not by itself end the record: a line with an unknown key is consumed and gives 0
    // too. At the next object or link, EndOfObject and EndOfLink become 1; at the end of the file
    // they stay as they were and EndOfImport430 answers 1, so a loop has to test for both.
    return Guarded(0, [&] { return Lib().reader ? Lib().reader->ReadCaract(*code, text) : 0; });
}

int EndOfObject()
{
    return Lib().reader && Lib().reader->EndOfObject() ? 1 : 0;
}

int IsLink()
{
    return Guarded(0, [] { return Lib().reader && Lib().reader->IsLink() ? 1 : 0; });
}

int ReadLink(short* type, Import430LinkRecord* link)
{
    if (!type || !link)
        return 0;
    *type = 0;
    std::memset(link, 0, sizeof *link);
    // An unknown link type also gives 0, although its lines are consumed and the names are filled
    // in.
    return Guarded(0, [&] { return Lib().reader ? Lib().reader->ReadLink(*type, *link) : 0; });
}

int EndOfLink()
{
    return Lib().reader && Lib().reader->EndOfLink() ? 1 : 0;
}

void SetSousType(int index, const char* text)
{
    // The sub-types live in the reader, so they are set after StartImport430 and again after each
    // new start.
    Guarded([&] {
        if (Lib().reader)
            Lib().reader->SetSousType(index, text ? CString::FromAnsi(text) : CString());
    });
}

const char* GetSousType(int index)
{
    return Guarded<const char*>("", [&] {
        return SousTypeText(Lib().reader ? Lib().reader->GetSousType(index) : CString());
    });
}

const char* GetCurrentSousType()
{
    return Guarded<const char*>("", [] {
        return SousTypeText(Lib().reader ? Lib().reader->GetCurrentSousType() : CString());
    });
}

int GetCurrentIdSousType()
{
    return Lib().reader ? Lib().reader->GetCurrentIdSousType() : 0;
}

void CreateDialogInfoImport(CWnd* parent)
{
    Library& lib = Lib();
    lib.mainWindow = parent;
    lib.dialog.reset();
    Guarded([&] { lib.dialog = std::make_unique<CDialogInfoImport>(parent); });
}

void SetValueDialogInfoImport(short objectType, short caractCode, const char* text)
{
    Guarded([&] {
        if (Lib().dialog)
            Lib().dialog->SetValue(objectType, caractCode, text ? CString::FromAnsi(text) : CString());
    });
}

int ShowDialogInfoImport()
{
    // A missing dialog or a failure counts as cancelled.
    return Guarded(2, [] { return Lib().dialog && Lib().dialog->DoModal() == IDOK ? 1 : 2; });
}

void DestroyDialogInfoImport()
{
    Guarded([] { Lib().dialog.reset(); });
}

const char* GetImpexpDLLString(int id)
{
    char* buffer = Lib().strings;
    buffer[0] = '\0';
    Guarded([&] {
        CString text;
        PvReaderLoadString(id, text);
        // Leaves room for the terminator: a text of 300 characters is cut to 254.
        const std::size_t n = std::min<std::size_t>(text.GetLength(), kImport430StringBufferSize - 1);
        std::memcpy(buffer, text.GetString(), n);
        buffer[n] = '\0';
    });
    return buffer;
}

} // extern "C"

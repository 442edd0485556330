#include "foundation/ExternalPrograms.h"

#include "records/OptionsGenerales.h"
#include "foundation/FileUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/core/StartProgram.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum : int {
    kDllNoWordProcessor = 20105,
    kDllCommandNotSent = 20108,
};

enum : UINT {
    kStrOutOfMemory = 7113,
    kStrFileNotFound = 7114,
    kStrPathNotFound = 7115,
    kStrWrongWindows = 7116,
    kStrBadExe = 7117,
    kStrUnknownExeType = 7118,
    kStrNeeds32Bit = 7119,
    kStrErrorCode = 7120,
};


// The configured word processor of a fresh installation, which names a
// program of another system.
constexpr char kWindowsWordProcessor[] = "WINWORD.EXE";
// The text editor of a fresh installation, shipped beside the program.
constexpr char kWindowsTextEditor[] = "VREDIT.EXE";


CString Quoted(const CString& path) { return path.Find(' ') >= 0 ? "\"" + path + "\"" : path; }

// The file name of a program path: the text after the last "\" (or "/").
CString ProgramFileName(const CString& program)
{
    int cut = -1;
    for (int i = 0; i < program.GetLength(); ++i) {
        if (program[i] == '\\' || program[i] == '/')
            cut = i;
    }
    return program.Mid(cut + 1);
}





// The program and arguments that open documents in this system's word
// processor: its writer when installed, else none (the desktop's opener).
bool FindSystemWordProcessor(CString& program, CStringArray& arguments)
{
    const std::string writer = FindProgramInPath("lowriter");
    if (!writer.empty()) {
        program = FromNativePath(writer);
        return true;
    }
    const std::string office = FindProgramInPath("libreoffice");
    if (!office.empty()) {
        program = FromNativePath(office);
        arguments.Add("--writer");
        return true;
    }
    return false;
}

// Starts the word processor on the document; the result as ReportWinExecError gives it.
BOOL StartWordProcessor(const CString& program, const CString& path)
{
    CString executable = program;
    CStringArray arguments;
    if (ProgramFileName(program).CompareNoCase(kWindowsWordProcessor) == 0 &&
        !FindSystemWordProcessor(executable, arguments))
        return ShellOpenFile(path, TRUE);
    arguments.Add(FromNativePath(AbsoluteDocument(path)));
    return ReportWinExecError(program + " " + Quoted(path), StartProgram(executable, arguments));
}

} // namespace

std::string AbsoluteDocument(const CString& path)
{
    std::string native = ToNativePath(path);
    if (!native.empty() && native[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        native = std::string(cwd ? cwd : ".") + "/" + native;
        std::free(cwd);
    }
    return native;
}


BOOL ReportWinExecError(const CString& commandLine, UINT result)
{
    const UINT code = result & 0xFFFFu;
    if (code > 32)
        return TRUE;
    CString reason;
    switch (code) {
    case 0:
    case 8: reason = AfxLoadString(kStrOutOfMemory); break;
    case 2: reason = AfxLoadString(kStrFileNotFound); break;
    case 3: reason = AfxLoadString(kStrPathNotFound); break;
    case 10: reason = AfxLoadString(kStrWrongWindows); break;
    case 12: reason = AfxLoadString(kStrBadExe); break;
    case 14: reason = AfxLoadString(kStrUnknownExeType); break;
    case 21: reason = AfxLoadString(kStrNeeds32Bit); break;
    default: reason.Format(AfxLoadString(kStrErrorCode), static_cast<int>(code)); break;
    }
    AfxMessageBox(commandLine + ".\n" + reason, MB_OK | MB_ICONERROR);
    return FALSE;
}

BOOL IsValidCommandFormat(const CString& format)
{
    int conversions = 0;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.GetLength() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        if (i + 1 < format.GetLength() && format[i + 1] == 's') {
            ++conversions;
            ++i;
            continue;
        }
        return FALSE;
    }
    return conversions == 1;
}

BOOL FormatCommand(const CString& format, const CString& text, CString& out)
{
    out.Empty();
    if (!IsValidCommandFormat(format))
        return FALSE;
    // Filled by hand: the format is a setting, never handed to printf.
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%') {
            out += format[i + 1] == 's' ? text : CString('%');
            ++i;
        } else {
            out += format[i];
        }
    }
    return TRUE;
}

BOOL OpenInWordProcessor(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    const COptionsGenerales* options = GetOptionsGenerales();
    const CString program = options->GetWordProcessor();
    const BOOL dde = options->GetUseDde() && !options->GetDdeApplication().IsEmpty() &&
                     !options->GetDdeTopic().IsEmpty() && !options->GetDdeMessage().IsEmpty();
    if (program.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllNoWordProcessor), MB_OK);
        return FALSE;
    }
    // There is no conversation to hold with a running word processor here:
    // it is started with the document, which it hands to a running copy. The
    // command it would have been sent must still be a sound format.
    CString command;
    if (dde && !FormatCommand(options->GetDdeMessage(), Quoted(path), command)) {
        AfxMessageBox(GetDLLText(kDllCommandNotSent), MB_OK);
        return FALSE;
    }
    return StartWordProcessor(program, path);
}

BOOL OpenWithProgram(const CString& program, const CString& path)
{
    const COptionsGenerales* options = GetOptionsGenerales();
    const BOOL dde = options->GetUseDde() && !options->GetDdeApplication().IsEmpty() &&
                     !options->GetDdeTopic().IsEmpty() && !options->GetDdeMessage().IsEmpty();
    if (dde && ProgramFileName(program) == ProgramFileName(options->GetWordProcessor()))
        return OpenInWordProcessor(path);
    // The shipped editor's Windows name (bare, any case) is the program
    // beside this one; never looked for along PATH or in the working folder.
    const CString executable =
        program.CompareNoCase(kWindowsTextEditor) == 0 ? GetProgramDirectory() + "/vredit" : program;
    CStringArray arguments;
    arguments.Add(FromNativePath(AbsoluteDocument(path)));
    const UINT result = StartProgram(executable, arguments);
    if (result > 32)
        return TRUE;
    ReportShellOpenError(program + " " + Quoted(path), static_cast<int>(result));
    return FALSE;
}

void SplitArguments(const CString& text, CStringArray& words)
{
    words.RemoveAll();
    CString word;
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.Add(word);
            word.Empty();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.Add(word);
}

BOOL StartCommand(const CString& program, const CString& argumentText)
{
    CStringArray arguments;
    SplitArguments(argumentText, arguments);
    const UINT result = StartProgram(program, arguments);
    if (result > 32)
        return TRUE;
    ReportShellOpenError(argumentText.IsEmpty() ? program : program + " " + argumentText, static_cast<int>(result));
    return FALSE;
}

#pragma once
// Handing documents to programs outside the workbench: the configured word
// processor (generated documentation, templates, attached files) and any
// given program. Programs are started with an argument list, never through a
// shell, so no file name can change what is run.

#include "platform/core/Collections.h"
#include "platform/core/StartProgram.h"
#include "platform/core/String.h"

#include <string>

// Opens the document in the configured word processor (general options).
// The program is started with the document as its argument; the Windows
// default "WINWORD.EXE" stands for the word processor of this system. An
// empty program is reported (base-library message 20105), and so is a DDE
// command that does not hold exactly one "%s" (20108). FALSE when the
// document could not be handed over (the failure was shown).
BOOL OpenInWordProcessor(const CString& path);

// Opens the file with the given program (the word processor's route when the
// program is the word processor and DDE is configured); the Windows default
// "VREDIT.EXE" (any case, without a folder) stands for the text editor
// `vredit` beside the running program. FALSE, after the
// shell-open warning with the command line standing for the path, when the
// program cannot be started.
BOOL OpenWithProgram(const CString& program, const CString& path);

// Shows why a program could not start, when the low 16 bits of `result` are
// 32 or less: the command line, ".", a line break and the text of the code,
// with the error icon. TRUE (nothing shown) above 32.
BOOL ReportWinExecError(const CString& commandLine, UINT result);

// The native form of a document path made absolute, so that a program can
// never take the document for an option.
std::string AbsoluteDocument(const CString& path);


// The words of an argument text as a command line gives them: blanks and
// tabs part them, double quotes hold blanks together (and are dropped; "" is
// an empty word). No variable, pattern or other shell syntax is read.
void SplitArguments(const CString& text, CStringArray& words);

// Starts a user's program: `program` as it stands (a path may hold blanks),
// the argument text split into words. A failure is reported as the shell's
// open would, with the command line shown: the program, a blank and the
// arguments (the program alone when they are empty). FALSE when nothing started.
BOOL StartCommand(const CString& program, const CString& argumentText);

// Whether the command format holds exactly one "%s" and no other conversion
// ("%%" stands for a percent sign).
BOOL IsValidCommandFormat(const CString& format);
// The format with its "%s" replaced by `text` and "%%" by "%"; FALSE (and
// `out` empty) when the format is not valid.
BOOL FormatCommand(const CString& format, const CString& text, CString& out);

#pragma once
// A form layout as a user-defined resource: the whole archive of a form
// document written as one RCDATA block of a resource script (".rc2") that
// another program's resource file includes. The block holds the archive
// bytes as little-endian 16-bit words, five to a line:
//
//   IDU_LAYOUT RCDATA
//   BEGIN
//   <tab>0x0201, 0x0403, 0x0605, 0x0007, <blank>
//   END
//
// Lines end in CR LF. The script is written whole or not at all.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;
class CFile;

// The strings of the export, from the first id on: default extension
// ("rc2"), default file name, file filter, success text, failure text.
constexpr UINT kIdsResourceExportFirst = 26661;
constexpr UINT kIdsResourceExportFileName = 26662;
constexpr UINT kIdsResourceExportFilter = 26663;
constexpr UINT kIdsResourceExportDone = 26664;
constexpr UINT kIdsResourceExportFailed = 26665;

// The whole command: asks for the ".rc2" file (in the forms directory by
// default), writes the document into a private temporary file, writes the
// block into the chosen file and tells the user. TRUE when the user
// cancelled or the block was written; FALSE, after the failure message,
// when anything failed. No temporary file stays behind and a failed export
// leaves the chosen file as it was.
BOOL SaveFormAsResource(CDocument* document, UINT firstStringId = kIdsResourceExportFirst);

// The document's archive in a new temporary form file (a "~VOV" name in the
// program's private temporary directory); its path, or empty when the file
// could not be made or written (nothing is left behind then).
CString SaveDocumentToTempFile(CDocument* document);

// "IDU_" and the file name without directory, upper-cased, without its
// extension when a point follows the first character: "Layout.rc2" gives
// IDU_LAYOUT, ".rc2" IDU_.RC2.
CString MakeResourceName(const CString& fileName);

// The block text of `bytes` under `resourceName`, lines ending in CR LF;
// empty for no bytes.
CString FormatRcData(const void* bytes, size_t count, const CString& resourceName);

// Reads `source` from its start and writes the block into `target`. FALSE,
// with nothing written, for an empty or unreadable source. Throws the
// target's CFileException.
BOOL WriteRcData(CFile* source, const CString& resourceName, CFile* target);

// Copies the program's user-defined resource `resourceName` (an RCDATA
// block) into `file` when one is given, and adds the number of its line
// feeds to `*lines` when asked. FALSE, with nothing written or counted, when
// the program has no such resource. Throws the file's CFileException.
BOOL CopyResourceToFile(const CString& resourceName, CFile* file, int* lines);

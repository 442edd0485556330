#pragma once
// The workspace file (".ws"): a keyword text file that keeps the shape of the
// explorer's tree (groups and their nesting), the names its models are listed
// under, the paths of its files relative to the workspace file, the models'
// reference-only flags and the groups' descriptions. Reading builds a tree of
// CVrItem entries (the root, kind 100, named after "@nom"); writing walks such
// a tree. What either needs of the project and the explorer (model headers,
// project entries, mock-ups, icons) it asks of a CWorkspaceFileHost.

#include "platform/core/File.h"
#include "platform/core/String.h"

#include <vector>

class CDocumentHeader;
class CVrItem;

// Texts of the workspace that several parts show.
inline constexpr UINT kIdsWorkspaceExtension = 18;   // "ws"
inline constexpr UINT kIdsDefaultWorkspaceName = 28; // "Espace de travail"
inline constexpr UINT kIdsWorkspaceFilter = 303;     // "Espace de travail (*.%s)"

// Results of reading.
enum : WORD {
    kWorkspaceRead = 0,
    kWorkspaceNotFound = 1,
    kWorkspaceEmpty = 2,
    kWorkspaceInUse = 3, // access refused or held by another program
    kWorkspaceBadFormat = 4,
    kWorkspaceOpenError = 5,
};

// What the workspace file asks of the workspace around it.
class CWorkspaceFileHost {
public:
    virtual ~CWorkspaceFileHost() = default;

    // --- Reading ---------------------------------------------------------------------
    // The header of the model file at `path` (a regular file), filed in the
    // workspace project under `name` and `kind`: the project's own when it
    // already has that model, else read from the file. Null (the failure
    // reported) when it cannot be read.
    virtual CDocumentHeader* OpenModelHeader(const CString& path, const CString& name, WORD kind) = 0;
    // The mock-up of the file at `path` (a regular file), named `name` and
    // included in the workspace; null when it cannot be read.
    virtual CObject* OpenMockup(const CString& path, const CString& name) = 0;
    // The explorer's image for a linked file of that path.
    virtual short GetLinkedFileImage(const CString& path) = 0;

    // --- Writing ---------------------------------------------------------------------
    // The name of the model's entry in the workspace project; FALSE when the
    // project has no entry for the model's file (the model is not written).
    virtual BOOL GetModelEntryName(const CDocumentHeader* header, CString& name) const = 0;
    // The path and name of a mock-up that belongs to the workspace; FALSE for
    // one that does not (it is not written).
    virtual BOOL GetMockupEntry(const CObject* mockup, CString& path, CString& name) const = 0;
};

// The children of an entry in the order they are shown: the explorer's tree
// control, or the entries' own lists (the default) for a tree just read.
class CWorkspaceEntries {
public:
    virtual ~CWorkspaceEntries() = default;
    virtual void GetChildren(const CVrItem& entry, std::vector<CVrItem*>& children) const;
};

class CWorkspaceFile {
public:
    // `path` is the workspace file's: stored paths are relative to it.
    CWorkspaceFile(CWorkspaceFileHost& host, const CString& path) : m_host(host), m_strPath(path) {}

    // Reads the file. A root comes back (owned by the caller) once the three
    // header lines are read, also when a later line is wrong: the entries
    // read before it stay. On a format error "Format de fichier incorrect
    // (ligne %u) !" is shown; with `report`, a file that cannot be opened
    // (1, 3, 5) is reported too. `status` is the file's as it was read.
    WORD Read(BOOL report, CVrItem*& root, CFileStatus& status);
    // The same on the file's text.
    WORD ReadText(const CString& text, CVrItem*& root);
    // The number of the line a format error was found on.
    UINT GetErrorLine() const { return m_nErrorLine; }

    // The text of one entry (several lines for a group with a description),
    // empty when the entry is not written, nor then anything below it.
    CString FormatEntryLine(UINT level, const CVrItem& entry) const;
    // The whole file: the header lines, then the entries below `root` in
    // pre-order. An entry without item data ends the walk.
    CString FormatWorkspace(const CString& name, const CVrItem& root, const CWorkspaceEntries& entries) const;
    // Writes the text as the whole file through a temporary file, keeping
    // the previous file as "<path>.bak" when `keepBackup` is set (an older
    // copy is removed otherwise). A failure is reported and leaves the file
    // and its copy as they were: FALSE. `status` is the new file's.
    BOOL Write(const CString& text, BOOL keepBackup, CFileStatus& status) const;

    // Entries deeper than this are refused as a format error: every tree
    // operation walks the entries recursively.
    static constexpr UINT kMaxDepth = 1000;

private:
    class CReader;

    CWorkspaceFileHost& m_host;
    CString m_strPath;
    UINT m_nErrorLine = 0;
};

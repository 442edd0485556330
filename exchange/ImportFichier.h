#pragma once
// The model imports of the frame's "Importer" menu: the chosen file is
// opened, the kind of model it holds is found, and the import of its format
// and kind runs. Each import builds its result in a model of that kind: 1
// conceptual, 3 logical, 4 processing.

#include "platform/core/File.h"
#include "platform/core/String.h"

#include <memory>
#include <string>

class CMessageDoc;

class CImportFichier {
public:
    enum Format : int { kFormatAmc = 1, kFormatPorvel = 2, kFormatExchange = 3 };

    CImportFichier(int format, const CString& path);
    ~CImportFichier();
    CImportFichier(const CImportFichier&) = delete;
    CImportFichier& operator=(const CImportFichier&) = delete;

    // The whole import. Its messages are shown on the way; a failure that
    // ends the import is reported with its cause, a cancel stays silent.
    void Run();

    // Opens the file for reading; a failure is reported and answers FALSE.
    BOOL Open();
    // The kind of an AMC*Designor file by the first line naming one (0 none);
    // the file is left at the line after it.
    int DetectAmcKind();
    // The kind of a Porvel 4.30 file from its first records (0 when they are
    // not a domain, a model of a known kind and a schema), filling the
    // reader's information dialog on the way.
    int PreReadPorvel();

private:
    bool ReadLine(std::string& line);

    int m_nFormat;
    CString m_strPath;
    std::unique_ptr<CFile> m_file;
    std::string m_pending;
    std::size_t m_pendingPos = 0;
};

// The current model, about to be emptied for an import into it, is no longer
// the model of its file: the file stays as it was (for the workspace as when
// its model closes) and unlocked, and the model's first save asks where.
void ReleaseEmptiedModelFile(CMessageDoc& document);

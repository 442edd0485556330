#pragma once
// The receiver that writes every exchange record as one line of the
// exchange text: "AO:" objects, "  UO::" their characteristics, "AL:"
// links, "  UL::" theirs, each ended by CR LF. A ':' and a line feed in a
// name or text are written "\sc\" and "\eol\", which the importer undoes,
// so no field is cut short. Every receive answers 0: the lines carry no id.

#include "document/ImpexpImporter.h"

#include <functional>

class CFile;
class CModelProgress;
class CWnd;

class CImpexpTextWriter : public CImpexpImporter {
public:
    // Opens the progress window of the export over the parent window, null
    // when none can be opened.
    using ProgressOpener = std::function<CModelProgress*(CWnd* parent)>;

    // Writes into `output` (opened by the caller), reporting failures under `path`.
    CImpexpTextWriter(const CString& path, CFile* output, CMessageDoc* document);
    ~CImpexpTextWriter() override;

    WORD ReceiveObject(const CImpexpObject& object) override;
    WORD ReceiveObjectCaract(const CImpexpCaract& caract) override;
    WORD ReceiveLink(const CImpexpLink& link) override;
    WORD ReceiveLinkCaract(const CImpexpCaract& caract) override;
    void ShowProgress(CWnd* progress, const CString& caption) override;

    // The whole export under a progress window showing the path (none when
    // `openProgress` is empty or opens none), the main window disabled.
    // A failure ends it quietly; FALSE then.
    BOOL Run(const ProgressOpener& openProgress);
    // The objects by type code in the order 1, 2, 12, 20, 13, 14, 15, 17,
    // 18, 72, each in model order, each writing its own lines.
    void ExportModel(CWnd* progressParent);

    // Set once a line could not be written (reported the first time).
    BOOL HasWriteFailed() const { return m_bWriteFailed; }

    // "\eol\" for a line feed, then "\sc\" for ':'.
    static CString Escape(const CString& text);

private:
    void WriteLine(const CString& line);

    CString m_strPath;
    CFile* m_pOutput = nullptr;
    CModelProgress* m_pProgress = nullptr;
    BOOL m_bWriteFailed = FALSE;
};

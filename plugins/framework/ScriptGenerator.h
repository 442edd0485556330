#pragma once
// What every generator writes through: the output path, the files of the
// run and the library's type map, and the two dialogs around a run (the
// end of a generation, the progress of a reverse).
//
// A run's files are written as a set: the script and any file beside it
// (AddFile) go to temporaries and replace the former files together only
// when WriteScript ends without error; a failed run leaves every former
// file as it was. Texts are Windows-1252 bytes; "\n" is written as CRLF.

#include "plugins/framework/TypeMaps.h"

#include "platform/core/File.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class CScriptGenerator {
public:
    // `document`: the KX document, -1 when the run has none.
    CScriptGenerator(const CString& path, std::unique_ptr<CVRTypeMap> typeMap, int document = -1);
    virtual ~CScriptGenerator(); // Close

    // Opens the script for writing (a temporary beside it). FALSE when it
    // cannot be created; the reason is kept (GetError).
    BOOL Open();
    // Gives up what the run wrote and not committed; nothing when closed.
    void Close();

    // Open, WriteScript, then the set replaces the former files. 1 when the
    // script was written; 0 when a file could not be opened or written, the
    // path and the reason shown in a message box (caption: the library's).
    virtual int Run();

    // The target's writer: writes every section through Write. Throws a
    // CException (a CFileException on a write error) to stop the run.
    virtual void WriteScript() = 0;

    // Appends to the script; each "\n" becomes CRLF.
    void Write(const CString& text);
    void Write(const char* text);
    // A file written with the script (a trigger procedure, a type library):
    // written to a temporary now, replacing `path` with the set at the end.
    // Throws CFileException when it cannot be created or written.
    void AddFile(const CString& path, const CString& text);
    // The files written by the last successful Run: the script first.
    const std::vector<CString>& GetWrittenFiles() const { return m_written; }

    const CString& GetPath() const { return m_strPath; }
    int GetDocument() const { return m_document; }
    CVRTypeMap& GetTypeMap() { return *m_typeMap; }
    const CString& GetError() const { return m_strError; }
    BOOL IsOpen() const { return m_file != nullptr; }

protected:
    // Tells the user a file of the run could not be written.
    void ReportFailure(const CString& path, const CString& reason);

    CString m_strPath;
    int m_document;
    std::unique_ptr<CVRTypeMap> m_typeMap;

private:
    void Flush();

    std::unique_ptr<CAtomicFile> m_file;
    std::unique_ptr<CAtomicFileSet> m_set;
    std::string m_buffer;
    std::vector<CString> m_pending;
    std::vector<CString> m_written;
    CString m_strError;
};

// The ids of the framework's dialogs in a library (its templates carry its
// texts; the defaults are the ids most libraries use).
struct L4GEndGenerationIds {
    UINT templateId = 115;
    UINT pathText = 1048;
};
struct L4GReverseProgressIds {
    UINT templateId = 104;
    UINT tableText = 1048;
    UINT attributeText = 1049;
    UINT indexText = 1050;
    BOOL centreOnScreen = FALSE; // else on the main window
};

// The end of a generation: the path written; "Voir fichier..." (IDOK)
// answers 1, "&Sortir" and the close box 2.
class CEndGenerationDlg : public CDialog {
public:
    explicit CEndGenerationDlg(CWnd* parent = nullptr, const L4GEndGenerationIds& ids = {});
    INT_PTR DoModal() override; // 1 or 2
    CString m_strPath;

protected:
    BOOL OnInitDialog() override;

private:
    L4GEndGenerationIds m_ids;
};

// The modeless progress of a reverse run, one per library at a time.
class CReverseProgressDlg : public CDialog {
public:
    explicit CReverseProgressDlg(const L4GReverseProgressIds& ids);
    void SetTexts(const CString& table, const CString& attribute, const CString& index);
    BOOL IsCancelled() const { return m_bCancelled; }

    CString m_strTable, m_strAttribute, m_strIndex;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override; // "Annuler": the next update answers 0

private:
    L4GReverseProgressIds m_ids;
    BOOL m_bCancelled = FALSE;
};

// Handles the messages that wait, never waiting itself.
void PumpMessages();
// Centres the window on the screen, whatever its owner.
void CenterOnScreen(CWnd& window);

// The library's progress dialog, on the main window (the caller's window).
void OpenReverseProgress(const L4GReverseProgressIds& ids = {});
// 0 when there is none or the user cancelled it (it is then destroyed); else
// shows the texts, lets waiting messages through and answers 1.
int UpdateReverseProgress(const CString& table, const CString& attribute, const CString& index);
void CloseReverseProgress();
// The open progress dialog, null when none.
CReverseProgressDlg* GetReverseProgress();

#pragma once
// The generation: a field dictionary with one field per user type, then one
// physical file per table with its fields and access keys, each object
// asked of the host by one frame; a progress window while it runs and an
// end dialog that offers the viewer of what the host made.

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CAS400Connexion;
class CVRTypeMap;

// The modeless progress of a run: three lines and "Annuler".
class CDialogGenerationAS400 : public CDialog {
public:
    CDialogGenerationAS400();
    // Line 1 to 3 takes `text`, 0 empties the three; then the waiting
    // messages go through. 0 once "Annuler" was pressed (the window is then
    // gone), else 1.
    int Update(int line, const CString& text);
    BOOL IsCancelled() const { return m_bCancelled; }

protected:
    void OnCancel() override;

private:
    BOOL m_bCancelled = FALSE;
};

// The end of a run: "&Voir" starts the viewer and the dialog stays;
// "&Sortir" (or the close box) answers 2.
class CDialogFinGenerationAS400 : public CDialog {
public:
    explicit CDialogFinGenerationAS400(CWnd* parent = nullptr);
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Starts the viewer that VRAS400.INI names in [Options] "Viewer" (an
// absolute path, without arguments); a failure, or no viewer set, is told
// in a message box.
void StartAS400Viewer();

class CAS400Generation {
public:
    enum class Result { Done, Failed, Cancelled };

    // `document`: the KX document of the call (values 500 to 502).
    CAS400Generation(CAS400Connexion& connexion, int document);
    ~CAS400Generation();

    // Progress window, connect request, dictionary, physical files, end of
    // generation. Cancelled: nothing more is sent.
    Result Run();

private:
    void Step(int line, const CString& text);
    void Step(int line, UINT textId);
    void SendDictionary();
    void SendPhysicalFiles();
    // FALSE, told, and nothing sent, when the frame would not fit.
    BOOL SendFieldDefinition(int type);
    void SendFrame();

    CAS400Connexion& m_connexion;
    int m_document;
    std::unique_ptr<CVRTypeMap> m_typeMap;
    std::unique_ptr<CDialogGenerationAS400> m_progress;
};

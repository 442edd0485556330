#pragma once
// Magic pictures: the five editors (one per kind of picture) and the
// picture builder. An editor's analysis reads the picture it holds, takes
// its flag letters into its options, builds the expanded mask and counts the
// digit positions; the builder runs it on an editor that is never shown.

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

namespace magic {

// The Alpha editor, base of the others.
class CDialogMasque : public CDialog {
public:
    explicit CDialogMasque(CWnd* parent = nullptr, UINT templateId = 114);

    // Reads m_strMasque: strips its flag letters into the options, builds
    // m_strResultat and the counts. Runs without a window too.
    virtual void AnalyseMasque();
    // Builds m_strMasqueCompose from the picture and the options.
    virtual void ComposeMasque();

    CString m_strMasque;        // the picture (edit 1001)
    CString m_strResultat;      // the expanded mask (static 1019)
    CString m_strMasqueCompose; // what OK composed
    int m_bValidation = FALSE;  // "A": automatic validation (1008)
    int m_nEntiers = 0;         // positions before the decimal point
    int m_nDecimales = 0;       // positions after it

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Takes the controls, analyses, shows the result.
    void Refresh();
    void OnPictureKillFocus() { Refresh(); }
    // The limits of the editor's own edits (the picture is limited by the base).
    virtual void LimitEdits() {}

    DECLARE_MESSAGE_MAP()
};

class CDialogMasqueLogique : public CDialogMasque {
public:
    explicit CDialogMasqueLogique(CWnd* parent = nullptr) : CDialogMasque(parent, 119) {}
    void AnalyseMasque() override;
};

class CDialogMasqueNumerique : public CDialogMasque {
public:
    explicit CDialogMasqueNumerique(CWnd* parent = nullptr);
    void AnalyseMasque() override;
    void ComposeMasque() override;

    int m_bNegatif = FALSE;       // N (1009)
    int m_bSeparateur = FALSE;    // C (1010)
    int m_bGauche = FALSE;        // L (1011)
    int m_bRemplirGauche = FALSE; // P (1012) with its character (1002)
    CString m_strCarGauche;
    int m_bRemplirZero = FALSE;   // Z (1013) with its character (1003)
    CString m_strCarZero;
    CString m_strPrefixeNegatif = "-"; // 1004, 1005
    CString m_strSuffixeNegatif;
    CString m_strPrefixePositif; // 1006, 1007
    CString m_strSuffixePositif;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void LimitEdits() override;

    DECLARE_MESSAGE_MAP()
};

class CDialogMasqueHeure : public CDialogMasque {
public:
    explicit CDialogMasqueHeure(CWnd* parent = nullptr, UINT templateId = 118) : CDialogMasque(parent, templateId) {}
    void AnalyseMasque() override;
    void ComposeMasque() override;

    int m_bRemplirZero = FALSE; // Z (1009) with its character (1002)
    CString m_strCarZero;

protected:
    void OnOK() override; // the size of a time or a date is 4
    void DoDataExchange(CDataExchange* dx) override;
    void LimitEdits() override;
    // The first pass over the picture: its flags into the options, the rest
    // kept as the picture. `compression`: "T" is a flag too (dates).
    void ReadFlags(int* compression);
};

class CDialogMasqueDate : public CDialogMasqueHeure {
public:
    explicit CDialogMasqueDate(CWnd* parent = nullptr) : CDialogMasqueHeure(parent, 117) {}
    void AnalyseMasque() override;
    void ComposeMasque() override;

    int m_bCompression = FALSE; // T (1010)

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// The editor of a kind letter (D, T, B, A, M, O, I; any other is numeric).
enum class PictureEditor { Alpha, Numeric, Logical, Date, Time };
PictureEditor EditorOfKind(char kind);

// Completes a picture or counts what it holds. `picture` empty: the default
// picture of the kind from `length` and `decimals`; else the picture's own
// counts into `whole`, `decimals` and `length` (their sum). A given picture
// is never changed. A length or decimals reading as 0 counts as empty.
void BuildMasque(CString& picture, char kind, CString& length, CString& whole, CString& decimals);

} // namespace magic

#pragma once
// The font and file choosers of the properties box: the system's dialogs
// with a "&Default" button that sets the property back to no font or no
// file. A chosen file is stored relative to the forms directory (which
// stands for the current directory) when it lies inside it, whole
// otherwise, with its case and separators as chosen. Cancel changes nothing.

#include "platform/core/String.h"
#include "platform/ui/CommonDialogs.h"

class CWnd;

// The Default button both choosers add, and its caption ("&Default").
constexpr UINT kIdDefaultButton = 28546;
constexpr UINT kIdsDefaultButton = 26629;
// The file chooser's title ("Rechercher fichier").
constexpr UINT kIdsFindFileTitle = 26630;

class CHyperFontDlg : public CFontDialog {
    DECLARE_DYNAMIC(CHyperFontDlg)
public:
    // On `lf`, with the caller's flags and those the properties box needs.
    // The owner (the properties box) is not owned.
    CHyperFontDlg(LOGFONT& lf, DWORD flags, CWnd* owner);

    // Runs the dialog. OK: `lf` holds the chosen font, TRUE. Default: `lf`
    // is zeroed (no font: height 0), TRUE. Cancel: `lf` unchanged, FALSE.
    static BOOL Run(LOGFONT& lf, CWnd* owner, DWORD flags = CF_SCREENFONTS);

    INT_PTR DoModal() override;
    BOOL IsDefaultChosen() const { return m_bDefaultChosen; }

private:
    CWnd* m_pOwner; // not owned
    BOOL m_bDefaultChosen = FALSE;
};

class CHyperFileDlg : public CFileDialog {
public:
    // An open dialog on `fileName` (a stored path: relative ones are under
    // the forms directory) with the filter ("label|patterns|...||").
    CHyperFileDlg(const CString& fileName, const CString& filter);

    // Runs the dialog. OK: `path` becomes the chosen file as stored
    // (GetStoredPath), TRUE. Default: `path` is emptied, TRUE. Cancel:
    // `path` unchanged, FALSE.
    BOOL Run(CString& path);

    INT_PTR DoModal() override;
    // The chosen path relative to the start directory when inside it.
    CString GetStoredPath() const;
    const CString& GetStartDirectory() const { return m_strStartDirectory; }
    BOOL IsClearChosen() const { return m_bClearChosen; }

private:
    CString m_strTitle;
    CString m_strStartDirectory;
    BOOL m_bClearChosen = FALSE; // Default was pressed
};

// `path` relative to `directory` when it lies in it or below it (the
// directory compared without case), else `path` as it is; the case and
// separators of `path` are kept. Empty `directory`: `path`.
CString MakePathRelativeTo(const CString& path, const CString& directory);

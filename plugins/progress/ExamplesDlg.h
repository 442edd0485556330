#pragma once
// "Rechercher" (the text to find in the trigger editor) and "Exemples de
// formats" (the FORMAT syntax of a Progress type and examples to pick from).

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <memory>
#include <vector>

namespace progress {

class CDialogRechercher : public CDialog {
public:
    explicit CDialogRechercher(CWnd* parent);
    CString m_strFind;
    int m_matchCase = 0;
    int m_wholeDocument = 0;
    int m_direction = 1; // 0 up, 1 down

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// One example: its format's and its description's string ids (0: none).
class CExempleFormat : public CObject {
public:
    CExempleFormat(UINT format, UINT description) : m_format(format), m_description(description) {}
    UINT m_format;
    UINT m_description;
};

class CListBoxExemplesFormats : public CListBox {
public:
    CListBoxExemplesFormats();
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int m_descriptionColumn = 80;

private:
    CBrush m_windowBrush;
    CBrush m_highlightBrush;
    COLORREF m_textColour;
    COLORREF m_highlightTextColour;
};

class CDialogExemplesFormats : public CDialog {
public:
    CDialogExemplesFormats(int type, CWnd* parent);
    CString m_strFormat; // the current one in, the chosen one out

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_type;
    CString m_strSyntax;
    CListBoxExemplesFormats m_list;
    std::vector<std::unique_ptr<CExempleFormat>> m_examples;
};

} // namespace progress

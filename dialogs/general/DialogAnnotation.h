#pragma once
// CDialogAnnotation: the one dialog in which long free texts are edited (the
// annotations and notes of model objects, free text figures, driver
// sections). A plain text editor with picture buttons to load, save, cut,
// copy, paste, clear and undo. It never touches the model: the caller gives
// the text before DoModal and takes it back after IDOK.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

class CFile;
class CMessageObject;

class CDialogAnnotation : public CDialog {
public:
    enum { IDD = 110 };
    enum : UINT {
        IDC_SAVE = 8800, IDC_CUT = 8801, IDC_COPY = 8802, IDC_PASTE = 8803, IDC_CLEAR = 8804, IDC_UNDO = 8805,
        IDC_VARIABLES = 8806, IDC_LOAD = 8807, IDC_SHOW_DEFINITION = 8808, IDC_TEXT = 8850,
    };
    // A loaded file holds at most this many bytes.
    static constexpr DWORD kLargestFile = 31999;
    enum class LoadResult { kLoaded, kTooLarge, kNoMemory };
    // A text file's text: its bytes up to the first zero byte; `text` is
    // unchanged unless it loaded. Throws the file's exceptions.
    static LoadResult ReadTextFile(CFile& file, CString& text);

    // Throws a resource exception when a picture of the buttons is missing.
    // With `createNow` the dialog is made at once as a modeless window.
    explicit CDialogAnnotation(CWnd* parent = nullptr, BOOL createNow = FALSE);

    // The object's annotation, or its free text under "Texte libre", edited
    // with the object's kind and name as caption; after OK (TRUE) the text is
    // written to the object, which the caller then marks as it needs.
    static BOOL EditObjectText(CWnd* parent, CMessageObject& object, BOOL annotation);

    void SetText(const CString& text) { m_strText = text; }
    // The edited text; read it only after DoModal gave IDOK.
    void GetText(CString& text) const { text = m_strText; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    void SetCaptionId(int id) { m_nCaptionId = id; }
    // The caption becomes the object's kind and name.
    void SetTitleObject(CMessageObject* object) { m_pTitleObject = object; }
    void EnableVariables(BOOL show) { m_bShowVariables = show; }
    void SetVariableCategory(WORD category) { m_wVariableCategory = category; }
    WORD GetVariableCategory() const { return m_wVariableCategory; }
    void SetFocusOnOk(BOOL focusOnOk) { m_bFocusOnOk = focusOnOk; }

    CEdit m_edit;
    CString m_strText;
    WORD m_wVariableCategory = 0;
    BOOL m_bShowVariables = FALSE;
    BOOL m_bFocusOnOk = FALSE;
    int m_nCaptionId = -1;
    // The size at opening, which is also the smallest one.
    CRect m_rectInitialWindow;
    CRect m_rectInitialClient;
    CString m_strTitle;
    CVRBitmapButton m_cut;
    CVRBitmapButton m_copy;
    CVRBitmapButton m_paste;
    CVRBitmapButton m_clear;
    CVRBitmapButton m_undo;
    CVRBitmapButton m_load;
    CVRBitmapButton m_save;
    CMessageObject* m_pTitleObject = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy);
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnClear();
    void OnUndo();
    void OnLoad();
    void OnSave();
    void OnVariables();
    // The edit fills the space below the button row, OK keeps to the right edge.
    void LayOut();
    void SendToEdit(UINT message);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CPadDoc and CPadView: a plain text file and the edit view that holds it.
// The view takes the program's fonts, tab stops and word wrap from the
// settings and keeps them up to date there; it prints a header and a footer
// (the page set-up) on every page.

#include "platform/core/CodePage.h"
#include "platform/core/Document.h"
#include "platform/core/Time.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/EditView.h"
#include "platform/ui/WindowSupport.h"

class CPadView;

class CPadDoc : public CDocument {
    DECLARE_DYNCREATE(CPadDoc)
public:
    CPadDoc() = default;

    CPadView* GetView() const;
    // Only a plain file is a text to edit (a pipe or a device would be read without end).
    BOOL OnOpenDocument(LPCTSTR path) override;
    void DeleteContents() override;
    // The text as the file holds it: a UTF-8 file stays UTF-8, any other is
    // Windows-1252; a UTF-8 text with characters Windows-1252 lacks is read
    // as its bytes, so that nothing is lost when it is saved.
    void Serialize(CArchive& ar) override;

private:
    TextEncoding m_encoding = TextEncoding::Windows1252;
};

class CPadView : public CEditView {
    DECLARE_DYNCREATE(CPadView)
public:
    // Commands of the document menu.
    enum : UINT {
        ID_SAME_FONT = 104, ID_CHOOSE_FONT = 1004, ID_SET_TABSTOPS = 1005, ID_WORD_WRAP = 1006,
        ID_CHOOSE_PRINT_FONT = 32770,
    };
    // Messages of the printer font command.
    enum : UINT { kNoPrinterDC = 4000, kNoPrinterDefaults = 4001 };
    // The most characters a text may hold.
    static constexpr UINT kMaxText = 0x7FFFFFFE;

    CPadView();
    ~CPadView() override;

    CPadDoc* GetDocument() const { return dynamic_cast<CPadDoc*>(CEditView::GetDocument()); }
    // The header or footer of `page` as printed, with the time of this print job.
    CString MakePrintTitle(const CString& pattern, const CTime& when, UINT page) const;
    const CTime& GetHeaderTime() const { return m_timeHeader; }
    const CTime& GetFooterTime() const { return m_timeFooter; }

    int OnCreate(CREATESTRUCT* cs);
    void OnRButtonDown(UINT flags, CPoint point);
    // Files dropped on the text are the main window's to open.
    void OnDropFiles(HDROP drop);
    void OnChooseFont();
    void OnChoosePrintFont();
    void OnSameFont();
    void OnSetTabStops();
    void OnWordWrap();
    void OnUpdateChoosePrintFont(CCmdUI* cmdUI);
    void OnUpdateSameFont(CCmdUI* cmdUI);
    void OnUpdateWordWrap(CCmdUI* cmdUI);

protected:
    // The command line's print goes to the printer it names.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPrintPreviewWnd* preview) override;

    DECLARE_MESSAGE_MAP()

private:
    // The page's text area once the header and footer took their place.
    CRect TextArea(CDC* dc, const CRect& page) const;
    // The font the pages are printed in: the printer font, else the display
    // font made for the printer's resolution (as tall on paper as on screen).
    CFont* PrintFont(CDC* dc);

    CFont m_font;
    CFont m_printerFont;
    CFont m_mirrorFont; // the display font of the print job being made
    CTime m_timeHeader;
    CTime m_timeFooter;
    UINT m_nPreviewPage = 0;
};

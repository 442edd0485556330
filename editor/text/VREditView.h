#pragma once
// CVREditView: the view of the built-in text editor, an edit view that
// takes its font, tab width, wrapping and print header and footer from the
// user's profile, limits its text (and what a paste may add) to
// CEditDocument::kMaxText characters, deletes a whole run of line breaks at
// once, and prints a header and a footer on every page.

#include "platform/core/CommandIds.h"
#include "platform/core/Time.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/EditView.h"

#include <memory>

class CEditDocument;
class CSQLFormater;

class CVREditView : public CEditView {
    DECLARE_DYNCREATE(CVREditView)
public:
    // Commands of the editor's menu.
    enum : UINT {
        ID_EDITOR_FONT = 20287, ID_EDITOR_TABS = 20289, ID_EDITOR_PAGE_SETUP = 20290, ID_EDITOR_WRAP = 20294,
        ID_OBJECT_LIST = kCmdObjectList,
    };
    // The error shown when a paste would make the text too long.
    enum : UINT { kPasteTooLarge = 64 };

    CVREditView();
    ~CVREditView() override;

    CEditDocument* GetDocument() const;
    const CString& GetHeader() const { return m_strHeader; }
    const CString& GetFooter() const { return m_strFooter; }
    void SetHeaderFooter(const CString& header, const CString& footer);
    // The view keeps its own copy (whoever handed it over may go first) and
    // colours its text with it, as the SQL editors colour theirs. A SQL
    // script file gets one of its own.
    void SetFormatter(const CSQLFormater& formatter);
    CSQLFormater* GetFormatter() const { return m_pFormatter.get(); }

    // Whether a paste of `clipboard` characters fits a text of `current`
    // characters; when not, `message` gets the error text with the sizes.
    static BOOL PasteFits(long long current, long long clipboard, CString* message);
    // The header (or footer) of page `page` as it is printed.
    CString MakePrintTitle(const CString& pattern, UINT page) const;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnEditPaste();
    void OnEditClear();
    void OnWrap();
    void OnUpdateWrap(CCmdUI* cmdUI);
    void OnFont();
    void OnTabs();
    void OnPageSetup();
    void OnFilePrintPreview();

protected:
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    DECLARE_MESSAGE_MAP()

private:
    // Sets the text limit that the editor promises.
    void LimitToMax();
    // The text shown in the formatter's colours (plain without one).
    void ColourWithFormatter();
    // The page's text area once the header and footer took their place.
    CRect TextArea(CDC* dc, const CRect& page) const;

    CFont m_font;
    CString m_strHeader;
    CString m_strFooter;
    CTime m_timeHeader;
    CTime m_timeFooter;
    BOOL m_bPreviewStarting = FALSE;
    BOOL m_bFirstActivation = TRUE;
    std::unique_ptr<CSQLFormater> m_pFormatter;
};

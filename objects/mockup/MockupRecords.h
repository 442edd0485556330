#pragma once
// Documentation records of mock-ups. The controls of a mock-up are form
// objects, not model objects; while a dossier is generated these small model
// objects stand in for them and answer the generator's characteristics:
// CObjetMAQEdition one control, COngletEdition one tab of a tab control,
// CColonneEdition one column of a data grid. They are never added to a
// model (type code 0) and belong to the list they are appended to.
//
// The fields come from the mock-up editor (CMockupHost::DescribeControl),
// which reads the form objects; this floor never sees them.

#include "foundation/MessageObject.h"

#include <memory>
#include <vector>

class CAssocRun;
class CDocument;

// What a control record documents, filled by the mock-up editor.
struct CMockupControlFields {
    // Which of the documented families the control belongs to.
    enum Family : int { kNotDocumented = 0, kControl = 1, kTabControl = 2, kDataGrid = 3 };
    struct Tab {
        CString caption;
        CString tooltip;
        int pageId = 0; // what the controls on its page hold as their page
    };
    struct Column {
        CString title;
        std::shared_ptr<const CAssocRun> association; // a copy of the column's
    };

    int family = kNotDocumented;
    // The tab control holding the control (0: the form) and its page's id.
    int holderTabControlId = 0;
    int tabPage = 0;
    CObject* formObject = nullptr; // not owned
    CString code;
    UINT valueRun = 0;
    BOOL hasValue = FALSE; // the control carries a value
    CString typeLabel;
    std::shared_ptr<const CAssocRun> association; // a copy of the control's; null when unbound
    LONG left = 0, top = 0, right = 0, bottom = 0;
    CString cursorLabel;
    BOOL shownAtRun = FALSE;
    BOOL shown = FALSE;
    CString tooltip;
    DWORD helpContextId = 0;
    CString fontName;
    DWORD width = 0, height = 0;
    CString tag;
    BOOL group = FALSE, tabstop = FALSE;
    // Initialize, PumpData, DblClick, MouseDown, MouseMove, MouseUp,
    // DragOver, DragDrop, Click (push buttons only); TAB characters removed.
    CString procedures[9];
    CString valueProcedure;
    CString gotoPath;
    CString items; // one per line, "\r\n" between
    CString text;
    int tabControlId = 0;
    CString annotation;
    CString freeText;
    CString associatedFile;
    BOOL associatedFileFlag = FALSE;
    std::vector<Tab> tabs;
    std::vector<Column> columns;
};

class CObjetMAQEdition : public CMessageObject {
    DECLARE_SERIAL(CObjetMAQEdition)
public:
    enum : WORD { kControls = 75, kTabControls = 90, kDataGrids = 94, kGridColumns = 95, kTabs = 96 };

    // An empty record (dynamic creation).
    CObjetMAQEdition();
    // The record of one control of the mock-up document.
    CObjetMAQEdition(CDocument* mockup, const CMockupControlFields& fields);
    ~CObjetMAQEdition() override;

    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 95 on a data grid: its columns; 96 on a tab control: its tabs.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;

    const CMockupControlFields& GetFields() const { return m_fields; }
    CDocument* GetMockup() const { return m_pMockup; }

    // Every documented control of the mock-up in `family` whose holder is
    // `holder` (and, page not -1, on the page of that id), a record each appended to
    // `query` (a CResultatRequete or a CObList), in reverse form order.
    static void CollectRecords(CDocument* mockup, int family, int holder, int page, CObject* query);
    // The family a meta-model kind asks for (75, 90, 94); kNotDocumented otherwise.
    static int FamilyOfKind(int kind);
    // "99 - HotSpot" -> "HotSpot": everything up to the first " - " removed.
    static CString WithoutPrefix(const CString& text);
    // The text of code 351: the non-empty procedures under their event names.
    static CString AllProcedures(const CMockupControlFields& fields);

private:
    CDocument* m_pMockup = nullptr; // not owned
    CMockupControlFields m_fields;
};

class COngletEdition : public CMessageObject {
    DECLARE_SERIAL(COngletEdition)
public:
    COngletEdition();
    // Tab `index` (0-based, below the tab count) of the tab control's record.
    COngletEdition(const CObjetMAQEdition& tabControl, int index);
    ~COngletEdition() override;

    // 1 the caption, 313 shows the tab's page (kind 9, no text), 341 the tooltip.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 75, 90, 94: the controls on this tab's page held by tab control `position`.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;

    int GetTabIndex() const { return m_nIndex; }
    CDocument* GetMockup() const { return m_pMockup; }
    CString GetTooltip() const { return m_strTooltip; }

private:
    CObject* m_pTabControl = nullptr; // the form object, not owned
    CDocument* m_pMockup = nullptr;   // not owned
    int m_nIndex = 0;
    int m_nPageId = 0;
    CString m_strTooltip;
};

class CColonneEdition : public CMessageObject {
    DECLARE_SERIAL(CColonneEdition)
public:
    CColonneEdition();
    explicit CColonneEdition(const CMockupControlFields::Column& column);
    ~CColonneEdition() override;

    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;

    const CAssocRun* GetAssociation() const { return m_association.get(); }

private:
    std::shared_ptr<const CAssocRun> m_association;
};

// The association's characteristics shared by controls and columns (32-34,
// 36, 39-41, 315, 316, 343, 344, 345); -1 for a code they do not answer.
int GetAssociationCharacteristic(const CAssocRun* association, WORD code, CString& text);

#pragma once
// CDialogLiensModele: the files the current model names (associated files,
// detail and reference models, linked mock-ups, subscriptions), each tested
// for existence and listed with a valid or broken mark, with the repairs:
// drop the links, move the files to another folder, point one at another
// file. The silent run at opening shows the dialog only when a link is broken.
//
// Paths are listed as the model holds them; two paths that differ only in
// case or in their separators are one file and one row.

#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

#include <map>
#include <memory>
#include <vector>

class CComboBox;
class CListCtrl;
class CDocument;
class CMessageDoc;

class CDialogLiensModele : public CDialog {
public:
    enum { IDD = 25811 };
    enum : UINT {
        IDC_LINK_TYPE = 8700,
        IDC_LINKS = 8650,
        IDC_DELETE = 26013,
        IDC_CHANGE_PATH = 26012,
        IDC_CHANGE_FILE = 26014,
    };
    // The link types, also the string ids of their labels.
    enum : UINT {
        kSubscriptions = 5500,
        kSubModels = 5501,
        kMockups = 5502,
        kObjectFiles = 5503,
        kAll = 5504,
        kButtonTargets = 5505,
    };
    // Where a path is held.
    enum LinkKind : int {
        kSubscriber = 0,      // a subscriber record of the header
        kSubscribed = 1,      // a subscription record of the header
        kMockupFile = 2,      // a linked mock-up record of the header
        kButtonTarget = 3,    // a mock-up button's target
        kObjectFile = 4,      // the file an object names (its detail path)
        kDetailModel = 5,     // a registration's detail sub-model
        kReferenceModel = 6,  // a registration's reference object
        kAssociatedFile = 7,  // the file associated with the model, a sub-model or an object
    };
    struct LinkReference {
        LinkKind kind;
        CObject* holder; // the document, a sub-model, a registration or a header record
    };
    struct LinkEntry {
        CString path; // as first met
        BOOL broken = FALSE;
        std::vector<LinkReference> references;
    };

    // `document` is the model checked (the main frame's current one).
    CDialogLiensModele(UINT linkType, BOOL silent, CWnd* parent, CMessageDoc* document);
    ~CDialogLiensModele() override;

    // Collects and tests; in silent mode with every link valid, IDOK without
    // showing anything, else the dialog's result ("Fermer": IDCANCEL).
    INT_PTR VerifyLinks();

    // The key two paths of one file share: upper case, "/" for "\".
    static CString LinkKey(const CString& path);
    // The name an object naming a file takes when the file moves: the new
    // path, then " : " and the old name's label when it had one.
    static CString RenamedObjectName(const CString& oldName, const CString& newPath);

    const std::map<CString, std::unique_ptr<LinkEntry>>& GetLinks() const { return m_links; }
    UINT GetLinkType() const { return m_nLinkType; }

protected:
    BOOL OnInitDialog() override;
    void OnLinkTypeChanged();
    void OnDeleteLinks();
    void OnChangePath();
    void OnChangeFile();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Empties the map, gathers the paths of the current link type, tests
    // them; TRUE when none is broken.
    BOOL CollectAndTest();
    void Collect();
    void AddLink(const CString& path, LinkKind kind, CObject* holder);
    void FillList();
    void Refill();
    std::vector<int> SelectedRows() const;
    LinkEntry* EntryOfRow(int row) const;
    void DeleteReference(const LinkReference& reference);
    void RepointReference(const LinkReference& reference, const CString& newPath);
    CListCtrl* List() const;
    // The main window's current mock-up, when no model is checked; null else.
    CDocument* CurrentMockup() const;

    CMessageDoc* m_pDocument;
    UINT m_nLinkType;
    BOOL m_bSilent;
    std::map<CString, std::unique_ptr<LinkEntry>> m_links;
    CImageList m_images;
};

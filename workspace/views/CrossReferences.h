#pragma once
// The cross-references pane (template 25800): for the object selected in
// the dictionary, the objects, models and mock-ups it is linked to, under a
// heading per link kind of the meta-model; a double click leads to the line's
// object, model or mock-up. The main frame places it in its docking bar
// "Références croisées" and attaches it to the dictionary view, which
// refreshes it when its selection or its tree changes.

#include "controls/workspace/CrossReferenceListBox.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CDicoView;
class CMessageObject;
class CMetaModele;

class CDialogReferencesCroisees : public CDialog {
public:
    enum : UINT { IDD = 25800, kList = 8651, kIdpNotInWorkspace = 25 };
    // The link kinds whose results name models, and mock-up files.
    enum : WORD { kModelLink = 179, kReferenceModelLink = 180, kMockupLink = 181 };
    static constexpr int kHorizontalExtent = 800;
    static constexpr int kListInset = 5;

    CDialogReferencesCroisees();
    ~CDialogReferencesCroisees() override;

    // The meta-model whose link kinds head the list.
    void SetMetaModel(const CMetaModele* metaModel) { m_pMetaModel = metaModel; }
    void AttachDictionary(CDicoView* dictionary) { m_pDictionary = dictionary; }
    CDicoView* GetDictionary() const { return m_pDictionary; }
    CCrossReferenceListBox* GetList() const { return m_pList.get(); }
    // The object the list shows; null when it is empty.
    CMessageObject* GetShownObject() const { return m_pList ? m_pList->GetObject() : nullptr; }

    BOOL OnInitDialog() override;
    // Enter and Escape never close a pane.
    void OnOK() override {}
    void OnCancel() override {}

    // Shows the links of the dictionary's selected object; with `keep`, a
    // list that already shows that object stays as it is.
    void Refresh(BOOL keep);
    // Turns the list's redrawing back on and repaints it.
    void RedrawList();
    // Lists the object's links, kind by kind; null empties the list.
    void Fill(CMessageObject* object);
    // The double click: leads to the selected line's object, model or mock-up.
    void OpenSelectedLine();
    // The pane was shown (TRUE) or hidden: the dictionary remembers it, and a
    // shown pane is refreshed.
    void OnShown(BOOL shown);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnListDoubleClick() { OpenSelectedLine(); }
    DECLARE_MESSAGE_MAP()

private:
    void Empty();
    // The list fills the pane less 5 pixels on each side.
    void PlaceList();

    std::unique_ptr<CCrossReferenceListBox> m_pList;
    const CMetaModele* m_pMetaModel = nullptr;
    CDicoView* m_pDictionary = nullptr;
    BOOL m_bInitialised = FALSE;
};

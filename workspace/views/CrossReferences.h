#pragma once
// The cross-references pane (template 25800): for the object selected in
// the dictionary, the objects, models and mock-ups it is linked to, under a
// heading per link kind of the meta-model; a double click leads to the line's
// object, model or mock-up. The main frame places it in its docking bar
// "Références croisées" and attaches it to the dictionary view, which
// refreshes it when its selection or its tree changes.

#include "platform/ui/Dialog.h"
#include "workspace/views/CrossReferenceListBox.h"
#include "workspace/views/DicoView.h"

#include <memory>

class CControlBar;
class CMessageObject;
class CMetaModele;

class CDialogReferencesCroisees : public CDialog, public CDicoCrossReferences {
public:
    enum : UINT { IDD = 25800, kList = 8651 };
    // "Ce document ne se trouve pas dans l'espace de travail !\nVoulez-vous l'ouvrir ?"
    static constexpr UINT kIdsNotInWorkspace = 25;
    // The link kinds whose results name models, and mock-up files.
    enum : WORD { kModelLink = 179, kReferenceModelLink = 180, kMockupLink = 181 };
    static constexpr int kHorizontalExtent = 800;
    static constexpr int kListInset = 5;

    CDialogReferencesCroisees();
    ~CDialogReferencesCroisees() override;

    // The meta-model whose link kinds head the list.
    void SetMetaModel(const CMetaModele* metaModel) { m_pMetaModel = metaModel; }
    // Both ways: the dictionary refreshes the pane, which leads back to it.
    void AttachDictionary(CDicoView* dictionary);
    // The docking bar that holds the pane.
    void SetBar(CControlBar* bar) { m_pBar = bar; }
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
    void Refresh(BOOL keep) override;
    // Turns the list's redrawing back on and repaints it.
    void RedrawList() override;
    BOOL IsBarVisible() const override;
    void ShowBar(BOOL show) override;
    // The dictionary node whose object the list shows; null when none.
    HTREEITEM GetShownNode() const { return m_hShownNode; }
    // Lists the object's links, kind by kind; null empties the list.
    void Fill(CMessageObject* object);
    // The double click: leads to the selected line's object, model or mock-up.
    void OpenSelectedLine();
    // The pane was shown (TRUE) or hidden: the dictionary remembers it, and a
    // shown pane is refreshed.
    void OnShown(BOOL shown);

protected:
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShowWindowMessage(WPARAM show, LPARAM status);
    void OnDestroy();
    void OnListDoubleClick() { OpenSelectedLine(); }
    DECLARE_MESSAGE_MAP()

private:
    void Empty();
    // Selects the dictionary node and has the dictionary act as for a click on it.
    void ClickDictionaryNode(HTREEITEM node);
    // The list fills the pane less 5 pixels on each side.
    void PlaceList();

    std::unique_ptr<CCrossReferenceListBox> m_pList;
    const CMetaModele* m_pMetaModel = nullptr;
    CDicoView* m_pDictionary = nullptr;
    CControlBar* m_pBar = nullptr;
    HTREEITEM m_hShownNode = nullptr;
    BOOL m_bInitialised = FALSE;
};

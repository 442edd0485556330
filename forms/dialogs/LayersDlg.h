#pragma once
// "Layers (plans)" (template 27960): a form's layers on a working copy. It
// shows, hides and locks layers, moves the objects of a deleted layer to the
// layer above it, and selects the objects of a layer in the view. The first
// row is the default layer: its name stays and it neither moves nor goes.

#include "forms/kit/PropertyIds.h"
#include "forms/dialogs/HyperListDlg.h"
#include "forms/kit/LayerFmt.h"

#include "platform/draw/GdiObjects.h"

#include <memory>
#include <vector>

class CHyperOb;
class CHyperRunView;

// Rows: the shown mark, the lock mark, the name in blue.
class CLayerListBox : public CHyperListBox {
public:
    CLayerListBox();

    // Where the columns start: the lock mark, then the name.
    int LockColumn() const;
    int NameColumn() const;
    CBitmap& GetVisibleBitmap() { return m_visible; }
    CBitmap& GetLockBitmap() { return m_lock; }
    CSize BitmapSize(const CBitmap& bitmap) const;

    // A character typed in the list goes to the name field.
    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

protected:
    void DrawEntry(CDC* dc, const CRect& rect, CObject* item) override;

private:
    void DrawBitmap(CDC* dc, CBitmap& bitmap, int x, const CRect& rect);

    CBitmap m_visible;
    CBitmap m_lock;
};

class CLayersDlg : public CHyperListDlg {
public:
    enum : UINT {
        IDD = 27960,
        IDC_NAME = 27669,
        IDC_VISIBLE = 27670,
        IDC_INSERTION_NAME = 27671,
        IDC_LOCKED = 27740,
        IDC_VISIBLE_BITMAP = 27721,
        IDC_LOCK_BITMAP = 27742,
        IDC_NAME_LABEL = 27684,
        IDC_INSERTION_LABEL = 27685,
        IDC_SEPARATOR1 = 27686,
        IDC_SEPARATOR2 = 27687,
        IDC_SELECT = 27688,
    };
    static constexpr UINT kIdsLayerName = kIdsPropLayer;      // "Layer"
    static constexpr UINT kIdpDeleteLayer = 27457;    // "Suppression du plan ..."

    static constexpr UINT kVisibleBitmap = 27963;
    static constexpr UINT kLockBitmap = 27962;

    // Edits `list`, whose objects live in `view` (may be null).
    CLayersDlg(CLayerFmt* list, CHyperRunView* view, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL Transfer(BOOL save) override;
    CHyperListBox* GetListBox() override { return &m_list; }
    CObject* NewItem() override;
    BOOL InitControls() override;
    void FillList() override;
    void OnOK() override;
    void OnCancel() override;

    void OnLayerDelete();
    void OnLayerUp();
    void OnLayerDown();
    void OnListDblClk();
    void OnVisibleClicked();
    void OnLockedClicked();
    void OnVisibleBitmapDblClk();
    void OnLockBitmapDblClk();
    void OnSelectLayer();

    DECLARE_MESSAGE_MAP()

private:
    CLayerRecord* CurrentRecord() { return static_cast<CLayerRecord*>(GetCurrentItem()); }
    // Saves and shows the record, then updates the view's objects on it.
    void ApplyFlags();
    // The view's objects on the layer `id`, in the view's order.
    template <class Fn>
    void ForObjectsOnLayer(int id, Fn fn);
    BOOL HasObjectsOnLayer(int id);
    void ToggleAll(BOOL visible);

    CLayerFmt* m_pList;                   // edited, not owned
    CHyperRunView* m_pView;               // not owned
    std::unique_ptr<CLayerFmt> m_pWorking; // of the list's class
    CLayerListBox m_list;
    std::vector<std::unique_ptr<CWnd>> m_marks; // the dialog's two marks, subclassed
    CString m_strName;
    int m_nVisible = 0;
    int m_nLocked = 0;
};

// Runs the layers dialog on the list for the view; TRUE after OK. A form
// with scroll bars takes its new size as the scroll sizes.
BOOL EditLayers(CLayerFmt& layers, CHyperRunView* view);

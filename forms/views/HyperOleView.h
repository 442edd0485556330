#pragma once
// The form view the form document works with: the design view with the
// exchange of form objects through the clipboard and by drag and drop.
//
// Form objects travel in the designer's private format (registered once by
// name, so another running copy of the program reads what this one wrote):
// an archive of a 16-bit count and that many objects, each a clone of a
// selected object. Text and bitmaps pasted from elsewhere become a text and
// a picture object and then take exactly the same path. A damaged block
// pastes nothing and leaves nothing behind.

#include "forms/views/HyperView.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/Clipboard.h"

#include <vector>

class CDocument;
class CHyperOleItem;
class CHyperOleOb;
class IScriptObject;

// The registered name of the designer's private clipboard format.
inline constexpr const char* kFormObjectsFormatName = "ZeridIriv++ for MFC";
// The palette commands whose classes a pasted text ("Texte", the text
// tool's command) and a pasted bitmap become.
constexpr UINT kTextPaletteCommand = kCmdToolText;
constexpr UINT kBitmapPaletteCommand = 60462;

// The number of the private format, the same for the whole run.
CLIPFORMAT GetFormObjectsFormat();

// Reads a private block: the count, then that many objects of the form
// object classes, into `objects` (the caller's from then on). A block that
// is damaged, or holds anything but form objects, reads as nothing: the
// objects read before the damage are deleted and FALSE is answered.
// `document` is the archive's document.
BOOL ReadFormObjectsBlock(CFile* file, CDocument* document, std::vector<CHyperOb*>& objects);
// Writes `objects` (CHyperOb*; others are skipped) as a private block into
// a new global block; the clones written are deleted. Null when the count
// would not fit.
HGLOBAL WriteFormObjectsBlock(CObArray* objects, CDocument* document);

class CHyperOleView : public CHyperView {
    DECLARE_DYNCREATE(CHyperOleView)
public:
    CHyperOleView();
    ~CHyperOleView() override;

    // Reads the private format of `data` and inserts its objects (at
    // `where`, client coordinates, when given). TRUE when any was inserted.
    virtual BOOL PasteNative(COleDataObject* data, POINT* where);
    // Text (CF_TEXT) or a device-independent bitmap (CF_DIB) is there.
    virtual BOOL CanPasteData(COleDataObject* data);
    // Pastes text and bitmaps as new form objects; "!<command>" dropped at a
    // point makes an object of that palette command there. TRUE when
    // something was inserted.
    virtual BOOL DoPaste(COleDataObject* data, POINT* where);
    // Offers the selection (or the current object) on `source`.
    virtual void CopySelectionTo(COleDataSource* source);
    // The private block of `objects`; `source` is not used.
    virtual HGLOBAL SerializeSelection(COleDataSource* source, CObArray* objects);
    // A current object and the Alt key down.
    virtual BOOL CanStartDrag(UINT flags, int x, int y);
    // Drags a copy of the selection; TRUE when it did.
    virtual BOOL StartDragCopy(UINT flags, int x, int y);
    // A hook for derived views that offer more formats; TRUE.
    virtual BOOL AddClipboardFormats(COleDataSource* source, CObArray* objects, CLIPFORMAT format, HGLOBAL block,
                                     int reserved);

    // In design mode Copy and Paste move form objects through the clipboard;
    // at run time they go to the focused control.
    void RunCopy() override;
    void RunPaste() override;

    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;

    // A single connector of the private format is being dragged over the view.
    BOOL IsConnectorDragged() const { return m_bConnectorDragged; }

    // --- OLE objects: kept as read; nothing embeds, activates or scales them here ---
    virtual CHyperOleOb* NewOleObject();
    virtual CHyperOleItem* NewClientItem(CDocument* document, CHyperOleOb* object);
    // At run time the OLE object clicked last; in design the current
    // object without a multiple selection; either only when it is an OLE
    // object of the view, else null.
    virtual CHyperOleOb* GetSelectedOleObject() const;
    BOOL IsActiveInPlace(const CHyperOb* object) const override;
    // The selected OLE object's client item is `item`.
    BOOL IsSelected(const CObject* item) const override;
    // An OLE object made from `data` joins the form selected. Nothing can
    // make one here: FALSE, nothing added.
    virtual BOOL PasteOleObject(COleDataObject* data);
    // Whether the generated script declares types (" As Object").
    virtual BOOL UsesTypedDeclarations() const { return FALSE; }
    // The script functions the view adds ("AttachOLE"), a global item.
    IScriptObject* GetOleScriptFunctions() const;

    void RegisterObjectClasses() override;
    void ResetForm(BOOL design) override;
    void RegisterScriptFunctions() override;
    // "Dim <code>_X" for each OLE object, then the base's declarations.
    BOOL DeclareObjects(CPtrArray* members, CFile* target, BOOL fill) override;

    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    int OnCreate(CREATESTRUCT* cs);
    // Inserting, scaling and the OLE palette tool are not available.
    void OnUpdateOleCommand(CCmdUI* cmdUI);

protected:
    // Design mode, a paste accepted and the data in a format the view takes.
    BOOL TakesDrop(COleDataObject* data);
    // At run time the OLE object under a click becomes the active one.
    void ActivateOleObjectAt(CPoint point);
    void SetRunOleObject(CHyperOleOb* object);

    DECLARE_MESSAGE_MAP()

    BOOL m_bConnectorDragged = FALSE;
    CHyperOleOb* m_pRunOleObject = nullptr; // one of the view's objects
    IScriptObject* m_pOleFunctions = nullptr; // one reference
};

#pragma once
// OLE objects on forms. Embedding, in-place editing and verbs are not
// available on this system, so an OLE object is kept as it was read: its
// client item holds the embedded object's bytes without reading them, and
// the form object draws its background (at run time the inverted frame of
// the active object, in design a placeholder with its type name). Our files
// write the object's part at layout 2, the item as a 32-bit length and its
// bytes; an older part holds the item in a layout this system cannot read,
// so reading it ends the view part there and the form opens read-only.
//
// CPropOle is the object's "OLEProperties" entry of the properties box: a
// button that does nothing.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/PropOb.h"

#include "platform/core/Object.h"

#include <vector>

class CHyperOleOb;

// Property ids and texts.
constexpr UINT kIdsPropOleProperties = 27021; // "OLEProperties"
constexpr UINT kIdsPropDoVerbs = 27023;       // "DoVerbs"
constexpr int kIdsOleButton = 27020;          // "&OLE..."
constexpr UINT kIdsOleNoCancel = 27022;       // "WARN: No Cancel or Apply"
constexpr UINT kIdsOleTypeName = 60463;       // "OleObject\nOleObject"
// The verb menu a right click opens at run time.
constexpr UINT kOleVerbMenu = 27924;

class CHyperOleItem : public CObject {
    DECLARE_DYNCREATE(CHyperOleItem)
public:
    CHyperOleItem() = default;
    CHyperOleItem(CDocument* document, CHyperOleOb* owner) : m_pDocument(document), m_pOwner(owner) {}

    // A clone of the other item: its bytes and remembered extent.
    virtual void CopyFrom(const CHyperOleItem* other);

    // The item's part of its object's archive: a 32-bit length and the bytes.
    void Serialize(CArchive& ar) override;

    CHyperOleOb* GetOwner() const { return m_pOwner; }
    void SetOwner(CHyperOleOb* owner) { m_pOwner = owner; }
    CDocument* GetDocument() const { return m_pDocument; }
    void GetExtent(LONG* cx, LONG* cy) const
    {
        *cx = m_cx;
        *cy = m_cy;
    }
    void SetExtent(LONG cx, LONG cy)
    {
        m_cx = cx;
        m_cy = cy;
    }
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }
    void SetBytes(std::vector<BYTE> bytes) { m_bytes = std::move(bytes); }

    // While set, change notifications are ignored (a clone being made).
    int m_nUpdateLock = 0;

private:
    CDocument* m_pDocument = nullptr; // not owned
    CHyperOleOb* m_pOwner = nullptr;  // not owned
    LONG m_cx = 0;                    // HIMETRIC
    LONG m_cy = 0;
    std::vector<BYTE> m_bytes; // the embedded object, unread
};

class CHyperOleOb : public CHyperOb {
    DECLARE_SERIAL(CHyperOleOb)
public:
    static constexpr DISPID kDispidX = -2;
    static constexpr DISPID kDispidDoVerbs = -99;
    // The layout this system writes; an older one cannot be read.
    static constexpr int kArchiveVersion = 2;

    CHyperOleOb();
    ~CHyperOleOb() override;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // Swaps the rectangles and client items of the two objects. TRUE.
    BOOL CompareRunData(CHyperBaseOb* other) override;
    // The type name set at insertion, else "OleObject".
    void GetTypeName(CString& out) const override;
    BOOL IsOleControl() const override { return TRUE; }
    void Draw(CDC* dc) override;
    // At (10, 10, 30, 60).
    void InitNew() override;
    // With DoVerbs, a right-button hot spot over the whole object.
    void BuildHotSpots() override;
    // The right button at run time opens the verb menu. TRUE for it.
    int OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message) override;
    CRect RecalcRect() override;
    void GetBoundingRect(RECT* out, CDC* dc = nullptr) override;
    // TRUE with a client item; nothing can be inserted otherwise.
    BOOL OnInsertNew() override { return m_pClientItem != nullptr; }
    void Select(BOOL primary) override;
    CAnchorHolder* GetAnchorHolder(int which) override;
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override;
    BOOL GetForeColor(COLORREF* out) override;

    // The inverted frame of the object active at run time (not printed).
    virtual void DrawOleObject(CDC* dc, int l, int t, int r, int b);
    // The object takes `item` (owned from then on; the previous one goes).
    virtual void SetClientItem(CHyperOleItem* item);
    virtual CHyperOleItem* GetClientItem() const { return m_pClientItem; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetX(ScriptCall& call);
    HRESULT ScriptGetDoVerbs(ScriptCall& call);
    HRESULT ScriptPutDoVerbs(ScriptCall& call);

    int m_nDoVerbs = 1;
    CAnchorHolder m_anchors;
    CString m_strTypeName;
    CString m_strSecondName;

private:
    CHyperOleItem* m_pClientItem = nullptr; // owned
};

class CPropOle : public CPropOb {
    DECLARE_DYNAMIC(CPropOle)
public:
    CPropOle(CHyperOleItem** item, UINT propertyId);

    BOOL IsEqual(const CPropOb& other) const override
    {
        (void)other;
        return FALSE;
    }
    void Apply() override {}
    void ApplyValueOf(const CPropOb& other) override { (void)other; }
    void Revert() override {}
    // "WARN: No Cancel or Apply".
    BOOL GetValueText(CString& out) const override;

    CHyperOleItem** m_ppItem; // the object's member
};

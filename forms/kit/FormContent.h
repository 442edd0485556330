#pragma once
// CFormContent: what one view part of a form file holds, without any
// window. Its objects (front to back: index 0 is drawn last, on top), its
// form object (owned), the frame object it belongs to (the frame window's,
// not owned), the grid, margins and custom colours archived with them, and
// the names a run registered for its objects. The form document keeps the
// content of each of its view parts; a run view shows one, and is the site
// its objects are attached to meanwhile. Without a site nothing runs: the
// registered names are not consulted and nothing is being pasted.

#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <functional>

class CArchive;
class CFormSite;
class CHyperBaseOb;
class CHyperFrameOb;
class CHyperOb;
class CHyperViewOb;
class CObject;
struct CRuntimeClass;

// The grid flags: grid shown, snap to the grid, snap to centres / grid units.
constexpr DWORD kGridShown = 2;
constexpr DWORD kGridSnap = 4;
constexpr DWORD kGridCenter = 8;

// The layout version of a view part.
constexpr int kViewPartVersion = 1;

class CFormContent {
public:
    CFormContent() = default;
    // The objects and the form object go with it.
    virtual ~CFormContent();
    CFormContent(const CFormContent&) = delete;
    CFormContent& operator=(const CFormContent&) = delete;

    // The site the content is shown in, which its objects are attached to;
    // null while no window shows it.
    CFormSite* GetSite() const { return m_pSite; }
    void SetSite(CFormSite* site) { m_pSite = site; }

    // --- the objects ---
    CHyperObArray& GetObjects() { return m_objects; }
    const CHyperObArray& GetObjects() const { return m_objects; }
    int GetObjectCount() const { return static_cast<int>(m_objects.GetSize()); }
    // The positioned object at that index; null out of range or for another kind.
    CHyperOb* GetObjectAt(int index) const;
    // Deletes the objects and the form object.
    void DeleteAll();

    // --- the form and frame objects ---
    CHyperViewOb* GetFormOb() const { return m_pFormOb; }
    // Takes the form object (owned); the previous one is deleted.
    void SetFormOb(CHyperViewOb* form);
    // Gives the form object up to the caller; the content has none then.
    CHyperViewOb* ReleaseFormOb();
    // A new default form object, attached to the site; the old one is deleted.
    void CreateFormOb();
    CHyperFrameOb* GetFrameOb() const { return m_pFrameOb; }
    void SetFrameOb(CHyperFrameOb* frame) { m_pFrameOb = frame; }
    // The same two as the form objects they are (what the code check and
    // the locals base ask for); null when none.
    virtual CHyperBaseOb* GetFormBase() const;
    virtual CHyperBaseOb* GetFrameBase() const;

    // --- names ---
    // Enters code -> object among the names of the run (an empty code is ignored).
    void RegisterObjectName(const char* code, CHyperBaseOb* object);
    CMapStringToOb& GetNameMap() { return m_nameMap; }
    // The object with that code, of that class when one is given: the names
    // of the run (while the site runs the form), then the objects, then the
    // form and frame objects (whatever the class). Null when none.
    CHyperBaseOb* FindObjectByCode(const char* code, const CRuntimeClass* cls = nullptr) const;

    // --- connectors and tab controls ---
    // Appends the objects that have snap points; answers the new size.
    int CollectConnectableObjects(CObArray* out) const;
    // Appends the objects with a connection record (with `attachedOnly`,
    // those with an attached end); answers the new size.
    int CollectConnectors(CObArray* out, BOOL attachedOnly) const;
    // The connectors with attached ends while the objects are refreshed; else null.
    CObArray* GetConnectorList() const { return m_pConnectorList; }
    void SetConnectorList(CObArray* list) { m_pConnectorList = list; }
    // The tab containers at the back of the array, from the back; answers their count.
    int CollectTabControls(CObList* out, BOOL atHead) const;
    // The tab control of that id; null for id 0 or none.
    CHyperOb* FindTabControl(UINT id) const;
    // The tab control of that id is shown and shows page `pageId`.
    virtual BOOL IsTabPageShown(UINT id, int pageId) const;
    // The object takes the tab page it lies on (a hidden one only while
    // pasting); TRUE when it lies on one.
    BOOL AssignObjectToTab(CHyperOb* object) const;

    // --- what the view part archives besides the objects ---
    DWORD GetGridFlags() const { return m_dwGridFlags; }
    void SetGridFlags(DWORD flags) { m_dwGridFlags = flags; }
    // The grid steps: x in the low word, y in the high one.
    DWORD GetGridSteps() const { return m_dwGridSteps; }
    void SetGridSteps(int x, int y) { m_dwGridSteps = static_cast<DWORD>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }
    int GetGridX() const { return static_cast<int>(m_dwGridSteps & 0xFFFF); }
    int GetGridY() const { return static_cast<int>((m_dwGridSteps >> 16) & 0xFFFF); }
    RECT* GetPrintMargins(RECT* out) const
    {
        *out = m_rcMargins;
        return out;
    }
    void SetPrintMargins(const RECT& margins) { m_rcMargins = margins; }
    // The form's sixteen custom colours.
    COLORREF* GetCustomColors() { return m_customColors; }

    // --- the form archive (FormContentArchive.cpp) ---
    // The view part: the grid, margins and custom colours, the objects and
    // the form object. Read objects are attached to the site. `tagOwner` is
    // the object whose class name older files hashed into the part's tag
    // (the view that shows the content; null: none); `makeForm` gives the
    // content a fresh form object where the part has none (empty: a default
    // one). A part cut short keeps the objects read before it.
    void Serialize(CArchive& ar, const CObject* tagOwner = nullptr, const std::function<void()>& makeForm = {});
    // The last view part read was cut short.
    BOOL WasCutShort() const { return m_bCutShort; }
    void SetCutShort(BOOL cut) { m_bCutShort = cut; }
    // The frame object takes the values of a frame part read on its own,
    // and the form object the Initialize procedure an older file left there.
    void TakeFramePart(CHyperFrameOb& read);
    // An older file left the form's Initialize procedure in the frame part:
    // the form object takes it, the frame object lets it go.
    void HandOverLegacyInitialize();

private:
    CFormSite* m_pSite = nullptr;         // not owned
    CHyperObArray m_objects;              // owned, front to back
    CHyperViewOb* m_pFormOb = nullptr;    // owned
    CHyperFrameOb* m_pFrameOb = nullptr;  // the frame window's
    CObArray* m_pConnectorList = nullptr; // while the objects are refreshed
    CMapStringToOb m_nameMap{10};
    DWORD m_dwGridFlags = kGridShown | kGridSnap;
    DWORD m_dwGridSteps = 10 | (10 << 16);
    RECT m_rcMargins{10, 10, 10, 10};
    COLORREF m_customColors[16] = {};
    BOOL m_bCutShort = FALSE;
};

// The frame part of a form file. Storing writes `*frame` (null: an empty
// title and no object). Loading reads a new frame object: when `*frame` is
// set, that object takes its values and its legacy binding and the one read
// goes; else `*frame` receives it (the caller's; null when the part held none).
void SerializeFramePart(CArchive& ar, CHyperFrameOb** frame);

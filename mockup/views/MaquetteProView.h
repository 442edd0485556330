#pragma once
// The layer of the mock-up view over the kit's OLE view: its palette
// creates mock-up controls, its form object is a CMaquetteViewOb, it paints
// the form's background picture, and while the mock-up runs it shows the
// forms its view containers name ("sub-forms") inside itself: their objects
// join the view's own object array under codes "VC<slot><code>" and leave
// it when the container closes or the run ends. The sub-form table only
// lists those objects; the view's array owns them.

#include "forms/views/HyperOleView.h"

#include "platform/core/Collections.h"

class CViewContOb;

// Private messages of the mock-up view window. 0x8001 and 0x8002 are the
// view containers' (wParam a slot or -1, lParam the container or 0; and
// wParam a slot, lParam a CObArray** that receives its objects); 0x8003
// gives an object (wParam its index, negative for the form) the value
// lParam through its attach hook.
inline constexpr UINT kMsgMaqSubForm = 0x8001;
inline constexpr UINT kMsgMaqSubFormObjects = 0x8002;
inline constexpr UINT kMsgMaqObjectNotify = 0x8003;

// The objects of one sub-form, in the order the form file held them. The
// objects belong to the view's own array while they are shown: destroying
// the list leaves them alone; DeleteAll deletes them.
class CSubFormObjects : public CObArray {
public:
    CSubFormObjects() = default;
    CSubFormObjects(const CSubFormObjects&) = delete;
    CSubFormObjects& operator=(const CSubFormObjects&) = delete;
    ~CSubFormObjects() override = default;
    void DeleteAll();
};

class CMaquetteProView : public CHyperOleView {
    DECLARE_DYNCREATE(CMaquetteProView)
public:
    CMaquetteProView();
    ~CMaquetteProView() override;

    // --- sub-forms ---
    // Every view container of the form with a form file gets its sub-form
    // (inserted without activation); run when the view enters run mode.
    virtual void ReloadSubForms();
    // The objects of the form file at `path`, read as a form is opened, in
    // a new list (the caller's); null when the file cannot be read or holds
    // no object. The view's own form object and objects are kept aside while
    // the file is read and put back in every case.
    virtual CSubFormObjects* LoadSubFormObjects(const char* path);
    // Enters the list in the first free slot (or a new one); its objects
    // are coded "VC%02d%s", put on `layer`, moved by (dx, dy) and inserted
    // into the view's array (window-based ones in front of the drawn ones).
    // With `activate` the sub-form is started at once. Answers the slot.
    virtual int InsertSubForm(CSubFormObjects* objects, int layer, int dx, int dy, BOOL activate);
    // The sub-form's objects get their names and run preparation; the
    // form's script is compiled and run again.
    virtual void ActivateSubForm(CSubFormObjects* objects);
    // Takes the sub-form's objects out of the view and deletes them; the
    // script runs on without a new compilation with `keepScript`.
    virtual void RemoveSubForm(CSubFormObjects* objects, BOOL keepScript);

    // The slots; a null entry is a free slot.
    int GetSubFormSlotCount() const { return static_cast<int>(m_subForms.GetSize()); }
    CSubFormObjects* GetSubForm(int slot) const;

    // --- the kit's slots ---
    // The pairs of the mock-up palette map, in its order (not the kit's).
    void RegisterObjectClasses() override;
    // A CMaquetteViewOb attached to the view.
    void CreateFormOb() override;
    // Entering the run, the sub-forms are loaded first; leaving it, they are
    // removed after the kit's switch.
    BOOL SetRunMode(BOOL run) override;
    // The kit's release, then the slots are emptied without deleting the
    // objects (the view's array held them).
    void ReleaseForm() override;
    // Nothing in mock-ups.
    BOOL PumpData(int value) override;

    // The background: the form's colour, its picture, then the grid. 1.
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSubFormMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSubFormObjectsMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectNotifyMessage(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

    // Frees every used slot: with `remove` the sub-form leaves the view
    // (script kept) and its objects are deleted; else the list is only
    // forgotten.
    void FreeAllSubForms(BOOL remove);
    // The sub-form of a container's form file, inserted at its place.
    int OpenContainerSubForm(CViewContOb* container, BOOL activate);

    CObArray m_subForms;   // CSubFormObjects*, owned; null: a free slot
    LONG m_nReserved = 0;
};

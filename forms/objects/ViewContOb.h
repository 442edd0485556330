#pragma once
// The view container: a rectangle of a form that stands for another form.
// In the designer it shows its object code in a frame; while the form runs,
// a script opens the form it names inside the running view, reaches the
// objects of that form by their codes and closes it again. The container
// only asks: the view that holds it shows and closes the contained form
// (it owns that form's objects) when it handles the two messages below.

#include "forms/kit/HyperDrawOb.h"

class CObArray;

// "ViewHolder\nViewHolder": the type name and the palette command.
constexpr UINT kIdsViewContTypeName = 32821;

// Posted to the window of the holding view: wParam a view tag or -1, lParam
// the container or 0. The view closes the form shown under the tag (under
// the container's own tag when a container is given) and, with a
// container, shows the form the container names and stores the new view
// tag in it (CViewContOb::SetViewTag).
constexpr UINT kMsgViewContShow = WM_APP + 1;
// Sent to the same window: wParam a view tag, lParam a `CObArray**` that
// receives the object list of the form shown under that tag; left unchanged
// when there is none.
constexpr UINT kMsgViewContObjects = WM_APP + 2;

class CViewContOb : public CHyperDrawOb {
    DECLARE_SERIAL(CViewContOb)
public:
    static constexpr DISPID kDispidViewTag = 1329;
    static constexpr DISPID kDispidGetObByCode = 1330;
    static constexpr DISPID kDispidOpen = 1331;
    static constexpr DISPID kDispidClose = 1332;
    // The archive layout of the container's own part.
    static constexpr int kArchiveVersion = 0;

    CViewContOb() = default;
    ~CViewContOb() override = default;

    // The drawn object's part, the tag, then the form name; reading sets the
    // applied form name to the name read.
    void Serialize(CArchive& ar) override;
    // The applied form name follows the form name, then the base's update.
    void OnUpdate(BOOL redraw, int hint) override;
    // "GotoPath" (the form name, a file choice) when the base has no answer.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // The base's descriptors, then "GotoPath".
    void GetProperties(CObArray& list, int context) override;
    // The base part and the form name; the view tag and the applied name stay.
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsViewContTypeName); }
    // Every size change is accepted.
    int OnResizing(int handle, RECT* proposed) override;
    // Only in the designer: the object code centred, then a frame.
    void Draw(CDC* dc) override;
    // At (0, 0, 100, 100), then the base's initialisation.
    void InitNew() override;
    // Opens the form name as a document of the application; TRUE when one
    // was opened.
    int OnOpen() override;

    // --- What scripts call (and the view) ---------------------------------------
    // Names the form to show and asks the view to show it; the view tag is
    // set only when the view handles the request.
    void Open(const CString& name);
    // Asks the view to close the contained form when one is shown.
    void Close();
    // The object of the contained form whose code is "VC", the view tag in
    // two digits and `code`, when it answers with its own script interface
    // (a new reference); null otherwise.
    IScriptObject* GetObByCode(const CString& code);
    // The full code the view gives the objects of the form shown under `tag`.
    static CString MakeContainedCode(int tag, const CString& code);

    int GetViewTag() const { return m_nViewTag; }
    void SetViewTag(int tag) { m_nViewTag = tag; }
    const CString& GetFormName() const { return m_strFormName; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetViewTag(ScriptCall& call);
    HRESULT ScriptPutViewTag(ScriptCall& call);
    HRESULT ScriptGetObByCode(ScriptCall& call);
    HRESULT ScriptOpen(ScriptCall& call);
    HRESULT ScriptClose(ScriptCall& call);

    // Members, in their order.
    int m_nViewTag = -1;          // -1: no form shown
    CString m_strAppliedFormName; // the form name at the last update
    CString m_strFormName;        // "GotoPath": the file of the form to show
};

#pragma once
// The root of what the form designer places, names and archives: the form
// object, its frame object and every positioned object. It adds to the
// scriptable base the object's code (its name for scripts and the designer,
// the script property "Code"), its type name, and its attachment to a view
// and to an owning object, neither of which it owns.
//
// It archives nothing itself: each archived subclass writes the code right
// behind its own tag.

#include "forms/script/HyperVBPSOb.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CHyperRecordArray;
class CFormSite;
class CHyperServer;
class CPropCombo;

// The interface id under which form objects answer with their own script
// interface.
inline constexpr const char* kHyperBaseObInterfaceId = "{4C048381-9F15-11D0-8A5F-00608C61E0D7}";

// DISPID of the "Code" property.
constexpr DISPID kDispidObjectCode = -100;

// The string of the base type name, "Objet\nObjet".
constexpr UINT kIdsObjectTypeName = 60446;

class CHyperBaseOb : public CHyperVBPSOb {
    DECLARE_SERIAL(CHyperBaseOb)
public:
    CHyperBaseOb() = default;

    // A copy of the object code.
    CString GetObjectCode() const override { return m_strObjectCode; }
    void SetOwnerObject(CHyperVBPSOb* owner) override { m_pOwner = owner; }
    CHyperVBPSOb* GetOwnerObject() const { return m_pOwner; }

    // --- in slot order ---
    // Copies the properties of an object of the same class; nothing here.
    virtual void CopyFrom(CHyperBaseOb* source) { (void)source; }
    virtual LONG OnAttachHook(LPARAM argument)
    {
        (void)argument;
        return 0;
    }
    // Runs the PumpData procedure; TRUE when the object needs redrawing.
    virtual BOOL FirePumpData(int pumpFlag)
    {
        (void)pumpFlag;
        return FALSE;
    }
    // Empties run-time data; TRUE when something was cleared.
    virtual BOOL ClearData() { return FALSE; }
    // The run's start (FALSE) and stop (TRUE) hook of the bindings.
    virtual void ResetBindings(BOOL clear) { (void)clear; }
    // Tells each binding its owner and name.
    virtual void PrepareRun() {}
    // Hands run-time data over to this object's counterpart in another copy
    // of the form.
    virtual BOOL CompareRunData(CHyperBaseOb* other)
    {
        (void)other;
        return FALSE;
    }
    // Appends one record per binding.
    virtual void GetEventTable(CHyperRecordArray& records) { (void)records; }
    // The text of string `id` up to its first line feed; string 60446 when
    // `id` is missing, empty when that is missing too.
    virtual void LoadTypeName(CString& out, UINT id) const;
    // "Objet"; each concrete class loads a string of its own.
    virtual void GetTypeName(CString& out) const { LoadTypeName(out, kIdsObjectTypeName); }
    // The base rule (the form and frame objects keep it): the code becomes
    // the prefix, followed by `n` in decimal when `n` is not negative;
    // answers `n`. Positioned objects replace it with MakeUniqueObjectCode.
    virtual int MakeObjectCode(const char* prefix, int n);
    // Appends the pictures the object owns.
    virtual void CollectResources(CObArray& resources) { (void)resources; }
    // 1 for the form object, 2 for the frame object, 0 for the others.
    virtual int IsFormObject() const { return 0; }
    virtual BOOL IsOleControl() const { return FALSE; }
    // The window showing the object; null when none.
    CFormSite* GetSite() const override { return m_pSite; }
    virtual void SetSite(CFormSite* site) { m_pSite = site; }
    // The site's variable server; null without a site or server.
    CHyperServer* GetServer() const override;
    // Where the form's local variables start in the server: the frame
    // object's base; 0 when the site has no frame object.
    int GetLocalsBase() const override;
    // Adds the eight cursor choices of "CursorPointer".
    virtual void FillCursorList(CPropCombo* combo) const;

    // The rule of positioned objects: keeps the current code when no other
    // object of the view has it; otherwise (or without a code) tries the
    // prefix followed by n, n + 1, ... until the view finds none. A negative
    // `n` gives the prefix alone, unchecked. Answers the number after the
    // last one tried (`n` when nothing was tried). Without a view every
    // candidate is free.
    int MakeUniqueObjectCode(const char* prefix, int n);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetCode(ScriptCall& call);
    HRESULT ScriptPutCode(ScriptCall& call);

    // Read and written directly by the designer's code repair and the box.
    CString m_strObjectCode;

protected:
    CHyperVBPSOb* m_pOwner = nullptr; // not owned
    CFormSite* m_pSite = nullptr; // not owned
};

// The cursor choices of FillCursorList: string id, then the cursor id kept.
struct HyperCursorChoice {
    UINT stringId;
    int cursorId;
};
inline constexpr HyperCursorChoice kHyperCursorChoices[] = {
    {27424, 0},     {27425, 32512}, {27426, 32513}, {27427, 32515},
    {27428, 32516}, {27429, 32648}, {27430, 32651}, {27431, 27913},
};

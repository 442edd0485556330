#pragma once
// Descriptors of structured property values: a script binding (an event
// procedure or an expression), the yes/no choice of a binding, the local
// variables, a choice list, the snap points, the layers, a picture and an
// ActiveX control's persisted state, and a control's run-time data source.
// The properties box edits their values through the dialog its "..." button
// opens (the yes/no choice and the data source through the choice list).
// Most of them do not copy values across a multiple selection: the flagged
// apply writes the first object's value into the others instead.

#include "forms/kit/PropertyIds.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ChoiceFmt.h"
#include "forms/kit/ExtDib.h"
#include "forms/kit/ExtOcx.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/LocalFmt.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/BoundValue.h"

class CFormSite;

// Value texts.
inline constexpr UINT kIdsItemCount = 26647;    // "%d Item(s)"
inline constexpr UINT kIdsEllipsis = 26639;     // "..."
inline constexpr UINT kIdsPictureNoFile = 26632; // "(Image)"
// The value type of an event procedure's binding (VT_VOID).
inline constexpr int kBindingEventProcedure = 24;

// A binding: an event procedure, an expression or a link to a variable,
// edited in the design view's script editor.
class CPropBasic : public CPropOb {
    DECLARE_DYNAMIC(CPropBasic)
public:
    // `valueType`: what the binding yields (3 long, 5 double, 24 an event
    // procedure); `editorCode`: handed with it to the script editor. With
    // property id 0 nothing is copied from the member.
    CPropBasic(CBoundValue& member, UINT propId, int valueType, int editorCode);
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The numbered user events: "Event" followed by the binding's event name.
    CString GetLabel() const override;
    // The page member when positive; else the events page for an event
    // procedure or a binding linked to a variable, the normal page otherwise.
    int GetPage() const override;
    // The binding's display text in the view of the first object the
    // listing dialog edits; empty and FALSE while no dialog lists it.
    BOOL GetValueText(CString& out) const override;

    CBoundValue m_value;
    CBoundValue m_initial;
    CBoundValue* m_pMember;
    int m_nValueType;
    int m_nEditorCode;
};

// The yes/no choice of a binding (Actif, Visible): 0 when the binding is a
// constant reading as 0, else 1. The binding becomes the chosen constant
// when the box takes the value back and on revert; apply changes only the
// descriptor's own number.
class CPropComboBasic : public CPropCombo {
    DECLARE_DYNAMIC(CPropComboBasic)
public:
    CPropComboBasic(CBoundValue& binding, UINT propId);
    void Revert() override;
    void OnValueChanged() override;

    int m_nChoice = 0;          // the number the combo base is bound to
    CBoundValue* m_pBinding;    // not owned

private:
    void SetBinding(int value);
};

// "%d Item(s)" (string 26647) with `count`.
CString FormatItemCount(int count);

// Shared by the list-valued descriptors: a working and an initial copy of
// the format, bound to the object's format.
template <class Fmt>
class CPropListBase : public CPropOb {
public:
    CPropListBase(Fmt& member, UINT propId, int kind, int button, BOOL copyAlways)
        : CPropOb(FALSE)
        , m_pMember(&member)
    {
        m_nEditorCtrl = kPropEditorButton;
        m_nValueKind = kind;
        m_nButtonCaption = button;
        m_nPropId = propId;
        if (copyAlways || propId != 0) {
            m_initial.CopyFrom(&member);
            m_value.CopyFrom(&m_initial);
        }
    }
    BOOL IsEqual(const CPropOb& other) const override
    {
        return m_value.IsEqual(&static_cast<const CPropListBase&>(other).m_value);
    }
    void Apply() override { m_pMember->CopyFrom(&m_value); }
    void ApplyValueOf(const CPropOb& other) override
    {
        m_pMember->CopyFrom(&static_cast<const CPropListBase&>(other).m_value);
    }
    void Revert() override { m_pMember->CopyFrom(&m_initial); }

    Fmt m_value;
    Fmt m_initial;
    Fmt* m_pMember;

protected:
    // Working := member when they differ; TRUE then.
    BOOL ReloadList()
    {
        if (m_value.IsEqual(m_pMember))
            return FALSE;
        m_value.CopyFrom(m_pMember);
        return TRUE;
    }
    // "%d Item(s)" with the number of records.
    BOOL ItemCountText(CString& out) const
    {
        out = FormatItemCount(m_value.GetCount());
        return TRUE;
    }
};

// The form's local variables (the list and its four extra values).
class CPropLocal : public CPropListBase<CLocalFmt> {
    DECLARE_DYNAMIC(CPropLocal)
public:
    CPropLocal(CLocalFmt& member, UINT propId);
    BOOL Reload() override { return ReloadList(); }
    BOOL GetValueText(CString& out) const override { return ItemCountText(out); }
};

// A list of choices (text, value).
class CPropChoice : public CPropListBase<CChoiceFmt> {
    DECLARE_DYNAMIC(CPropChoice)
public:
    CPropChoice(CChoiceFmt& member, UINT propId);
    BOOL Reload() override { return ReloadList(); }
    BOOL GetValueText(CString& out) const override { return ItemCountText(out); }
};

// The snap points of an object or a group ("AnchorSnaps"). Equality looks
// at the points only; apply and revert carry the next id and the limit
// too. Never reloaded.
class CPropAnchor : public CPropListBase<CAnchorFmt> {
    DECLARE_DYNAMIC(CPropAnchor)
public:
    CPropAnchor(CAnchorFmt& member, UINT propId);
    BOOL GetValueText(CString& out) const override;
};

// The form's layers (the list and its three extra values). Never reloaded.
class CPropLayer : public CPropListBase<CLayerFmt> {
    DECLARE_DYNAMIC(CPropLayer)
public:
    CPropLayer(CLayerFmt& member, UINT propId);
    BOOL GetValueText(CString& out) const override;
};

// A picture.
class CPropBitmap : public CPropOb {
    DECLARE_DYNAMIC(CPropBitmap)
public:
    CPropBitmap(CExtDib& member, UINT propId);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The file-name part of the path in lower case; without a path
    // "(Image)" for a picture without a file, else "(None)".
    BOOL GetValueText(CString& out) const override;
    // The member's path when it is linked to its file (kind 3); else FALSE.
    BOOL GetAsText(CString& out) const override;
    // Links the member to the file `text` (kind 3); the picture itself is
    // not read again here. TRUE.
    BOOL SetString(const char* text) override;

    CExtDib m_value;
    CExtDib m_initial;
    CExtDib* m_pMember;
};

// An ActiveX control's persisted state, "(OCXProperties)". Never equal to
// another, never reloaded.
class CPropOcx : public CPropOb {
    DECLARE_DYNAMIC(CPropOcx)
public:
    explicit CPropOcx(CExtOcx& member);
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override { m_pMember->CopyFrom(m_value); }
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override { m_pMember->CopyFrom(m_initial); }
    // "..." when the block holds bytes, else "(None)".
    BOOL GetValueText(CString& out) const override;

    CExtOcx m_value;
    CExtOcx m_initial;
    CExtOcx* m_pMember;
};

// The run-time data source of a control: the id of a variable of the form's
// server, of a named entry, or (as "<name>", a relative id) of one of the
// form's local variables; "(None)" is id 26625.
class CPropRtDb : public CPropCombo {
    DECLARE_DYNAMIC(CPropRtDb)
public:
    // The bits of a type mask: the low half selects the types accepted, the
    // high half the types refused.
    static constexpr DWORD kAcceptMask = 0xFFFF;
    static constexpr int kRefuseShift = 16;
    // Added to a local variable's type, so that a mask can refuse locals.
    static constexpr int kLocalTypeBit = 0x400;
    // Set in a local variable's index: the id the server reads relative to
    // the form's block.
    static constexpr int kRelativeId = 0xFF00;
    // Application ids with this bit belong to form blocks: those show
    // through the form's local variables instead.
    static constexpr WORD kBlockIdBit = 1u << 15;

    // With a `source` view the choices are filled at once. `filter` keeps
    // only variables holding a value that can be set; a `typeMask` of 0
    // takes every type.
    CPropRtDb(int& member, UINT propId, CFormSite* source, BOOL filter, DWORD typeMask);
    // Rebuilds the choices from the view's server and frame object; answers
    // their number. Only "(None)" without a view or a server.
    virtual int FillDataSources();
    // A value of 0 becomes the "(None)" choice first, and stays so.
    BOOL GetValueText(CString& out) const override;

    CFormSite* m_pSource; // not owned, may be null
    BOOL m_bFilter;
    DWORD m_dwTypeMask;

private:
    BOOL AcceptsType(int type) const;
};

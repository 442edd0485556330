/*
 * Binds structured values of a form object (script bindings, lists, pictures, control state, data
 * sources) to the properties box. A descriptor loads a working and an initial copy from its
 * member; Apply writes the working copy to the member, Revert the initial one, and Reload, for the
 * kinds that have it, refreshes the working copy. Two kinds build on the choice combo instead: one
 * reduces a binding to 0 or 1 and writes the chosen constant through to it, the other fills its
 * list from the form's server and local variables. Value texts come from the working copy, while
 * the picture's string getter and setter go straight to the member.
 */
#include "forms/kit/PropExtended.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/FormSite.h"

#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>

// The second argument has to name the nearest base that carries run-time class data. The template
// CPropListBase declares none, so the list descriptors name CPropOb although they derive from the
// template.
IMPLEMENT_DYNAMIC(CPropBasic, CPropOb)
IMPLEMENT_DYNAMIC(CPropComboBasic, CPropCombo)
IMPLEMENT_DYNAMIC(CPropLocal, CPropOb)
IMPLEMENT_DYNAMIC(CPropChoice, CPropOb)
IMPLEMENT_DYNAMIC(CPropAnchor, CPropOb)
IMPLEMENT_DYNAMIC(CPropLayer, CPropOb)
IMPLEMENT_DYNAMIC(CPropBitmap, CPropOb)
IMPLEMENT_DYNAMIC(CPropOcx, CPropOb)
IMPLEMENT_DYNAMIC(CPropRtDb, CPropCombo)

namespace {

// The box pairs descriptors of one index, hence of one class.
template <class T>
const T& Same(const CPropOb& other)
{
    // The cast is not checked at run time: comparing or applying descriptors of two different
    // classes would read the wrong members.
    return static_cast<const T&>(other);
}

} // namespace

CString FormatItemCount(int count)
{
    CString text;
    // The loaded string is itself the format, so it must keep exactly one integer placeholder; a
    // count of 3 gives "3 Item(s)".
    text.Format(AfxLoadString(kIdsItemCount), count);
    return text;
}

// --- CPropBasic ---------------------------------------------------------------------------------

CPropBasic::CPropBasic(CBoundValue& member, UINT propId, int valueType, int editorCode)
    : CPropOb(FALSE)
    , m_pMember(&member)
    , m_nValueType(valueType)
    , m_nEditorCode(editorCode)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindScript;
    m_nButtonCaption = kIdsBasicButton;
    m_nPropId = propId;
    // With id 0 both copies stay as default-constructed, so Apply or Revert on such a descriptor
    // would write that default, not the member's own value.
    if (propId != 0) {
        m_initial = member;
        m_value = m_initial;
    }
}

BOOL CPropBasic::IsEqual(const CPropOb& other) const { return m_value.IsEqual(Same<CPropBasic>(other).m_value); }

void CPropBasic::Apply() { *m_pMember = m_value; }

void CPropBasic::ApplyValueOf(const CPropOb& other) { *m_pMember = Same<CPropBasic>(other).m_value; }

void CPropBasic::Revert() { *m_pMember = m_initial; }

BOOL CPropBasic::Reload()
{
    // Compares with the live member, so a binding changed elsewhere, for instance by ApplyValueOf
    // from another descriptor, is picked up here.
    if (!m_value.IsDifferent(*m_pMember))
        return FALSE;
    m_value = *m_pMember;
    return TRUE;
}

CString CPropBasic::GetLabel() const
{
    // Ids in this range number the user events, so the name comes from the binding; ids outside it
    // go through the string table in the base.
    if (m_nPropId >= kIdsFirstGenericEvent && m_nPropId <= kIdsLastGenericEvent) {
        CString name;
        m_pMember->GetEventName(&name, static_cast<int>(m_nPropId));
        return name;
    }
    return CPropOb::GetLabel();
}

int CPropBasic::GetPage() const
{
    // Page 0 is both the normal page and the default, so it means "derive the page". A stored 2 is
    // returned as it is; with 0, value type 24 gives the events page, and type 5 gives the normal
    // page unless the binding links to a variable.
    if (m_nPage > 0)
        return m_nPage;
    return (m_nValueType == kBindingEventProcedure || m_pMember->IsVariableLink()) ? kPropPageEvents
                                                                                   : kPropPageNormal;
}

BOOL CPropBasic::GetValueText(CString& out) const
{
    out.Empty();
    // The display text is made for a site, which only the box can name.
    if (!m_pBox)
        return FALSE;
    // The text as the view of the first edited object shows it.
    m_value.GetDisplayText(&out, m_pBox->GetFirstSite());
    return TRUE;
}

// --- CPropComboBasic ----------------------------------------------------------------------------

namespace {

// 0 for a constant whose text reads as the number 0, else 1.
int ChoiceOf(const CBoundValue& binding)
{
    // An expression or a variable link has no fixed value to test, so it counts as 1.
    if (!binding.IsConstant())
        return 1;
    const CString& text = binding.GetValueText();
    char* end = nullptr;
    const double value = std::strtod(text.GetString(), &end);
    // The end pointer tells a real zero from text without a number, for which strtod also returns
    // 0. "0" and "0.00" give 0; "5", "abc" and an empty text give 1.
    return (end != text.GetString() && value == 0.0) ? 0 : 1;
}

// What the combo base reads while the descriptor's own number is not made yet.
int& UnmadeChoice()
{
    thread_local int scratch = 0;
    // Reset on each call, so the base constructor reads 0 whatever was left there before.
    scratch = 0;
    return scratch;
}

} // namespace

CPropComboBasic::CPropComboBasic(CBoundValue& binding, UINT propId)
    : CPropCombo(UnmadeChoice(), propId)
    , m_pBinding(&binding)
{
    // The base is built before m_nChoice exists, so it was given the scratch number. It must be
    // pointed at m_nChoice here, or Apply and Reload would work on the number shared by the whole
    // thread.
    m_pMember = &m_nChoice;
    m_nChoice = ChoiceOf(binding);
    m_nValue = m_nChoice;
    // The value kept for Revert is the reduced 0 or 1, not the binding's own text: a constant "5"
    // is kept as 1.
    m_nInitial = m_nChoice;
}

void CPropComboBasic::SetBinding(int value)
{
    CString text;
    // The binding stores constants as text, so the choice 1 is written as "1".
    text.Format("%ld", static_cast<long>(value));
    m_pBinding->SetValue(CBoundValue::kConstant, text.GetString());
}

void CPropComboBasic::Revert()
{
    // The number and the binding are set together, so a later Reload finds the same choice that
    // the binding holds.
    m_nChoice = m_nInitial;
    SetBinding(m_nInitial);
}

// Called once the working value has changed; the binding follows at once, without waiting for
// Apply.
void CPropComboBasic::OnValueChanged() { SetBinding(m_nValue); }

// --- list formats -------------------------------------------------------------------------------

CPropLocal::CPropLocal(CLocalFmt& member, UINT propId)
    : CPropListBase(member, propId, kPropKindLocals, kIdsVarsButton, FALSE)
{
}

CPropChoice::CPropChoice(CChoiceFmt& member, UINT propId)
    : CPropListBase(member, propId, kPropKindChoiceList, kIdsListButton, FALSE)
{
}

// TRUE makes the base copy the list even when the property id is 0; the layers do the same, while
// the local variables and choice lists copy only with a non-zero id.
CPropAnchor::CPropAnchor(CAnchorFmt& member, UINT propId)
    : CPropListBase(member, propId, kPropKindAnchors, kIdsAnchorsButton, TRUE)
{
}

BOOL CPropAnchor::GetValueText(CString& out) const
{
    // The text is fixed and does not tell an empty list from a filled one.
    out = AfxLoadString(kIdsEllipsis);
    return TRUE;
}

CPropLayer::CPropLayer(CLayerFmt& member, UINT propId)
    : CPropListBase(member, propId, kPropKindLayers, kIdsLayersButton, TRUE)
{
}

BOOL CPropLayer::GetValueText(CString& out) const
{
    out = AfxLoadString(kIdsEllipsis);
    return TRUE;
}

// --- CPropBitmap --------------------------------------------------------------------------------

CPropBitmap::CPropBitmap(CExtDib& member, UINT propId)
    : CPropOb(FALSE)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindPicture;
    m_nButtonCaption = kIdsBmpButton;
    m_nPropId = propId;
    if (propId != 0) {
        m_initial.CopyFrom(member);
        m_value.CopyFrom(m_initial);
    }
}

BOOL CPropBitmap::IsEqual(const CPropOb& other) const { return m_value.IsEqual(Same<CPropBitmap>(other).m_value); }

void CPropBitmap::CopyValue(const CPropOb& other) { m_value.CopyFrom(Same<CPropBitmap>(other).m_value); }

void CPropBitmap::Apply() { m_pMember->CopyFrom(m_value); }

void CPropBitmap::ApplyValueOf(const CPropOb& other) { m_pMember->CopyFrom(Same<CPropBitmap>(other).m_value); }

void CPropBitmap::Revert() { m_pMember->CopyFrom(m_initial); }

BOOL CPropBitmap::Reload()
{
    if (m_value.IsEqual(*m_pMember))
        return FALSE;
    m_value.CopyFrom(*m_pMember);
    return TRUE;
}

BOOL CPropBitmap::GetValueText(CString& out) const
{
    // A path wins over the kind; the kind only chooses the text when there is no path.
    if (!m_value.m_strPath.IsEmpty())
        out = GetLowerFileName(m_value.m_strPath);
    else
        out = AfxLoadString(m_value.m_nKind == CExtDib::kImage ? kIdsPictureNoFile : kIdsNone);
    return TRUE;
}

BOOL CPropBitmap::GetAsText(CString& out) const
{
    out.Empty();
    // Only a linked picture is described by its path; for the other kinds the caller gets an empty
    // text and FALSE, even if a path is stored.
    if (m_pMember->m_nKind != CExtDib::kLinked)
        return FALSE;
    out = m_pMember->m_strPath;
    return TRUE;
}

BOOL CPropBitmap::SetString(const char* text)
{
    // Kind and path change together, since GetAsText gives the path only for the linked kind. The
    // working copy keeps the old picture until Reload.
    m_pMember->m_nKind = CExtDib::kLinked;
    m_pMember->m_strPath = CString::FromAnsi(text ? text : "");
    return TRUE;
}

// --- CPropOcx -----------------------------------------------------------------------------------

CPropOcx::CPropOcx(CExtOcx& member)
    : CPropOb(FALSE)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindActiveX;
    m_nButtonCaption = kIdsOcxButton;
    m_nPropId = kIdsPropOcxProperties;
    m_initial.CopyFrom(member);
    m_value.CopyFrom(m_initial);
}

BOOL CPropOcx::IsEqual(const CPropOb& other) const
{
    (void)other;
    return FALSE;
}

void CPropOcx::ApplyValueOf(const CPropOb& other) { m_pMember->CopyFrom(Same<CPropOcx>(other).m_value); }

BOOL CPropOcx::GetValueText(CString& out) const
{
    out = AfxLoadString(m_value.GetCount() != 0 ? kIdsEllipsis : kIdsNone);
    return TRUE;
}

// --- CPropRtDb ----------------------------------------------------------------------------------

CPropRtDb::CPropRtDb(int& member, UINT propId, CFormSite* source, BOOL filter, DWORD typeMask)
    : CPropCombo(member, propId)
    , m_pSource(source)
    , m_bFilter(filter)
    , m_dwTypeMask(typeMask)
{
    // A virtual call in a constructor runs this class's own version, so a subclass that overrides
    // the fill has to call it again itself.
    if (m_pSource)
        FillDataSources();
}

BOOL CPropRtDb::AcceptsType(int type) const
{
    if (m_dwTypeMask == 0)
        return TRUE;
    const DWORD bits = static_cast<DWORD>(type);
    // A type needs at least one accepted bit and no refused bit. With mask 0x04000003, type 3
    // passes, but a local variable of type 3 arrives as 0x403 and is refused by the 0x0400 in the
    // high half. A non-zero mask with an empty low half takes nothing.
    return (bits & (m_dwTypeMask & kAcceptMask)) != 0 && (bits & (m_dwTypeMask >> kRefuseShift)) == 0;
}

int CPropRtDb::FillDataSources()
{
    // The array holds plain pointers, so the entries are deleted before RemoveAll drops them.
    for (int i = 0; i < m_choices.GetSize(); ++i)
        delete m_choices.GetAt(i);
    m_choices.RemoveAll();

    // Added before the server is looked up, so the list offers "(None)" even without a view.
    AddChoiceId(kIdsNone, static_cast<int>(kIdsNone));
    CHyperServer* server = m_pSource ? m_pSource->GetServer() : nullptr;
    if (!server)
        return static_cast<int>(m_choices.GetSize());

    // The variables, each shown by the string of its id.
    for (POSITION pos = server->GetFirstPosition(); pos;) {
        WORD id = 0;
        CVarGet* variable = nullptr;
        server->GetNextVariable(pos, id, variable);
        // Without filter and mask an empty slot still gets an entry; the filter drops it, along
        // with variables that are unset or cannot be set.
        if (m_bFilter && (!variable || !variable->CanSet() || variable->IsUnset()))
            continue;
        // A mask needs a type to test: an empty slot has none.
        if (m_dwTypeMask != 0 && (!variable || !AcceptsType(variable->GetVarType())))
            continue;
        if (id & kBlockIdBit)
            continue;
        AddChoiceId(id, id);
    }

    // The variables registered by name, shown by that name.
    const LONG base = m_pSource->GetVarServerView()->GetVarBlockBase();
    for (POSITION pos = server->GetFirstNamePosition(); pos;) {
        WORD id = 0;
        CString name;
        server->GetNextName(pos, id, name);
        CVarGet* variable = server->FindVariable(id, base);
        // The filter flag is not consulted for named entries, only the type mask; a name without a
        // variable is skipped.
        if (!variable || !AcceptsType(variable->GetVarType()))
            continue;
        AddChoice(name, id);
    }

    // The form's local variables, as "<name>" under their relative id.
    if (const CHyperFrameOb* frame = m_pSource->GetContent()->GetFrameOb()) {
        const CString brackets = AfxLoadString(kIdsAngleBrackets);
        // Each bracket falls back on its own: a one-character string supplies the opening bracket
        // and leaves ">" as the closing one.
        const CString opening = brackets.GetLength() > 0 ? brackets.Left(1) : CString("<");
        const CString closing = brackets.GetLength() > 1 ? brackets.Mid(1, 1) : CString(">");
        const CLocalFmt& locals = frame->GetLocals();
        for (int i = 0; i < locals.GetCount(); ++i) {
            const CLocalVarRecord* record = locals.GetRecord(i);
            // The added bit lets the high half of the mask refuse locals as a group.
            if (!record || !AcceptsType(record->m_nType | kLocalTypeBit))
                continue;
            // A local "Total" with index 2 is shown as "<Total>" and stored as 0xFF02.
            AddChoice(opening + record->m_strName + closing, record->m_nIndex | kRelativeId);
        }
    }
    return static_cast<int>(m_choices.GetSize());
}

BOOL CPropRtDb::GetValueText(CString& out) const
{
    // The box asks the text of the descriptors it made, none of them const:
    // the value keeps the "(None)" choice it shows.
    if (m_nValue == 0)
        const_cast<CPropRtDb*>(this)->m_nValue = static_cast<int>(kIdsNone);
    return CPropCombo::GetValueText(out);
}

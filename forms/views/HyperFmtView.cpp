/*
 * Applies formatting commands, colour messages, font box requests and picker choices to the
 * selected form objects, and tells the bars which state to show. Plain values are written by
 * SetFormatValue and fonts by ChangeFonts; both collect the targets, push an undo state and write
 * through property descriptors that the objects create on request. With no target, plain values go
 * to the view's format defaults, while fonts go to the form itself. The queries follow the same
 * rules, so a button shows what its command would act on. CHyperFmtView adds the drop-down pickers
 * and leaves other notifications to its base.
 */
#include "forms/views/HyperFmtView.h"

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"
#include "forms/objects/RectOb.h"

#include "forms/kit/LayerFmt.h"

#include "controls/general/ColourPicker.h"
#include "controls/general/CoolComboPopup.h"
#include "platform/core/CmdTarget.h"
#include "platform/ui/Menu.h"

#include <cstring>
#include <functional>
#include <memory>

IMPLEMENT_DYNCREATE(CHyperFmtViewL0, CHyperView)
IMPLEMENT_DYNCREATE(CHyperFmtView, CHyperFmtViewL0)

BEGIN_MESSAGE_MAP(CHyperFmtViewL0, CHyperView)
    ON_COMMAND(kCmdFmtBold, OnFontBold)
    ON_COMMAND(kCmdFmtItalic, OnFontItalic)
    ON_COMMAND(kCmdFmtAlignLeft, OnAlignLeft)
    ON_COMMAND(kCmdFmtAlignCentre, OnAlignCentre)
    ON_COMMAND(kCmdFmtAlignRight, OnAlignRight)
    ON_COMMAND(kCmdFmtPenWidth, OnPenWidth)
    ON_COMMAND(kCmdFmtPenStyle, OnPenStyle)
    ON_COMMAND(kCmdFmtArrowhead, OnArrowhead)
    ON_COMMAND(kCmdFmtHatchStyle, OnHatchStyle)
    ON_COMMAND(kCmdFmtShadowStyle, OnShadowStyle)
    ON_UPDATE_COMMAND_UI(kCmdFmtBold, OnUpdateFontBold)
    ON_UPDATE_COMMAND_UI(kCmdFmtItalic, OnUpdateFontItalic)
    ON_UPDATE_COMMAND_UI(kCmdFmtAlignLeft, OnUpdateAlignLeft)
    ON_UPDATE_COMMAND_UI(kCmdFmtAlignCentre, OnUpdateAlignCentre)
    ON_UPDATE_COMMAND_UI(kCmdFmtAlignRight, OnUpdateAlignRight)
    ON_UPDATE_COMMAND_UI(kCmdFmtPenWidth, OnUpdateCycled)
    ON_UPDATE_COMMAND_UI(kCmdFmtPenStyle, OnUpdateCycled)
    ON_UPDATE_COMMAND_UI(kCmdFmtArrowhead, OnUpdateCycled)
    ON_UPDATE_COMMAND_UI(kCmdFmtHatchStyle, OnUpdateCycled)
    ON_UPDATE_COMMAND_UI(kCmdFmtShadowStyle, OnUpdateCycled)
    ON_MESSAGE(kMsgSetBackColor, OnSetBackColor)
    ON_MESSAGE(kMsgSetForeColor, OnSetForeColor)
    ON_UPDATE_COMMAND_UI(kCmdBackColourBox, OnUpdateColourBox)
    ON_UPDATE_COMMAND_UI(kCmdForeColourBox, OnUpdateColourBox)
    ON_UPDATE_COMMAND_UI(kCmdZoomBox, OnUpdateZoomBox)
    ON_UPDATE_COMMAND_UI(kCmdLayerBox, OnUpdateLayerBox)
    ON_UPDATE_COMMAND_UI(kCmdAngleBox, OnUpdateAngleBox)
    ON_UPDATE_COMMAND_UI(kCmdUnrotate, OnUpdateUnrotate)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CHyperFmtView, CHyperFmtViewL0)
    ON_UPDATE_COMMAND_UI(60532, OnUpdateDropButton)
    ON_UPDATE_COMMAND_UI(60533, OnUpdateDropButton)
    ON_UPDATE_COMMAND_UI(60534, OnUpdateDropButton)
    ON_UPDATE_COMMAND_UI(60535, OnUpdateDropButton)
    ON_UPDATE_COMMAND_UI(60536, OnUpdateDropButton)
    ON_UPDATE_COMMAND_UI(60563, OnUpdateDropButton)
END_MESSAGE_MAP()

namespace {

// These are the values stored in the alignment property, numerically equal to GDI's TA_LEFT,
// TA_CENTER and TA_RIGHT. They are not consecutive, so they can't be cycled or used as an index.
constexpr LONG kAlignLeft = 0;
constexpr LONG kAlignCentre = 6;
constexpr LONG kAlignRight = 2;
// Hatching needs a marker of its own for "none", because 0 is already the first real style.
constexpr LONG kNoHatch = 99;

// Reads a descriptor that holds either an int or a long. The local is needed because GetInt fills
// an int, a different type from LONG even where both have 32 bits.
BOOL ReadInt(const CPropOb* property, LONG* value)
{
    int i = 0;
    if (property->GetInt(i)) {
        *value = i;
        return TRUE;
    }
    return property->GetLong(*value);
}

// The counterpart of ReadInt: SetLong is tried only when SetInt refuses, so a value is written
// once.
BOOL WriteInt(CPropOb* property, LONG value)
{
    return property->SetInt(static_cast<int>(value)) || property->SetLong(value);
}

// Null and objects of other classes both give null, so callers can pass array elements straight in
// and test just the result.
CHyperOb* AsOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

// The pen width button: 1, 3, 5, then 1 again.
LONG NextPenWidth(LONG w) { return w + 2 > 5 ? 1 : w + 2; }
// Runs through 0 to 4: style 4 gives (4 + 1) % 5 = 0, the solid pen again.
LONG NextPenStyle(LONG s) { return (s + 1) % 5; }
// Four values, 0 to 3; 3 is followed by 0.
LONG NextArrowhead(LONG a) { return (a + 1) % 4; }
// Hatching: none, then the six styles, then none.
LONG NextHatch(LONG h) { return h == kNoHatch ? 0 : h >= 5 ? kNoHatch : h + 1; }
// The cycle passes through 0, no shadow, which the shadow picker reaches only through its default
// entry.
LONG NextShadow(LONG s) { return (s + 1) % 5; }

} // namespace

// A height of -2 marks that no common font has been found yet; GetFontFormat puts the same mark
// back before each scan.
CHyperFmtViewL0::CHyperFmtViewL0() { m_commonFont.lfHeight = -2; }

CHyperFmtViewL0::~CHyperFmtViewL0() = default;

// Puts the primary object first and the rest of the selection after it in its own order: a
// selection A, B, C with B as primary gives B, A, C. Callers rely on index 0 being the primary.
// Without a primary object the list stays empty, which they take as "nothing selected". The array
// holds plain pointers and owns none of the objects.
void CHyperFmtViewL0::CollectTargets(CObArray* out)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return;
    out->Add(primary);
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i)); object && object != primary)
            out->Add(object);
}

// Returns a new descriptor that the caller must delete; the callers here put it into a unique_ptr
// at once. The alternate id serves objects that know the same setting under another name, such as
// border width for pen width, and 0 means there is none. A null object gives null.
CPropOb* CHyperFmtViewL0::FindProperty(CHyperBaseOb* object, UINT id, UINT alternateId)
{
    if (!object)
        return nullptr;
    if (CPropOb* property = object->CreateProperty(id, 0))
        return property;
    return alternateId ? object->CreateProperty(alternateId, 0) : nullptr;
}

// Points straight into the view's defaults, so a write through the pointer would bypass the limits
// that SetFormatValue checks; the callers only read. Ids that name the same setting share one
// slot. Null means that the property has no default, as with fonts and the rotation angle.
int* CHyperFmtViewL0::FormatDefaultOf(UINT id)
{
    HyperFormatDefaults& defaults = FormatDefaults();
    switch (id) {
    case kIdsPropPenWidth:
    case kIdsPropBorderWidth: return &defaults.nPenWidth;
    case kIdsPropPenStyle: return &defaults.nPenStyle;
    case kIdsPropHatchStyle: return &defaults.nHatch;
    case kIdsPropShadowStyle: return &defaults.nShadow;
    case kIdsPropAlignment:
    case kIdsPropLayout: return &defaults.nTextAlign;
    case kIdsPropArrowhead: return &defaults.nArrowhead;
    // The colour slot is viewed as an int so that it travels the same way as the other values.
    case kIdsPropBackColor: return reinterpret_cast<int*>(&defaults.crBack);
    case kIdsPropForeColor:
    case kIdsPropTextColor: return reinterpret_cast<int*>(&defaults.crFore);
    default: return nullptr;
    }
}

// Takes the value of the first target that can supply one, starting with the primary, and ignores
// whether later targets differ. When it returns FALSE for want of a slot, the value is 0.
BOOL CHyperFmtViewL0::QueryFormatValue(UINT id, UINT alternateId, LONG* value)
{
    *value = 0;
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0) {
        const int* slot = FormatDefaultOf(id);
        if (!slot)
            return FALSE;
        *value = *slot;
        return TRUE;
    }
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        std::unique_ptr<CPropOb> property(FindProperty(AsOb(targets.GetAt(i)), id, alternateId));
        if (property && ReadInt(property.get(), value))
            return TRUE;
    }
    return FALSE;
}

// Writes one value to every target that has the property under either name, and returns TRUE if at
// least one took it. With no targets it changes the format defaults instead, without an undo step.
BOOL CHyperFmtViewL0::SetFormatValue(LONG value, UINT id, UINT alternateId)
{
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0) {
        // The defaults change through the view's own descriptors, which
        // hold the limits the properties box keeps them in.
        HyperFormatDefaults& defaults = FormatDefaults();
        // The old flag is kept so that a refused or failed write does not leave the defaults
        // marked as set.
        const BOOL wasSet = defaults.bSet;
        defaults.bSet = TRUE;
        std::unique_ptr<CPropOb> property(CreateFormatProperty(id));
        if (!property && alternateId)
            property.reset(CreateFormatProperty(alternateId));
        const auto* limited = DYNAMIC_DOWNCAST(CPropInt, property.get());
        // Both limits are inclusive: with limits 1 and 5, 5 is accepted and 6 refused. Descriptors
        // that aren't a CPropInt, or don't check limits, go straight to the write.
        const BOOL refused = limited && limited->m_bCheckLimits && (value < limited->m_nMin || value > limited->m_nMax);
        if (!property || refused || !WriteInt(property.get(), value)) {
            defaults.bSet = wasSet;
            return FALSE;
        }
        return TRUE;
    }
    // The undo state has to be made before the first write, while the objects still hold their old
    // values.
    PushUndo(new CHyperUndoState(this, kActionProperty), FALSE);
    BOOL any = FALSE;
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        CHyperOb* object = AsOb(targets.GetAt(i));
        std::unique_ptr<CPropOb> property(FindProperty(object, id, alternateId));
        // An object without the property is passed over, so a mixed selection changes where it
        // can.
        if (!property || !WriteInt(property.get(), value))
            continue;
        // The setters write the member itself; the working value follows,
        // so that nothing puts the old value back.
        property->Reload();
        any = TRUE;
        // Index 0 is the primary object, which gets the full update; the others are only
        // refreshed.
        if (i == 0)
            object->OnUpdate(FALSE, 0);
        else
            object->Refresh(FALSE);
    }
    // Done once after the loop, when all the objects have their new values.
    UpdateGroupRects();
    return any;
}

// Works out a button's three-way state for one value. The first readable target decides between
// checked and unchecked, and a later one that differs from it makes the state mixed, which then
// stays. For value 2, targets 2, 2 give checked, 0, 0 unchecked and 2, 0 mixed. Both cmdUI and
// found may be null, so other code can use it as a plain query.
int CHyperFmtViewL0::QueryFormatState(CCmdUI* cmdUI, LONG value, UINT id, UINT alternateId, BOOL* found)
{
    BOOL any = FALSE;
    int result = kStateUnchecked;
    // Outside design mode nothing is looked up, so any stays FALSE and the button is disabled.
    if (IsDesignMode()) {
        CObArray targets;
        CollectTargets(&targets);
        if (targets.GetSize() == 0) {
            if (const int* slot = FormatDefaultOf(id)) {
                any = TRUE;
                result = *slot == value ? kStateChecked : kStateUnchecked;
            }
        } else {
            // Later targets are compared with the first one's value, not with the value asked for:
            // 0, 1 is mixed even when the button stands for 2.
            LONG common = 0;
            for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
                std::unique_ptr<CPropOb> property(FindProperty(AsOb(targets.GetAt(i)), id, alternateId));
                LONG current = 0;
                if (!property || !ReadInt(property.get(), &current)) {
                    if (any)
                        break; // the scan stops at an object with neither name
                    continue;
                }
                if (!any) {
                    any = TRUE;
                    common = current;
                    result = current == value ? kStateChecked : kStateUnchecked;
                } else if (current != common) {
                    result = kStateMixed;
                }
            }
        }
    }
    if (found)
        *found = any;
    if (cmdUI) {
        cmdUI->Enable(any);
        cmdUI->SetCheck(result);
    }
    return result;
}

// Steps on from the first readable value and gives the result to all targets, so a mixed selection
// becomes uniform: widths 3 and 1 both become 5. If nothing can be read, the step starts from 0.
void CHyperFmtViewL0::CycleValue(UINT id, UINT alternateId, LONG (*next)(LONG))
{
    LONG current = 0;
    QueryFormatValue(id, alternateId, &current);
    const LONG value = next(current);
    SetFormatValue(value, id, alternateId);
    // The pen's other half follows in the same step: a wider pen is solid,
    // a broken one thin.
    const BOOL record = IsUndoRecording();
    // Recording is switched off for the second write only, so that one undo takes back both halves
    // of the pen. The earlier setting is restored, not forced on, in case recording was already
    // off.
    SetUndoRecording(FALSE);
    // Going from width 1 to 3 makes the pen solid, while going from 5 back to 1 leaves the style
    // alone. The follow-up calls SetFormatValue directly, so it can't set off another follow-up.
    if (id == kIdsPropPenWidth && value != 1)
        SetFormatValue(0, kIdsPropPenStyle);
    else if (id == kIdsPropPenStyle && value != 0)
        SetFormatValue(1, kIdsPropPenWidth, kIdsPropBorderWidth);
    SetUndoRecording(record);
}

void CHyperFmtViewL0::OnPenWidth() { CycleValue(kIdsPropPenWidth, kIdsPropBorderWidth, NextPenWidth); }
void CHyperFmtViewL0::OnPenStyle() { CycleValue(kIdsPropPenStyle, 0, NextPenStyle); }
void CHyperFmtViewL0::OnArrowhead() { CycleValue(kIdsPropArrowhead, 0, NextArrowhead); }
void CHyperFmtViewL0::OnHatchStyle() { CycleValue(kIdsPropHatchStyle, 0, NextHatch); }
void CHyperFmtViewL0::OnShadowStyle() { CycleValue(kIdsPropShadowStyle, 0, NextShadow); }

// Unlike the cycling buttons, each alignment button writes a fixed value, and its update handler
// must ask about that same value.
void CHyperFmtViewL0::OnAlignLeft() { SetFormatValue(kAlignLeft, kIdsPropAlignment, kIdsPropLayout); }
void CHyperFmtViewL0::OnAlignCentre() { SetFormatValue(kAlignCentre, kIdsPropAlignment, kIdsPropLayout); }
void CHyperFmtViewL0::OnAlignRight() { SetFormatValue(kAlignRight, kIdsPropAlignment, kIdsPropLayout); }

void CHyperFmtViewL0::OnUpdateAlignLeft(CCmdUI* cmdUI)
{
    QueryFormatState(cmdUI, kAlignLeft, kIdsPropAlignment, kIdsPropLayout, nullptr);
}
void CHyperFmtViewL0::OnUpdateAlignCentre(CCmdUI* cmdUI)
{
    QueryFormatState(cmdUI, kAlignCentre, kIdsPropAlignment, kIdsPropLayout, nullptr);
}
void CHyperFmtViewL0::OnUpdateAlignRight(CCmdUI* cmdUI)
{
    QueryFormatState(cmdUI, kAlignRight, kIdsPropAlignment, kIdsPropLayout, nullptr);
}

// Serves all five cycling buttons and tells them apart by command id; the default case is the
// shadow button. The ids have to match the ones the On... handlers pass to CycleValue, or a button
// would show the state of another property.
void CHyperFmtViewL0::OnUpdateCycled(CCmdUI* cmdUI)
{
    UINT id = 0;
    UINT alternate = 0;
    switch (cmdUI->m_nID) {
    case kCmdFmtPenWidth: id = kIdsPropPenWidth; alternate = kIdsPropBorderWidth; break;
    case kCmdFmtPenStyle: id = kIdsPropPenStyle; break;
    case kCmdFmtArrowhead: id = kIdsPropArrowhead; break;
    case kCmdFmtHatchStyle: id = kIdsPropHatchStyle; break;
    default: id = kIdsPropShadowStyle; break;
    }
    BOOL found = FALSE;
    // Checked never: the button only shows whether the values differ.
    LONG current = 0;
    // The first target's own value is used for the comparison, so the answer can only be "all
    // alike" or "mixed" when something was found.
    QueryFormatValue(id, alternate, &current);
    const int state = QueryFormatState(nullptr, current, id, alternate, &found);
    cmdUI->Enable(found);
    cmdUI->SetCheck(state == kStateMixed ? kStateMixed : kStateUnchecked);
}

// --- fonts ---------------------------------------------------------------------------------------

void CHyperFmtViewL0::ChangeFonts(BOOL resolveInherited, const std::function<void(LOGFONT&)>& change)
{
    // The format defaults have no font slot, so with nothing selected the form itself is the
    // target. If there is no form either, the function returns before an undo state is pushed.
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0)
        if (CHyperBaseOb* form = GetFormBase())
            targets.Add(form);
    if (targets.GetSize() == 0)
        return;
    PushUndo(new CHyperUndoState(this, kActionProperty), FALSE);
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperBaseOb, targets.GetAt(i));
        std::unique_ptr<CPropOb> property(FindProperty(object, kIdsPropFont, 0));
        // A font passes through its descriptor as text: it is parsed into a LOGFONT, changed by
        // the callback and formatted back. Text that yields no font starts from an all-zero
        // LOGFONT.
        CString text;
        if (!property || !property->GetAsText(text))
            continue;
        CHyperLogFont font;
        font.SetFromString(text.ToUtf8().c_str());
        LOGFONT lf = font.GetLogFont() ? *font.GetLogFont() : LOGFONT{};
        // A font of height 0 stands for the form's: a style change takes it first.
        if (resolveInherited && lf.lfHeight == 0)
            if (auto* ob = DYNAMIC_DOWNCAST(CHyperOb, object))
                lf = ob->ResolveLogFont(&lf);
        change(lf);
        font = lf;
        property->SetString(font.FormatText().ToUtf8().c_str());
        property->Reload();
        // Each changed object gets the full update here, not just the first as in SetFormatValue.
        object->OnUpdate(TRUE, 0);
    }
    UpdateGroupRects();
}

void CHyperFmtViewL0::ToggleFontStyle(BOOL bold)
{
    // Every target flips its own style, so a bold and a plain object swap rather than become
    // alike. Bold means a weight of exactly 700: a weight of 600 counts as plain and becomes 700,
    // and 700 goes back to 400.
    ChangeFonts(TRUE, [bold](LOGFONT& lf) {
        if (bold)
            lf.lfWeight = lf.lfWeight == 700 ? 400 : 700;
        else
            lf.lfItalic = lf.lfItalic ? 0 : 1;
    });
}

// Uses the same targets and the same test for bold as ToggleFontStyle, so the button and the
// command agree. A target whose font can't be read is skipped without ending the scan.
int CHyperFmtViewL0::QueryFontStyle(CCmdUI* cmdUI, BOOL bold)
{
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0)
        if (CHyperBaseOb* form = GetFormBase())
            targets.Add(form);
    BOOL any = FALSE;
    int result = kStateUnchecked;
    BOOL common = FALSE;
    // The mode is part of the loop condition: outside design mode no target is read and the button
    // ends up disabled.
    for (INT_PTR i = 0; IsDesignMode() && i < targets.GetSize(); ++i) {
        auto* object = DYNAMIC_DOWNCAST(CHyperBaseOb, targets.GetAt(i));
        std::unique_ptr<CPropOb> property(FindProperty(object, kIdsPropFont, 0));
        CString text;
        if (!property || !property->GetAsText(text))
            continue;
        CHyperLogFont font;
        font.SetFromString(text.ToUtf8().c_str());
        LOGFONT lf = font.GetLogFont() ? *font.GetLogFont() : LOGFONT{};
        // An inherited font has no style of its own to show, so the form's font is resolved before
        // the test.
        if (lf.lfHeight == 0)
            if (auto* ob = DYNAMIC_DOWNCAST(CHyperOb, object))
                lf = ob->ResolveLogFont(&lf);
        const BOOL on = bold ? lf.lfWeight == 700 : lf.lfItalic != 0;
        if (!any) {
            any = TRUE;
            common = on;
            result = on ? kStateChecked : kStateUnchecked;
        } else if (on != common) {
            result = kStateMixed;
        }
    }
    if (cmdUI) {
        cmdUI->Enable(any);
        cmdUI->SetCheck(result);
    }
    return result;
}

void CHyperFmtViewL0::OnFontBold() { ToggleFontStyle(TRUE); }
void CHyperFmtViewL0::OnFontItalic() { ToggleFontStyle(FALSE); }
void CHyperFmtViewL0::OnUpdateFontBold(CCmdUI* cmdUI) { QueryFontStyle(cmdUI, TRUE); }
void CHyperFmtViewL0::OnUpdateFontItalic(CCmdUI* cmdUI) { QueryFontStyle(cmdUI, FALSE); }

// --- colours -------------------------------------------------------------------------------------

LRESULT CHyperFmtViewL0::OnSetBackColor(WPARAM, LPARAM lParam)
{
    // The colour comes in lParam, and the cast keeps its low 32 bits, so -1 stays -1. The message
    // returns 0 whether or not a target took the colour.
    SetFormatValue(static_cast<LONG>(lParam), kIdsPropBackColor);
    return 0;
}

LRESULT CHyperFmtViewL0::OnSetForeColor(WPARAM, LPARAM lParam)
{
    // Objects that have no fore colour property are tried under the text colour id.
    SetFormatValue(static_cast<LONG>(lParam), kIdsPropForeColor, kIdsPropTextColor);
    return 0;
}

// --- the state the bars' boxes show ----------------------------------------------------------

// The value the targets share (`read` takes it from a descriptor): the first
// target's, `mixed` when a later one differs; reading stops at the first
// target after the first readable one that has no such value.
template <class T, class Read>
BOOL CHyperFmtViewL0::CommonOfTargets(const CObArray& targets, UINT id, UINT alternateId, T* common, BOOL* mixed,
                                      Read read)
{
    // Only sets mixed and never clears it, so the caller must start it at FALSE. When the values
    // differ, common still holds the first target's.
    BOOL any = FALSE;
    for (INT_PTR i = 0; i < targets.GetSize(); ++i) {
        std::unique_ptr<CPropOb> property(FindProperty(AsOb(targets.GetAt(i)), id, alternateId));
        T current{};
        if (!property || !read(property.get(), &current)) {
            if (any)
                break;
            continue;
        }
        if (!any)
            *common = current;
        else if (current != *common)
            *mixed = TRUE;
        any = TRUE;
    }
    return any;
}

// A format default is a single value, so mixed can become TRUE only when there are targets.
BOOL CHyperFmtViewL0::QueryCommonValue(UINT id, UINT alternateId, LONG* common, BOOL* mixed)
{
    *common = 0;
    *mixed = FALSE;
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0) {
        const int* slot = FormatDefaultOf(id);
        if (slot)
            *common = *slot;
        return slot != nullptr;
    }
    return CommonOfTargets(targets, id, alternateId, common, mixed,
                           [](const CPropOb* property, LONG* value) { return ReadInt(property, value); });
}

// There is no default angle: with nothing selected the result is FALSE and the angle 0.
BOOL CHyperFmtViewL0::QueryCommonAngle(double* common, BOOL* mixed)
{
    *common = 0.0;
    *mixed = FALSE;
    CObArray targets;
    CollectTargets(&targets);
    return CommonOfTargets(targets, kIdsPropRotateAngle, 0, common, mixed,
                           [](CPropOb* property, double* value) { return property->GetDouble(*value); });
}

// A group id of 0 or above marks a member of a group, a negative one an object on its own. One
// member among the targets is enough for TRUE, and the angle controls are then disabled.
BOOL CHyperFmtViewL0::SelectionInGroup()
{
    CObArray targets;
    CollectTargets(&targets);
    for (INT_PTR i = 0; i < targets.GetSize(); ++i)
        if (CHyperOb* object = AsOb(targets.GetAt(i)); object && object->m_nGroupId >= 0)
            return TRUE;
    return FALSE;
}

namespace {
// The box an update names: the control the bar updates.
CWnd* BoxOf(CCmdUI* cmdUI)
{
    // An update that comes from a menu has no control behind it, and a bar's control may have no
    // window; both give null, and the callers then only enable or disable the command.
    const auto* windowUI = dynamic_cast<const CWindowCmdUI*>(cmdUI);
    CWnd* box = windowUI ? windowUI->m_pOther : nullptr;
    return box && box->GetSafeHwnd() ? box : nullptr;
}
} // namespace

void CHyperFmtViewL0::OnUpdateColourBox(CCmdUI* cmdUI)
{
    if (!IsDesignMode()) {
        cmdUI->Enable(FALSE);
        return;
    }
    LONG colour = 0;
    BOOL mixed = FALSE;
    const BOOL found = cmdUI->m_nID == kCmdBackColourBox
                           ? QueryCommonValue(kIdsPropBackColor, 0, &colour, &mixed)
                           : QueryCommonValue(kIdsPropForeColor, kIdsPropTextColor, &colour, &mixed);
    // The box gets its state before it is enabled or disabled. With nothing found it receives
    // colour 0, not mixed.
    if (CWnd* box = BoxOf(cmdUI))
        box->SendMessage(kMsgColourBoxState, mixed, colour);
    cmdUI->Enable(found);
}

void CHyperFmtViewL0::OnUpdateZoomBox(CCmdUI* cmdUI)
{
    // The zoom is shown in every mode; only the right to change it depends on design mode.
    if (CWnd* box = BoxOf(cmdUI))
        box->SendMessage(kMsgSetZoom, 0, GetZoom());
    cmdUI->Enable(IsDesignMode());
}

void CHyperFmtViewL0::OnUpdateLayerBox(CCmdUI* cmdUI)
{
    if (!IsDesignMode()) {
        cmdUI->Enable(FALSE);
        return;
    }
    // A view without a form object sends null, so the box doesn't keep showing an earlier form's
    // layers.
    if (CWnd* box = BoxOf(cmdUI))
        box->SendMessage(kMsgSetCurrentLayer, 0,
                         reinterpret_cast<LPARAM>(GetFormOb() ? GetFormOb()->GetLayerFmt() : nullptr));
    cmdUI->Enable(TRUE);
}

// Keeps the shared angle in m_dCommonAngle and shows it in the box. Outside design mode or with a
// grouped object it returns early, and the member keeps its last value.
void CHyperFmtViewL0::OnUpdateAngleBox(CCmdUI* cmdUI)
{
    if (!IsDesignMode() || SelectionInGroup()) {
        cmdUI->Enable(FALSE);
        return;
    }
    // -999.999 stands for "no angle found". With differing angles the member holds the first
    // target's, and only the mixed flag sent to the box tells the difference.
    m_dCommonAngle = -999.999;
    double angle = 0.0;
    BOOL mixed = FALSE;
    const BOOL found = QueryCommonAngle(&angle, &mixed);
    if (found)
        m_dCommonAngle = angle;
    // The angle travels as the bits of a 32-bit float.
    const float single = static_cast<float>(found ? angle : 0.0);
    // Copying the bits keeps the fraction: 22.5 travels as 0x41B40000, where a plain cast to an
    // integer would send 22. The receiver has to turn the bits back into a float in the same way.
    DWORD bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    if (CWnd* box = BoxOf(cmdUI))
        box->SendMessage(kMsgRotateBy, mixed, static_cast<LPARAM>(bits));
    cmdUI->Enable(found);
}

void CHyperFmtViewL0::OnUpdateUnrotate(CCmdUI* cmdUI)
{
    if (!IsDesignMode() || SelectionInGroup()) {
        cmdUI->Enable(FALSE);
        return;
    }
    double angle = 0.0;
    BOOL mixed = FALSE;
    const BOOL found = QueryCommonAngle(&angle, &mixed);
    // Differing angles mean that at least one is not 0, so there is something to undo and the
    // command is enabled without a look at the values.
    if (mixed) {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(kStateMixed);
        return;
    }
    // A shared angle of 90 enables the command; a shared 0, or no angle at all, disables it.
    cmdUI->Enable(found && angle != 0.0);
    cmdUI->SetCheck(kStateUnchecked);
}

int CHyperFmtViewL0::OnMouseActivate(CWnd* topLevel, UINT hit, UINT message)
{
    // While a font box has the focus, the first click only brings the focus back to the view.
    // MA_ACTIVATEANDEAT discards the mouse message, so that click doesn't also select or move an
    // object.
    if (m_bBarFocus) {
        SetFocus();
        return MA_ACTIVATEANDEAT;
    }
    return CHyperView::OnMouseActivate(topLevel, hit, message);
}

// --- the font boxes ----------------------------------------------------------------------------

BOOL CHyperFmtViewL0::ReadFont(CHyperBaseOb* object, LOGFONT* font)
{
    // Gives the font as it appears, with an inherited height 0 resolved through the form. On FALSE
    // the caller's LOGFONT is unchanged.
    std::unique_ptr<CPropOb> property(FindProperty(object, kIdsPropFont, 0));
    CString text;
    if (!property || !property->GetAsText(text))
        return FALSE;
    CHyperLogFont parsed;
    parsed.SetFromString(text.ToUtf8().c_str());
    *font = parsed.GetLogFont() ? *parsed.GetLogFont() : LOGFONT{};
    if (font->lfHeight == 0)
        if (auto* ob = DYNAMIC_DOWNCAST(CHyperOb, object))
            *font = ob->ResolveLogFont(font);
    return TRUE;
}

// Fills the font box's record with what the targets have in common, and keeps the first target's
// font in m_commonFont. Face and size are judged separately: two objects with the same face but
// heights 10 and 12 set the face and character set bits in dwMask and leave out the size bit.
void CHyperFmtViewL0::GetFontFormat(CHARFORMAT* format)
{
    // The caller's size field is saved because the reset on the next line would wipe it.
    const UINT size = format->cbSize;
    *format = CHARFORMAT();
    format->cbSize = size;
    CObArray targets;
    CollectTargets(&targets);
    if (targets.GetSize() == 0)
        if (CHyperBaseOb* form = GetFormBase())
            targets.Add(form);
    BOOL any = FALSE, sameFace = TRUE, sameSize = TRUE;
    m_commonFont = LOGFONT{};
    m_commonFont.lfHeight = -2;
    for (INT_PTR i = 0; IsDesignMode() && i < targets.GetSize(); ++i) {
        LOGFONT font{};
        if (!ReadFont(DYNAMIC_DOWNCAST(CHyperBaseOb, targets.GetAt(i)), &font)) {
            // As in the other scans, objects without a font are passed over until one has been
            // read; after that the first such object ends the scan.
            if (any)
                break;
            continue;
        }
        if (!any) {
            m_commonFont = font;
            any = TRUE;
            continue;
        }
        // A face counts as the same only if name, pitch and family, and character set all agree,
        // since they are sent together.
        if (std::strcmp(font.lfFaceName, m_commonFont.lfFaceName) != 0 ||
            font.lfPitchAndFamily != m_commonFont.lfPitchAndFamily || font.lfCharSet != m_commonFont.lfCharSet)
            sameFace = FALSE;
        if (font.lfHeight != m_commonFont.lfHeight)
            sameSize = FALSE;
    }
    // With no font to report, no mask bit is set and the three flags go into dwEffects instead.
    if (!any) {
        format->dwEffects = CFM_FACE | CFM_CHARSET | CFM_SIZE;
        return;
    }
    if (sameFace) {
        format->dwMask |= CFM_FACE | CFM_CHARSET;
        // One byte less than the buffer is copied, so the zero left by the reset ends even a name
        // of full length.
        std::strncpy(format->szFaceName, m_commonFont.lfFaceName, sizeof format->szFaceName - 1);
        format->bPitchAndFamily = m_commonFont.lfPitchAndFamily;
        format->bCharSet = m_commonFont.lfCharSet;
    }
    if (sameSize) {
        format->dwMask |= CFM_SIZE;
        // The height is passed on without conversion, and SetFontFormat takes it back the same
        // way; a change of unit would have to be made in both.
        format->yHeight = m_commonFont.lfHeight;
    }
}

void CHyperFmtViewL0::SetFontFormat(const CHARFORMAT& format)
{
    // Inherited fonts are not resolved here: if only the face changes, a font of height 0 keeps
    // that height and goes on following the form's. Only the fields named in dwMask are changed,
    // so objects keep their differences in the rest.
    ChangeFonts(FALSE, [&format](LOGFONT& lf) {
        if (format.dwMask & CFM_FACE) {
            // Clearing the whole name first removes the rest of a longer old name and guarantees
            // the closing zero.
            std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
            std::strncpy(lf.lfFaceName, format.szFaceName, sizeof lf.lfFaceName - 1);
            lf.lfPitchAndFamily = format.bPitchAndFamily;
        }
        if (format.dwMask & CFM_CHARSET)
            lf.lfCharSet = format.bCharSet;
        if (format.dwMask & CFM_SIZE)
            lf.lfHeight = format.yHeight;
    });
}

BOOL CHyperFmtViewL0::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls, and a null record, go to the base view; the codes below
    // have this meaning only for the format bar.
    if (!header || header->idFrom != kFormatBarId)
        return CHyperView::OnNotify(wParam, lParam, result);
    // The CHARFORMAT follows the header.
    struct FontBoxRecord {
        // This layout must match the record the font box sends, because the lParam is simply
        // viewed through it.
        NMHDR hdr;
        CHARFORMAT format;
    };
    switch (header->code) {
    case kFontBoxGetFormat:
        // The answer is written into the sender's own record, and the result 1 says that it was
        // filled in.
        GetFontFormat(&reinterpret_cast<FontBoxRecord*>(lParam)->format);
        *result = 1;
        return TRUE;
    case kFontBoxSetFormat:
        SetFontFormat(reinterpret_cast<const FontBoxRecord*>(lParam)->format);
        *result = 0;
        return TRUE;
    // These two keep m_bBarFocus up to date, which OnMouseActivate reads to decide whether to
    // swallow a click.
    case NM_SETFOCUS: m_bBarFocus = TRUE; return TRUE;
    case NM_KILLFOCUS: m_bBarFocus = FALSE; return TRUE;
    case NM_RETURN:
        // Enter in a font box gives the keyboard back to the view, provided the view still has a
        // window.
        if (GetSafeHwnd())
            SetFocus();
        return TRUE;
    default: return CHyperView::OnNotify(wParam, lParam, result);
    }
}

// --- CHyperFmtView -------------------------------------------------------------------------------

CHyperFmtView::CHyperFmtView() = default;

CHyperFmtView::~CHyperFmtView() = default;

// Outside design mode all the drop buttons are disabled. Inside it, some need a selection, some a
// primary object, and one at least three selected objects; an id without a case of its own needs
// design mode alone.
void CHyperFmtView::OnUpdateDropButton(CCmdUI* cmdUI)
{
    const INT_PTR selected = m_selection.GetSize();
    BOOL enable = IsDesignMode();
    switch (cmdUI->m_nID) {
    case 60532:
    case 60535: enable = enable && selected > 0; break;
    case 60534:
    case 60536: enable = enable && m_nPrimary >= 0; break;
    case 60533: enable = enable && selected > 2; break;
    default: break;
    }
    cmdUI->Enable(enable);
}

// --- the drop-down pickers -------------------------------------------------------------------------

namespace {
BOOL IsColourPicker(UINT id) { return id == kPickerBackColour || id == kPickerForeColour; }

// The property a picker sets, and its other name.
void PickerProperty(UINT id, UINT* property, UINT* alternate)
{
    *alternate = 0;
    // OnNotify passes on only ids from kPickerBackColour to kPickerHatch, and the default case
    // takes the hatch picker.
    switch (id) {
    case kPickerBackColour: *property = kIdsPropBackColor; break;
    case kPickerForeColour: *property = kIdsPropForeColor; *alternate = kIdsPropTextColor; break;
    case kPickerPenWidth: *property = kIdsPropPenWidth; *alternate = kIdsPropBorderWidth; break;
    case kPickerPenStyle: *property = kIdsPropPenStyle; break;
    case kPickerArrowhead: *property = kIdsPropArrowhead; break;
    case kPickerShadow: *property = kIdsPropShadowStyle; break;
    default: *property = kIdsPropHatchStyle; break;
    }
}
} // namespace

// Answers a picker that asks what to show: 0 for no value, 1 for a shared one, 2 for differing
// ones. Only a shared value is put into the picker; in the other cases its selection stays as it
// was.
LRESULT CHyperFmtView::PickerState(CWnd* picker, UINT id)
{
    UINT property = 0, alternate = 0;
    PickerProperty(id, &property, &alternate);
    LONG value = 0;
    BOOL mixed = FALSE;
    // With nothing selected the pickers set the view's format defaults,
    // for which "the default" has no meaning: the entry is withheld.
    if (auto* colours = DYNAMIC_DOWNCAST(CColourPicker, picker))
        colours->m_bOfferDefault = m_bPickerDefault && GetPrimaryObject() != nullptr;
    const BOOL found = IsDesignMode() && QueryCommonValue(property, alternate, &value, &mixed);
    if (found && !mixed) {
        if (auto* colours = DYNAMIC_DOWNCAST(CColourPicker, picker)) {
            colours->SetColour(static_cast<COLORREF>(value));
        } else if (auto* combo = DYNAMIC_DOWNCAST(CCoolCombo, picker)) {
            // The item of the value: pen widths and shadows start at 1 (0 has
            // none), hatching 99 has none.
            int item = CC_NOSELECTION;
            // The reverse of PickerChosen, so the two must change together: width 3 selects item
            // 2, shadow 1 selects item 0, and pen style 2 selects item 2. A width of 0 or above 5
            // has no item and clears the selection.
            switch (id) {
            case kPickerPenWidth: item = value >= 1 && value <= 5 ? static_cast<int>(value) - 1 : CC_NOSELECTION; break;
            case kPickerShadow: item = value >= 1 ? static_cast<int>(value) - 1 : CC_NOSELECTION; break;
            case kPickerHatch: item = value == 99 ? CC_NOSELECTION : static_cast<int>(value); break;
            default: item = static_cast<int>(value); break;
            }
            combo->SetCurSel(item);
        }
    }
    return !found ? 0 : mixed ? 2 : 1;
}

void CHyperFmtView::PickerChosen(CWnd* picker, UINT id, int item)
{
    if (IsColourPicker(id)) {
        auto* colours = DYNAMIC_DOWNCAST(CColourPicker, picker);
        // If the sender is not a colour picker object, the item number from the notification is
        // taken as the colour itself.
        const LONG colour = colours ? static_cast<LONG>(colours->GetColour()) : item;
        if (id == kPickerBackColour) {
            SetFormatValue(colour, kIdsPropBackColor);
            // The last colour is remembered separately for each of the two colour pickers.
            m_nLastBackColour = static_cast<int>(colour);
        } else {
            SetFormatValue(colour, kIdsPropForeColor, kIdsPropTextColor);
            m_nLastForeColour = static_cast<int>(colour);
        }
        return;
    }
    auto* combo = DYNAMIC_DOWNCAST(CCoolCombo, picker);
    const int i = combo ? combo->GetCurSel() : item;
    // An index outside 0 to 1000 is dropped before it can be written as a property value; a
    // negative one means that no item is selected.
    if (i < 0 || i > 1000)
        return;
    // The pen's other half follows without a step of its own.
    const auto follow = [this](LONG value, UINT property, UINT alternate) {
        // Recording is off just for this write and then returns to what it was, as in CycleValue.
        const BOOL record = IsUndoRecording();
        SetUndoRecording(FALSE);
        SetFormatValue(value, property, alternate);
        SetUndoRecording(record);
    };
    // Turns the item into the property value. Item 2 of the width picker sets width 3 and makes
    // the pen solid; item 0 sets width 1 and leaves the style alone. Any style other than item 0
    // sets the width to 1. Shadows are shifted by one like widths, while styles, arrowheads and
    // hatches use the index itself.
    switch (id) {
    case kPickerPenWidth:
        SetFormatValue(i + 1, kIdsPropPenWidth, kIdsPropBorderWidth);
        if (i != 0)
            follow(0, kIdsPropPenStyle, 0);
        break;
    case kPickerPenStyle:
        SetFormatValue(i, kIdsPropPenStyle);
        if (i != 0)
            follow(1, kIdsPropPenWidth, kIdsPropBorderWidth);
        break;
    case kPickerArrowhead: SetFormatValue(i, kIdsPropArrowhead); break;
    case kPickerShadow: SetFormatValue(i + 1, kIdsPropShadowStyle); break;
    default: SetFormatValue(i, kIdsPropHatchStyle); break;
    }
}

// Writes the value that stands for the default or for none: -1 for colours, 0 for width and
// shadow, 99 for hatching. Pen style and arrowhead have no such value, so the request does nothing
// for them.
void CHyperFmtView::PickerDefault(UINT id)
{
    switch (id) {
    case kPickerBackColour:
        SetFormatValue(-1, kIdsPropBackColor);
        m_nLastBackColour = -1;
        break;
    case kPickerForeColour:
        SetFormatValue(-1, kIdsPropForeColor, kIdsPropTextColor);
        m_nLastForeColour = -1;
        break;
    case kPickerPenWidth: SetFormatValue(0, kIdsPropPenWidth, kIdsPropBorderWidth); break;
    case kPickerShadow: SetFormatValue(0, kIdsPropShadowStyle); break;
    case kPickerHatch: SetFormatValue(kNoHatch, kIdsPropHatchStyle); break;
    default: break;
    }
}

BOOL CHyperFmtView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* record = reinterpret_cast<const NMCOOLCOMBO*>(lParam);
    const UINT id = record ? static_cast<UINT>(record->hdr.idFrom) : 0;
    // Relies on the picker ids forming one unbroken range from back colour to hatch. Until this
    // test has passed, only the common header of the record is read, since other controls send
    // records of another shape.
    if (id < kPickerBackColour || id > kPickerHatch)
        return CHyperFmtViewL0::OnNotify(wParam, lParam, result);
    CWnd* picker = CWnd::FromHandle(reinterpret_cast<HWND>(record->hdr.hwndFrom));
    switch (record->hdr.code) {
    case CCN_COMMANDSTATE: *result = PickerState(picker, id); return TRUE;
    // A list item and a custom choice take the same path; PickerChosen asks the picker itself for
    // its value and needs iItem only as a fallback.
    case CCN_SELENDOK:
    case CCN_CUSTOMSEL: PickerChosen(picker, id, record->iItem); *result = 0; return TRUE;
    case CCN_DEFAULTSEL: PickerDefault(id); *result = 0; return TRUE;
    // The result carries the address of the custom colour table, so picker and view work on the
    // same colours.
    case CCN_CUSTOMCOLOURS: *result = reinterpret_cast<LRESULT>(GetCustomColors()); return TRUE;
    default: return CHyperFmtViewL0::OnNotify(wParam, lParam, result);
    }
}

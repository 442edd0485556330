/*
 * Builds the argument lists for a form's mouse and drag event procedures, and runs the drag-over
 * procedure. A drag list starts as a mouse list and then gets the effect and the offered text. The
 * effect refers to the caller's variable, so a procedure can change it, and the drag-over answer
 * is read from that variable after the run.
 */
#include "forms/kit/EventArguments.h"

#include "forms/kit/HyperListFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/FormSite.h"

#include "platform/core/Clipboard.h"
#include "platform/core/GlobalMemory.h"

#include <memory>
#include <string_view>

LONG GetDropEffect(IOfferedData* data, DWORD keyState)
{
    // Without text on offer the effect is 0, which RunDragOver answers as FALSE when there is no
    // procedure.
    if (!data || !data->IsDataAvailable(CF_TEXT))
        return 0;
    return (keyState & kMkControl) ? 1 : 2;
}

CString* GetDropText(CString* out, IOfferedData* data)
{
    out->Empty();
    HGLOBAL block = data ? data->GetGlobalData(CF_TEXT) : nullptr;
    if (!block)
        return out;
    const size_t size = GlobalSize(block);
    if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
        // Up to the first NUL, never past the block.
        size_t length = 0;
        while (length < size && bytes[length] != '\0')
            ++length;
        *out = CString::FromAnsi(std::string_view(bytes, length));
        GlobalUnlock(block);
    }
    // The block is freed even when it could not be locked.
    GlobalFree(block);
    return out;
}

namespace {

// Shift counts 1 and Control 2, so both together give 3.
LONG ShiftArgument(DWORD keyState) { return ((keyState & kMkShift) ? 1 : 0) + ((keyState & kMkControl) ? 2 : 0); }

} // namespace

CEventArgs* MakeMouseArgs(CFormSite& site, CHyperOb* object, int button, DWORD keyState, int x, int y)
{
    CPoint point(x, y);
    site.ClientToDoc(&point);
    if (object) {
        // With an object the position is relative to its top left corner: document x 130 over an
        // object at 100 gives 30.
        const CRect rect = object->GetDrawRect();
        point.x -= rect.left;
        point.y -= rect.top;
    }
    // Arguments go in last to first: Y, X, Shift, Button.
    auto* args = new CEventArgs;
    args->AppendShort(static_cast<SHORT>(point.y));
    args->AppendShort(static_cast<SHORT>(point.x));
    args->AppendLong(ShiftArgument(keyState));
    args->AppendLong(button);
    return args;
}

BOOL RunDragOver(CFormSite& site, CBoundValue& procedure, CHyperOb* object, IOfferedData* data, DWORD keyState,
                 int x, int y)
{
    LONG effect = GetDropEffect(data, keyState);
    if (procedure.IsEmpty())
        return effect != 0;
    const LONG proposed = effect;
    {
        // The script sees the effect as an object (Value, Default); the
        // object goes, and with it whatever the script kept of it, when the
        // call returns.
        CLongObject effectObject;
        // Declared after `effectObject`, so the list is destroyed before the object it refers to.
        std::unique_ptr<CEventArgs> args(MakeDragArgs(site, object, data, keyState, x, y, &effect, &effectObject));
        // MakeDragArgs leaves the variable at 0, so the proposal is put back before the run; a
        // procedure that does not touch it accepts the proposal.
        effect = proposed;
        site.Running().RunEventProcedure(&procedure, args.get());
    }
    return effect != 0;
}

CEventArgs* MakeDragArgs(CFormSite& site, CHyperOb* object, IOfferedData* data, DWORD keyState, int x, int y,
                         LONG* effect, CLongObject* effectObject)
{
    // Left counts 1 and right 2; both held give 3.
    const int button = ((keyState & kMkLButton) ? 1 : 0) + ((keyState & kMkRButton) ? 2 : 0);
    // The mouse arguments, with Effect and Data after them.
    CEventArgs* args = MakeMouseArgs(site, object, button, keyState, x, y);
    if (effect) {
        VARIANT value;
        VariantInit(&value);
        if (effectObject) {
            effectObject->SetValuePointer(effect);
            effectObject->SetDefault(*effect);
            value.vt = VT_DISPATCH;
            value.pdispVal = effectObject->GetProxy();
        } else {
            // Without an effect object the script gets the variable itself by reference, so
            // `effect` must outlive the list.
            value.vt = VT_BYREF | VT_I4;
            value.plVal = effect;
        }
        *effect = 0;
        args->Append(value);
    }
    CString text;
    // Without data the text is empty, but the argument is still added, so the list keeps its
    // length.
    GetDropText(&text, data);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
    args->Append(value);
    return args;
}

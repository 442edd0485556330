#pragma once
// The argument lists of the mouse and drag events of a form's objects and
// of the form object, made from what the site's window reported: the point
// is made logical through the site and, for an object, relative to its
// drawing rectangle. The caller deletes a list after the call.

#include "forms/script/EventArgs.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CBoundValue;
class CFormSite;
class CHyperOb;
class CLongObject;
class IOfferedData;

// Key flags of mouse and drag messages.
constexpr DWORD kMkLButton = 0x0001;
constexpr DWORD kMkRButton = 0x0002;
constexpr DWORD kMkShift = 0x0004;
constexpr DWORD kMkControl = 0x0008;

// Button, Shift, X, Y (`object` null: the form object's).
CEventArgs* MakeMouseArgs(CFormSite& site, CHyperOb* object, int button, DWORD keyState, int x, int y);
// Data, [Effect,] Button, Shift, X, Y. With `effect`: through `effectObject`
// when given (it keeps the address and the old value) else by reference;
// the caller's value is reset to 0.
CEventArgs* MakeDragArgs(CFormSite& site, CHyperOb* object, IOfferedData* data, DWORD keyState, int x, int y,
                         LONG* effect, CLongObject* effectObject);
// A DragOver procedure of `object` (null: the form object): the drop
// effect proposed, as the procedure leaves it; TRUE when not 0.
BOOL RunDragOver(CFormSite& site, CBoundValue& procedure, CHyperOb* object, IOfferedData* data, DWORD keyState,
                 int x, int y);
// 0 when the data holds no text, 1 (copy) with MK_CONTROL, else 2 (move).
LONG GetDropEffect(IOfferedData* data, DWORD keyState);
// The data's text (CF_TEXT, up to its first NUL); empty when none.
CString* GetDropText(CString* out, IOfferedData* data);

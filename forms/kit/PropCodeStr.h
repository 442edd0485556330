#pragma once
// The descriptor of an object's code: a string descriptor that refuses,
// when the box takes the text back, a code that another object of the form
// already has. The form object's code "TheView" and the frame object's
// "TheFrame" are so reserved on every form.

#include "forms/kit/PropScalar.h"

class CHyperBaseOb;

class CPropCodeStr : public CPropStr {
    DECLARE_DYNAMIC(CPropCodeStr)
public:
    // `object` (not owned) is the object whose code `member` is; the check
    // looks in its view.
    CPropCodeStr(CString& member, UINT propId, BOOL checkLimits, int maxLength, CHyperBaseOb* object);

    // Compares `text`, without regard to case, with the codes of the form
    // object, the frame object and every object of the view, the edited
    // object left out; the first that matches is named in a warning and
    // the exchange fails (FALSE without an exchange). Without a view every
    // code passes.
    BOOL Validate(IDataExchange* dx, const CString& text) override;

    CHyperBaseOb* m_pObject;
};

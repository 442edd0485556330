#pragma once
// What code without windows sees of one pass of the data exchange between a
// dialog's (or a form's) members and its controls: which way the pass goes,
// and the refusal of a value. The dialogs' exchange (CDataExchange,
// platform/ui/Dialog.h) is one; this base has no function of its own out of
// line, so windowless code names it without linking the window layer.

#include "platform/core/Types.h"

class IDataExchange {
public:
    explicit IDataExchange(BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}
    IDataExchange(const IDataExchange&) = delete;
    IDataExchange& operator=(const IDataExchange&) = delete;
    // A value was refused: the pass is abandoned (throws CUserException).
    [[noreturn]] virtual void Fail() = 0;

    // Saving: the controls' values go to the members and are checked.
    BOOL m_bSaveAndValidate;

protected:
    ~IDataExchange() = default;
};

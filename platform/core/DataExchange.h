#pragma once
// What a check of a value needs of the exchange that asked for it: a check
// without windows (a form object's descriptor) refuses a value through it,
// and the dialog's exchange (platform/ui/Dialog.h) puts the focus back on the
// control before the exchange is abandoned.

class IDataExchange {
public:
    // A value was refused: the exchange is abandoned (throws CUserException).
    [[noreturn]] virtual void Fail() = 0;

protected:
    ~IDataExchange() = default;
};

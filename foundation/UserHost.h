#pragma once
// CUserHost: who works with the program and since when: the user's name and
// organisation, and the stamp taken when the application object was made,
// which models and texts record. The application implements it and installs
// itself when it is made; tests install doubles.

#include "platform/core/Types.h"

class CString;

class CUserHost {
public:
    virtual ~CUserHost() = default;

    virtual const CString& GetUserName() const = 0;
    // The organisation of the user's identity (beside GetUserName); empty when none.
    virtual const CString& GetOrganisation() const;
    // A 32-bit tick count taken when the application object was made.
    virtual DWORD GetStartStamp() const = 0;
};

// The installed host, null when none.
CUserHost* GetUserHost();
// Installs `host` (null for none); returns the one installed before.
CUserHost* SetUserHost(CUserHost* host);

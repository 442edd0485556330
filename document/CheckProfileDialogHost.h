#pragma once
// CCheckProfileDialogHost: the dialogs of the check library, which the
// windows define: the choice of a profile for a run (with the library's
// upkeep) and the sheet that edits one profile. The program installs the
// implementation that opens them, tests install doubles. With no host
// installed every question gets the answer of its dialog closed without OK.

#include "platform/core/MessageBox.h"
#include "platform/core/Types.h"

class CControle;
class CListControles;

class CCheckProfileDialogHost {
public:
    virtual ~CCheckProfileDialogHost() = default;

    // The profiles of `modelKind` in `library`, kept there (added, renamed,
    // deleted, made default) only when `editable`. IDOK with the profile to
    // run in `chosen`; IDCANCEL with null. No host: IDCANCEL.
    virtual INT_PTR ChooseProfile(CListControles& library, WORD modelKind, BOOL editable, CControle*& chosen) = 0;

    // The definition sheet on `profile` (a working copy the caller owns),
    // changed only when `editable`. IDOK or IDCANCEL; `modified` tells
    // whether the copy was changed and OK pressed. No host: IDCANCEL, unchanged.
    virtual INT_PTR EditProfile(WORD modelKind, CControle& profile, BOOL editable, BOOL& modified) = 0;
};

// Null when none is installed.
CCheckProfileDialogHost* GetCheckProfileDialogHost();
// Returns the previous one.
CCheckProfileDialogHost* SetCheckProfileDialogHost(CCheckProfileDialogHost* host);

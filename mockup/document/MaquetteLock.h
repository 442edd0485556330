#pragma once
// Lock and write protection of a mock-up, for its design view: the lock
// against other users (command 32884, through the main window's file
// locks), the password protection (20268 protect, 20269 unprotect), the
// lock prompt a mock-up raises when it becomes modified (0x8075) and the
// checks of a design view's first activation. The design view's handlers
// call these; the document keeps the protection text and flag.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CCmdUI;
class CMaquetteDoc;
class CWnd;

class CMaquetteLock {
public:
    // The tool bar of the lock button.
    static constexpr int kLockToolBar = 18;
    // The lock button's images.
    enum : int { kImageUnlocked = 13, kImageHeld = 16 };

    // The lock button's state, the first row that applies.
    struct LockState {
        int image = kImageUnlocked;
        BOOL enabled = FALSE;
        BOOL checked = FALSE;
    };
    static LockState GetLockState(const CMaquetteDoc& doc);

    // 32884: releases this program's lock, else takes it (47 when another
    // user holds the file); the explorer is redrawn.
    static void OnLockModel(CMaquetteDoc& doc);
    // The state above; the button's image goes through the main window.
    static void OnUpdateLockModel(const CMaquetteDoc& doc, CCmdUI* cmdUI);

    // 20268: dialog 20270; OK stores the password's hash, marks the mock-up
    // modified and leaves it editable.
    static void OnProtectModel(CMaquetteDoc& doc, CWnd* parent);
    static void OnUpdateProtectModel(const CMaquetteDoc& doc, CCmdUI* cmdUI);
    // 20269: protected: dialogs 20273 then 20271; given since the opening:
    // question 9042.
    static void OnUnprotectModel(CMaquetteDoc& doc, CWnd* parent);
    static void OnUpdateUnprotectModel(const CMaquetteDoc& doc, CCmdUI* cmdUI);

    // 0x8075: 38126 warns that another user holds the file, any other id
    // asks and locks on Yes.
    static void OnLockPrompt(CMaquetteDoc& doc, UINT messageId);

    // The first activation of a design view: the password prompt of a
    // protected mock-up, then the warning (38126) or the lock on opening.
    static void RunFirstActivationChecks(CMaquetteDoc& doc, CWnd* parent);
};

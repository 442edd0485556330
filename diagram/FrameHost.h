#pragma once
// What figures and picture buttons ask of the main frame: its bubble help and
// the hover tracking of the picture buttons, one of each for the whole
// program. The frame implements it and installs itself when it is made;
// tests install doubles.

#include "platform/core/Types.h"

class CBibliothequeIcones;
class CString;
class CWnd;

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    // The bubble's explicit lines, which a figure fills for the view to show.
    virtual void ClearBubbleLines() = 0;
    virtual void AddBubbleLine(const CString& text) = 0;
    // Shows the text at (x, y), screen coordinates, without a command prompt;
    // lines are cut at `wrapWidth` characters, not at all for 0.
    virtual void ShowBubbleAt(int x, int y, const CString& text, int wrapWidth) = 0;
    // Hides the bubble window; its lines and the tracking state stay.
    virtual void HideBubbleWindow() = 0;
    // The bubble window, made on first use.
    virtual CWnd* GetBubbleWindow() = 0;
    // Whether a picture button has captured the mouse for a bubble.
    virtual BOOL IsBubbleTracking() const = 0;
    virtual void SetBubbleTracking(BOOL tracking) = 0;
    // Empties the bubble's lines, releases the mouse when it was captured for
    // a bubble, clears the tracking state and hides the bubble.
    virtual void EndBubbleTracking() = 0;

    // --- The icon library (document/IconLibrary.h) --------------------------------
    // The frame's library, made and loaded with the frame; null when none
    // (no icon is found and the library dialogs have nothing to show).
    virtual CBibliothequeIcones* GetIconLibrary() { return nullptr; }
    // Whether the administrator protects the icon library (its flag set, the
    // rights not unlocked): it may then only be consulted.
    virtual BOOL IsIconLibraryProtected() const { return FALSE; }
    // The notice "Protection administrateur" with base-library text `textId`,
    // shown while the frame's show-notice flag is set.
    virtual void ShowProtectionNotice(UINT textId) { (void)textId; }
};

// The installed frame, null when none: no bubble is filled or shown and no
// button tracks the mouse.
CFrameHost* GetFrameHost();
// Installs `host` (null for none); returns the one installed before.
CFrameHost* SetFrameHost(CFrameHost* host);

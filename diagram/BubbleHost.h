#pragma once
// CBubbleHost: the main frame's bubble help and the hover tracking of the
// picture buttons, one of each for the whole program, which figures, drawing
// tools and bubble controls ask for. The frame implements it and installs
// itself when it is made; tests install doubles.

#include "platform/core/Types.h"

class CString;
class CWnd;

class CBubbleHost {
public:
    virtual ~CBubbleHost() = default;

    // The bubble's explicit lines, which a figure fills for the view to show.
    virtual void ClearBubbleLines() = 0;
    virtual void AddBubbleLine(const CString& text) = 0;
    // How many lines the figures put in the bubble.
    virtual int GetBubbleLineCount() const { return 0; }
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
    // The figures' tip is made: the frame forgets that a bubble is shown.
    virtual void ClearBubbleShown() {}
};

// The installed bubble, null when none: no bubble is filled or shown and no
// button tracks the mouse.
CBubbleHost* GetBubbleHost();
// Installs `host` (null for none); returns the one installed before.
CBubbleHost* SetBubbleHost(CBubbleHost* host);

#pragma once
// CFrameBarsHost: the main frame's bars and size as the diagram views, the
// text editor and the mock-ups show and read them: the tools bar, the free
// drawing, method and styles bars, the lock button of the main tool bar and
// the client of a maximised model window. The frame implements it and
// installs itself when it is made; tests install doubles. Without a frame
// there is no bar.

#include "platform/core/Types.h"

class CFrameBarsHost {
public:
    virtual ~CFrameBarsHost() = default;

    // The main tools bar: whether it shows, and enabling it.
    virtual BOOL IsToolsBarVisible() const { return FALSE; }
    virtual void EnableToolsBar(BOOL enable) { (void)enable; }
    // The tool bars a model view shows or hides: 0 free drawing, 1 method, 2 styles.
    virtual BOOL IsToolBarShown(int bar) const
    {
        (void)bar;
        return FALSE;
    }
    virtual void ShowToolBar(int bar, BOOL show)
    {
        (void)bar;
        (void)show;
    }
    // The picture of the main tool bar's lock button, -1 when there is none.
    virtual int GetLockButtonImage() const { return -1; }
    virtual void SetLockButtonImage(int image) { (void)image; }
    // The largest client of a maximised model window, (0, 0) when unknown.
    virtual void GetMaximisedViewSize(int& width, int& height) const
    {
        width = 0;
        height = 0;
    }
};

// The installed bars, null when none.
CFrameBarsHost* GetFrameBarsHost();
// Installs `host` (null for none); returns the one installed before.
CFrameBarsHost* SetFrameBarsHost(CFrameBarsHost* host);

#pragma once
// What the text editor keeps between runs in VREDIT.INI (the user's
// configuration folder): the main window's placement, how document windows
// open, the views' word wrap, tab stops and fonts, and the page set-up. Read
// once at start-up; at the end only what changed is written.

#include "platform/core/PrivateProfile.h"
#include "platform/core/String.h"
#include "platform/draw/GdiObjects.h"

// The main window's placement as the profile keeps it: ten numbers.
struct PadPlacement {
    UINT flags = 0;
    UINT showCmd = 1;
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;

    CString Format() const;
    // FALSE unless the text is exactly ten numbers.
    static BOOL Parse(const CString& text, PadPlacement& placement);
};

struct CPadSettings {
    int showCmd = 3; // document windows: 1 normal, 3 maximised
    BOOL wordWrap = FALSE;
    int tabStops = 32; // dialog units, four to a character
    LOGFONT font{};      // lfHeight 0: the control's own font
    LOGFONT printFont{}; // lfHeight 0: printing uses the display font
    CString header = "File: &f";
    CString footer = "Page: &p";
    int headerTime = 0; // 0 the file's modification time, 1 the time now
    int footerTime = 0;

    CPadSettings();

    // The defaults, then what the profile holds.
    static CPadSettings Load(const CPrivateProfile& profile);
    // Writes each value that differs from `read` (what Load gave).
    void Save(CPrivateProfile& profile, const CPadSettings& read) const;

    static CString ProfilePath();
    // The profile to write to, its folder made when missing.
    static CPrivateProfile ProfileToWrite();
};

// The settings of this run, as the views and dialogs change them.
CPadSettings& PadSettingsNow();

// The font keys of a section: "Height" first, the others only for a font
// (height not 0); only the keys whose value changed are written.
void ReadProfileFont(const CPrivateProfile& profile, LPCTSTR section, LOGFONT& font);
void WriteProfileFont(CPrivateProfile& profile, LPCTSTR section, const LOGFONT& font, const LOGFONT& before);

// The profile's section and key of the window placement.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kWindowPosKey[] = "WindowPos";

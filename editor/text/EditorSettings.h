#pragma once
// What the text editor keeps in the user's profile (one section, value names
// that are base-library texts) and the screen font as it is kept there:
// "face, size[, Gras][, Italique][, Souligné][, Barré]". The printed header
// and footer are made by FormatPrintTitle (platform/ui/PrintTitle.h).

#include "platform/core/String.h"
#include "platform/core/Time.h"
#include "platform/core/Types.h"
#include "platform/ui/PrintTitle.h" // FormatPrintTitle, for the printed header and footer

struct EditorSettings {
    CString header;
    CString footer;
    int tabWidth = 4;      // characters
    CString font;          // empty: the control's own font
    BOOL wrap = FALSE;

    // Reads the profile; what is missing takes its default.
    static EditorSettings Load();
    // Each writes one value of the section.
    static void SaveHeader(const CString& text);
    static void SaveFooter(const CString& text);
    static void SaveTabWidth(int width);
    static void SaveFont(const CString& font);
    static void SaveWrap(BOOL wrap);
};

// The stored font into `font` (face, height from the size at `pixelsPerInch`
// vertical pixels per inch, weight and effects); FALSE for an empty value.
BOOL ParseEditorFont(const CString& value, int pixelsPerInch, LOGFONT& font);
CString FormatEditorFont(const LOGFONT& font, int pixelsPerInch);

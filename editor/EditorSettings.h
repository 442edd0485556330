#pragma once
// What the text editor keeps in the user's profile (one section, value names
// that are base-library texts) and the texts it makes from it: the header
// and footer of printed pages, and the screen font written as
// "face, size[, Gras][, Italique][, Souligné][, Barré]".

#include "platform/core/String.h"
#include "platform/core/Time.h"
#include "platform/core/Types.h"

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

// A printed header or footer: first the date and time codes of strftime
// ("%d/%m/%Y", "%H-%M-%S"...) take `when`, codes it does not know staying
// as they are; then the first "&p" becomes the page number, the first "&f"
// `name`, the first "&n" `user` and the first "&o" `organisation`.
CString FormatPrintTitle(const CString& pattern, const CTime& when, UINT page, const CString& name,
                         const CString& user, const CString& organisation);

// The stored font into `font` (face, height from the size at `pixelsPerInch`
// vertical pixels per inch, weight and effects); FALSE for an empty value.
BOOL ParseEditorFont(const CString& value, int pixelsPerInch, LOGFONT& font);
CString FormatEditorFont(const LOGFONT& font, int pixelsPerInch);

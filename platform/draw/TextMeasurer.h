#pragma once
// Text measurement for the drawing layer. Every size that layout code computes
// from text (extents, line heights, metrics) comes from one measurer, so that
// the same model lays out the same way on every machine:
//  - the reference measurer reads the bundled metric-compatible faces
//    (Liberation Sans, Serif and Mono, Debian package fonts-liberation2) from
//    their files, never through the machine's font configuration, at 96 DPI;
//  - a fake measurer with fixed cells for tests of layout code that must not
//    depend on any font file.
// Fonts reach the measurer as LOGFONTs whose height is already in device
// pixels (the device context maps logical heights first).

#include "platform/core/String.h"
#include "platform/core/Types.h"

class QFont;
class QPainter;

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

// tmPitchAndFamily bits and the families of lfPitchAndFamily.
enum : BYTE {
    TMPF_FIXED_PITCH = 0x01, // set for variable-pitch fonts, as the name does not say
    TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04,
    DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50,
};

// The pixels per inch of the screen and of every image the program draws into.
constexpr int kScreenDpi = 96;

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // `font.lfHeight` is in device pixels (negative: character height, positive: cell height, 0: default).
    virtual void GetMetrics(const LOGFONT& font, TEXTMETRIC& tm) = 0;
    // Advance of each of the `length` Windows-1252 characters, in whole pixels.
    virtual void GetAdvances(const LOGFONT& font, const char* text, int length, int* advances) = 0;
    // Draws the characters with the baseline of the first at (x, y), each one
    // `advances` further on, in the painter's pen colour (underline and
    // strike-out are the device context's).
    virtual void DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text, int length,
                            const int* advances) = 0;
};

// The measurer in use (the reference one unless a test installed another).
ITextMeasurer& GetTextMeasurer();
// Installs `measurer` (null: back to the reference one); returns the previous one.
ITextMeasurer* SetTextMeasurer(ITextMeasurer* measurer);
// Changes whenever a measurer is installed, so that cached measurements of
// the previous one are never taken for the new one's.
unsigned TextMeasurerGeneration();

// Installs a measurer for the lifetime of a scope (tests).
class CTextMeasurerScope {
public:
    explicit CTextMeasurerScope(ITextMeasurer* measurer) : m_previous(SetTextMeasurer(measurer)) {}
    ~CTextMeasurerScope() { SetTextMeasurer(m_previous); }
    CTextMeasurerScope(const CTextMeasurerScope&) = delete;
    CTextMeasurerScope& operator=(const CTextMeasurerScope&) = delete;

private:
    ITextMeasurer* m_previous;
};

// The bundled faces at 96 DPI. Face names choose the family: Courier-like and
// fixed-pitch faces take Liberation Mono, Times-like and roman ones Liberation
// Serif, everything else (Arial, MS Sans Serif, Helvetica, System...)
// Liberation Sans; weights from 600 take the bold file, lfItalic the italic one.
// Advances are the faces' design advances scaled to the pixel size and rounded
// per character, without kerning or hinting, so they never vary by machine.
class CReferenceTextMeasurer : public ITextMeasurer {
public:
    static CReferenceTextMeasurer& Instance();
    // Where the faces are read from (VANDREL_FONT_DIR overrides the Debian path).
    static CString FontDirectory();
    // FALSE, with the reason, when a face file is missing or unreadable; the
    // measurer then throws std::runtime_error with that reason at first use.
    static BOOL CheckFonts(CString* reason = nullptr);

    void GetMetrics(const LOGFONT& font, TEXTMETRIC& tm) override;
    void GetAdvances(const LOGFONT& font, const char* text, int length, int* advances) override;
    void DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text, int length,
                    const int* advances) override;

    // 0 sans, 1 serif, 2 mono: the family a LOGFONT maps to.
    static int FamilyOf(const LOGFONT& font);
    // The pixel size of the em square for a device height (the LOGFONT height rule).
    int EmPixels(const LOGFONT& font);

private:
    CReferenceTextMeasurer() = default;
};

// Fixed cells: every character is `cell height / 2` pixels wide (at least 1),
// the cell is |lfHeight| high (16 when 0) with four fifths above the
// baseline, no leading; a bold weight widens nothing. Each visible character
// is drawn as a filled box one pixel narrower than its advance.
class CFakeTextMeasurer : public ITextMeasurer {
public:
    void GetMetrics(const LOGFONT& font, TEXTMETRIC& tm) override;
    void GetAdvances(const LOGFONT& font, const char* text, int length, int* advances) override;
    void DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text, int length,
                    const int* advances) override;
};

// The Qt font a widget shows text in for a LOGFONT whose height is in screen
// pixels: the bundled face the measurer picks, at the same pixel size.
QFont WidgetFontOf(const LOGFONT& font);

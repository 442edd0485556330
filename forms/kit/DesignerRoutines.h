#pragma once
// Free routines of the form designer that several classes share: the
// section markers of archives written before the archive tag, the end-run
// signal, nice axis steps, number texts, directories and temporary form
// files, line-break counting, angles, grid rounding, zoom of a rectangle, a
// 24-bit off-screen section, square resizing, the single-document test, the
// class code of the defaults files, the forms-directory lookup of a form file
// and a ring sector. None keeps state.
//
// Related routines live beside their first users and are not repeated here:
// reading a marker is ProbeArchiveMarker (ObjectArchiveTag.h); trimming the
// zeros of a number text, the small-fraction test of a format and the
// escaping of line breaks are in forms/script/VariableText.h; the empty-script
// test is IsBlankScriptText (forms/script/EventProcedureText.h).

#include "platform/core/Exception.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CArchive;
class CBitmap;
class CDC;
class CDocTemplate;

// --- Archive section markers -------------------------------------------------------------

// Markers standing in front of the fields a later layout added (older
// archives of the form and frame objects and of the form objects).
constexpr DWORD kSectionMarker2 = 0x22222222u;
constexpr DWORD kSectionMarker3 = 0x33333333u;
constexpr DWORD kSectionMarker4 = 0x44444444u;
// Writes the 32-bit marker (ProbeArchiveMarker reads it back).
void WriteArchiveMarker(CArchive& ar, DWORD marker);

// --- The end-run signal -----------------------------------------------------------------

// The text of the signal that ends a run ("Une opération non supportée a été tentée.").
constexpr UINT kIdsEndRunSignal = 27370;
// The not-supported exception by which a script binding or the run view
// abandons a run; its text is kIdsEndRunSignal.
class CFormNotSupportedException : public CNotSupportedException {
public:
    CString GetErrorMessage() const override;
};
// Throws it. Callers catch CNotSupportedException.
[[noreturn]] void ThrowFormNotSupported();

// --- Numbers -------------------------------------------------------------------------------

// *value becomes the nearest of 1, 2, 5 or 10 times a power of ten above it
// (direction >= 0) or below it (direction < 0), sign kept. 0 stays 0.
void RoundToNiceNumber(double* value, int direction);
// 1.0 for 0. Otherwise doubles (steps > 0) or halves (steps < 0) the value
// and rounds it to a nice number up or down, once per step; with no step
// left it rounds once with direction 0.
double StepNiceNumber(double value, int steps);
// Trailing blanks and tabs become terminators, scanning from the end; the
// first character always stays. Answers `text`.
char* TrimTrailingBlanks(char* text);

// --- Texts -----------------------------------------------------------------------------------

// Removes the carriage returns and line feeds at the end; TRUE when any went.
BOOL TrimLineBreaks(CString& text);
// The number of line feeds.
int CountLines(const CString& text);

// --- Directories and temporary files ---------------------------------------------------------

// TRUE for an empty path. Otherwise creates the directory when it is
// missing, and with `makeCurrent` makes it the current directory; FALSE when
// either fails.
BOOL EnsureFormDirectory(const CString& path, BOOL makeCurrent);
// A new empty file for a temporary form: "~VOV", a unique part, and the
// template's filter extension (or `extension` without a template), in a
// directory of the user's own made once per process (mode 0700), so that no
// other user can guess or plant the name. Empty when none could be made.
CString MakeTempFormFileName(const CDocTemplate* docTemplate, const char* extension);
// That directory of the user's own (mode 0700), made on first use; empty
// when it cannot be made. Files the designer writes for itself go there.
CString GetTempFormDirectory();
// TRUE when the file-name part of the path (after the last "\" or "/",
// else after the last ":") begins with "~VOV" in any letter case.
BOOL IsTempFormFile(const CString& path);
// The form file named by `path` in the kit's forms directory
// (CHyperSettings::m_strDocumentDirectory): that directory and the path's
// file name, found without regard to case. FALSE when the directory is unset
// or holds no such regular file. Never looks in the current directory.
BOOL FindFormFileInFormsDirectory(const CString& path, CString& found);

// The form file a running form names to open: the path as given (a relative
// path taken in the forms directory, which stands for the current one), then
// its file name in the forms directory, each found without regard to case.
// FALSE when neither is a regular file. Never looks in the working directory.
BOOL FindFormFileToOpen(const CString& path, CString& found);

// --- Geometry ----------------------------------------------------------------------------------

// Into (-pi, pi]: one wrap by 2 pi; a value still outside gives 0.
double NormalizeRadians(double radians);
double RadiansToDegrees(double radians);
// Into (-180, 180]: one wrap by 360; a value still outside gives 0.
double NormalizeDegrees(double degrees);
double DegreesToRadians(double degrees);
// *value becomes step × ((step / 2 + *value) / step), integer division
// truncating toward zero; answers it. A step of 0 or less changes nothing.
int SnapToGrid(int* value, int step);
// Moves the rectangle so that its centre is scaled by percent / 100 about
// the origin; width and height stay.
void ZoomRect(RECT* rect, int percent);
// With the tracker's handle numbers (0 top-left, 1 top-right, 2
// bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left): makes the
// rectangle square against the handle being dragged. TRUE (and nothing
// changes) when it already is.
BOOL KeepSquareAspect(int handle, RECT* rect);
// A memory DC like `like` (the screen when null) and a 24-bit section for
// the rectangle, its width rounded up to a multiple of 32 pixels, rows
// top-down (see CreateDIBSection). The caller owns both and selects the
// bitmap itself. Answers the section's byte count; 0, with null outputs,
// for an empty rectangle or when nothing could be made.
int CreateDib24(CDC* like, const RECT* rect, CDC** outDC, CBitmap** outBitmap, void** outBits);
// The code of a class's defaults file, from its runtime class name: a
// leading "C" dropped, and a point before the last capital letter when one
// or two other characters follow it and at most 8 precede it ("CEditCtrlOb"
// EditCtrl.Ob, "CTabCtrlMAQ" TabCtrlMAQ). A name without the "C" is its own code.
CString GetClassCode(const char* className);

// --- Drawing -----------------------------------------------------------------------------------

// A ring sector about (cx, cy) between the two radii, from angle `start` to
// `end` (radians, 0 upwards, clockwise on the screen), as a polygon of
// 2 × segments + 2 points (segments scaled to the span) filled with `colour`
// and outlined in the button-text colour with `outline`, else in `colour`.
// Nothing when the outer radius is below the inner one or the span is below
// 0.01.
void DrawRingSector(CDC* dc, int cx, int cy, int innerRadius, int outerRadius, double start, double end, int segments,
                    COLORREF colour, BOOL outline);

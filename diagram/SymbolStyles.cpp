/*
 * Keeps the shared symbol styles and moves them between built-in defaults, archives and the user's
 * profile. A style holds only indexes into the installed CStyleTables, and indexes from 100 depend
 * on the order of adding. Archives and profile therefore receive full pen, brush and font
 * descriptions; reading adds these to the tables and keeps the indexes that come back. At start-up
 * the default styles are built first and saved profile texts then replace their values, while an
 * accepted edit writes the whole list back to the profile.
 */
#include "diagram/SymbolStyles.h"

#include "diagram/GraphicStyles.h"
#include "diagram/StyleTables.h"
#include "diagram/DiagramDialogHost.h"
#include "foundation/Records16.h"
#include "foundation/RegistryKey.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CStyleSymbole, CObject, 0)
IMPLEMENT_SERIAL(CListStylesSymbole, CObject, 0)

namespace {

constexpr int kProfileSectionId = 10022;
// Words of the font description: bold, italic, underline, strike-out.
constexpr UINT kIdsBold = 95;
constexpr UINT kIdsItalic = 96;
constexpr UINT kIdsUnderline = 97;
constexpr UINT kIdsStrikeOut = 98;
// Must equal the constant of the same name in diagram/StyleTables.cpp: with a lower value here,
// LoadFromProfile could remove default records that other code selects by number.
constexpr SHORT kFirstAddedIndex = 100;
constexpr COLORREF kBlack = 0x000000;

// The screen's fonts are sized in points at the screen's resolution.
LONG PointsToHeight(int points) { return -MulDiv(points, kScreenDpi, 72); }
// At 96 dots per inch 8 points become -MulDiv(8, 96, 72) = -11, and 11 goes back as 8.25, rounded
// to 8, so the size survives being saved and read.
int HeightToPoints(LONG height) { return MulDiv(-height, 72, kScreenDpi); }

LOGFONT MakeFont(const char* face, int points, LONG weight, BOOL italic, BOOL underline, BOOL strikeOut)
{
    LOGFONT lf;
    lf.lfHeight = PointsToHeight(points);
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = 0;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0;
    // strncpy writes no terminator when the name fills the space, hence the next line. A longer
    // name is cut to LF_FACESIZE - 1 characters.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return lf;
}

// The model document's file version, the current one outside a model file.
void SkipWords(CArchive& ar, int count)
{
    WORD skipped = 0;
    for (int i = 0; i < count; ++i)
        ar >> skipped;
}

std::vector<CString> SplitAtCommas(const CString& text)
{
    // Empty fields are kept so that positions stay fixed: "1,,3" gives "1", "" and "3", and an
    // empty text gives one empty token. There is no quoting, so a field must not contain a comma.
    std::vector<CString> tokens;
    int start = 0;
    for (;;) {
        const int comma = text.Find(',', start);
        if (comma < 0) {
            tokens.push_back(text.Mid(start));
            return tokens;
        }
        tokens.push_back(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

CString WithoutLeadingBlank(const CString& token)
{
    // GetFontText puts a comma and a blank between its parts, so "Arial, 8" splits into "Arial"
    // and " 8". Only that one blank is removed.
    return !token.IsEmpty() && token[0] == ' ' ? token.Mid(1) : token;
}

// The default styles. Pens and fonts are the list's own records (1-4, 1-7);
// a brush above 0 is an index of the frame's default brushes, below 0 the
// list's own brush -n.
struct DefaultStyle {
    // The rows of kDefaultStyles fill these members by position, so a new or moved member means
    // changing the rows too. The index is the key in the list and has gaps, for example at 11 and
    // 27.
    int index;
    int typeCode;
    // Its string also names the style's profile entry, so it must differ between styles.
    int labelId;
    int pen;
    int brush;
    int font;
    BOOL penEditable, fillEditable, shadowEditable, reliefEditable;
    BOOL shadow;
    int relief;
    BOOL opaque;
    COLORREF text;
};

// clang-format off
constexpr DefaultStyle kDefaultStyles[] = {
    { 0,  0,  8000, 1, 10, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    { 1,  1,  8001, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    { 2,  2,  8002, 1, -2, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    { 3,  4,  8003, 1, 10, 1, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 4,  4,  8006, 1, 10, 4, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 5,  4,  8007, 1, 10, 3, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 6,  4,  8008, 1, 10, 2, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 7,  6,  8005, 1, 10, 1, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 8,  6,  8009, 1, 10, 3, 0, 0, 0, 0, 0, 0, 0, kBlack},
    { 9,  6,  8010, 1, 10, 2, 0, 0, 0, 0, 0, 0, 0, kBlack},
    {10,  7,  8011, 1, 10, 3, 0, 0, 0, 0, 0, 0, 0, kBlack},
    {12, 13,  8014, 1,  7, 3, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {13, 14,  8013, 1,  4, 3, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {14, 15,  8015, 1, 13, 3, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {15, 16,  8016, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {16, 16,  8017, 2, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {17,  3,  8018, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {18,  9,  8019, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {19,  5,  8004, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {20,  0,  8020, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {21, 17,  8021, 1,  4, 3, 1, 1, 1, 0, 1, 0, 1, kBlack},
    {22, 19,  8023, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {23, 19,  8022, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {24, 20,  8024, 1, -3, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {25, 21,  8025, 2, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {26, 21,  8026, 1, 16, 1, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {28, 50,  8027, 1, 10, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {36, 10,  5062, 1, 10, 3, 0, 0, 0, 0, 0, 0, 0, kBlack},
    {37,  6,  5154, 1, 10, 5, 0, 0, 0, 0, 0, 0, 0, kBlack},
    {38,  6,  5155, 1, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF0000},
    {39, 61, 20019, 3,  1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {40, 63, 20039, 1, 16, 6, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {41, 62, 20047, 1, -2, 2, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {42, 64, 20058, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {43, 66, 20089, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {45,  1,  8028, 1, 10, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {46,  2,  8029, 1, -2, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {47,  5,  8030, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {48, 67, 20203, 1,  1, 1, 1, 1, 1, 1, 0, 0, 0, kBlack},
    {49, 68, 20213, 1, 16, 6, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {50, 62, 20215, 1, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {55, 69, 20216, 1, -1, 7, 1, 1, 1, 1, 0, 1, 1, kBlack},
    {56, 71, 19267, 1,  1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {57, 72,  8031, 3,  1, 2, 1, 1, 1, 1, 0, 0, 0, kBlack},
    {58, 36,  5181, 1, -2, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {59, 12,  8033, 3,  1, 1, 1, 1, 1, 1, 0, 0, 0, kBlack},
    {60, 12,  8034, 3,  1, 2, 1, 1, 1, 1, 0, 0, 0, kBlack},
    {61,  1,  8036, 2, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {62,  1,  8037, 4, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {63,  5,  8038, 2, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {64,  5,  8039, 4, -1, 1, 1, 1, 1, 1, 1, 0, 1, kBlack},
    {65, 73, 20131, 1,  1, 1, 1, 1, 1, 1, 0, 0, 0, kBlack},
    {66, 74, 20132, 1, 16, 6, 1, 0, 0, 0, 0, 0, 0, kBlack},
    {67,  6,  5157, 1, 14, 3, 0, 0, 0, 0, 0, 0, 0, 0x008000},
};
// clang-format on

} // namespace

// --- CStyleSymbole ----------------------------------------------------------------

CStyleSymbole::CStyleSymbole() = default;

// The flags come in another order than in DefaultStyle, with `opaque` and `shadow` before
// `shadowEditable`. They are all BOOL, so the compiler does not notice a swapped pair.
CStyleSymbole::CStyleSymbole(int typeCode, int index, int labelId, SHORT pen, SHORT brush, SHORT font,
                             BOOL penEditable, BOOL fillEditable, BOOL opaque, BOOL shadow, BOOL shadowEditable,
                             BOOL reliefEditable, int relief, COLORREF textColor)
    : m_nTypeCode(typeCode), m_nIndex(index), m_nLabelId(labelId), m_crText(textColor),
      m_bPenEditable(penEditable), m_nPen(pen), m_nBrush(brush), m_bFillEditable(fillEditable), m_nFont(font),
      m_bShadow(shadow), m_bShadowEditable(shadowEditable), m_nRelief(relief), m_bReliefEditable(reliefEditable),
      m_bOpaque(opaque)
{
}

// Writes or reads the look only. Type code, index, label and the editable flags are not in the
// archive and keep the values the object has.
void CStyleSymbole::Serialize(CArchive& ar)
{
    CStyleTables* tables = GetStyleTables();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        LOGPEN16 pen;
        LOGBRUSH16 brush;
        LOGFONT16 font;
        if (tables) {
            LogPenToLogPen16(pen, tables->GetPenData(m_nPen));
            LogBrushToLogBrush16(brush, tables->GetBrushData(m_nBrush));
            LogFontToLogFont16(font, tables->GetLogFont(m_nFont));
        }
        ar << pen << brush << font;
        ar << static_cast<DWORD>(m_crText);
        ar << static_cast<WORD>(m_bShadow) << static_cast<WORD>(m_nRelief) << static_cast<WORD>(m_bOpaque);
        return;
    }

    // Older files have four more words before the pen, and five between relief and opacity below.
    // Leaving either group unread would shift the later fields and whatever follows this style.
    if (version < kFirstVersionWithCompactStyles)
        SkipWords(ar, 4);
    LOGPEN16 pen16;
    LOGBRUSH16 brush16;
    LOGFONT16 font16;
    ar >> pen16 >> brush16 >> font16;
    DWORD text = 0;
    WORD shadow = 0, relief = 0, opaque = 0;
    ar >> text >> shadow >> relief;
    if (version < kFirstVersionWithCompactStyles)
        SkipWords(ar, 5);
    ar >> opaque;
    m_crText = text;
    m_bShadow = shadow;
    m_nRelief = relief;
    m_bOpaque = opaque;

    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    LogPen16ToLogPen(pen, pen16);
    LogBrush16ToLogBrush(brush, brush16);
    LogFont16ToLogFont(font, font16);
    // Without tables the indexes stay as they were, but the archive has been read to the end of
    // the style, so what follows it still lines up.
    if (tables) {
        // TRUE makes the drawing object of a new record at once, because a document can be opened
        // long after InitStyleTables made the others. An equal record is shared instead.
        m_nPen = tables->AddPen(pen.lopnStyle, pen.lopnWidth.x, pen.lopnColor, TRUE);
        m_nBrush = tables->AddBrush(brush.lbStyle, brush.lbColor, brush.lbHatch, TRUE);
        // Default and profile fonts go through MatchInstalledFont as well, so a font that comes
        // from several places is compared in the same form and can share one record.
        m_nFont = tables->AddFont(MatchInstalledFont(font), TRUE);
    }
}

CStyleSymbole* CStyleSymbole::CopyTo(CStyleSymbole* target) const
{
    if (!target)
        target = new CStyleSymbole;
    // Copying the indexes makes both styles share the same records; there is no reference count,
    // and use is found by counting styles. A member added to the class has to be added here too.
    target->m_nTypeCode = m_nTypeCode;
    target->m_nIndex = m_nIndex;
    target->m_nLabelId = m_nLabelId;
    target->m_crText = m_crText;
    target->m_bPenEditable = m_bPenEditable;
    target->m_nPen = m_nPen;
    target->m_nBrush = m_nBrush;
    target->m_bFillEditable = m_bFillEditable;
    target->m_nFont = m_nFont;
    target->m_bShadow = m_bShadow;
    target->m_bShadowEditable = m_bShadowEditable;
    target->m_nRelief = m_nRelief;
    target->m_bReliefEditable = m_bReliefEditable;
    target->m_bOpaque = m_bOpaque;
    return target;
}

void CStyleSymbole::CopyValuesTo(CStyleSymbole& target) const
{
    // CopyTo overwrites these three as well, so they are saved first and put back after. The
    // target takes over everything else, editable flags included.
    const int typeCode = target.m_nTypeCode;
    const int index = target.m_nIndex;
    const int labelId = target.m_nLabelId;
    CopyTo(&target);
    target.m_nTypeCode = typeCode;
    target.m_nIndex = index;
    target.m_nLabelId = labelId;
}

COLORREF CStyleSymbole::GetPenColor() const
{
    const CStyleTables* tables = GetStyleTables();
    return tables ? tables->GetPenData(m_nPen).lopnColor : 0;
}

CString CStyleSymbole::GetFontText() const
{
    const CStyleTables* tables = GetStyleTables();
    const LOGFONT font = tables ? tables->GetLogFont(m_nFont) : LOGFONT{};
    CString text;
    // This text is also the tail of the profile entry, and LoadFromProfile takes it apart again,
    // so its separators and order are part of the saved format.
    text.Format("%s, %d", font.lfFaceName, HeightToPoints(font.lfHeight));
    // Only bold or not survives in the text: a weight of 500 is saved as bold and read back as
    // 700, and 0 comes back as 400.
    if (font.lfWeight > 400)
        text += ", " + AfxLoadString(kIdsBold);
    if (font.lfItalic)
        text += ", " + AfxLoadString(kIdsItalic);
    if (font.lfUnderline)
        text += ", " + AfxLoadString(kIdsUnderline);
    if (font.lfStrikeOut)
        text += ", " + AfxLoadString(kIdsStrikeOut);
    return text;
}

CString CStyleSymbole::FormatProfileText() const
{
    const CStyleTables* tables = GetStyleTables();
    const LOGPEN pen = tables ? tables->GetPenData(m_nPen) : LOGPEN{};
    const LOGBRUSH brush = tables ? tables->GetBrushData(m_nBrush) : LOGBRUSH{};
    CString first, second;
    // These are fields 0 to 8; the closing comma joins them to fields 9 to 15 and the font text
    // from 16. LoadFromProfile reads by these positions. Default style 0, with brush 10 (0xFFFF00)
    // and Arial 8, gives "1,1,0,0,1,0,0,0,0,0,0,255,255,0,0,0,Arial, 8".
    first.Format("%d,%d,%d,%u,%d,%d,%d,%d,%u,", m_bShadow, m_bOpaque, m_nRelief, pen.lopnStyle,
                 static_cast<int>(pen.lopnWidth.x), GetRValue(pen.lopnColor), GetGValue(pen.lopnColor),
                 GetBValue(pen.lopnColor), brush.lbStyle);
    second.Format("%d,%d,%d,%d,%d,%d,%d,%s", static_cast<int>(brush.lbHatch), GetRValue(brush.lbColor),
                  GetGValue(brush.lbColor), GetBValue(brush.lbColor), GetRValue(m_crText), GetGValue(m_crText),
                  GetBValue(m_crText), static_cast<LPCTSTR>(GetFontText()));
    return first + second;
}

void CStyleSymbole::SaveToProfile() const
{
    WriteRegString(GetDLLString(kProfileSectionId, 1), GetDLLString(m_nLabelId, 1), FormatProfileText());
}

BOOL CStyleSymbole::LoadFromProfile()
{
    const CString text =
        GetRegString(GetDLLString(kProfileSectionId, 1), GetDLLString(m_nLabelId, 1), "");
    // With nothing saved the style is left untouched, so its default values remain.
    if (text.IsEmpty())
        return FALSE;

    // A text the program did not write may be short: what is missing reads as 0.
    const std::vector<CString> tokens = SplitAtCommas(text);
    auto number = [&](size_t i) { return i < tokens.size() ? std::atol(tokens[i]) : 0L; };
    auto byte = [&](size_t i) { return static_cast<BYTE>(number(i)); };

    m_bShadow = static_cast<BOOL>(number(0));
    m_bOpaque = static_cast<BOOL>(number(1));
    m_nRelief = static_cast<int>(number(2));
    const UINT penStyle = static_cast<UINT>(number(3));
    const LONG penWidth = number(4);
    const COLORREF penColour = RGB(byte(5), byte(6), byte(7));
    const UINT brushStyle = static_cast<UINT>(number(8));
    const LONG hatch = number(9);
    const COLORREF brushColour = RGB(byte(10), byte(11), byte(12));
    m_crText = RGB(byte(13), byte(14), byte(15));

    const CString face = tokens.size() > 16 ? tokens[16] : CString();
    const int points = tokens.size() > 17 ? std::atoi(WithoutLeadingBlank(tokens[17])) : 0;
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strikeOut = FALSE;
    // The words may come in any order, and unknown ones are ignored. They are compared with the
    // current string table, so a text saved with other wording loses those attributes.
    for (size_t i = 18; i < tokens.size(); ++i) {
        const CString word = WithoutLeadingBlank(tokens[i]);
        if (word == AfxLoadString(kIdsBold))
            bold = TRUE;
        else if (word == AfxLoadString(kIdsItalic))
            italic = TRUE;
        else if (word == AfxLoadString(kIdsUnderline))
            underline = TRUE;
        else if (word == AfxLoadString(kIdsStrikeOut))
            strikeOut = TRUE;
    }
    const LOGFONT font = MakeFont(face, points, bold ? 700 : 400, italic, underline, strikeOut);

    if (CStyleTables* tables = GetStyleTables()) {
        // No drawing objects are made here; InitStyleTables does that after the profile is loaded.
        // The records used before stay in the tables, and the list's LoadFromProfile removes added
        // ones that lost their last user.
        m_nPen = tables->AddPen(penStyle, penWidth, penColour);
        m_nBrush = tables->AddBrush(brushStyle, brushColour, hatch);
        m_nFont = tables->AddFont(MatchInstalledFont(font));
    }
    return TRUE;
}

// --- CListStylesSymbole -------------------------------------------------------------

CListStylesSymbole::~CListStylesSymbole() { RemoveAll(); }

// `fn` gets the stored style itself and may change it, but must not add or remove styles during
// the walk. The order is not sorted; GetIndexes sorts for callers that need it.
template <class Fn>
void CListStylesSymbole::ForEachStyle(Fn fn) const
{
    for (POSITION pos = m_styles.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* ob = nullptr;
        m_styles.GetNextAssoc(pos, key, ob);
        fn(static_cast<SHORT>(key), *static_cast<CStyleSymbole*>(ob));
    }
}

CStyleSymbole* CListStylesSymbole::GetStyle(SHORT index) const
{
    CObject* ob = nullptr;
    return m_styles.Lookup(static_cast<WORD>(index), ob) ? static_cast<CStyleSymbole*>(ob) : nullptr;
}

void CListStylesSymbole::AddStyle(CStyleSymbole* style)
{
    // The list takes ownership and files the style under its own index, so m_nIndex must not
    // change while the style is in the list.
    const WORD key = static_cast<WORD>(style->m_nIndex);
    CStyleSymbole* previous = GetStyle(static_cast<SHORT>(key));
    // Without this test, adding the same object again would delete it and then store the dead
    // pointer.
    if (previous == style)
        return;
    delete previous;
    m_styles.SetAt(key, style);
}

CStyleSymbole* CListStylesSymbole::RemoveStyle(SHORT index)
{
    CStyleSymbole* style = GetStyle(index);
    // The style is not deleted: ownership passes to the caller.
    if (style)
        m_styles.RemoveKey(static_cast<WORD>(index));
    return style;
}

std::vector<SHORT> CListStylesSymbole::GetIndexes() const
{
    std::vector<SHORT> indexes;
    ForEachStyle([&](SHORT index, CStyleSymbole&) { indexes.push_back(index); });
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void CListStylesSymbole::RemoveAll()
{
    ForEachStyle([](SHORT, CStyleSymbole& style) { delete &style; });
    m_styles.RemoveAll();
}

BOOL CListStylesSymbole::CreateDefaults()
{
    if (CStyleTables* tables = GetStyleTables()) {
        // Slots start at 1 to fit the numbers in kDefaultStyles. Solid white of width 1 equals
        // default pen 1, so slot 3 refers to that record, whereas black is not among pens 1 to 15
        // and is added from 100.
        m_defaultPens[1] = tables->AddPen(PS_SOLID, 1, RGB(0, 0, 0));
        m_defaultPens[2] = tables->AddPen(PS_DOT, 1, RGB(0, 0, 0));
        m_defaultPens[3] = tables->AddPen(PS_SOLID, 1, RGB(255, 255, 255));
        m_defaultPens[4] = tables->AddPen(PS_DASHDOT, 2, RGB(0, 0, 0));

        const COLORREF brushes[6] = {0, 0xE8FFFF, 0x80FF00, 0x80FFFF, 0x80FF80, 0x808000};
        // None of the five colours is among brushes 1 to 16, so fresh tables give them 100 to 104.
        for (int i = 1; i <= 5; ++i)
            m_defaultBrushes[i] = tables->AddBrush(BS_SOLID, brushes[i], 0);

        const LOGFONT fonts[8] = {
            LOGFONT{},
            MakeFont("Arial", 8, 400, FALSE, FALSE, FALSE),
            MakeFont("Arial", 8, 400, TRUE, FALSE, FALSE),
            MakeFont("Arial", 8, 700, FALSE, FALSE, FALSE),
            MakeFont("Arial", 8, 700, FALSE, TRUE, FALSE),
            MakeFont("Arial", 8, 700, TRUE, TRUE, FALSE),
            MakeFont("Arial", 6, 0, FALSE, FALSE, FALSE),
            MakeFont("Arial", 10, 700, TRUE, FALSE, FALSE),
        };
        for (int i = 1; i <= 7; ++i)
            m_defaultFonts[i] = tables->AddFont(MatchInstalledFont(fonts[i]));
    }

    for (const DefaultStyle& d : kDefaultStyles) {
        // Style 1 has -1 and gets m_defaultBrushes[1], 100 on fresh tables; style 0 has 10 and
        // keeps it as table index 10. Positive numbers therefore need CreateDefaultBrushes to have
        // run.
        const SHORT brush = d.brush < 0 ? m_defaultBrushes[-d.brush] : static_cast<SHORT>(d.brush);
        AddStyle(new CStyleSymbole(d.typeCode, d.index, d.labelId, m_defaultPens[d.pen], brush,
                                   m_defaultFonts[d.font], d.penEditable, d.fillEditable, d.opaque, d.shadow,
                                   d.shadowEditable, d.reliefEditable, d.relief, d.text));
    }
    return TRUE;
}

void CListStylesSymbole::SaveToProfile() const
{
    ForEachStyle([](SHORT, CStyleSymbole& style) { style.SaveToProfile(); });
}

void CListStylesSymbole::LoadFromProfile()
{
    CStyleTables* tables = GetStyleTables();
    ForEachStyle([&](SHORT, CStyleSymbole& style) {
        const SHORT oldPen = style.m_nPen;
        const SHORT oldBrush = style.m_nBrush;
        const SHORT oldFont = style.m_nFont;
        if (!style.LoadFromProfile() || !tables)
            return;
        // Counting comes after the load, so an unchanged font still counts this style, and styles
        // not yet loaded protect the records they share. Only listed styles are counted, not
        // figures with a style of their own, so this has to run before documents with such figures
        // are open; PurgeUnusedStyleItems looks at both.
        if (oldFont >= kFirstAddedIndex && CountFontUsers(oldFont) == 0)
            tables->RemoveFont(oldFont);
        if (oldBrush >= kFirstAddedIndex && CountBrushUsers(oldBrush) == 0)
            tables->RemoveBrush(oldBrush);
        if (oldPen >= kFirstAddedIndex && CountPenUsers(oldPen) == 0)
            tables->RemovePen(oldPen);
    });
}

void CListStylesSymbole::CopyTo(CListStylesSymbole& other) const
{
    // Each style is duplicated, so the lists own separate objects. Styles of `other` with an equal
    // index are replaced, and its remaining ones stay.
    ForEachStyle([&](SHORT, CStyleSymbole& style) { other.AddStyle(style.CopyTo(nullptr)); });
}

void CListStylesSymbole::CopyValuesFrom(const CListStylesSymbole& other)
{
    // Values are written into the existing objects, so pointers to them stay valid. Indexes held
    // by just one of the two lists are left out.
    ForEachStyle([&](SHORT index, CStyleSymbole& style) {
        if (const CStyleSymbole* source = other.GetStyle(index))
            source->CopyTo(&style);
    });
}

int CListStylesSymbole::CountPenUsers(SHORT index) const
{
    // Styles do not register with the tables, so use is found by walking the whole list on each
    // call.
    int count = 0;
    ForEachStyle([&](SHORT, CStyleSymbole& style) { count += style.m_nPen == index; });
    return count;
}

int CListStylesSymbole::CountBrushUsers(SHORT index) const
{
    int count = 0;
    ForEachStyle([&](SHORT, CStyleSymbole& style) { count += style.m_nBrush == index; });
    return count;
}

int CListStylesSymbole::CountFontUsers(SHORT index) const
{
    int count = 0;
    ForEachStyle([&](SHORT, CStyleSymbole& style) { count += style.m_nFont == index; });
    return count;
}

BOOL CListStylesSymbole::EditStyles(int modelKind, CFigure* figure)
{
    // The sheet edits a copy and hands back the edited values only on OK.
    CDiagramDialogHost* host = GetDiagramDialogHost();
    if (!host || !host->EditSymbolStyles(*this, modelKind, figure))
        return FALSE;
    // Records that the edit left unused are not removed here; CStyleTables::EditSymbolStyles does
    // that when it gets TRUE. Without a host, or after a cancelled sheet, nothing is saved.
    SaveToProfile();
    return TRUE;
}

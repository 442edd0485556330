#include "editor/text/EditorSettings.h"

#include "foundation/RegistryKey.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>
#include <cstring>

namespace {

// Base-library texts: the section and its value names.
enum : int { kSection = 15700, kHeader = 15701, kFooter = 15702, kTabs = 15703, kFont = 15704, kWrap = 15815 };
// The program's default header and footer.
enum : UINT { kDefaultHeader = 62, kDefaultFooter = 63 };

CString Name(int id) { return CString(GetDLLString(id, 1)); }

int MulDivRound(long long number, long long numerator, long long denominator)
{
    if (denominator == 0)
        return 0;
    const long long product = number * numerator;
    const long long half = (product >= 0) == (denominator > 0) ? denominator / 2 : -denominator / 2;
    return static_cast<int>((product + half) / denominator);
}

} // namespace

EditorSettings EditorSettings::Load()
{
    EditorSettings s;
    const CString section = Name(kSection);
    s.header = GetRegString(section, Name(kHeader), AfxLoadString(kDefaultHeader));
    s.footer = GetRegString(section, Name(kFooter), AfxLoadString(kDefaultFooter));
    s.tabWidth = GetRegInt(section, Name(kTabs), s.tabWidth);
    s.font = GetRegString(section, Name(kFont), "");
    s.wrap = GetRegInt(section, Name(kWrap), 0) != 0;
    return s;
}

void EditorSettings::SaveHeader(const CString& text) { WriteRegString(Name(kSection), Name(kHeader), text); }
void EditorSettings::SaveFooter(const CString& text) { WriteRegString(Name(kSection), Name(kFooter), text); }
void EditorSettings::SaveTabWidth(int width) { WriteRegInt(Name(kSection), Name(kTabs), width); }
void EditorSettings::SaveFont(const CString& font) { WriteRegString(Name(kSection), Name(kFont), font); }
void EditorSettings::SaveWrap(BOOL wrap) { WriteRegInt(Name(kSection), Name(kWrap), wrap ? 1 : 0); }

BOOL ParseEditorFont(const CString& value, int pixelsPerInch, LOGFONT& font)
{
    if (value.IsEmpty())
        return FALSE;
    font = LOGFONT();
    font.lfWeight = 400; // normal
    CStringArray pieces;
    int start = 0;
    for (int comma; (comma = value.Find(',', start)) >= 0; start = comma + 1)
        pieces.Add(value.Mid(start, comma - start));
    pieces.Add(value.Mid(start));
    // After the face, each piece loses one leading blank.
    for (int i = 1; i < pieces.GetSize(); ++i)
        if (pieces[i].GetLength() > 0 && pieces[i][0] == ' ')
            pieces[i] = pieces[i].Mid(1);
    std::strncpy(font.lfFaceName, pieces[0].GetString(), sizeof font.lfFaceName - 1);
    if (pieces.GetSize() > 1) {
        const int points = std::atoi(pieces[1].GetString());
        font.lfHeight = -MulDivRound(points, pixelsPerInch, 72);
    }
    for (int i = 2; i < pieces.GetSize(); ++i) {
        const CString& effect = pieces[i];
        if (effect == CString("Gras"))
            font.lfWeight = 700;
        else if (effect == CString("Italique"))
            font.lfItalic = 1;
        else if (effect == CString("Souligné"))
            font.lfUnderline = 1;
        else if (effect == CString("Barré"))
            font.lfStrikeOut = 1;
    }
    return TRUE;
}

CString FormatEditorFont(const LOGFONT& font, int pixelsPerInch)
{
    const long long height = font.lfHeight < 0 ? -static_cast<long long>(font.lfHeight) : font.lfHeight;
    CString text;
    text.Format("%s, %d", font.lfFaceName, pixelsPerInch ? MulDivRound(height, 72, pixelsPerInch) : 0);
    if (font.lfWeight > 400)
        text += ", Gras";
    if (font.lfItalic)
        text += ", Italique";
    if (font.lfUnderline)
        text += ", Souligné";
    if (font.lfStrikeOut)
        text += ", Barré";
    return text;
}

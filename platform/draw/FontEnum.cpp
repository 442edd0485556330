#include "platform/draw/FontEnum.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <strings.h>

namespace {

struct InstalledFace {
    const char* name;
    BYTE pitchAndFamily;
};

// The face names that the reference measurer draws with a bundled face of
// the same family (CReferenceTextMeasurer::FamilyOf): the bundled faces'
// own names and the classic names they are metric-compatible with.
constexpr BYTE kSans = VARIABLE_PITCH | FF_SWISS;
constexpr BYTE kSerif = VARIABLE_PITCH | FF_ROMAN;
constexpr BYTE kMono = FIXED_PITCH | FF_MODERN;
constexpr InstalledFace kFaces[] = {
    {"Arial", kSans},           {"Courier", kMono},          {"Courier New", kMono},
    {"Helvetica", kSans},       {"Liberation Mono", kMono},  {"Liberation Sans", kSans},
    {"Liberation Serif", kSerif}, {"MS Sans Serif", kSans},  {"MS Serif", kSerif},
    {"Times New Roman", kSerif},
};

struct Style {
    LONG weight;
    BYTE italic;
    const char* name;
    DWORD flags;
};
constexpr Style kStyles[] = {
    {FW_NORMAL, 0, "Regular", NTM_REGULAR},
    {FW_BOLD, 0, "Bold", NTM_BOLD},
    {FW_NORMAL, 1, "Italic", NTM_ITALIC},
    {FW_BOLD, 1, "Bold Italic", NTM_BOLD | NTM_ITALIC},
};

// The description of one style of a face; false when the drawing layer
// cannot measure it (its face files are missing), so it is not installed.
bool Describe(const InstalledFace& face, const Style& style, ENUMLOGFONT& elf, NEWTEXTMETRIC& ntm)
{
    elf = ENUMLOGFONT{};
    LOGFONT& lf = elf.elfLogFont;
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = face.pitchAndFamily;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face.name);
    std::snprintf(elf.elfStyle, LF_FACESIZE, "%s", style.name);
    if (style.flags == NTM_REGULAR)
        std::snprintf(elf.elfFullName, LF_FULLFACESIZE, "%s", face.name);
    else
        std::snprintf(elf.elfFullName, LF_FULLFACESIZE, "%s %s", face.name, style.name);

    ntm = NEWTEXTMETRIC{};
    try {
        GetTextMeasurer().GetMetrics(lf, ntm);
    } catch (const std::exception&) {
        return false;
    }
    // The measurer's cell at the default size gives the enumerated size.
    lf.lfHeight = ntm.tmHeight;
    lf.lfWidth = ntm.tmAveCharWidth;
    ntm.tmWeight = style.weight;
    ntm.tmItalic = style.italic;
    ntm.tmUnderlined = 0;
    ntm.tmStruckOut = 0;
    ntm.tmCharSet = ANSI_CHARSET;
    // TMPF_FIXED_PITCH is set for variable-pitch faces.
    ntm.tmPitchAndFamily = static_cast<BYTE>((face.pitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                             ((face.pitchAndFamily & 0x03) == VARIABLE_PITCH ? TMPF_FIXED_PITCH : 0));
    ntm.ntmFlags = style.flags;
    ntm.ntmCellHeight = static_cast<UINT>(ntm.tmHeight);
    ntm.ntmSizeEM = static_cast<UINT>(ntm.tmHeight - ntm.tmInternalLeading);
    ntm.ntmAvgWidth = static_cast<UINT>(ntm.tmAveCharWidth);
    return true;
}

} // namespace

int EnumFontFamilies(HDC dc, LPCTSTR face, FONTENUMPROC proc, LPARAM data)
{
    int result = 1;
    if (!proc)
        return result;
    const bool allFaces = !face || !*face;
    for (const InstalledFace& installed : kFaces) {
        if (!allFaces && strcasecmp(installed.name, face) != 0)
            continue;
        for (const Style& style : kStyles) {
            ENUMLOGFONT elf;
            NEWTEXTMETRIC ntm;
            if (!Describe(installed, style, elf, ntm))
                return result;
            result = proc(&elf.elfLogFont, &ntm, TRUETYPE_FONTTYPE, data);
            if (result == 0)
                return result;
            if (allFaces)
                break; // one entry per family
        }
    }
    return result;
}

#include "vredit/PadSettings.h"

#include "platform/core/Path.h"

#include <cstdio>
#include <filesystem>
#include <cstring>

namespace {

constexpr char kFontSection[] = "Font";
constexpr char kPrintFontSection[] = "PrintFont";
constexpr char kPageSection[] = "PageSetup";
// Face names keep at most this many characters.
constexpr int kMaxFaceName = 31;

void SetFaceName(LOGFONT& font, const CString& face)
{
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, face.Left(kMaxFaceName).GetString(), kMaxFaceName);
}

void DefaultFont(LOGFONT& font)
{
    font = LOGFONT();
    font.lfCharSet = 1; // the default character set
    SetFaceName(font, "System");
}

} // namespace

CString PadPlacement::Format() const
{
    CString text;
    text.Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCmd, minX, minY, maxX, maxY, left, top, right, bottom);
    return text;
}

BOOL PadPlacement::Parse(const CString& text, PadPlacement& placement)
{
    long values[10];
    const std::string& bytes = text.Bytes();
    const char* at = bytes.c_str();
    for (int i = 0; i < 10; ++i) {
        char* end = nullptr;
        if (i > 0) {
            if (*at != ',')
                return FALSE;
            ++at;
        }
        values[i] = std::strtol(at, &end, 10);
        if (end == at)
            return FALSE;
        at = end;
    }
    if (*at != '\0')
        return FALSE;
    placement.flags = static_cast<UINT>(values[0]);
    placement.showCmd = static_cast<UINT>(values[1]);
    placement.minX = static_cast<int>(values[2]);
    placement.minY = static_cast<int>(values[3]);
    placement.maxX = static_cast<int>(values[4]);
    placement.maxY = static_cast<int>(values[5]);
    placement.left = static_cast<int>(values[6]);
    placement.top = static_cast<int>(values[7]);
    placement.right = static_cast<int>(values[8]);
    placement.bottom = static_cast<int>(values[9]);
    return TRUE;
}

CPadSettings::CPadSettings()
{
    DefaultFont(font);
    DefaultFont(printFont);
}

CPadSettings& PadSettingsNow()
{
    static CPadSettings settings;
    return settings;
}

CString CPadSettings::ProfilePath() { return GetUserConfigDirectory() + "/VREDIT.INI"; }

CPrivateProfile CPadSettings::ProfileToWrite()
{
    std::error_code error;
    std::filesystem::create_directories(ToNativePath(GetUserConfigDirectory()), error);
    return CPrivateProfile(ProfilePath());
}

void ReadProfileFont(const CPrivateProfile& profile, LPCTSTR section, LOGFONT& font)
{
    DefaultFont(font);
    font.lfHeight = profile.GetInt(section, "Height", 0);
    if (font.lfHeight == 0)
        return;
    font.lfWeight = profile.GetInt(section, "Weight", 0);
    font.lfItalic = static_cast<BYTE>(profile.GetInt(section, "Italic", 0));
    font.lfUnderline = static_cast<BYTE>(profile.GetInt(section, "Underline", 0));
    font.lfPitchAndFamily = static_cast<BYTE>(profile.GetInt(section, "PitchAndFamily", 0));
    font.lfCharSet = static_cast<BYTE>(profile.GetInt(section, "CharSet", 1));
    SetFaceName(font, profile.GetString(section, "FaceName", "System"));
}

void WriteProfileFont(CPrivateProfile& profile, LPCTSTR section, const LOGFONT& font, const LOGFONT& before)
{
    if (font.lfHeight != before.lfHeight)
        profile.WriteInt(section, "Height", font.lfHeight);
    if (font.lfHeight == 0)
        return;
    const auto number = [&](LPCTSTR key, int value, int old) {
        if (value != old)
            profile.WriteInt(section, key, value);
    };
    number("Weight", font.lfWeight, before.lfWeight);
    number("Italic", font.lfItalic, before.lfItalic);
    number("Underline", font.lfUnderline, before.lfUnderline);
    number("PitchAndFamily", font.lfPitchAndFamily, before.lfPitchAndFamily);
    number("CharSet", font.lfCharSet, before.lfCharSet);
    // Face names are Windows-1252 bytes, whatever they look like.
    const CString face = CString::FromAnsi(font.lfFaceName).Left(kMaxFaceName);
    if (face != CString::FromAnsi(before.lfFaceName).Left(kMaxFaceName))
        profile.WriteString(section, "FaceName", face);
}

CPadSettings CPadSettings::Load(const CPrivateProfile& profile)
{
    CPadSettings s;
    s.showCmd = profile.GetInt(kSettingsSection, "ShowCmd", s.showCmd);
    s.wordWrap = profile.GetInt(kSettingsSection, "WordWrap", 0) != 0;
    s.tabStops = profile.GetInt(kSettingsSection, "TabStops", s.tabStops);
    ReadProfileFont(profile, kFontSection, s.font);
    ReadProfileFont(profile, kPrintFontSection, s.printFont);
    s.header = profile.GetString(kPageSection, "Header", s.header);
    s.footer = profile.GetString(kPageSection, "Footer", s.footer);
    s.headerTime = profile.GetInt(kPageSection, "HeaderTime", 0);
    s.footerTime = profile.GetInt(kPageSection, "FooterTime", 0);
    return s;
}

void CPadSettings::Save(CPrivateProfile& profile, const CPadSettings& read) const
{
    // The page settings, then the view settings, then the windows' show command.
    if (header != read.header)
        profile.WriteString(kPageSection, "Header", header);
    if (footer != read.footer)
        profile.WriteString(kPageSection, "Footer", footer);
    if (headerTime != read.headerTime)
        profile.WriteInt(kPageSection, "HeaderTime", headerTime);
    if (footerTime != read.footerTime)
        profile.WriteInt(kPageSection, "FooterTime", footerTime);
    if (wordWrap != read.wordWrap)
        profile.WriteInt(kSettingsSection, "WordWrap", wordWrap ? 1 : 0);
    if (tabStops != read.tabStops)
        profile.WriteInt(kSettingsSection, "TabStops", tabStops);
    WriteProfileFont(profile, kFontSection, font, read.font);
    WriteProfileFont(profile, kPrintFontSection, printFont, read.printFont);
    if (showCmd != read.showCmd)
        profile.WriteInt(kSettingsSection, "ShowCmd", showCmd);
}

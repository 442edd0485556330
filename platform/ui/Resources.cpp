#include "platform/ui/Resources.h"
#include "platform/core/Document.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/WinDefs.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

extern const unsigned char vandrel_strings_fr[];
extern const std::size_t vandrel_strings_fr_size;
extern const unsigned char vandrel_strings_en[];
extern const std::size_t vandrel_strings_en_size;
extern const unsigned char vandrel_dialogs_fr[];
extern const std::size_t vandrel_dialogs_fr_size;
extern const unsigned char vandrel_dialogs_en[];
extern const std::size_t vandrel_dialogs_en_size;

namespace {

int g_language = 0;

std::string_view Embedded(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

void ReportErrors(const char* what, const std::vector<VRDLLTableError>& errors)
{
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s, line %d: %s\n", what, e.line, e.reason.c_str());
}

const VRDLLTable& StringTable(int language)
{
    static const auto tables = [] {
        std::vector<VRDLLTableError> errors;
        auto fr = std::make_unique<VRDLLTable>(
            VRDLLParseTable(Embedded(vandrel_strings_fr, vandrel_strings_fr_size), &errors));
        ReportErrors("string table (fr)", errors);
        errors.clear();
        auto en = std::make_unique<VRDLLTable>(
            VRDLLParseTable(Embedded(vandrel_strings_en, vandrel_strings_en_size), &errors));
        ReportErrors("string table (en)", errors);
        return std::make_pair(std::move(fr), std::move(en));
    }();
    return language == 1 ? *tables.second : *tables.first;
}

using TemplateMap = std::map<UINT, DialogTemplate>;

TemplateMap LoadTemplates(std::string_view text, const char* what)
{
    std::vector<ResourceError> errors;
    TemplateMap map;
    for (auto& t : ParseDialogTemplates(text, &errors))
        map[t.id] = std::move(t);
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s, line %d: %s\n", what, e.line, e.reason.c_str());
    return map;
}

const TemplateMap& Templates(int language)
{
    static const TemplateMap fr = LoadTemplates(Embedded(vandrel_dialogs_fr, vandrel_dialogs_fr_size), "dialogs (fr)");
    static const TemplateMap en = LoadTemplates(Embedded(vandrel_dialogs_en, vandrel_dialogs_en_size), "dialogs (en)");
    return language == 1 ? en : fr;
}

const std::unordered_map<std::string, DWORD>& StyleNames()
{
    static const std::unordered_map<std::string, DWORD> names = {
#define VR_STYLE(n) {#n, static_cast<DWORD>(n)}
        VR_STYLE(WS_OVERLAPPED), VR_STYLE(WS_POPUP), VR_STYLE(WS_CHILD), VR_STYLE(WS_MINIMIZE),
        VR_STYLE(WS_VISIBLE), VR_STYLE(WS_DISABLED), VR_STYLE(WS_CLIPSIBLINGS), VR_STYLE(WS_CLIPCHILDREN),
        VR_STYLE(WS_MAXIMIZE), VR_STYLE(WS_CAPTION), VR_STYLE(WS_BORDER), VR_STYLE(WS_DLGFRAME),
        VR_STYLE(WS_VSCROLL), VR_STYLE(WS_HSCROLL), VR_STYLE(WS_SYSMENU), VR_STYLE(WS_THICKFRAME),
        VR_STYLE(WS_GROUP), VR_STYLE(WS_TABSTOP), VR_STYLE(WS_MINIMIZEBOX), VR_STYLE(WS_MAXIMIZEBOX),
        VR_STYLE(WS_OVERLAPPEDWINDOW),
        VR_STYLE(DS_MODALFRAME), VR_STYLE(DS_SETFONT), VR_STYLE(DS_CENTER), VR_STYLE(DS_3DLOOK),
        VR_STYLE(BS_PUSHBUTTON), VR_STYLE(BS_DEFPUSHBUTTON), VR_STYLE(BS_CHECKBOX), VR_STYLE(BS_AUTOCHECKBOX),
        VR_STYLE(BS_RADIOBUTTON), VR_STYLE(BS_3STATE), VR_STYLE(BS_AUTO3STATE), VR_STYLE(BS_GROUPBOX),
        VR_STYLE(BS_AUTORADIOBUTTON), VR_STYLE(BS_OWNERDRAW), VR_STYLE(BS_LEFTTEXT), VR_STYLE(BS_BITMAP),
        VR_STYLE(BS_PUSHLIKE), VR_STYLE(BS_MULTILINE),
        VR_STYLE(ES_LEFT), VR_STYLE(ES_CENTER), VR_STYLE(ES_RIGHT), VR_STYLE(ES_MULTILINE), VR_STYLE(ES_UPPERCASE),
        VR_STYLE(ES_LOWERCASE), VR_STYLE(ES_PASSWORD), VR_STYLE(ES_AUTOVSCROLL), VR_STYLE(ES_AUTOHSCROLL),
        VR_STYLE(ES_NOHIDESEL), VR_STYLE(ES_READONLY), VR_STYLE(ES_WANTRETURN), VR_STYLE(ES_NUMBER),
        VR_STYLE(SS_LEFT), VR_STYLE(SS_CENTER), VR_STYLE(SS_RIGHT), VR_STYLE(SS_ICON), VR_STYLE(SS_BLACKRECT),
        VR_STYLE(SS_GRAYRECT), VR_STYLE(SS_LEFTNOWORDWRAP), VR_STYLE(SS_OWNERDRAW), VR_STYLE(SS_BITMAP),
        VR_STYLE(SS_ETCHEDHORZ), VR_STYLE(SS_NOPREFIX), VR_STYLE(SS_NOTIFY), VR_STYLE(SS_SUNKEN),
        VR_STYLE(LBS_NOTIFY), VR_STYLE(LBS_SORT), VR_STYLE(LBS_NOREDRAW), VR_STYLE(LBS_MULTIPLESEL),
        VR_STYLE(LBS_OWNERDRAWFIXED), VR_STYLE(LBS_OWNERDRAWVARIABLE), VR_STYLE(LBS_HASSTRINGS),
        VR_STYLE(LBS_USETABSTOPS), VR_STYLE(LBS_NOINTEGRALHEIGHT), VR_STYLE(LBS_MULTICOLUMN),
        VR_STYLE(LBS_WANTKEYBOARDINPUT), VR_STYLE(LBS_EXTENDEDSEL), VR_STYLE(LBS_DISABLENOSCROLL), VR_STYLE(LBS_NOSEL),
        VR_STYLE(CBS_SIMPLE), VR_STYLE(CBS_DROPDOWN), VR_STYLE(CBS_DROPDOWNLIST), VR_STYLE(CBS_OWNERDRAWFIXED),
        VR_STYLE(CBS_OWNERDRAWVARIABLE), VR_STYLE(CBS_AUTOHSCROLL), VR_STYLE(CBS_SORT), VR_STYLE(CBS_HASSTRINGS),
        VR_STYLE(CBS_NOINTEGRALHEIGHT), VR_STYLE(CBS_UPPERCASE), VR_STYLE(CBS_LOWERCASE),
        VANDREL_COMMCTRL_STYLES(VR_STYLE),
#undef VR_STYLE
    };
    return names;
}

const std::unordered_map<std::string, DWORD>& ExStyleNames()
{
    static const std::unordered_map<std::string, DWORD> names = {
        {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME}, {"WS_EX_TOPMOST", WS_EX_TOPMOST},
        {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
        {"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP}, {"WS_EX_LEFT", WS_EX_LEFT}, {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
    };
    return names;
}

// Splits a statement into words; a double-quoted word keeps its spaces and
// its C escapes (\n \t \\ \") are decoded.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error)
{
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated text";
                return false;
            }
            words.push_back(word);
            quoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
            words.push_back(word);
            quoted.push_back(false);
        }
    }
    return true;
}

bool ParseNumber(const std::string& word, long& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 0);
    return end && *end == '\0';
}

bool ParseStyles(const std::vector<std::string>& words, size_t from, DWORD& style, DWORD& exStyle, std::string& error)
{
    for (size_t i = from; i < words.size(); ++i) {
        std::string name = words[i];
        const bool ex = name.rfind("EX:", 0) == 0;
        if (ex)
            name = name.substr(3);
        long number;
        DWORD bits;
        if (ParseNumber(name, number)) {
            bits = static_cast<DWORD>(number);
        } else {
            const auto& table = (ex || name.rfind("WS_EX_", 0) == 0) ? ExStyleNames() : StyleNames();
            const auto it = table.find(name);
            if (it == table.end()) {
                error = "unknown style " + words[i];
                return false;
            }
            bits = it->second;
        }
        ((ex || name.rfind("WS_EX_", 0) == 0) ? exStyle : style) |= bits;
    }
    return true;
}

} // namespace

std::vector<DialogTemplate> ParseDialogTemplates(std::string_view utf8, std::vector<ResourceError>* errors)
{
    std::vector<DialogTemplate> result;
    DialogTemplate current;
    bool open = false;
    int lineNo = 0;
    auto fail = [&](const std::string& reason) {
        if (errors)
            errors->push_back(ResourceError{lineNo, reason});
    };
    size_t pos = 0;
    while (pos <= utf8.size()) {
        const size_t eol = utf8.find('\n', pos);
        const std::string_view line = utf8.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? utf8.size() + 1 : eol + 1;
        ++lineNo;
        std::vector<std::string> w;
        std::vector<bool> q;
        std::string error;
        if (!SplitWords(line, w, q, error)) {
            fail(error);
            continue;
        }
        if (w.empty() || (!q[0] && w[0][0] == '#'))
            continue;
        const std::string& keyword = w[0];
        long n[5];
        if (keyword == "DIALOG") {
            if (open)
                fail("DIALOG inside a DIALOG");
            current = DialogTemplate{};
            open = true;
            if (w.size() != 7 || !q[6] || !ParseNumber(w[1], n[0]) || !ParseNumber(w[2], n[1]) ||
                !ParseNumber(w[3], n[2]) || !ParseNumber(w[4], n[3]) || !ParseNumber(w[5], n[4])) {
                fail("DIALOG needs: id x y cx cy \"caption\"");
                continue;
            }
            current.id = static_cast<UINT>(n[0]);
            current.x = static_cast<int>(n[1]);
            current.y = static_cast<int>(n[2]);
            current.cx = static_cast<int>(n[3]);
            current.cy = static_cast<int>(n[4]);
            current.caption = CString::FromUtf8(w[6]);
        } else if (!open) {
            fail(keyword + " outside a DIALOG");
        } else if (keyword == "STYLE" || keyword == "EXSTYLE") {
            DWORD style = 0, exStyle = 0;
            std::vector<std::string> names = w;
            if (keyword == "EXSTYLE")
                for (size_t i = 1; i < names.size(); ++i)
                    names[i] = "EX:" + names[i];
            if (!ParseStyles(names, 1, style, exStyle, error))
                fail(error);
            current.style |= style;
            current.exStyle |= exStyle;
        } else if (keyword == "FONT") {
            if (w.size() != 3 || !q[2] || !ParseNumber(w[1], n[0])) {
                fail("FONT needs: size \"face\"");
                continue;
            }
            current.fontSize = static_cast<int>(n[0]);
            current.fontName = CString::FromUtf8(w[2]);
        } else if (keyword == "CONTROL") {
            DialogControlTemplate c;
            if (w.size() < 8 || !q[3] || !ParseNumber(w[1], n[0]) || !ParseNumber(w[4], n[1]) ||
                !ParseNumber(w[5], n[2]) || !ParseNumber(w[6], n[3]) || !ParseNumber(w[7], n[4])) {
                fail("CONTROL needs: id CLASS \"text\" x y cx cy [styles]");
                continue;
            }
            c.id = static_cast<UINT>(n[0] < 0 ? 0xFFFF : n[0]);
            c.className = CString::FromUtf8(w[2]);
            c.text = CString::FromUtf8(w[3]);
            c.x = static_cast<int>(n[1]);
            c.y = static_cast<int>(n[2]);
            c.cx = static_cast<int>(n[3]);
            c.cy = static_cast<int>(n[4]);
            if (!ParseStyles(w, 8, c.style, c.exStyle, error)) {
                fail(error);
                continue;
            }
            current.controls.push_back(std::move(c));
        } else if (keyword == "END") {
            result.push_back(std::move(current));
            open = false;
        } else {
            fail("unknown statement " + keyword);
        }
    }
    if (open)
        fail("DIALOG without END");
    return result;
}

void AfxSetResourceLanguage(int language) { g_language = language == 1 ? 1 : 0; }
int AfxGetResourceLanguage() { return g_language; }

BOOL AfxLoadString(UINT id, CString& text)
{
    for (int language : {g_language, 0}) {
        const VRDLLTable& table = StringTable(language);
        const auto it = table.find(static_cast<int>(id));
        if (it != table.end()) {
            text = CString::FromAnsi(it->second);
            return TRUE;
        }
    }
    text.Empty();
    return FALSE;
}

CString AfxLoadString(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}

namespace {
// The core's framework prompts come from this string table.
[[maybe_unused]] const bool g_frameworkStrings =
    (SetFrameworkStringLoader([](UINT id, CString& text) { return AfxLoadString(id, text); }), true);
} // namespace

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    for (int language : {g_language, 0}) {
        const TemplateMap& map = Templates(language);
        const auto it = map.find(id);
        if (it != map.end())
            return &it->second;
    }
    return nullptr;
}

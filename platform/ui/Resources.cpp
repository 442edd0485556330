/*
 * Turns line-based UTF-8 resource texts into dialog, menu, accelerator and tool bar templates and
 * finds them by id. Each parser takes split words from a ResourceLines, fills one open resource at
 * a time and adds it to its result at END; faults are noted with their line and reading goes on.
 * The program's own texts are embedded and parsed on the first lookup that needs them. Modules
 * register theirs at run time, in one table shared by the lookups and keyed by module. A lookup
 * picks the current module, then, except for tool bars, the resource language with French as
 * fallback.
 */
#include "platform/ui/Resources.h"

#include "platform/core/EmbeddedText.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/core/WinDefs.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

// Each size is a variable of its own because sizeof cannot be applied to an array declared without
// a bound. The declarations stay outside the unnamed namespace: inside it the names would get
// internal linkage and no longer refer to the arrays defined elsewhere.
extern const unsigned char vandrel_dialogs_fr[];
extern const std::size_t vandrel_dialogs_fr_size;
extern const unsigned char vandrel_dialogs_en[];
extern const std::size_t vandrel_dialogs_en_size;
extern const unsigned char vandrel_menus_fr[];
extern const std::size_t vandrel_menus_fr_size;
extern const unsigned char vandrel_menus_en[];
extern const std::size_t vandrel_menus_en_size;

namespace {


// Looked up by exact, case-sensitive spelling. A name missing here makes ParseStyles fail, so a
// new constant must be added before a text can use it, or be written there as a number.
const std::unordered_map<std::string, DWORD>& StyleNames()
{
    // #n makes text of the argument without expanding it, so the key is the constant's name even
    // where the constant is itself a macro: VR_STYLE(WS_CHILD) pairs "WS_CHILD" with the value of
    // WS_CHILD. The map is built on the first call and shared afterwards.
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

// Kept apart from StyleNames because these bits go to a different field. ParseStyles picks this
// table for a name that starts with WS_EX_ or carries the EX: mark.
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
    // The two lists stay the same length, entry for entry; the parsers use quoted to tell a text
    // from a bare word of the same spelling.
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a text only at the start of a word; inside a bare word it is an ordinary
        // character. The character after the closing quote starts a new word even without a space:
        // "Open",101 gives Open and then ,101, whose comma DropCommas removes.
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
            // Pushed even when empty, since "" is a valid caption or control text.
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

// Menu statements separate their parts with commas: "text", id, GRAYED.
void DropCommas(std::vector<std::string>& words, std::vector<bool>& quoted)
{
    std::vector<std::string> w;
    std::vector<bool> q;
    // Quoted words are copied whole, so a comma in a menu text survives. Bare words are cut at
    // their commas and empty pieces vanish, so a comma standing alone leaves no word.
    for (size_t i = 0; i < words.size(); ++i) {
        if (quoted[i]) {
            w.push_back(words[i]);
            q.push_back(true);
            continue;
        }
        std::string part;
        // Runs one step past the last character so that the final piece is flushed too: for
        // 101,GRAYED the step k = 3 pushes 101 and k = 10, the length of the word, pushes GRAYED.
        for (size_t k = 0; k <= words[i].size(); ++k) {
            if (k < words[i].size() && words[i][k] != ',') {
                part += words[i][k];
            } else if (!part.empty()) {
                w.push_back(part);
                q.push_back(false);
                part.clear();
            }
        }
    }
    words.swap(w);
    quoted.swap(q);
}

// A resource text read line by line as words; blank lines and comments
// ("#" first) are skipped and each fault is reported with its line.
class ResourceLines {
public:
    // Keeps a view, not a copy, so the text must outlive this object. With a null errors the
    // faults are dropped silently and the parsers still skip the faulty lines.
    ResourceLines(std::string_view utf8, std::vector<ResourceError>* errors) : m_text(utf8), m_errors(errors) {}
    // The next line that has words (commas between them dropped when asked); false at the end.
    bool Next(std::vector<std::string>& words, std::vector<bool>& quoted, bool dropCommas)
    {
        // m_pos equal to the size still yields a line, and size + 1 means finished. For a text of
        // one letter and a line feed, size 2, the first line moves m_pos to 2, the empty rest
        // moves it to 3, and the loop ends. A last line without a line feed is read the same way.
        while (m_pos <= m_text.size()) {
            const size_t eol = m_text.find('\n', m_pos);
            const std::string_view line =
                m_text.substr(m_pos, eol == std::string_view::npos ? std::string_view::npos : eol - m_pos);
            m_pos = eol == std::string_view::npos ? m_text.size() + 1 : eol + 1;
            // Counted before anything can skip the line, so blank lines and comments are included
            // and the number matches what an editor shows, starting at 1.
            ++m_lineNo;
            words.clear();
            quoted.clear();
            std::string error;
            if (!SplitWords(line, words, quoted, error)) {
                Fail(error);
                continue;
            }
            if (dropCommas)
                DropCommas(words, quoted);
            // A quoted first word that begins with # is text, not a comment. Bare words have at
            // least one character, whether they come from SplitWords or DropCommas, so words[0][0]
            // is a real character of the line.
            if (words.empty() || (!quoted[0] && words[0][0] == '#'))
                continue;
            return true;
        }
        return false;
    }
    // Blames the line read last, so a parser must report a fault before it asks for the next line.
    // Faults found after the loop, such as a missing END, carry the number of the last line
    // counted.
    void Fail(const std::string& reason) const
    {
        if (m_errors)
            m_errors->push_back(ResourceError{m_lineNo, reason});
    }

private:
    std::string_view m_text;
    std::vector<ResourceError>* m_errors;
    size_t m_pos = 0;
    int m_lineNo = 0;
};

// Base 0 takes decimal, 0x hexadecimal and octal with a leading 0, each with an optional sign:
// 0x10 is 16, 010 is 8. The whole word must be used up, so 12px fails. value may be written even
// when the answer is false, so test the answer before using it.
bool ParseNumber(const std::string& word, long& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 0);
    return end && *end == '\0';
}

// Adds bits with OR, so the caller sets the starting values. It stops at the first unknown word
// and leaves the bits of the words before it in place: after reporting, a STYLE line keeps those
// bits, while a CONTROL is dropped whole.
bool ParseStyles(const std::vector<std::string>& words, size_t from, DWORD& style, DWORD& exStyle, std::string& error)
{
    for (size_t i = from; i < words.size(); ++i) {
        std::string name = words[i];
        // The mark sends a word to the extended styles even when it is a number: EX:0x200 is cut
        // to 0x200 and sets that bit in exStyle, while a bare 0x200 sets it in style. A WS_EX_
        // name goes to exStyle without the mark.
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

// Commas are not dropped in this format, so a coordinate written as 10, is refused as a number.
// The result keeps the order of the text and may hold an id twice; the caller decides which one
// counts.
std::vector<DialogTemplate> ParseDialogTemplates(std::string_view utf8, std::vector<ResourceError>* errors)
{
    std::vector<DialogTemplate> result;
    DialogTemplate current;
    bool open = false;
    ResourceLines lines(utf8, errors);
    auto fail = [&](const std::string& reason) { lines.Fail(reason); };
    std::vector<std::string> w;
    std::vector<bool> q;
    while (lines.Next(w, q, false)) {
        const std::string& keyword = w[0];
        long n[5];
        if (keyword == "DIALOG") {
            if (open)
                fail("DIALOG inside a DIALOG");
            // A DIALOG met before END replaces the one being read, whose content is discarded.
            // open is set before the header is checked, so that after a bad header the lines of
            // the block are not reported one by one as outside a DIALOG.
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
            // Works on a copy because EXSTYLE puts the EX: mark on its words, which makes plain
            // numbers land in exStyle as well. Index 0 is the statement itself, hence the start at
            // 1 both here and in ParseStyles.
            std::vector<std::string> names = w;
            if (keyword == "EXSTYLE")
                for (size_t i = 1; i < names.size(); ++i)
                    names[i] = "EX:" + names[i];
            std::string error;
            if (!ParseStyles(names, 1, style, exStyle, error))
                fail(error);
            // ORed into the dialog, so several STYLE or EXSTYLE lines add up instead of replacing
            // each other.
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
            // The four numbers after the text are x, y, cx and cy. Styles begin at w[8] and may be
            // absent: with exactly 8 words ParseStyles has nothing to do and the template's
            // default styles stay.
            if (w.size() < 8 || !q[3] || !ParseNumber(w[1], n[0]) || !ParseNumber(w[4], n[1]) ||
                !ParseNumber(w[5], n[2]) || !ParseNumber(w[6], n[3]) || !ParseNumber(w[7], n[4])) {
                fail("CONTROL needs: id CLASS \"text\" x y cx cy [styles]");
                continue;
            }
            // A negative id becomes 0xFFFF, the 16-bit form of the -1 that Windows dialog
            // resources give to static controls without an id of their own.
            c.id = static_cast<UINT>(n[0] < 0 ? 0xFFFF : n[0]);
            c.className = CString::FromUtf8(w[2]);
            c.text = CString::FromUtf8(w[3]);
            c.x = static_cast<int>(n[1]);
            c.y = static_cast<int>(n[2]);
            c.cx = static_cast<int>(n[3]);
            c.cy = static_cast<int>(n[4]);
            std::string error;
            if (!ParseStyles(w, 8, c.style, c.exStyle, error)) {
                fail(error);
                continue;
            }
            current.controls.push_back(std::move(c));
        } else if (keyword == "END") {
            // current is moved from here and is not to be read until the next DIALOG resets it;
            // clearing open makes the statements in between fail before they touch it.
            result.push_back(std::move(current));
            open = false;
        } else {
            fail("unknown statement " + keyword);
        }
    }
    // A dialog still open at the end of the text is reported and left out of the result.
    if (open)
        fail("DIALOG without END");
    return result;
}

namespace {

// Of two templates with the same id the later one wins here, unlike in Merge, which keeps the
// first and prints a message. Faults go to stderr and do not stop the load: whatever was parsed is
// used.
std::map<UINT, DialogTemplate> LoadTemplates(std::string_view text, const char* what, const char* language)
{
    std::vector<ResourceError> errors;
    std::map<UINT, DialogTemplate> map;
    for (auto& t : ParseDialogTemplates(text, &errors))
        map[t.id] = std::move(t);
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s (%s), line %d: %s\n", what, language, e.line, e.reason.c_str());
    return map;
}

} // namespace

// --- Modules' own resources ---------------------------------------------------------------

namespace {

// What one module registered, each kind by language where it has two.
struct ModuleResources {
    // Index 0 is French and 1 is English, the order used by the registration loops and by
    // FindByLanguage. Tool bars have one set for both languages.
    std::map<UINT, DialogTemplate> dialogs[2];
    std::map<UINT, MenuTemplate> menus[2];
    std::map<UINT, AcceleratorTemplate> accelerators[2];
    std::map<UINT, ToolBarTemplate> toolBars;
};

// A function-local static is built on the first call, so the map exists even for a call made while
// other static objects are being set up. Map nodes do not move when modules are added, which the
// template pointers handed out rely on.
std::map<ModuleId, ModuleResources>& Modules()
{
    static std::map<ModuleId, ModuleResources> modules;
    return modules;
}

// Run as the unload hook that RegisteringModule installs. It destroys the module's templates, so
// pointers the AfxFind functions returned for that module must not be used after it.
void ForgetResourcesOf(ModuleId module) { Modules().erase(module); }

// The current module's resources; null for the program, whose own are compiled in.
const ModuleResources* CurrentModuleResources(bool& isModule)
{
    // A null answer has two meanings, told apart by isModule: false is the program, true is a
    // module that registered nothing. Callers must check it before turning to the program's
    // resources.
    const ModuleId module = AfxGetCurrentModule();
    isModule = module != kProgramModule;
    if (!isModule)
        return nullptr;
    const auto it = Modules().find(module);
    return it == Modules().end() ? nullptr : &it->second;
}

ModuleResources* RegisteringModule(ModuleId module)
{
    if (module == kProgramModule)
        return nullptr;
    AfxAddModuleUnloadHook(&ForgetResourcesOf);
    // Creates an empty entry on the first registration; later calls for other kinds of resource
    // add to the same entry. The null answer for the program makes the registration functions
    // return without doing anything.
    return &Modules()[module];
}

// Adds what was parsed: a resource of an id the module has already (an
// earlier set overriding a later one, as a library's own over the
// framework's) stays; the same id twice in one text is a fault.
template <class Item>
void Merge(std::map<UINT, Item>& into, std::vector<Item>& parsed, const char* what, const char* kind)
{
    // Two steps, because the two kinds of duplicate are treated differently. With 100 already in
    // into and 100, 101, 101 parsed, the second 101 is refused by emplace and reported, then merge
    // adds the first 101 and silently leaves the old 100 in place.
    std::map<UINT, Item> added;
    for (Item& item : parsed) {
        // Read before the move below, which may leave item empty; the message still needs the id.
        const UINT id = item.id;
        if (!added.emplace(id, std::move(item)).second)
            std::fprintf(stderr, "vandrel: %s: %s %u is defined twice; the second is ignored\n", what, kind, id);
    }
    // merge relinks nodes instead of copying them, so pointers to templates found earlier stay
    // valid when a module registers more.
    into.merge(added);
}

void ReportResourceErrors(const std::vector<ResourceError>& errors, const char* what, const char* language)
{
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s (%s), line %d: %s\n", what, language, e.line, e.reason.c_str());
}

// The resource of that id in the resource language, else the French one.
template <class Item>
const Item* FindByLanguage(const std::map<UINT, Item> (&byLanguage)[2], UINT id)
{
    // A resource missing in English is taken from the French set. Any language value but 1 selects
    // French, in which case the second pass merely repeats the first search.
    for (int language : {AfxGetResourceLanguage(), 0}) {
        const auto& map = byLanguage[language == 1 ? 1 : 0];
        const auto it = map.find(id);
        if (it != map.end())
            return &it->second;
    }
    return nullptr;
}

// The program's own templates, French and English, compiled into this library.
using TemplatesByLanguage = std::map<UINT, DialogTemplate>[2];
const TemplatesByLanguage& ProgramTemplates()
{
    // Both languages are parsed on the first call, whichever is wanted, so their faults are
    // printed once. The templates then live until the program ends, and so do the pointers to
    // them.
    static const TemplatesByLanguage templates = {
        LoadTemplates(EmbeddedText(vandrel_dialogs_fr, vandrel_dialogs_fr_size), "dialogs", "fr"),
        LoadTemplates(EmbeddedText(vandrel_dialogs_en, vandrel_dialogs_en_size), "dialogs", "en")};
    return templates;
}

} // namespace

void AfxRegisterModuleDialogs(ModuleId module, std::string_view frenchUtf8, std::string_view englishUtf8,
                              const char* what)
{
    ModuleResources* resources = RegisteringModule(module);
    if (!resources)
        return;
    what = what ? what : "module dialogs";
    // Read during this call only: the parsed templates are what is kept, in the same language
    // order as ModuleResources.
    const std::string_view texts[2] = {frenchUtf8, englishUtf8};
    for (int language = 0; language < 2; ++language) {
        std::vector<ResourceError> errors;
        std::vector<DialogTemplate> parsed = ParseDialogTemplates(texts[language], &errors);
        ReportResourceErrors(errors, what, language ? "en" : "fr");
        Merge(resources->dialogs[language], parsed, what, "dialog");
    }
}

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    bool isModule = false;
    if (const ModuleResources* resources = CurrentModuleResources(isModule))
        return FindByLanguage(resources->dialogs, id);
    // A module gets null for an id it did not register, even if the program has a dialog of that
    // id, so equal ids in both cannot be mixed up.
    return isModule ? nullptr : FindByLanguage(ProgramTemplates(), id);
}

// --- Menus and accelerator tables -----------------------------------------------------

namespace {


// Flags are added with OR, so options combine. An unknown word leaves flags as they were; the
// parser reports it and still keeps the item.
bool MenuOption(const std::string& word, UINT& flags)
{
    static const std::unordered_map<std::string, UINT> options = {
        {"GRAYED", MF_GRAYED}, {"INACTIVE", MF_DISABLED}, {"CHECKED", MF_CHECKED},
        {"MENUBREAK", MF_MENUBREAK}, {"MENUBARBREAK", MF_MENUBARBREAK}, {"HELP", MF_HELP},
    };
    const auto it = options.find(word);
    if (it == options.end())
        return false;
    flags |= it->second;
    return true;
}

bool VirtualKeyName(const std::string& word, long& key)
{
    static const std::unordered_map<std::string, long> keys = {
        {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_RETURN", 0x0D}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23}, {"VK_HOME", 0x24}, {"VK_LEFT", 0x25},
        {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E},
    };
    const auto it = keys.find(word);
    if (it != keys.end()) {
        key = it->second;
        return true;
    }
    // VK_F1 .. VK_F24
    if (word.size() >= 5 && word.rfind("VK_F", 0) == 0) {
        // The number starts after the four characters of VK_F: VK_F5 gives 0x70 + 5 - 1 = 0x74 and
        // VK_F24 gives 0x87, while VK_F25 is refused. key is set only when the answer is TRUE.
        long n;
        if (ParseNumber(word.substr(4), n) && n >= 1 && n <= 24) {
            key = 0x70 + n - 1;
            return true;
        }
    }
    return false;
}

// Pop-ups nest no deeper than this: the resources are ours, but a runaway
// file must not exhaust the stack of the loader.
constexpr size_t kMaxMenuDepth = 16;

} // namespace

MenuResources ParseMenuResources(std::string_view utf8, std::vector<ResourceError>* errors)
{
    // Menus and accelerator tables share one text. At most one of menu and table is set at a time,
    // and open holds pop-ups only while menu is set; the branches below depend on both rules.
    MenuResources result;
    ResourceLines lines(utf8, errors);
    auto fail = [&](const std::string& reason) { lines.Fail(reason); };
    // The menu being read and the pop-ups open in it, innermost last.
    std::optional<MenuTemplate> menu;
    std::vector<MenuTemplateItem> open;
    std::optional<AcceleratorTemplate> table;
    // The list the next item belongs to: that of the innermost open pop-up, or of the menu itself.
    // It needs menu to be set, and the reference must be used at once, since a change to open can
    // invalidate it.
    auto current = [&]() -> std::vector<MenuTemplateItem>& { return open.empty() ? menu->items : open.back().items; };

    std::vector<std::string> w;
    std::vector<bool> q;
    while (lines.Next(w, q, true)) {
        // A quoted first word leaves the keyword empty, so a text is not taken for a statement;
        // inside an accelerator table it is the key.
        const std::string& keyword = q[0] ? std::string() : w[0];
        long n = 0;
        if (keyword == "MENU" || keyword == "ACCELERATORS") {
            // The nested header is ignored and the outer resource stays open, where
            // ParseDialogTemplates starts afresh. After a refused id nothing is open, so the lines
            // that follow are reported as outside a resource.
            if (menu || table) {
                fail(keyword + " inside another resource");
                continue;
            }
            if (w.size() != 2 || !ParseNumber(w[1], n) || n < 0 || n > 0xFFFF) {
                fail(keyword + " needs: id");
                continue;
            }
            if (keyword == "MENU")
                menu = MenuTemplate{static_cast<UINT>(n), {}};
            else
                table = AcceleratorTemplate{static_cast<UINT>(n), {}};
        } else if (keyword == "END") {
            if (menu && !open.empty()) {
                // The pop-up must leave open before current() is asked, or it would be added to
                // its own items. With POPUP A and POPUP B open, the first END takes B out,
                // current() is then the list of A, and B goes there; the next END puts A into the
                // menu.
                MenuTemplateItem popup = std::move(open.back());
                open.pop_back();
                current().push_back(std::move(popup));
            } else if (menu) {
                result.menus.push_back(std::move(*menu));
                menu.reset();
            } else if (table) {
                result.accelerators.push_back(std::move(*table));
                table.reset();
            } else {
                fail("END outside a resource");
            }
        } else if (table) {
            // key, id [, VIRTKEY] [, CONTROL] [, SHIFT] [, ALT]
            AcceleratorTemplateEntry entry;
            long key = 0;
            bool keyOk = false;
            // A single character is its own code. A caret form is a control character: "^C" gives
            // 'C' - '@' = 3, and the range '@' to '_' covers the codes 0 to 31.
            if (q[0]) {
                const CString text = CString::FromUtf8(w[0]);
                if (text.GetLength() == 1) {
                    key = static_cast<BYTE>(text[0]);
                    keyOk = true;
                } else if (text.GetLength() == 2 && text[0] == '^' && text[1] >= '@' && text[1] <= '_') {
                    key = text[1] - '@'; // control character
                    keyOk = true;
                }
            } else {
                // A bare word is a key name or a number, so VK_DELETE and 0x2E mean the same key.
                keyOk = VirtualKeyName(w[0], key) || (ParseNumber(w[0], key) && key >= 0 && key <= 0xFFFF);
            }
            if (!keyOk || w.size() < 2 || !ParseNumber(w[1], n) || n < 0 || n > 0xFFFF) {
                fail("accelerator needs: key, id [, VIRTKEY] [, CONTROL] [, SHIFT] [, ALT]");
                continue;
            }
            // The loop goes on after an unknown option so that each one on the line is reported.
            // The entry is then dropped whole, since without one of its modifiers it would answer
            // to a different key combination. ASCII sets nothing: it names the state without
            // VIRTKEY.
            bool optionsOk = true;
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i] == "VIRTKEY") entry.fVirt |= FVIRTKEY;
                else if (w[i] == "ASCII") {}
                else if (w[i] == "CONTROL") entry.fVirt |= FCONTROL;
                else if (w[i] == "SHIFT") entry.fVirt |= FSHIFT;
                else if (w[i] == "ALT") entry.fVirt |= FALT;
                else if (w[i] == "NOINVERT") entry.fVirt |= FNOINVERT;
                else {
                    fail("unknown accelerator option " + w[i]);
                    optionsOk = false;
                }
            }
            if (!optionsOk)
                continue;
            // A letter given as a virtual key is its capital.
            if (q[0] && (entry.fVirt & FVIRTKEY) && key >= 'a' && key <= 'z')
                key -= 'a' - 'A';
            // With VIRTKEY a quoted a has become 0x61 - 0x20 = 0x41 by now; without it the small
            // letter stays. Both casts keep their value, as the numbers were held to 0 to 0xFFFF
            // above.
            entry.key = static_cast<WORD>(key);
            entry.cmd = static_cast<WORD>(n);
            table->entries.push_back(entry);
        } else if (!menu) {
            fail(keyword.empty() ? "text outside a resource" : keyword + " outside a resource");
        } else if (keyword == "POPUP") {
            MenuTemplateItem popup;
            popup.flags = MF_POPUP;
            if (w.size() < 2 || !q[1]) {
                fail("POPUP needs: \"text\"");
                continue;
            }
            popup.text = CString::FromUtf8(w[1]);
            for (size_t i = 2; i < w.size(); ++i)
                if (!MenuOption(w[i], popup.flags))
                    fail("unknown menu option " + w[i]);
            // Tests the pop-ups already open: with 16 of them open, the next one is refused.
            if (open.size() >= kMaxMenuDepth) {
                fail("pop-ups nested too deep");
                continue;
            }
            // Not attached to its parent yet: END does that once the items are complete, because
            // items are added to the entry in open.
            open.push_back(std::move(popup));
        } else if (keyword == "MENUITEM") {
            MenuTemplateItem item;
            // Only the bare word makes a separator; a quoted "SEPARATOR" is an ordinary item text
            // and needs an id.
            if (w.size() == 2 && !q[1] && w[1] == "SEPARATOR") {
                item.flags = MF_SEPARATOR;
                current().push_back(std::move(item));
                continue;
            }
            if (w.size() < 3 || !q[1] || !ParseNumber(w[2], n) || n < 0 || n > 0xFFFF) {
                fail("MENUITEM needs: \"text\", id [, options] or SEPARATOR");
                continue;
            }
            item.text = CString::FromUtf8(w[1]);
            item.id = static_cast<UINT>(n);
            for (size_t i = 3; i < w.size(); ++i)
                if (!MenuOption(w[i], item.flags))
                    fail("unknown menu option " + w[i]);
            current().push_back(std::move(item));
        } else {
            fail("unknown statement " + w[0]);
        }
    }
    // An unfinished menu or table is left out of the result, together with any pop-ups still open
    // in it.
    if (menu || table)
        fail("resource without END");
    return result;
}

namespace {

struct MenuTables {
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, AcceleratorTemplate> accelerators;
};

MenuTables LoadMenuTables(std::string_view text, const char* what)
{
    std::vector<ResourceError> errors;
    MenuResources parsed = ParseMenuResources(text, &errors);
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s, line %d: %s\n", what, e.line, e.reason.c_str());
    MenuTables tables;
    // The later of two menus with the same id replaces the earlier one, without the message that
    // Merge gives for modules.
    for (auto& m : parsed.menus)
        tables.menus[m.id] = std::move(m);
    for (auto& a : parsed.accelerators)
        tables.accelerators[a.id] = std::move(a);
    return tables;
}

// The first call parses both texts, whichever language is asked for, so the faults of both appear
// then. Any value but 1 gives French.
const MenuTables& MenuResourcesOf(int language)
{
    static const MenuTables fr = LoadMenuTables(EmbeddedText(vandrel_menus_fr, vandrel_menus_fr_size), "menus (fr)");
    static const MenuTables en = LoadMenuTables(EmbeddedText(vandrel_menus_en, vandrel_menus_en_size), "menus (en)");
    return language == 1 ? en : fr;
}

} // namespace

void AfxRegisterModuleMenus(ModuleId module, std::string_view frenchUtf8, std::string_view englishUtf8,
                            const char* what)
{
    ModuleResources* resources = RegisteringModule(module);
    if (!resources)
        return;
    what = what ? what : "module menus";
    const std::string_view texts[2] = {frenchUtf8, englishUtf8};
    for (int language = 0; language < 2; ++language) {
        std::vector<ResourceError> errors;
        // One text feeds both kinds. They go into separate maps, so a menu and an accelerator
        // table may share an id, as they may in the program's own tables.
        MenuResources parsed = ParseMenuResources(texts[language], &errors);
        ReportResourceErrors(errors, what, language ? "en" : "fr");
        Merge(resources->menus[language], parsed.menus, what, "menu");
        Merge(resources->accelerators[language], parsed.accelerators, what, "accelerator table");
    }
}

const MenuTemplate* AfxFindMenuTemplate(UINT id)
{
    bool isModule = false;
    if (const ModuleResources* resources = CurrentModuleResources(isModule))
        return FindByLanguage(resources->menus, id);
    if (isModule)
        return nullptr;
    // The same search as FindByLanguage, written out because the program's menus come as a
    // MenuTables per language and not as an array of maps. The isModule test above keeps a module
    // from getting the program's menu.
    for (int language : {AfxGetResourceLanguage(), 0}) {
        const auto& menus = MenuResourcesOf(language).menus;
        const auto it = menus.find(id);
        if (it != menus.end())
            return &it->second;
    }
    return nullptr;
}

const AcceleratorTemplate* AfxFindAcceleratorTemplate(UINT id)
{
    bool isModule = false;
    if (const ModuleResources* resources = CurrentModuleResources(isModule))
        return FindByLanguage(resources->accelerators, id);
    if (isModule)
        return nullptr;
    for (int language : {AfxGetResourceLanguage(), 0}) {
        const auto& tables = MenuResourcesOf(language).accelerators;
        const auto it = tables.find(id);
        if (it != tables.end())
            return &it->second;
    }
    return nullptr;
}

// --- Tool bars -----------------------------------------------------------------------------

extern const unsigned char vandrel_toolbars[];
extern const std::size_t vandrel_toolbars_size;

// Keeps one tool bar open at a time, as the menu parser does with its resources: a nested TOOLBAR
// is reported and ignored, and the outer one goes on. Commas are not separators here.
std::vector<ToolBarTemplate> ParseToolBarResources(std::string_view utf8, std::vector<ResourceError>* errors)
{
    // Bounds that no real tool bar reaches; a resource past them is refused.
    constexpr long kMaxId = 0xFFFF, kMaxImageSide = 256, kMaxButtons = 1024;
    std::vector<ToolBarTemplate> result;
    std::optional<ToolBarTemplate> bar;
    ResourceLines lines(utf8, errors);
    auto fail = [&](const std::string& reason) { lines.Fail(reason); };
    std::vector<std::string> w;
    std::vector<bool> q;
    while (lines.Next(w, q, false)) {
        const std::string keyword = q[0] ? std::string() : w[0];
        long n[3] = {};
        if (keyword == "TOOLBAR") {
            if (bar) {
                fail("TOOLBAR inside another tool bar");
                continue;
            }
            // The size of an image is limited to 1 to 256 on each side. A refused header opens
            // nothing, so its buttons and its END are reported as well.
            if (w.size() != 4 || !ParseNumber(w[1], n[0]) || !ParseNumber(w[2], n[1]) || !ParseNumber(w[3], n[2]) ||
                n[0] < 0 || n[0] > kMaxId || n[1] < 1 || n[1] > kMaxImageSide || n[2] < 1 || n[2] > kMaxImageSide) {
                fail("TOOLBAR needs: id cx cy");
                continue;
            }
            bar = ToolBarTemplate{static_cast<UINT>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]), {}};
        } else if (keyword == "BUTTON" || keyword == "SEPARATOR") {
            if (!bar) {
                fail(keyword + " outside a tool bar");
                continue;
            }
            // Separators count as well, so a bar holds at most 1024 entries of both kinds
            // together.
            if (static_cast<long>(bar->items.size()) >= kMaxButtons) {
                fail("too many buttons");
                continue;
            }
            // A separator is stored as id 0 with image -1. That is why BUTTON refuses id 0: such a
            // button could not be told from a separator by its id.
            if (keyword == "SEPARATOR") {
                if (w.size() != 1)
                    fail("SEPARATOR takes nothing");
                else
                    bar->items.push_back(ToolBarTemplateItem{0, -1});
                continue;
            }
            // The third word is examined only when it is there. BUTTON 101 3 gives id 101 with
            // image 3; BUTTON 101 gives image -1, which stands for no image named.
            if (w.size() < 2 || w.size() > 3 || !ParseNumber(w[1], n[0]) || n[0] < 1 || n[0] > kMaxId ||
                (w.size() == 3 && (!ParseNumber(w[2], n[1]) || n[1] < 0 || n[1] > kMaxId))) {
                fail("BUTTON needs: id [image]");
                continue;
            }
            bar->items.push_back(ToolBarTemplateItem{static_cast<UINT>(n[0]), w.size() == 3 ? static_cast<int>(n[1]) : -1});
        } else if (keyword == "END") {
            if (!bar) {
                fail("END without TOOLBAR");
                continue;
            }
            result.push_back(std::move(*bar));
            bar.reset();
        } else {
            fail("unknown statement " + w[0]);
        }
    }
    // A bar without END is reported and left out of the result.
    if (bar)
        fail("TOOLBAR without END");
    return result;
}

void AfxRegisterModuleToolBars(ModuleId module, std::string_view utf8, const char* what)
{
    ModuleResources* resources = RegisteringModule(module);
    if (!resources)
        return;
    what = what ? what : "module tool bars";
    std::vector<ResourceError> errors;
    std::vector<ToolBarTemplate> parsed = ParseToolBarResources(utf8, &errors);
    ReportResourceErrors(errors, what, "fr");
    // There is no language loop, since one set serves both languages; an id the module registered
    // before keeps its first definition.
    Merge(resources->toolBars, parsed, what, "tool bar");
}

const ToolBarTemplate* AfxFindToolBarTemplate(UINT id)
{
    bool isModule = false;
    if (const ModuleResources* resources = CurrentModuleResources(isModule)) {
        const auto it = resources->toolBars.find(id);
        return it == resources->toolBars.end() ? nullptr : &it->second;
    }
    if (isModule)
        return nullptr;
    // Built by the lambda on the first lookup made for the program; lookups for a module return
    // above and do not trigger it. Of two bars with the same id the later one stays.
    static const std::map<UINT, ToolBarTemplate> bars = [] {
        std::vector<ResourceError> errors;
        std::vector<ToolBarTemplate> parsed =
            ParseToolBarResources(EmbeddedText(vandrel_toolbars, vandrel_toolbars_size), &errors);
        for (const auto& e : errors)
            std::fprintf(stderr, "vandrel: toolbars, line %d: %s\n", e.line, e.reason.c_str());
        std::map<UINT, ToolBarTemplate> byId;
        for (auto& b : parsed)
            byId[b.id] = std::move(b);
        return byId;
    }();
    const auto it = bars.find(id);
    return it == bars.end() ? nullptr : &it->second;
}

// The files of a mock-up export: an HTML page, a form text, a Java frame,
// and the project files around them. What KX was given decides what is
// written; what it was not given is left out, never made up.
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/core/String.h"
#include "platform/kx/KxMockupStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace kxm {

namespace {

using namespace kxmaq;

// Form texts measure in twips, 1440 to the inch, so at 96 pixels to the inch a pixel is 1440 / 96
// = 15 twips: a control 100 pixels wide gets Width 1500.
constexpr int kTwipsPerPixel = 15;
// Limit in bytes handed to each read of an input file, 64 × 1,048,576 = 67,108,864. ReadPicture
// applies it to pictures and to DECLARE.BAS alike.
constexpr size_t kPictureLimit = 64u << 20;

// --- Names and literals ---------------------------------------------------------------------------

constexpr std::array<std::string_view, 52> kJavaReserved{
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue",
    "default", "do", "double", "else", "enum", "extends", "final", "finally", "float", "for", "goto", "if",
    "implements", "import", "instanceof", "int", "interface", "long", "native", "new", "package", "private",
    "protected", "public", "return", "short", "static", "strictfp", "super", "switch", "synchronized", "this",
    "throw", "throws", "transient", "try", "void", "volatile", "while", "true", "false"};
// Entries must be in lower case, because IsReserved lowers the name before it looks here. The
// array size is part of the type and has to follow when a word is added.
constexpr std::array<std::string_view, 40> kBasicReserved{
    "and", "as", "boolean", "byref", "byte", "byval", "call", "case", "const", "date", "dim", "do", "double",
    "each", "else", "end", "exit", "false", "for", "function", "get", "if", "in", "integer", "is", "let", "long",
    "loop", "me", "new", "next", "not", "nothing", "or", "private", "public", "set", "string", "sub", "true"};

// Java names are compared as they stand, since "Class" is a legal Java name beside "class". Basic
// ignores case, so there "Next" and "NEXT" are both caught by "next". Any language other than 1 is
// taken as Basic.
bool IsReserved(const std::string& name, int language)
{
    std::string lower = name;
    for (char& c : lower)
        c = AsciiToLower(c);
    if (language == 1)
        return std::find(kJavaReserved.begin(), kJavaReserved.end(), name) != kJavaReserved.end();
    return std::find(kBasicReserved.begin(), kBasicReserved.end(), lower) != kBasicReserved.end();
}

// Upper-case hexadecimal, padded with zeros to at least `digits` places: Hex(10, 2) gives "0A".
// The callers ask for 2, 4 or 8 digits, which the buffer holds.
std::string Hex(unsigned value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string Number(long value) { return std::to_string(value); }

// Windows-1252 colour as #RRGGBB; −1 and the system colours (high byte set) have none.
bool HtmlColour(bool has, COLORREF colour, std::string& out)
{
    // The high byte must be zero for the value to be a plain colour. Without a colour `out` is
    // left untouched, so the answer has to be tested before it is used.
    if (!has || (colour & 0xFF000000u) != 0)
        return false;
    // A COLORREF holds red in its lowest byte, HTML wants red first: 0x00FF8000 has red 00, green
    // 80 and blue FF, and becomes #0080FF.
    out = "#" + Hex(colour & 0xFF, 2) + Hex((colour >> 8) & 0xFF, 2) + Hex((colour >> 16) & 0xFF, 2);
    return true;
}

// The line ends of a text as "\n" only.
std::string Lines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both "\r\n" and a lone "\r" become one "\n": the "\n" of a pair is skipped, so
        // "a\r\nb\rc" gives "a\nb\nc".
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else
            out += text[i];
    }
    return out;
}

// Goes through Lines first, so a text that already has CRLF ends doesn't get a second "\r". The
// writers build with "\n" throughout and call this once on the finished text.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    // The extra sixteenth is only a guess at the number of line ends, to spare reallocations; the
    // string grows when it is short.
    out.reserve(text.size() + text.size() / 16);
    for (const char c : Lines(text)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A list box's items: each text given is one or more lines, an item each.
std::vector<std::string> ItemLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> items;
    for (const std::string& text : texts) {
        const std::string lines = Lines(text);
        size_t start = 0;
        while (start < lines.size()) {
            // Without a further "\n" find answers npos, which min turns into the end of the text,
            // so the last line needs no line end. "A\r\nB\n" gives A and B, "A\n\nB" gives A, an
            // empty item and B, and an empty text gives none.
            const size_t end = std::min(lines.find('\n', start), lines.size());
            items.push_back(lines.substr(start, end - start));
            start = end + 1;
        }
    }
    return items;
}

// Keeps the separator at the end, so a file name can be appended directly. A path without one
// gives "", and the appended name then stays relative like the path itself.
std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "main.v2.htm" gives "main.v2". A name that starts with its only dot,
// such as ".htm", is kept whole, so a base name doesn't come out empty because of its dot.
std::string BaseNameOf(const std::string& path)
{
    std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Goes through CString for its Replace and returns the bytes again. An empty `to` deletes the
// matches, as CssFont does with apostrophes.
std::string ReplaceAll(const std::string& text, const char* from, const char* to)
{
    CString out = CString::FromAnsi(text);
    out.Replace(from, to);
    return out.Bytes();
}

// The text an edit starts with. A bound edit shows the name of its data in
// the designer, and nothing once the screen runs: that name is no value.
std::string EditText(const VRKXMaqObject& object)
{
    const std::string& text = TextOf(object, kKeyCaption);
    const std::string& table = TextOf(object, kKeyRecordSource);
    const std::string& field = TextOf(object, kKeyDataField);
    // Without a data field the edit isn't bound, and its text is a real starting value.
    if (field.empty())
        return text;
    // With table "Clients" and field "Name", the text "clients.name" counts as the designer's
    // label and gives an empty edit, whatever its letter case. A text such as "Unknown" is kept.
    // Without a table the field name alone is compared.
    const CString binding = CString::FromAnsi(table.empty() ? field : table + "." + field);
    return binding.CompareNoCase(CString::FromAnsi(text)) == 0 ? std::string() : text;
}

// --- The files of one call ----------------------------------------------------------------------

// Holds the files of one generating call until every one is ready; the
// targets are replaced together by Commit, none when a write failed.
class Files {
public:
    // Writes one file into the set without touching its target. Failures leave by exception, which
    // ends the whole call in WriteAll before Commit is reached.
    void Add(const std::string& path, const std::string& bytes)
    {
        auto file = std::make_unique<CAtomicFile>();
        CFileException error;
        const CString name = CString::FromAnsi(path);
        if (!file->Open(name, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error))
            throw error;
        // An empty text still makes a file: it is opened and put in the set without a write.
        if (!bytes.empty())
            file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // release() passes the file on to the set; until then the unique_ptr destroys it if Open
        // or Write fails.
        m_set.PutAside(file.release());
    }
    void Commit() { m_set.Commit(); }

private:
    CAtomicFileSet m_set;
};

// The bytes of a picture the program wrote; false when it is no regular file or cannot be read.
bool ReadPicture(const std::string& path, std::string& bytes)
{
    const CString name = CString::FromAnsi(path);
    // The path is tested first, so an object without a picture costs no look at the disk. Folders
    // and missing files end here too.
    if (path.empty() || !IsRegularFile(name))
        return false;
    CFile file;
    if (!file.Open(name, CFile::modeRead | CFile::shareDenyNone))
        return false;
    return file.ReadRest(bytes, kPictureLimit) != FALSE;
}

// Why a file could not be written, for the results pane.
std::string Reason(const CFileException& error)
{
    return "Export impossible : " + error.m_strFileName.Bytes() + " (" + error.GetErrorMessage().Bytes() + ")";
}

// Writes the files `make` adds, all of them or none; false with the reason
// in `error` (`path` names the target when the failure names no file).
template <typename Make>
bool WriteAll(const std::string& path, std::string& error, Make make)
{
    // `make` runs inside the try block, so an exception while the text is built counts as a failed
    // write just as a disk error does. Commit comes last: when it is reached, every file has been
    // built and written aside.
    try {
        Files files;
        make(files);
        files.Commit();
        return true;
    } catch (const CFileException& failure) {
        error = Reason(failure);
    } catch (...) {
        error = "Export impossible : " + path;
    }
    return false;
}

// --- What the writers share ---------------------------------------------------------------------

struct Control {
    // Points into State::objects, so a Control is usable only while that vector doesn't change.
    // The writers take the state as const and keep to this.
    const VRKXMaqObject* object;
    std::string name;    // the identifier of the target
    std::string picture; // the picture's file name beside the page, "" when none
};

// What the three page writers work from, with names already legal and unique in the target. `form`
// stays null when the run held no form, so they test it before reading the form's own settings.
struct Screen {
    const VRKXMaqObject* form = nullptr;
    std::vector<Control> controls;
    std::string code, caption;
    std::string formPicture;
    int width = 0, height = 0;
};

// The objects of the run: its form (when exported) and its controls, each
// named through the target's rules, each name once.
Screen Collect(const State& state, int language)
{
    Screen screen;
    std::vector<std::string> taken;
    // Adds "_2", "_3" and so on until the name is free. Two controls whose codes both become
    // "txt_1" are written as "txt_1" and "txt_1_2", and the later one in creation order gets the
    // suffix.
    const auto unique = [&](std::string name) {
        std::string candidate = name;
        for (int n = 2; std::find(taken.begin(), taken.end(), candidate) != taken.end(); ++n)
            candidate = name + "_" + std::to_string(n);
        taken.push_back(candidate);
        return candidate;
    };
    // Starts at the run's first object, so earlier mock-ups of the same project are left out.
    for (size_t i = state.run.first; i < state.objects.size(); ++i) {
        const VRKXMaqObject& object = state.objects[i];
        // The first form found is the screen. Further forms and the entries of a data environment
        // match neither branch and are not drawn.
        if (object.kind == kKindForm && !screen.form)
            screen.form = &object;
        else if (object.kind != kKindForm && object.kind != kKindDataEnvEntry)
            screen.controls.push_back({&object, std::string(), std::string()});
    }
    if (screen.form) {
        screen.code = TextOf(*screen.form, kKeyCode);
        screen.caption = TextOf(*screen.form, kKeyCaption);
        screen.width = std::max(0, screen.form->right - screen.form->left);
        screen.height = std::max(0, screen.form->bottom - screen.form->top);
    } else {
        // Without a form the screen is made just large enough to reach the rightmost and lowest
        // edges of its controls, measured from 0.
        for (const Control& control : screen.controls) {
            screen.width = std::max(screen.width, control.object->right);
            screen.height = std::max(screen.height, control.object->bottom);
        }
    }
    if (screen.code.empty())
        screen.code = BaseNameOf(state.run.filePath);
    // The screen's name is taken before those of the controls, so a control with the same code is
    // the one that gets a suffix.
    screen.code = unique(Identifier(screen.code, language));
    for (Control& control : screen.controls) {
        std::string code = TextOf(*control.object, kKeyCode);
        // A control without a code is named by its handle, "obj7" for handle 7. Handles differ
        // within an export, and unique still covers a clash with a code written the same way.
        if (code.empty())
            code = "obj" + std::to_string(control.object->handle);
        control.name = unique(Identifier(code, language));
    }
    return screen;
}

// Copies the pictures the run was given beside the page: "<page>_<name>.<ext>".
void AddPictures(const State& state, Screen& screen, Files& files)
{
    // Must run after Collect, whose unique names make the file names, and before the page text is
    // built, which reads the names stored here.
    const std::string directory = DirectoryOf(state.run.filePath);
    const std::string page = BaseNameOf(state.run.filePath);
    const auto add = [&](const VRKXMaqObject& object, const std::string& name, std::string& picture) {
        std::string bytes;
        // A picture that is not given or cannot be read leaves `picture` empty, and the writers
        // then draw the control without one. This doesn't fail the export, whereas a copy that
        // cannot be written does.
        if (object.picturePath.empty() || !ReadPicture(object.picturePath, bytes))
            return;
        std::string extension = object.pictureExtension.empty() ? std::string("BMP") : object.pictureExtension;
        // Only a plain extension names the copy: it never leaves the folder.
        if (extension.find_first_of("/\\.") != std::string::npos)
            extension = "BMP";
        picture = page + "_" + name + "." + extension;
        // The copy joins the same set as the page, so page and pictures replace the former ones
        // together.
        files.Add(directory + picture, bytes);
    };
    if (screen.form)
        add(*screen.form, screen.code, screen.formPicture);
    for (Control& control : screen.controls)
        add(*control.object, control.name, control.picture);
}

// The event code of an object: (first line, event name, parameters, body)
// for procedures, the body for declarations.
struct Procedure {
    std::string owner, event, parameters, body;
};

// Cuts a piece of code at its first three line ends: owner, event, parameters, and the rest as the
// body. "cmdOk\nClick\n()\nBeep" gives cmdOk, Click, () and Beep. Fewer than three lines, or an
// empty event name, answers false and BasicCode leaves the piece out.
bool SplitProcedure(const std::string& text, Procedure& procedure)
{
    const std::string lines = Lines(text);
    const size_t a = lines.find('\n');
    if (a == std::string::npos)
        return false;
    const size_t b = lines.find('\n', a + 1);
    if (b == std::string::npos)
        return false;
    const size_t c = lines.find('\n', b + 1);
    procedure.owner = lines.substr(0, a);
    procedure.event = lines.substr(a + 1, b - a - 1);
    // Without a third line end the parameters run to the end of the text and the body is empty.
    procedure.parameters = c == std::string::npos ? lines.substr(b + 1) : lines.substr(b + 1, c - b - 1);
    procedure.body = c == std::string::npos ? std::string() : lines.substr(c + 1);
    return !procedure.event.empty();
}

// Parameters without their types, for the page's script: "(Button, Shift)".
std::string UntypedParameters(const std::string& parameters)
{
    // Takes off the outer parentheses, then treats each part between commas on its own: "(ByVal
    // Button As Integer, Shift As Integer)" becomes "(Button, Shift)".
    std::string inner = parameters;
    if (!inner.empty() && inner.front() == '(')
        inner.erase(0, 1);
    if (!inner.empty() && inner.back() == ')')
        inner.pop_back();
    std::string out;
    size_t start = 0;
    // The test is <= so that an empty list is also run through once; its empty part is dropped and
    // the result is "()".
    while (start <= inner.size()) {
        const size_t comma = std::min(inner.find(',', start), inner.size());
        std::string part = inner.substr(start, comma - start);
        const size_t first = part.find_first_not_of(' ');
        part = first == std::string::npos ? std::string() : part.substr(first);
        if (part.rfind("ByVal ", 0) == 0)
            part.erase(0, 6);
        // Cutting at " As ", with its spaces, leaves names that merely contain these letters
        // whole.
        const size_t as = part.find(" As ");
        if (as != std::string::npos)
            part.erase(as);
        if (!part.empty())
            out += (out.empty() ? "" : ", ") + part;
        start = comma + 1;
    }
    return "(" + out + ")";
}

// Every piece of code of the run in a Basic text: declarations first, then
// the procedures, `owner` mapping each procedure's first line to the name
// the target gives it. `typed` keeps the parameters' types.
std::string BasicCode(const State& state, const Screen& screen, bool typed, bool formAsForm)
{
    // Gathered apart and joined at the end, because Basic wants the declarations of a module ahead
    // of its procedures, while the objects give the two mixed.
    std::string declarations, procedures;
    const auto visit = [&](const VRKXMaqObject& object, const std::string& owner) {
        for (const VRKXMaqCode& piece : object.code) {
            if (piece.flag == 1) {
                std::string body = Lines(piece.text);
                // Blank lines at the head of a declaration go; the "\n" added below keeps two
                // pieces from running into one line.
                while (!body.empty() && body.front() == '\n')
                    body.erase(0, 1);
                declarations += body + "\n";
                continue;
            }
            Procedure procedure;
            if (!SplitProcedure(piece.text, procedure))
                continue;
            const std::string parameters = typed ? procedure.parameters : UntypedParameters(procedure.parameters);
            // The "\n" before "Sub" is more than spacing: FormText looks for "\nSub " to make the
            // procedures private, so the two must change together.
            procedures += "\nSub " + owner + "_" + procedure.event + parameters + "\n" + procedure.body + "\nEnd Sub\n";
        }
    };
    // A form text names the form's own events "Form_...", whatever the form is called. The other
    // targets use the form's identifier, which in the page is also the id of its form element.
    if (screen.form)
        visit(*screen.form, formAsForm ? std::string("Form") : screen.code);
    for (const Control& control : screen.controls)
        visit(*control.object, control.name);
    (void)state;
    return declarations + procedures;
}

// --- HTML ---------------------------------------------------------------------------------------

// Every page opens alike, up to its title.
constexpr std::string_view kHtmlHead = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n";
// The row of a tab control's tabs, above its pages.
constexpr int kTabStripHeight = 22;

std::string CssFont(const VRKXMaqObject& object)
{
    // An object without a font of its own adds no rule, so the page leaves it to inherit or to the
    // browser's default.
    if (!object.hasFont)
        return std::string();
    const LOGFONT& font = object.font;
    std::string css;
    // The face name stands between apostrophes in the style, so its own apostrophes are removed;
    // HtmlEscape then deals with what the attribute itself can't hold.
    if (font.lfFaceName[0] != '\0')
        css += "font-family:'" + HtmlEscape(ReplaceAll(font.lfFaceName, "'", "")) + "';";
    // lfHeight is negative when it gives the character height and positive for the cell height;
    // only its size is written, so −12 and 12 both give 12pt.
    if (font.lfHeight != 0)
        css += "font-size:" + Number(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) + "pt;";
    // 600 is the semi-bold weight, so semi-bold and heavier turn into plain bold, as in JavaFont.
    if (font.lfWeight >= 600)
        css += "font-weight:bold;";
    if (font.lfItalic)
        css += "font-style:italic;";
    // A single decoration is written; a font that is both underlined and struck out shows as
    // underlined.
    if (font.lfUnderline || font.lfStrikeOut)
        css += std::string("text-decoration:") + (font.lfUnderline ? "underline" : "line-through") + ";";
    return css;
}

// Where the coordinates of the controls start: the form, or the page of a
// tab control that holds them.
struct Origin {
    int x = 0, y = 0;
};

std::string CssBox(const VRKXMaqObject& object, const Origin& origin)
{
    // The browser places the box from its containing element, so the origin is taken off: left 30
    // with an origin at x 10 gives left:20px. A rectangle given backwards gets a size of 0, since
    // CSS has no negative width or height.
    std::string css = "position:absolute;left:" + Number(object.left - origin.x) +
                      "px;top:" + Number(object.top - origin.y) +
                      "px;width:" + Number(std::max(0, object.right - object.left)) +
                      "px;height:" + Number(std::max(0, object.bottom - object.top)) + "px;";
    std::string colour;
    if (HtmlColour(object.hasBackColor, object.backColor, colour))
        css += "background-color:" + colour + ";";
    if (HtmlColour(object.hasForeColor, object.foreColor, colour))
        css += "color:" + colour + ";";
    return css + CssFont(object);
}

// The data a control is bound to, for the page's scripts: the reader meets
// an empty control. A control without a data field is bound to nothing.
std::string HtmlBinding(const VRKXMaqObject& object)
{
    std::string out;
    // The data field decides: a data source or record source without one writes nothing.
    if (TextOf(object, kKeyDataField).empty())
        return out;
    for (const auto& [key, attribute] : {std::pair{kKeyDataSource, "data-source"},
                                         std::pair{kKeyRecordSource, "data-record-source"},
                                         std::pair{kKeyDataField, "data-field"}}) {
        // The attributes are independent, so a missing record source simply leaves its attribute
        // out.
        const std::string& text = TextOf(object, key);
        if (!text.empty())
            out += std::string(" ") + attribute + "=\"" + HtmlEscape(text) + "\"";
    }
    return out;
}

// The attributes every control carries: id, title, tab index, binding, style.
std::string HtmlCommon(const Control& control, const Origin& origin, const std::string& extraStyle = std::string(),
                       bool binding = true)
{
    const VRKXMaqObject& object = *control.object;
    std::string out = " id=\"" + control.name + "\"";
    const std::string& tip = TextOf(object, kKeyToolTip);
    if (!tip.empty())
        out += " title=\"" + HtmlEscape(tip) + "\"";
    const std::string& index = TextOf(object, kKeyTabIndex);
    // In HTML a tabindex of 0 comes after all positive ones, so the index is moved up by one: 0
    // becomes 1 and 4 becomes 5, which keeps the designer's order.
    if (!index.empty())
        out += " tabindex=\"" + Number(std::atol(index.c_str()) + 1) + "\"";
    if (binding)
        out += HtmlBinding(object);
    // The caller's style comes last, so it wins over a box rule for the same property.
    return out + " style=\"" + CssBox(object, origin) + extraStyle + "\"";
}

// "1" centres and "2" aligns right. Anything else, an absent text included, writes no rule and
// leaves the default.
std::string HtmlAlign(const VRKXMaqObject& object)
{
    const std::string& align = TextOf(object, kKeyAlignment);
    if (align == "1")
        return "text-align:center;";
    if (align == "2")
        return "text-align:right;";
    return std::string();
}

// The name radio buttons of one group share: the code without its "_<n>".
std::string RadioGroup(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    // "optColor_2" gives "optColor", while "optColor", "opt_" and "opt_a" are kept, since what
    // follows the last "_" must be digits only. Radio buttons with codes of this pattern thus
    // share one name and exclude each other.
    if (underscore == std::string::npos || underscore + 1 >= name.size() ||
        name.find_first_not_of("0123456789", underscore + 1) != std::string::npos)
        return name;
    return name.substr(0, underscore);
}

// One control of the page other than a tab control, from `origin`.
std::string HtmlControl(const Control& control, const Origin& origin)
{
    const VRKXMaqObject& object = *control.object;
    const std::string caption = HtmlEscape(TextOf(object, kKeyCaption));
    const std::string readOnly = TextOf(object, kKeyReadOnly) == "1" ? " readonly" : "";
    switch (object.kind) {
    case kKindLabel:
        return "<div" + HtmlCommon(control, origin, HtmlAlign(object)) + ">" + caption + "</div>\n";
    case kKindGroupBox:
        return "<fieldset" + HtmlCommon(control, origin, "margin:0;padding:0;") + "><legend>" + caption +
               "</legend></fieldset>\n";
    case kKindPicture:
        // Only a picture that AddPictures really copied is shown; otherwise an empty frame holds
        // the place.
        if (!control.picture.empty())
            return "<img" + HtmlCommon(control, origin) + " src=\"" + HtmlEscape(control.picture) + "\" alt=\"" +
                   (caption.empty() ? control.name : caption) + "\">\n";
        return "<div" + HtmlCommon(control, origin, "border:1px solid gray;") + "></div>\n";
    case kKindButton:
        return "<input type=\"button\" name=\"" + control.name + "\"" + HtmlCommon(control, origin) + " value=\"" +
               caption + "\">\n";
    case kKindCheckBox:
    case kKindRadio: {
        // The frame takes the control's id and position, and the input gets the id with "_input"
        // so that the label can point to it. The frame is written with binding false, otherwise
        // the same data attributes would stand on both elements.
        const bool radio = object.kind == kKindRadio;
        // The box is what is bound; the frame around it holds its place.
        const std::string input = std::string("<input type=\"") + (radio ? "radio" : "checkbox") + "\" name=\"" +
                                  (radio ? RadioGroup(control.name) : control.name) + "\" id=\"" + control.name +
                                  "_input\"" + HtmlBinding(object) + ">";
        const std::string label = "<label for=\"" + control.name + "_input\">" + caption + "</label>";
        // Alignment "1" puts the caption to the left of the box, by writing the label first.
        const bool left = TextOf(object, kKeyAlignment) == "1";
        return "<div" + HtmlCommon(control, origin, std::string(), false) + ">" + (left ? label + input : input + label) +
               "</div>\n";
    }
    case kKindCombo:
    case kKindListBox: {
        std::vector<std::string> items;
        std::vector<std::string> data = object.itemData;
        // One text of a list box may hold several lines, and so several options, which breaks the
        // match by index with the item data; the data is dropped. A combo takes each text as one
        // option, and its value comes from the item data at the same index.
        if (object.kind == kKindListBox) {
            items = ItemLines(object.listItems);
            data.clear();
        } else
            items = object.listItems;
        // Counts 16 pixels to a row: a height of 100 gives 6 rows. The minimum of 2 matters
        // because a select of size 1 is drawn as a drop-down.
        const int rows = std::max(2, (object.bottom - object.top) / 16);
        std::string out = "<select name=\"" + control.name + "\"" + HtmlCommon(control, origin) +
                          (object.kind == kKindListBox ? " size=\"" + Number(rows) + "\"" : "") + ">\n";
        // There may be fewer item data than items; the options beyond them get no value attribute,
        // and the browser then uses their text.
        for (size_t i = 0; i < items.size(); ++i)
            out += "<option" + (i < data.size() ? " value=\"" + HtmlEscape(data[i]) + "\"" : std::string()) + ">" +
                   HtmlEscape(items[i]) + "</option>\n";
        return out + "</select>\n";
    }
    case kKindEdit: {
        const std::string text = EditText(object);
        // The value attribute is left out for an empty text, such as that of a bound edit.
        return "<input type=\"text\" name=\"" + control.name + "\"" + HtmlCommon(control, origin, HtmlAlign(object)) +
               (text.empty() ? std::string() : " value=\"" + HtmlEscape(text) + "\"") + readOnly + ">\n";
    }
    case kKindMultiLineEdit:
        return "<textarea name=\"" + control.name + "\"" + HtmlCommon(control, origin, HtmlAlign(object)) +
               " rows=\"2\" cols=\"20\"" + readOnly + "></textarea>\n";
    case kKindTrackBar: {
        // Orientation "2" is vertical. Text running right to left in vertical writing mode puts
        // the slider's minimum at the bottom.
        const bool vertical = TextOf(object, kKeyOrientation) == "2";
        return "<input type=\"range\" name=\"" + control.name + "\"" +
               HtmlCommon(control, origin, vertical ? "writing-mode:vertical-lr;direction:rtl;" : "") + ">\n";
    }
    case kKindOcx: {
        std::string out = "<object" + HtmlCommon(control, origin);
        // The first class listed is the control's own here. Its braces are removed, since classid
        // wants the bare form: "{ABC}" gives "clsid:ABC".
        if (!object.clsids.empty()) {
            std::string clsid = object.clsids.front();
            clsid.erase(std::remove(clsid.begin(), clsid.end(), '{'), clsid.end());
            clsid.erase(std::remove(clsid.begin(), clsid.end(), '}'), clsid.end());
            out += " classid=\"clsid:" + HtmlEscape(clsid) + "\"";
        }
        out += ">\n";
        for (const VRKXMaqAxProperty& property : object.axProperties)
            out += "<param name=\"" + HtmlEscape(property.name) + "\" value=\"" + HtmlEscape(property.value) + "\">\n";
        return out + "</object>\n";
    }
    case kKindUpDown:
        return "<div" + HtmlCommon(control, origin, "border:1px solid gray;text-align:center;") + ">&#8597;</div>\n";
    case kKindTabControl: // one whose pages KX was not told of
        return "<div" + HtmlCommon(control, origin, "border:1px solid gray;") + "></div>\n";
    case kKindDataGrid: {
        std::string out =
            "<table" + HtmlCommon(control, origin, "border-collapse:collapse;") + " border=\"1\">\n<tr>";
        for (const VRKXMaqColumn& column : object.columns)
            out += "<th style=\"width:" + Number(static_cast<long>(column.width)) + "px\">" +
                   HtmlEscape(column.caption) + "</th>";
        // A table row needs a cell to be valid, so a grid without columns gets one empty header.
        if (object.columns.empty())
            out += "<th></th>";
        return out + "</tr>\n</table>\n";
    }
    default:
        // Kinds without a case write nothing, and so drop out of the page without failing the
        // export.
        return std::string();
    }
}

// The controls of the page, each where it sits: on the form, or on the page
// of a tab control that holds it, which shows one page at a time.
class HtmlBody {
public:
    // Works out which page holds each control before anything is written. The object keeps a
    // reference to `screen` and pointers into its controls, so the screen must outlive it and stay
    // unchanged.
    explicit HtmlBody(const Screen& screen);
    bool HasTabs() const { return !m_tabs.empty(); }
    std::string Write() const { return Controls(nullptr, Origin()); }

private:
    struct Page {
        const Control* control;
        int index;
    };
    struct Tabs {
        const Control* control;
        std::vector<Page> pages;
    };
    std::string Controls(const Control* page, const Origin& origin) const;
    std::string TabControl(const Tabs& tabs, const Origin& origin) const;

    const Screen& m_screen;
    std::vector<Tabs> m_tabs;
    std::vector<const Control*> m_holder; // by control: the page that holds it, null on the form
};

HtmlBody::HtmlBody(const Screen& screen) : m_screen(screen), m_holder(screen.controls.size(), nullptr)
{
    const std::vector<Control>& controls = screen.controls;
    // Answers a pointer into m_tabs, which is valid as long as no tab control is added; the loop
    // that adds them is finished before such a pointer is used for more than a test.
    const auto tabsOf = [this](int id) -> Tabs* {
        for (Tabs& tabs : m_tabs)
            if (tabs.control->object->tabControlId == id)
                return &tabs;
        return nullptr;
    };
    // Tab controls are collected before the pages, so a page may have been created ahead of its
    // tab control. When two share an id, the first gets the pages and the other is drawn as an
    // empty frame by HtmlControl.
    for (const Control& control : controls)
        if (control.object->kind == kKindTabControl && control.object->hasTabIdentity &&
            !tabsOf(control.object->tabControlId))
            m_tabs.push_back({&control, {}});
    for (const Control& control : controls) {
        const VRKXMaqObject& object = *control.object;
        if (object.kind != kKindTabPage || !object.hasTabIdentity)
            continue;
        // A page whose tab control is unknown is left out, and so is one without an identity
        // above.
        if (Tabs* tabs = tabsOf(object.tabControlId)) {
            // A page without an index gets the number of pages found so far: the third page
            // without one becomes 2.
            const std::string& index = TextOf(object, kKeyPageIndex);
            tabs->pages.push_back(
                {&control, index.empty() ? static_cast<int>(tabs->pages.size()) : std::atoi(index.c_str())});
        }
    }
    // The sort is stable, so pages with the same index keep their creation order.
    for (Tabs& tabs : m_tabs)
        std::stable_sort(tabs.pages.begin(), tabs.pages.end(),
                         [](const Page& a, const Page& b) { return a.index < b.index; });
    // A control on a page that is not there stays on the form.
    const auto pageOf = [&](const VRKXMaqObject& object) -> const Control* {
        // Matches the ids given through VRKXSetTabCtrl with those given through
        // VRKXSetThisIdTabCtrl: first the tab control, then its page.
        const Tabs* tabs = object.inTab ? tabsOf(object.holderTabControlId) : nullptr;
        if (tabs)
            for (const Page& page : tabs->pages)
                if (page.control->object->pageId == object.holderPageId)
                    return page.control;
        return nullptr;
    };
    // Pages themselves get no holder: they are written by their tab control and not as controls of
    // the screen.
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].object->kind != kKindTabPage)
            m_holder[i] = pageOf(*controls[i].object);
    // A tab control held, through its pages, by itself stays on the form.
    const auto holderOf = [&](const Control* control) -> const Control* {
        return m_holder[static_cast<size_t>(control - controls.data())];
    };
    for (const Tabs& tabs : m_tabs) {
        const Control* holder = holderOf(tabs.control);
        // Climbs from holder to holder until the form (null) or this same tab control is reached.
        // With A on a page of B and B on a page of A, the climb from A comes back to A. The bound
        // on the steps ends a climb caught in a ring that this control is not part of.
        for (size_t steps = 0; holder && steps <= m_tabs.size(); ++steps) {
            const Tabs* outer = tabsOf(holder->object->tabControlId);
            if (!outer || outer == &tabs)
                break;
            holder = holderOf(outer->control);
        }
        // Moving the control to the form breaks the ring. In the example A goes to the form, and
        // when B's turn comes its climb ends there, so B stays on A's page. Without this, neither
        // could be reached from the form and both would vanish from the page.
        if (holder)
            m_holder[static_cast<size_t>(tabs.control - controls.data())] = nullptr;
    }
}

std::string HtmlBody::Controls(const Control* page, const Origin& origin) const
{
    std::string out;
    for (size_t i = 0; i < m_screen.controls.size(); ++i) {
        const Control& control = m_screen.controls[i];
        // Writes the controls held by `page`, or those on the form when it is null, in creation
        // order. TabControl calls back here for its pages, so nested tab controls are written from
        // the outside in; the recursion ends because the constructor broke the rings.
        if (m_holder[i] != page || control.object->kind == kKindTabPage)
            continue;
        // Compares addresses and not ids, so a second tab control with the same id is not given
        // the pages of the first.
        const auto tabs = std::find_if(m_tabs.begin(), m_tabs.end(),
                                       [&](const Tabs& candidate) { return candidate.control == &control; });
        out += tabs != m_tabs.end() ? TabControl(*tabs, origin) : HtmlControl(control, origin);
    }
    return out;
}

// The tab control: its row of tabs, then its pages, the current one shown.
std::string HtmlBody::TabControl(const Tabs& tabs, const Origin& origin) const
{
    const VRKXMaqObject& object = *tabs.control->object;
    const std::string& name = tabs.control->name;
    const std::string& currentText = TextOf(object, kKeyCurrentTab);
    // The numbered text wins over the value given with the identity, which serves when the text is
    // absent.
    const int current = currentText.empty() ? object.currentTab : std::atoi(currentText.c_str());
    const bool anyCurrent = std::any_of(tabs.pages.begin(), tabs.pages.end(),
                                        [&](const Page& page) { return page.index == current; });
    // When no page has the current index, the first one is shown, so the control doesn't open
    // blank. With pages 0, 1, 2 and current 5, page 0 is shown.
    const int shown = anyCurrent || tabs.pages.empty() ? current : tabs.pages.front().index;
    const int width = std::max(0, object.right - object.left);
    // The row of tabs is taken off the height: a control 200 pixels high leaves 200 − 22 = 178 for
    // its pages.
    const int height = std::max(0, object.bottom - object.top - kTabStripHeight);
    const Origin inside{origin.x + object.left, origin.y + object.top + kTabStripHeight};

    std::string out = "<div" + HtmlCommon(*tabs.control, origin) + ">\n";
    out += "<div style=\"position:absolute;left:0;top:0;height:" + Number(kTabStripHeight) +
           "px;white-space:nowrap;\">";
    for (const Page& page : tabs.pages) {
        const std::string index = Number(page.index);
        const std::string& tip = TextOf(*page.control->object, kKeyToolTip);
        // Tabs and pages carry the same data-tabs and data-page pair, which is how vrShowPage
        // finds them. The test on `shown` here and the one for the pages below must agree, so that
        // the tab marked at the start is the page displayed.
        out += "<button type=\"button\" class=\"vr-tab" + std::string(page.index == shown ? " vr-current" : "") +
               "\" data-tabs=\"" + name + "\" data-page=\"" + index + "\"" +
               (tip.empty() ? std::string() : " title=\"" + HtmlEscape(tip) + "\"") + " onclick=\"vrShowPage('" +
               name + "', " + index + ")\">" + HtmlEscape(TextOf(*page.control->object, kKeyCaption)) +
               "</button>";
    }
    out += "</div>\n";
    for (const Page& page : tabs.pages) {
        // Every page is written, and those not shown are hidden by their style. The script later
        // only switches this display, so what the reader typed on a hidden page is kept.
        out += "<div id=\"" + page.control->name + "\" data-tabs=\"" + name + "\" data-page=\"" +
               Number(page.index) + "\" style=\"position:absolute;left:0;top:" + Number(kTabStripHeight) +
               "px;width:" + Number(width) + "px;height:" + Number(height) +
               "px;box-sizing:border-box;border:1px solid gray;" + (page.index == shown ? "" : "display:none;") +
               "\">\n";
        out += Controls(page.control, inside);
        out += "</div>\n";
    }
    return out + "</div>\n";
}

// What the tabs of the page need: their looks (a tab as high as the row,
// kTabStripHeight) and the script that turns their pages.
constexpr std::string_view kHtmlTabs =
    "<style type=\"text/css\">\n"
    ".vr-tab{height:22px;margin:0 1px 0 0;padding:0 6px;border:1px solid gray;border-bottom:0;"
    "background-color:#D4D0C8;font:inherit;}\n"
    ".vr-current{background-color:#FFFFFF;}\n"
    "</style>\n"
    "<script type=\"text/javascript\">\n"
    "function vrShowPage(tabs, index) {\n"
    "  var nodes = document.querySelectorAll('[data-tabs=\"' + tabs + '\"]');\n"
    "  for (var i = 0; i < nodes.length; i++) {\n"
    "    var shown = nodes[i].getAttribute('data-page') == String(index);\n"
    "    if (nodes[i].tagName == 'BUTTON')\n"
    "      nodes[i].className = shown ? 'vr-tab vr-current' : 'vr-tab';\n"
    "    else\n"
    "      nodes[i].style.display = shown ? '' : 'none';\n"
    "  }\n"
    "}\n"
    "</script>\n";

std::string HtmlScript(const std::string& code)
{
    // The script ends at the first "</": one inside the code is broken up.
    return "<script type=\"text/vbscript\">\n<!--\n" + ReplaceAll(code, "</", "<\\/") + "-->\n</script>\n";
}

// The text stays in Windows-1252 until the return, where it is converted once as a whole. A piece
// already in UTF-8 must not be added, because its bytes would be converted a second time.
std::string HtmlPage(const State& state, const Screen& screen)
{
    const HtmlBody body(screen);
    std::string page(kHtmlHead);
    page += "<title>" + HtmlEscape(screen.caption.empty() ? screen.code : screen.caption) + "</title>\n";
    // The style and script of the tabs go only into pages that have a tab control with an
    // identity.
    if (body.HasTabs())
        page += kHtmlTabs;
    // Asks for parameters without types, which VBScript doesn't accept. Procedures are named from
    // the same identifiers as the elements' ids, so "cmdOk_Click" belongs to the element with id
    // "cmdOk".
    const std::string code = BasicCode(state, screen, false, false);
    if (!code.empty())
        page += HtmlScript(code);
    page += "</head>\n<body style=\"margin:0\">\n";
    // position:relative makes this box the one from which the absolutely placed controls are
    // measured.
    std::string style = "position:relative;width:" + Number(screen.width) + "px;height:" + Number(screen.height) + "px;";
    if (screen.form) {
        std::string colour;
        if (HtmlColour(screen.form->hasBackColor, screen.form->backColor, colour))
            style += "background-color:" + colour + ";";
        style += CssFont(*screen.form);
        if (!screen.formPicture.empty())
            style += "background-image:url(" + HtmlEscape(screen.formPicture) + ");";
    }
    page += "<form id=\"" + screen.code + "\" name=\"" + screen.code + "\">\n<div style=\"" + style + "\">\n";
    page += body.Write();
    page += "</div>\n</form>\n</body>\n</html>\n";
    return AnsiToUtf8(page);
}

// --- Form text ------------------------------------------------------------------------------------

const char* BasicClass(int kind)
{
    switch (kind) {
    case kKindLabel: return "VB.Label";
    case kKindGroupBox: return "VB.Frame";
    case kKindPicture: return "VB.PictureBox";
    case kKindButton: return "VB.CommandButton";
    case kKindCheckBox: return "VB.CheckBox";
    case kKindRadio: return "VB.OptionButton";
    case kKindCombo: return "VB.ComboBox";
    case kKindListBox: return "VB.ListBox";
    case kKindEdit:
    case kKindMultiLineEdit: return "VB.TextBox";
    case kKindTrackBar: return "ComctlLib.Slider";
    case kKindUpDown: return "ComCtl2.UpDown";
    case kKindOcx: return "VB.OLE";
    case kKindTabControl: return "ComctlLib.TabStrip";
    case kKindDataGrid: return "MSDataGridLib.DataGrid";
    default: return nullptr;
    }
}

// "   Name            =   value", the form text's property line.
std::string Property(const std::string& indent, const std::string& name, const std::string& value)
{
    std::string line = indent + name;
    // Pads the name to 16 columns after the indent, with at least one space. With an indent of 3,
    // "Caption" reaches column 10 and is filled up to 19 before the "=".
    line.resize(std::max(line.size() + 1, indent.size() + 16), ' ');
    return line + "=   " + value + "\n";
}

std::string BasicFont(const std::string& indent, const VRKXMaqObject& object)
{
    if (!object.hasFont)
        return std::string();
    const LOGFONT& font = object.font;
    const std::string inner = indent + "   ";
    std::string out = indent + "BeginProperty Font\n";
    out += Property(inner, "Name", BasicString(font.lfFaceName));
    out += Property(inner, "Size", Number(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight));
    out += Property(inner, "Charset", Number(font.lfCharSet));
    // Weight 0 in a LOGFONT means "don't care" and is written as 400, the normal weight.
    out += Property(inner, "Weight", Number(font.lfWeight == 0 ? 400 : font.lfWeight));
    out += Property(inner, "Underline", font.lfUnderline ? "-1  'True" : "0   'False");
    out += Property(inner, "Italic", font.lfItalic ? "-1  'True" : "0   'False");
    out += Property(inner, "Strikethrough", font.lfStrikeOut ? "-1  'True" : "0   'False");
    return out + indent + "EndProperty\n";
}

// Form texts keep the byte order of COLORREF, so nothing is swapped as it is for HTML: 0x00FF8000
// gives &H00FF8000&.
std::string BasicColour(COLORREF colour) { return "&H" + Hex(colour & 0x00FFFFFFu, 8) + "&"; }

// One nested block of the form text. Optional properties are written only when given, so the
// others keep the defaults of the class; position and size are written in every block, in twips.
std::string FormControl(const Control& control)
{
    const VRKXMaqObject& object = *control.object;
    const char* type = BasicClass(object.kind);
    if (!type || object.kind == kKindTabPage)
        return std::string();
    const std::string in = "      ";
    std::string out = "   Begin " + std::string(type) + " " + control.name + "\n";
    const std::string& caption = TextOf(object, kKeyCaption);
    // Edits and combos hold their words in Text, and labels, frames, buttons and boxes in Caption.
    // A combo's caption goes in directly, while an edit's passes through EditText, which empties
    // the label of a bound one.
    const bool textual = object.kind == kKindEdit || object.kind == kKindMultiLineEdit || object.kind == kKindCombo;
    if (object.kind == kKindLabel || object.kind == kKindGroupBox || object.kind == kKindButton || object.kind == kKindCheckBox ||
        object.kind == kKindRadio)
        out += Property(in, "Caption", BasicString(caption));
    if (textual)
        out += Property(in, "Text", BasicString(object.kind == kKindCombo ? caption : EditText(object)));
    if (object.kind == kKindMultiLineEdit)
        out += Property(in, "MultiLine", "-1  'True");
    if (TextOf(object, kKeyReadOnly) == "1" && (object.kind == kKindEdit || object.kind == kKindMultiLineEdit))
        out += Property(in, "Locked", "-1  'True");
    if (TextOf(object, kKeySort) == "1")
        out += Property(in, "Sorted", "-1  'True");
    if (TextOf(object, kKeyDefault) == "1")
        out += Property(in, "Default", "-1  'True");
    // Colours with the high byte set are left out, the same test as in HtmlColour, so the control
    // falls back to its default colour.
    if (object.hasBackColor && (object.backColor & 0xFF000000u) == 0)
        out += Property(in, "BackColor", BasicColour(object.backColor));
    if (object.hasForeColor && (object.foreColor & 0xFF000000u) == 0)
        out += Property(in, "ForeColor", BasicColour(object.foreColor));
    const std::string& field = TextOf(object, kKeyDataField);
    if (!field.empty())
        out += Property(in, "DataField", BasicString(field));
    const std::string& tip = TextOf(object, kKeyToolTip);
    if (!tip.empty())
        out += Property(in, "ToolTipText", BasicString(tip));
    out += BasicFont(in, object);
    out += Property(in, "Height", Number(static_cast<long>(object.bottom - object.top) * kTwipsPerPixel));
    out += Property(in, "Left", Number(static_cast<long>(object.left) * kTwipsPerPixel));
    // Only window controls take the focus: the others have no tab index.
    const std::string& tabIndex = TextOf(object, kKeyTabIndex);
    if (!tabIndex.empty())
        out += Property(in, "TabIndex", tabIndex);
    out += Property(in, "Top", Number(static_cast<long>(object.top) * kTwipsPerPixel));
    out += Property(in, "Width", Number(static_cast<long>(object.right - object.left) * kTwipsPerPixel));
    // The pages of a tab strip, the columns of a grid, as nested blocks.
    if (object.kind == kKindDataGrid)
        for (size_t c = 0; c < object.columns.size(); ++c) {
            // Column numbers have at least two digits: Column00 to Column09, then Column10.
            out += in + "BeginProperty Column" + (c < 10 ? "0" : "") + std::to_string(c) + "\n";
            out += Property(in + "   ", "DataField", BasicString(object.columns[c].dataField));
            out += Property(in + "   ", "Caption", BasicString(object.columns[c].caption));
            // The multiplication is done on the float and the fraction cut afterwards: 80.5 × 15 =
            // 1207.5 gives 1207.
            out += Property(in + "   ", "Width", Number(static_cast<long>(object.columns[c].width * kTwipsPerPixel)));
            out += in + "EndProperty\n";
        }
    return out + "   End\n";
}

std::string FormText(const State& state, const Screen& screen)
{
    std::string out = "VERSION 5.00\n";
    // Each class gets one Object line however many controls use it, in order of first use. These
    // lines must stand ahead of "Begin VB.Form".
    std::vector<std::string> classes;
    for (const Control& control : screen.controls)
        for (const std::string& clsid : control.object->clsids)
            if (std::find(classes.begin(), classes.end(), clsid) == classes.end())
                classes.push_back(clsid);
    for (const std::string& clsid : classes)
        out += "Object = " + BasicString(clsid + "#1.0#0") + "; \"\"\n";
    out += "Begin VB.Form " + screen.code + "\n";
    const std::string in = "   ";
    out += Property(in, "Caption", BasicString(screen.caption));
    // The size comes from Screen, so a run without a form object still gets one that encloses its
    // controls.
    out += Property(in, "ClientHeight", Number(static_cast<long>(screen.height) * kTwipsPerPixel));
    out += Property(in, "ClientLeft", "0");
    out += Property(in, "ClientTop", "0");
    out += Property(in, "ClientWidth", Number(static_cast<long>(screen.width) * kTwipsPerPixel));
    if (screen.form) {
        if (screen.form->hasBackColor && (screen.form->backColor & 0xFF000000u) == 0)
            out += Property(in, "BackColor", BasicColour(screen.form->backColor));
        const std::string& border = TextOf(*screen.form, kKeyBorder);
        if (!border.empty())
            out += Property(in, "BorderStyle", border);
        // "1" turns the button on. An absent text counts as off and is written out, since a Basic
        // form has both buttons by default.
        out += Property(in, "MaxButton", TextOf(*screen.form, kKeyMaximizeBox) == "1" ? "-1  'True" : "0   'False");
        out += Property(in, "MinButton", TextOf(*screen.form, kKeyMinimizeBox) == "1" ? "-1  'True" : "0   'False");
        out += BasicFont(in, *screen.form);
    }
    out += Property(in, "ScaleMode", "3  'Pixel");
    for (const Control& control : screen.controls)
        out += FormControl(control);
    out += "End\n";
    out += "Attribute VB_Name = " + BasicString(screen.code) + "\n";
    out += "Attribute VB_GlobalNameSpace = False\nAttribute VB_Creatable = False\n"
           "Attribute VB_PredeclaredId = True\nAttribute VB_Exposed = False\n";
    // Pictures are files beside the form and list items are added, both
    // when the form initialises.
    std::string load;
    if (!screen.formPicture.empty())
        load += "    Set Me.Picture = LoadPicture(App.Path & " + BasicString("\\" + screen.formPicture) + ")\n";
    for (const Control& control : screen.controls) {
        const VRKXMaqObject& object = *control.object;
        // Of the controls, only picture boxes and buttons load their picture; a file copied for
        // another kind stays beside the form without a line here.
        if (!control.picture.empty() && (object.kind == kKindPicture || object.kind == kKindButton))
            load += "    Set " + control.name + ".Picture = LoadPicture(App.Path & " + BasicString("\\" + control.picture) +
                    ")\n";
        if (object.kind == kKindCombo)
            for (size_t i = 0; i < object.listItems.size(); ++i) {
                // NewIndex is the place of the item added last, so the ItemData line must directly
                // follow its AddItem. It also stays right in a sorted combo, where the item may
                // land anywhere in the list.
                load += "    " + control.name + ".AddItem " + BasicString(object.listItems[i]) + "\n";
                if (i < object.itemData.size())
                    load += "    " + control.name + ".ItemData(" + control.name +
                            ".NewIndex) = " + Number(std::atol(object.itemData[i].c_str())) + "\n";
            }
        // A list box adds one item per line of its texts and gets no item data, for the same
        // reason as in the page: the indexes no longer match.
        if (object.kind == kKindListBox)
            for (const std::string& item : ItemLines(object.listItems))
                load += "    " + control.name + ".AddItem " + BasicString(item) + "\n";
    }
    std::string code = BasicCode(state, screen, true, true);
    // BasicCode starts each procedure with "\nSub ", which this turns into "\nPrivate Sub ". It
    // runs before Form_Initialize is appended, because that one is already written as private.
    code = ReplaceAll(code, "\nSub ", "\nPrivate Sub ");
    if (!load.empty())
        code += "\nPrivate Sub Form_Initialize()\n" + load + "End Sub\n";
    out += code;
    return WithCrLf(out);
}

// --- Java -----------------------------------------------------------------------------------------

const char* JavaClass(int kind)
{
    switch (kind) {
    case kKindLabel: return "Label";
    case kKindGroupBox: return "Panel";
    case kKindPicture: return "Picture";
    case kKindButton: return "Button";
    case kKindCheckBox:
    case kKindRadio: return "Checkbox";
    case kKindCombo: return "Choice";
    case kKindListBox: return "java.awt.List";
    case kKindEdit: return "TextField";
    case kKindMultiLineEdit: return "TextArea";
    case kKindTrackBar: return "Scrollbar";
    case kKindUpDown: return "Scrollbar";
    case kKindTabPage: return "Label";
    case kKindDataGrid: return "Panel";
    case kKindOcx:
    case kKindTabControl: return "Panel";
    default: return nullptr;
    }
}

// Color takes red, green and blue in turn, and a COLORREF has red in the lowest byte: 0x00FF8000
// gives new Color(0, 128, 255). The callers have already ruled out values with the high byte set.
std::string JavaColour(COLORREF colour)
{
    return "new Color(" + Number(colour & 0xFF) + ", " + Number((colour >> 8) & 0xFF) + ", " +
           Number((colour >> 16) & 0xFF) + ")";
}

std::string JavaFont(const VRKXMaqObject& object)
{
    const LOGFONT& font = object.font;
    // Weight and slant are joined by "|", so a bold italic font reads "Font.BOLD | Font.ITALIC".
    // The caller checks hasFont first; otherwise the fields would be those of an unset font.
    std::string style = font.lfWeight >= 600 ? "Font.BOLD" : "Font.PLAIN";
    if (font.lfItalic)
        style += " | Font.ITALIC";
    return "new Font(" + JavaString(font.lfFaceName) + ", " + style + ", " +
           Number(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) + ")";
}

// A text inside a comment of the source, in ASCII: javac reads a backslash
// followed by "u" as a character anywhere in a source, so every backslash and
// every other character goes as its escape, and the comment cannot be closed.
std::string JavaComment(const std::string& ansi)
{
    std::string out;
    const std::string text = ReplaceAll(ansi, "*/", "* /");
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || b >= 0x7F)
            out += "\\u" + Hex(static_cast<unsigned>(AnsiToCodePoint(b)), 4);
        else if (b < 0x20 && c != '\n' && c != '\t')
            out += ' ';
        else
            out += c;
    }
    return out;
}

std::string JavaSource(const State& state, const Screen& screen)
{
    // The loop fills two texts at once: `fields` becomes the declarations of the class and `body`
    // the part of its constructor that places and fills the controls. Both are put into the source
    // after the loop.
    std::string fields, body;
    bool pictures = false;
    std::vector<std::string> groups;
    for (const Control& control : screen.controls) {
        const VRKXMaqObject& object = *control.object;
        const char* type = JavaClass(object.kind);
        if (!type)
            continue;
        const std::string caption = JavaString(TextOf(object, kKeyCaption));
        std::string make;
        switch (object.kind) {
        case kKindLabel:
        case kKindTabPage: make = "new Label(" + caption + ")"; break;
        case kKindButton: make = "new Button(" + caption + ")"; break;
        case kKindCheckBox: make = "new Checkbox(" + caption + ")"; break;
        case kKindRadio: {
            const std::string group = RadioGroup(control.name) + "_group";
            // A group is declared once, ahead of its first radio button. Java initialises fields
            // from top to bottom, and an initialiser may not use a field declared further down.
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                groups.push_back(group);
                fields += "    CheckboxGroup " + group + " = new CheckboxGroup();\n";
            }
            make = "new Checkbox(" + caption + ", " + group + ", false)";
            break;
        }
        case kKindEdit: make = "new TextField(" + JavaString(EditText(object)) + ")"; break;
        case kKindMultiLineEdit: make = "new TextArea(" + JavaString(EditText(object)) + ")"; break;
        case kKindListBox: make = "new java.awt.List()"; break;
        case kKindTrackBar: make = "new Scrollbar(Scrollbar.HORIZONTAL)"; break;
        case kKindUpDown: make = "new Scrollbar(Scrollbar.VERTICAL)"; break;
        case kKindPicture:
            // Remembered so that the nested Picture class is written once, and only when a control
            // uses it.
            pictures = true;
            make = "new Picture(" + JavaString(control.picture) + ")";
            break;
        // The remaining kinds, such as Choice and Panel, are built by a constructor without
        // arguments from the type's name.
        default: make = std::string("new ") + type + "()"; break;
        }
        fields += "    " + std::string(type) + " " + control.name + " = " + make + ";\n";
        const std::string& n = control.name;
        // Sizes are held at 0 or more, as in CssBox. Tab controls, pages and their contents are
        // all added straight to the frame with the coordinates given.
        body += "        " + n + ".setBounds(" + Number(object.left) + ", " + Number(object.top) + ", " +
                Number(std::max(0, object.right - object.left)) + ", " +
                Number(std::max(0, object.bottom - object.top)) + ");\n";
        if (object.hasBackColor && (object.backColor & 0xFF000000u) == 0)
            body += "        " + n + ".setBackground(" + JavaColour(object.backColor) + ");\n";
        if (object.hasForeColor && (object.foreColor & 0xFF000000u) == 0)
            body += "        " + n + ".setForeground(" + JavaColour(object.foreColor) + ");\n";
        if (object.hasFont)
            body += "        " + n + ".setFont(" + JavaFont(object) + ");\n";
        // A combo adds one item per text and a list box one per line, the same split as in the
        // other two targets.
        if (object.kind == kKindCombo)
            for (const std::string& item : object.listItems)
                body += "        " + n + ".add(" + JavaString(item) + ");\n";
        if (object.kind == kKindListBox)
            for (const std::string& item : ItemLines(object.listItems))
                body += "        " + n + ".add(" + JavaString(item) + ");\n";
        if ((object.kind == kKindEdit || object.kind == kKindMultiLineEdit) && TextOf(object, kKeyReadOnly) == "1")
            body += "        " + n + ".setEditable(false);\n";
        body += "        add(" + n + ");\n";
    }
    // A public class is named as its file: a file whose name is no Java name
    // holds a class of the package.
    const std::string className = Identifier(BaseNameOf(state.run.filePath), 1);
    const bool isPublic = className == BaseNameOf(state.run.filePath);
    std::string out = "import java.awt.*;\nimport java.awt.event.*;\n\n";
    out += std::string(isPublic ? "public " : "") + "class " + className + " extends Frame\n{\n";
    if (pictures)
        out += "    // A picture drawn from its file beside the class.\n"
               "    static class Picture extends Canvas\n    {\n"
               "        private final Image image;\n"
               "        Picture(String file) { image = Toolkit.getDefaultToolkit().getImage(file); }\n"
               "        public void paint(Graphics g) { g.drawImage(image, 0, 0, this); }\n    }\n\n";
    out += fields;
    // setLayout(null) takes away the frame's layout manager, which would otherwise move and resize
    // the controls placed by setBounds.
    out += "\n    public " + className + "()\n    {\n        setLayout(null);\n";
    out += "        setTitle(" + JavaString(screen.caption) + ");\n";
    out += "        setSize(" + Number(screen.width) + ", " + Number(screen.height) + ");\n";
    if (screen.form && screen.form->hasBackColor && (screen.form->backColor & 0xFF000000u) == 0)
        out += "        setBackground(" + JavaColour(screen.form->backColor) + ");\n";
    out += body;
    out += "        addWindowListener(new WindowAdapter() {\n"
           "            public void windowClosing(WindowEvent e) { dispose(); }\n        });\n    }\n";
    // The procedures are Basic text and would not compile as Java, so they go into the source as a
    // comment, with typed parameters and the form's identifier as owner.
    const std::string code = BasicCode(state, screen, true, false);
    if (!code.empty())
        out += "\n    /* The mock-up's event procedures, as written in the designer:\n" +
               JavaComment(code) + "    */\n";
    out += "\n    public static void main(String[] args)\n    {\n        new " + className +
           "().setVisible(true);\n    }\n}\n";
    return WithCrLf(out);
}

std::string Quoted(const std::string& text) { return BasicString(text); }

} // namespace

// --- Names and literals ---------------------------------------------------------------------------

std::string Identifier(const std::string& text, int language)
{
    std::string out;
    for (const char c : text) {
        // Only ASCII letters, digits and "_" pass, and each other byte becomes one "_": "Nom
        // client" gives "Nom_client". An accented letter, a single byte in Windows-1252, is
        // replaced too.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        out += ok ? c : '_';
    }
    // An empty text becomes "_" and "1er" becomes "_1er". This comes before the reserved-word
    // test, which must see the name in its final form.
    if (out.empty() || (out.front() >= '0' && out.front() <= '9'))
        out.insert(0, "_");
    // A reserved word gets "_" at its end, so for Java "class" becomes "class_". Uniqueness isn't
    // looked after here; Collect does that for the names of a screen.
    if (IsReserved(out, language))
        out += "_";
    return out;
}

// Serves both for text between tags and for values between quotes, hence both kinds of quote. "\r"
// is dropped and "\n" written as a reference, so CRLF leaves one line break. Bytes from 0x80 up
// pass as they are, because the finished page is converted to UTF-8 later.
std::string HtmlEscape(const std::string& ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (const char c : ansi) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r': break;
        case '\n': out += "&#10;"; break;
        default:
            // Other control characters have no place in a page.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                out += ' ';
            else
                out += c;
        }
    }
    return out;
}

std::string BasicString(const std::string& ansi)
{
    std::string out = "\"";
    for (const char c : ansi) {
        // Basic writes a quote inside a string as two: say "hi" becomes "say ""hi""".
        if (c == '"')
            out += "\"\"";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += ' '; // a form text's string holds one line
        else
            out += c;
    }
    return out + "\"";
}

std::string JavaString(const std::string& ansi)
{
    std::string out = "\"";
    for (const char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20 || b >= 0x7F)
                out += "\\u" + Hex(static_cast<unsigned>(AnsiToCodePoint(b)), 4);
            else
                out += c;
        }
    }
    return out + "\"";
}

// --- The generating calls ---------------------------------------------------------------------------

bool WriteRun(const State& state, std::string& error)
{
    const int target = state.run.target;
    // Targets 1 and 3 share the Java rules for names. The HTML page uses the Basic ones, since the
    // script it carries is Basic code.
    const int language = target == 1 || target == 3 ? 1 : 0;
    // Declared outside the lambda because its code and caption are needed after writing, for the
    // page list.
    Screen screen;
    const bool written = WriteAll(state.run.filePath, error, [&](Files& files) {
        // The order matters: Collect fixes the names, AddPictures uses them and notes the copied
        // files, and the page text refers to both.
        screen = Collect(state, language);
        AddPictures(state, screen, files);
        std::string bytes;
        if (target == 2)
            bytes = HtmlPage(state, screen);
        else if (target == 0)
            bytes = FormText(state, screen);
        else
            bytes = JavaSource(state, screen);
        files.Add(state.run.filePath, bytes);
    });
    // A page is noted only once its files are in place, so the index doesn't link to one that
    // failed. The parameter is const, so the list is reached through Get().
    if (written)
        Get().pages.push_back({state.run.filePath, screen.code, screen.caption});
    return written;
}

namespace {

// Builds the Basic project text. The forms come from the file names listed on the project through
// VRKXAddListObjMaq, not from the pages written in this export, so their text is whatever the
// caller listed.
std::string ProjectVbp(const State& state, const std::string& name, const std::string& description,
                       const std::string& startObject, Files& files)
{
    std::string out = "Type=Exe\n";
    for (const std::string& file : state.project.listItems)
        out += "Form=" + file + "\n";
    if (!state.declarationsDir.empty()) {
        std::string bytes;
        std::string source = state.declarationsDir;
        if (source.back() != '/' && source.back() != '\\')
            source += '/';
        // The Module line is written only when DECLARE.BAS was read, so the project doesn't name a
        // module that was not copied. A missing file doesn't fail the export.
        if (ReadPicture(source + "DECLARE.BAS", bytes)) {
            std::string target = state.declarationsExportDir;
            // An empty folder is left empty: adding "/" would turn the relative name into one at
            // the root of the disk.
            if (!target.empty() && target.back() != '/' && target.back() != '\\')
                target += '/';
            // The copy joins the set of the project file, so the two are replaced together.
            files.Add(target + "DECLARE.BAS", bytes);
            out += "Module=DECLARE; DECLARE.BAS\n";
        }
    }
    const std::string& dataEnv = TextOf(state.project, kKeyDataEnvFile);
    if (!dataEnv.empty())
        out += "Designer=" + dataEnv + "\n";
    out += "Startup=" + Quoted(startObject.empty() ? std::string("Sub Main") : startObject) + "\n";
    // The project's name must be a Basic identifier: "Ma base" gives "Ma_base", and the program
    // below is then "Ma_base.exe". Without a name both use "Projet1".
    out += "Name=" + Quoted(Identifier(name.empty() ? std::string("Projet1") : name, 0)) + "\n";
    out += "Description=" + Quoted(description) + "\n";
    out += "ExeName32=" + Quoted(Identifier(name.empty() ? std::string("Projet1") : name, 0) + ".exe") + "\n";
    return WithCrLf(out);
}

// Builds the Java project text from the files listed on the project. `applet` changes nothing but
// the Type line.
std::string ProjectVjp(const State& state, const std::string& name, const std::string& startObject, int applet)
{
    std::string out = "[Project]\n";
    out += "Name=" + name + "\n";
    out += std::string("Type=") + (applet ? "Applet" : "Application") + "\n";
    out += "StartupObject=" + startObject + "\n";
    out += "[Files]\n";
    for (const std::string& file : state.project.listItems)
        out += "File=" + file + "\n";
    return WithCrLf(out);
}

std::string ProjectIndex(const State& state, const std::string& path)
{
    std::string page(kHtmlHead);
    page += "<title>Maquettes</title>\n</head>\n<body>\n";
    // The program copies its picture beside the index when it has one.
    if (IsRegularFile(CString::FromAnsi(DirectoryOf(path) + "VR.jpg")))
        page += "<p><img src=\"VR.jpg\" alt=\"\"></p>\n";
    page += "<ul>\n";
    // Lists the pages written since the last Forget, in the order of writing. Links hold the bare
    // file name, so the index must lie in the same folder as the pages.
    for (const Page& entry : state.pages) {
        // A page without a caption is shown under its identifier, so its link still has a text to
        // click on.
        const std::string label = entry.caption.empty() ? entry.code : entry.caption;
        page += "<li><a href=\"" + HtmlEscape(FileNameOf(entry.file)) + "\">" + HtmlEscape(label) + "</a></li>\n";
    }
    // A single empty entry keeps the list from being empty.
    if (state.pages.empty())
        page += "<li></li>\n";
    page += "</ul>\n</body>\n</html>\n";
    return AnsiToUtf8(page);
}

} // namespace

bool WriteProject(const State& state, const std::string& path, const std::string& name,
                  const std::string& description, const std::string& startObject, int flag, std::string& error)
{
    // Tested here because a missing path deserves its own message; WriteAll's would end in an
    // empty name.
    if (path.empty()) {
        error = "Export impossible : aucun fichier de projet";
        return false;
    }
    return WriteAll(path, error, [&](Files& files) {
        std::string bytes;
        // The target was fixed by the first mock-up started since the last Forget. It is still −1
        // when none was started, and the project is then written as a Basic one. `flag` matters to
        // the Java project alone.
        if (state.projectTarget == 2)
            bytes = ProjectIndex(state, path);
        else if (state.projectTarget == 1 || state.projectTarget == 3)
            bytes = ProjectVjp(state, name, startObject, flag);
        else
            bytes = ProjectVbp(state, name, description, startObject, files);
        files.Add(path, bytes);
    });
}

bool WriteDataEnvironment(const State& state, std::string& error)
{
    const DataEnv& environment = state.dataEnv;
    if (environment.filePath.empty()) {
        error = "Export impossible : aucun fichier d'environnement de données";
        return false;
    }
    // The data environment takes the name given, or else the base name of its file, through the
    // Basic rules. The same name is repeated in VB_Name at the end.
    const std::string name = Identifier(environment.name.empty() ? BaseNameOf(environment.filePath) : environment.name, 0);
    std::string out = "VERSION 5.00\nBegin DataEnvironment " + name + "\n";
    out += Property("   ", "Language", Number(environment.language));
    if (!environment.directoryText.empty())
        out += Property("   ", "Templates", BasicString(environment.directoryText));
    // Starts at the object count noted by VRKXStartExportDataEnv. Objects of other kinds created
    // since then are passed over.
    for (size_t i = environment.first; i < state.objects.size(); ++i) {
        const VRKXMaqObject& object = state.objects[i];
        if (object.kind != kKindDataEnvEntry)
            continue;
        // A missing or non-numeric type code reads as 0 and is written as "Object" with TypeCode
        // 0. The number is written as well as the word, so the codes that share "Object" can still
        // be told apart.
        const int type = std::atoi(TextOf(object, kKeyDataEnvType).c_str());
        const char* kind = type == 5 ? "Table" : type == 36 ? "View" : type == 20 ? "Procedure" : "Object";
        out += "   Begin Command " + Identifier(TextOf(object, kKeyDataEnvName), 0) + "\n";
        out += Property("      ", "CommandType", BasicString(kind));
        out += Property("      ", "CommandText", BasicString(TextOf(object, kKeyRecordSource)));
        out += Property("      ", "TypeCode", Number(type));
        out += "   End\n";
    }
    out += "End\nAttribute VB_Name = " + BasicString(name) + "\n";
    // The text is complete before the file is opened, so the lambda has only one file to add.
    return WriteAll(environment.filePath, error, [&](Files& files) { files.Add(environment.filePath, WithCrLf(out)); });
}

} // namespace kxm

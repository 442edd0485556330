// The Progress module's shared rules.

#include "plugins/progress/ProgressRules.h"

#include "plugins/framework/PluginApp.h"

#include "platform/core/MessageBox.h"
#include "platform/core/PrivateProfile.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace progress {

namespace {

// Repeat counts of the default formats stay within what a Progress
// format can hold, whatever length a model gives.
constexpr int kMaxPositions = 1000;

// The letter test compares plain byte ranges, so the locale has no effect and an accented byte
// counts as neither letter nor digit. ValidateCode relies on this to turn such bytes into
// underscores.
BOOL IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
BOOL IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// `digits` characters, grouped by three from the right with commas.
std::string Grouped(const std::string& digits)
{
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of characters still to copy is a multiple of three.
        // The i > 0 test prevents a leading comma when the whole length is such a multiple:
        // ">>>>9" gives ">>,>>9", while "999" stays as it is.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Limits only the top. Callers make sure the count is positive before they use it as a string
// size.
int Clamp(int n) { return std::min(n, kMaxPositions); }

} // namespace

// Rows follow TriggerEvent (create, write, find, delete), but the KX key columns run create,
// write, delete, find. That is why the find row holds 303 and the delete row 302. An event outside
// 0 to 3 gets the create row.
const TriggerKeys& KeysOfEvent(int event)
{
    static const TriggerKeys keys[4] = {
        {kwCreate, 300, 1103, 1111, 304},
        {kwWrite, 301, 1104, 1112, 305},
        {kwFind, 303, 1106, 1114, 0},
        {kwDelete, 302, 1105, 1113, 306},
    };
    return keys[event >= 0 && event < 4 ? event : 0];
}

CString ValidateCode(const CString& code)
{
    std::string s = code.Bytes();
    // Drops a qualifier up to the first dot, so "db.customer" becomes "customer". A later dot
    // stays and turns into an underscore below: "a.b.c" gives "b_c".
    const size_t dot = s.find('.');
    if (dot != std::string::npos)
        s.erase(0, dot + 1);
    // An empty code becomes "A" and "1abc" becomes "A1abc", so the result starts with a letter
    // whatever comes in.
    if (s.empty() || !IsAsciiLetter(s[0]))
        s.insert(s.begin(), 'A');
    for (char& c : s)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && !std::strchr("#$%&-_", c))
            c = '_';
    // The cut comes after the insertion, so an added "A" counts among the 32 characters.
    if (s.size() > 32)
        s.resize(32);
    return CString::FromAnsi(s);
}

// Reads leading spaces, one optional sign, then digits, and stops at the first other character: "
// -12abc" gives -12, and a text without leading digits gives 0.
int ToNumber(const CString& text)
{
    const std::string& s = text.Bytes();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    BOOL negative = FALSE;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    long long value = 0;
    while (i < s.size() && IsAsciiDigit(s[i])) {
        value = value * 10 + (s[i++] - '0');
        // Capping after every digit keeps the next multiplication within range however long the
        // text is, and lets the final value fit an int with either sign.
        if (value > 1000000000LL)
            value = 1000000000LL;
    }
    return static_cast<int>(negative ? -value : value);
}

CString Quoted(const CString& value)
{
    std::string out = "\"";
    for (char c : value.Bytes()) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return CString::FromAnsi(out);
}

// Builds the format from the type and length; a type not listed leaves the caller's format
// untouched.
void DefaultProgressFormat(CString& format, int type, int length, int decimals, const CString& firstValue,
                           const CString& secondValue)
{
    switch (type) {
    case ptCharacter: {
        const int n = length > 0 ? Clamp(length) : 8;
        // From four positions on, the repeat form is used, as in "X(20)"; below that the letters
        // are written out, as in "XXX".
        if (n >= 4)
            format.Format("X(%d)", n);
        else
            format = CString('X', n);
        break;
    }
    // Only a length of exactly 8 gives a four-digit year.
    case ptDate:
        format = length == 8 ? "99/99/9999" : "99/99/99";
        break;
    case ptDecimal: {
        // Here the length includes the decimals. Length 10 with 2 decimals leaves 8 integer
        // positions and gives "->>,>>>,>>9.99". If no integer position is left, both parts fall
        // back to 5 and 2, giving "->>,>>9.99".
        int i = length - decimals;
        int f = decimals;
        if (i < 1) {
            i = 5;
            f = 2;
        }
        i = Clamp(i);
        f = Clamp(std::max(f, 0));
        // The integer part is at least 1 at this point, so the subtraction cannot wrap when
        // converted to size_t. The last position is a 9, so a zero still shows a digit.
        std::string text = "-" + Grouped(std::string(static_cast<size_t>(i - 1), '>') + "9");
        if (f != 0)
            text += "." + std::string(static_cast<size_t>(f), '9');
        format = CString::FromAnsi(text);
        break;
    }
    case ptInteger: {
        const int n = length > 0 ? Clamp(length) : 7;
        // Unlike the decimal format, every position is a 9: the default of 7 gives "-9,999,999".
        format = CString::FromAnsi("-" + Grouped(std::string(static_cast<size_t>(n), '9')));
        break;
    }
    case ptRecid: {
        // No sign and no grouping: 7 positions give ">>>>>>9".
        const int n = length > 0 ? Clamp(length) : 7;
        format = CString::FromAnsi(std::string(static_cast<size_t>(n - 1), '>') + "9");
        break;
    }
    case ptLogical:
        // Both texts are needed to form the pair; with either one missing, the module's own text
        // is used.
        if (!firstValue.IsEmpty() && !secondValue.IsEmpty())
            format = firstValue + "/" + secondValue;
        else
            format = AfxLoadString(idsOuiNon);
        break;
    default:
        break;
    }
}

// Works back from a format to a length. Both results are zeroed first, so an unknown type or an
// empty text reports 0, except that a logical field has length 1.
void FormatFieldLength(int type, const CString& format, int& length, int& decimals)
{
    length = 0;
    decimals = 0;
    const std::string& s = format.Bytes();
    switch (type) {
    case ptCharacter:
        for (size_t i = 0; i < s.size(); ++i) {
            // strchr also matches the terminating zero, hence the separate test for a zero byte.
            // Characters outside the set are literals and take no position: "99-XX" counts 4.
            if (!std::strchr("!9ANXanx", s[i]) || s[i] == '\0')
                continue;
            if (i + 1 < s.size() && s[i + 1] == '(') {
                const size_t close = s.find(')', i + 2);
                if (close == std::string::npos)
                    break; // nothing more can be counted after an open repeat
                const int count = ToNumber(CString::FromAnsi(s.substr(i + 2, close - i - 2)));
                if (count < 0) {
                    // Not a format: it stands for no length at all.
                    length = 0;
                    return;
                }
                // Both terms are at most 1000000000, so their sum fits an int before it is capped.
                length = std::min(length + count, 1000000000);
                // Jumps to the closing parenthesis so that the digits of the count are not taken
                // for positions: "!X(19)" gives 1 + 19 = 20.
                i = close;
            } else
                ++length;
        }
        break;
    case ptDate:
        // "99/99/99" gives 6 and "99/99/9999" gives 8, the length for which DefaultProgressFormat
        // writes a four-digit year.
        length = static_cast<int>(std::count(s.begin(), s.end(), '9'));
        break;
    case ptDecimal:
    case ptInteger:
    // The length counts only positions before the point: "->>,>>9.99" gives length 5 and decimals
    // 2. DefaultProgressFormat, in contrast, expects a length that includes the decimals.
    case ptRecid: {
        BOOL afterPoint = FALSE;
        for (char c : s) {
            if (c == '.')
                afterPoint = TRUE;
            else if (c != '\0' && std::strchr("9Zz>*<", c))
                ++(afterPoint ? decimals : length);
        }
        if (type != ptDecimal)
            decimals = 0;
        break;
    }
    case ptLogical:
        length = 1;
        break;
    default:
        break;
    }
}

// Bounds take precedence over the list. Minimum 1 and maximum 9 on Age give "Age >= 1 AND Age <=
// 9"; with neither bound, the list "A,B" on Code gives "(LOOKUP(Code,'A,B') <> 0)". Without any
// control the result is empty.
void BuildValExp(const CString& field, int type, const CString& minimum, const CString& maximum,
                 const CString& list, CString& valExp)
{
    // Only character bounds are quoted; other types are compared as bare values.
    const CString q = type == ptCharacter ? "'" : "";
    valExp.Empty();
    if (!minimum.IsEmpty())
        valExp += field + " >= " + q + minimum + q;
    if (!maximum.IsEmpty()) {
        if (!minimum.IsEmpty())
            valExp += " AND ";
        valExp += field + " <= " + q + maximum + q;
    }
    if (valExp.IsEmpty() && !list.IsEmpty())
        valExp = "(LOOKUP(" + field + ",'" + list + "') <> 0)";
}

// Chooses the message in the same order as BuildValExp, so text and expression describe the same
// control. The loaded strings serve as printf formats and must take the field first, then the
// values in the order passed. With no control, valMsg keeps its previous content.
void BuildValMsg(const CString& field, int, const CString& minimum, const CString& maximum, const CString& list,
                 CString& valMsg)
{
    if (!minimum.IsEmpty() && !maximum.IsEmpty())
        valMsg.Format(AfxLoadString(idsValMsgBetween).Bytes().c_str(), field.GetString(), minimum.GetString(),
                      maximum.GetString());
    else if (!minimum.IsEmpty())
        valMsg.Format(AfxLoadString(idsValMsgAbove).Bytes().c_str(), field.GetString(), minimum.GetString());
    else if (!maximum.IsEmpty())
        valMsg.Format(AfxLoadString(idsValMsgBelow).Bytes().c_str(), field.GetString(), maximum.GetString());
    else if (!list.IsEmpty())
        valMsg.Format(AfxLoadString(idsValMsgList).Bytes().c_str(), field.GetString(), list.GetString());
}

void BuildDeleteValMsg(const CString& table, CString& valMsg)
{
    valMsg.Format(AfxLoadString(idsDeleteValMsg).Bytes().c_str(), table.GetString());
}

// Positions count from 0, so the fields get 10, 20, 30, which leaves room to insert others between
// them.
void DefaultFieldOrder(int position, CString& order) { order.Format("%d", (position + 1) * 10); }

void MakeDumpName(const CString& table, CString& dumpName)
{
    dumpName = table.Left(8);
    dumpName.MakeUpper();
}

// The prefix counts within the eight characters and the extension does not: evWrite on "customer"
// gives "W_custom.P". An unknown event gets no prefix.
void MakeTriggerProcName(int event, const CString& table, CString& name)
{
    static const char* const prefixes[4] = {"C_", "W_", "F_", "D_"};
    name.Empty();
    if (event >= 0 && event < 4)
        name = prefixes[event];
    name = (name + table).Left(8) + ".P";
}

// Fill-in, radio set and text suit every listed type. Editor and selection list are for characters
// only, the slider for integers and recids, the toggle box for logicals. An unknown type accepts
// no widget.
BOOL IsViewAsAllowed(int widget, int type)
{
    switch (type) {
    case ptCharacter:
        return widget == vwComboBox || widget == vwEditor || widget == vwFillIn || widget == vwRadioSet ||
               widget == vwSelectionList || widget == vwText;
    case ptDate:
    case ptDecimal:
        return widget == vwComboBox || widget == vwFillIn || widget == vwRadioSet || widget == vwText;
    case ptInteger:
    case ptRecid:
        return widget == vwComboBox || widget == vwFillIn || widget == vwRadioSet || widget == vwSlider ||
               widget == vwText;
    case ptLogical:
        return widget == vwFillIn || widget == vwRadioSet || widget == vwText || widget == vwToggleBox;
    default:
        return FALSE;
    }
}

void TrimBlanks(CString& text)
{
    text.TrimLeft(' ');
    text.TrimRight(' ');
}

int FindText(const CString& text, const CString& pattern, BOOL ignoreCase)
{
    if (pattern.IsEmpty())
        return -1;
    // Upper-casing works on copies, so the caller's texts stay unchanged. The result is a byte
    // offset, or -1 when nothing is found.
    CString t = text, p = pattern;
    if (ignoreCase) {
        t.MakeUpper();
        p.MakeUpper();
    }
    const size_t at = t.Bytes().find(p.Bytes());
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int ReverseFindText(const CString& text, const CString& pattern, BOOL ignoreCase)
{
    if (pattern.IsEmpty())
        return -1;
    CString t = text, p = pattern;
    if (ignoreCase) {
        t.MakeUpper();
        p.MakeUpper();
    }
    std::string copy = t.Bytes();
    const std::string& pat = p.Bytes();
    for (;;) {
        const size_t at = copy.rfind(pat[0]);
        if (at == std::string::npos)
            return -1;
        if (copy.compare(at, pat.size(), pat) == 0)
            return static_cast<int>(at);
        copy.resize(at);
    }
}

void ReportFileError(const CString& file, const CFileException& error)
{
    UINT id = 0;
    switch (error.m_cause) {
    case CFileException::generic: id = 27026; break;
    case CFileException::fileNotFound: id = 27027; break;
    case CFileException::badPath: id = 27028; break;
    case CFileException::tooManyOpenFiles: id = 27029; break;
    case CFileException::accessDenied: id = 27030; break;
    case CFileException::invalidFile: id = 27031; break;
    case CFileException::removeCurrentDir: id = 27032; break;
    case CFileException::directoryFull: id = 27033; break;
    case CFileException::badSeek: id = 27034; break;
    case CFileException::hardIO: id = 27035; break;
    case CFileException::sharingViolation: id = 27036; break;
    case CFileException::lockViolation: id = 27037; break;
    case CFileException::diskFull: id = 27038; break;
    case CFileException::endOfFile: id = 27039; break;
    // A cause without a text of its own ends here, and no message box appears.
    default: return;
    }
    CString text;
    text.Format(AfxLoadString(idsFileErrorFormat).Bytes().c_str(), file.GetString(), AfxLoadString(id).GetString());
    L4GMessageBox(text, MB_OK);
}

CodedValues ReadCodedValues(int table, int attribute)
{
    CodedValues values;
    const int count = VRKXGetValeursCodeesCount(table, attribute);
    char buffer[1024];
    for (int i = 0; i < count; ++i) {
        // Cleared on each turn, so a call that writes nothing yields an empty value and not the
        // previous one.
        buffer[0] = '\0';
        VRKXGetValeurCodee(table, attribute, i, buffer);
        const CString value = KxText(buffer);
        // The comma depends on the index and not on the value, so an empty value keeps its place:
        // "A", "" and "C" join as "A,,C".
        if (i > 0)
            values.joined += ",";
        values.joined += value;
        // A lone value appears only in the joined text; DefaultProgressFormat then finds no pair
        // and uses its default for logical fields.
        if (count >= 2 && i == 0)
            values.first = value;
        if (count >= 2 && i == 1)
            values.second = value;
    }
    return values;
}

CString EffectiveOrder(int table, int attribute)
{
    const int count = VRKXGetTableAttributesCount(table);
    const CString own = KxText(VRKXGetAttributeExtAttValue(table, attribute, keyOrder, 0));
    // The first field has no lower neighbour and the last no upper one. Those, and neighbours
    // without an order, get the widest bounds below.
    CString lower = attribute > 0 ? KxText(VRKXGetAttributeExtAttValue(table, attribute - 1, keyOrder, 0)) : "";
    CString upper =
        attribute + 1 < count ? KxText(VRKXGetAttributeExtAttValue(table, attribute + 1, keyOrder, 0)) : "";
    if (lower.IsEmpty())
        lower = "000000";
    if (upper.IsEmpty())
        upper = "999999";
    // The comparison is on text, not numbers: "5" between "20" and "40" sorts above "40", so the
    // third field gets the default "30". An order equal to a neighbour's is kept.
    if (own.IsEmpty() || own.Bytes() < lower.Bytes() || own.Bytes() > upper.Bytes()) {
        CString order;
        DefaultFieldOrder(attribute, order);
        return order;
    }
    return own;
}

CString OptionsFilePath(int document)
{
    if (document < 0)
        return CString();
    CString directory = KxText(VRKXGetDocumentExtAttValue(document, keyDocumentDirectory, 0));
    if (directory.IsEmpty())
        return CString();
    // The early return on an empty directory guarantees a last character to look at. Either kind
    // of slash counts as a separator.
    const char last = directory[directory.GetLength() - 1];
    if (last != '/' && last != '\\')
        directory += "/";
    return directory + "VRPROG73.INI";
}

int ReadAutoColumnLabel(int document)
{
    // The file is looked up on each call and nothing is kept here, so a changed option takes
    // effect at the next call.
    const CString path = OptionsFilePath(document);
    if (path.IsEmpty())
        return 0;
    return CPrivateProfile(path).GetInt("Options", "AutoColumnLabel", 0);
}


// In an empty list with current at 0, both directions are refused. A step of 0 passes without a
// message.
BOOL CanMoveInList(int current, int count, int step)
{
    if (step < 0 && current <= 0) {
        L4GMessageBox(AfxLoadString(idsStartOfList), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (step > 0 && current >= count - 1) {
        L4GMessageBox(AfxLoadString(idsEndOfList), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL KeepChangesBeforeMove(BOOL modified, UINT questionId)
{
    // The question appears only when something was modified. FALSE therefore means either that
    // nothing changed or that the user did not answer yes.
    return modified && L4GMessageBox(AfxLoadString(questionId), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace progress

/*
 * Turns free text into identifiers in one pass of Normalise, which strips an outer bracket on
 * either side, asks a per-rule function about each character outside letters, digits and
 * underscore, and writes the result back into the caller's text. MakeBasicIdentifier and
 * MakeScriptIdentifier differ in that function alone. The member-name builders work on copies and
 * end in the plain rules, so a name that normalises to nothing yields the bare prefix.
 */
#include "forms/script/IdentifierRules.h"

#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <string>

namespace {

bool IsIdentifierCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The walk both rules share; `foreign` answers what a foreign character
// becomes: '_' (merged with an underscore directly before it) or 0 (removed),
// or a plain letter.
template <class Foreign>
void Normalise(CString& text, Foreign foreign)
{
    std::string s = text.Bytes();
    const CString brackets = AfxLoadString(kIdsAngleBrackets);
    // The bracket characters come from the string table; a missing or one-character string falls
    // back to < and > for what it lacks.
    const char opening = brackets.GetLength() > 0 ? brackets[0] : '<';
    const char closing = brackets.GetLength() > 1 ? brackets[1] : '>';
    // Either side is tested alone, so a name with just an opening bracket loses it too; an inner
    // bracket reaches `foreign`.
    if (!s.empty() && s.front() == opening)
        s.erase(0, 1);
    if (!s.empty() && s.back() == closing)
        s.pop_back();
    std::string result;
    result.reserve(s.size());
    // Where the last underscore of the result stands; npos: none.
    size_t lastUnderscore = std::string::npos;
    // With the folding rules "a - b" gives "a_b": the blank produces the underscore, and the
    // hyphen and the second blank merge into it. Underscores already in the text are not merged,
    // so "a__b" stays.
    for (const char c : s) {
        char kept = c;
        if (!IsIdentifierCharacter(c)) {
            kept = foreign(c, opening, closing);
            // A produced underscore right after the last one is merged with it.
            if (kept == '_' && lastUnderscore != std::string::npos && lastUnderscore + 1 == result.size())
                kept = 0;
        }
        if (kept == 0)
            continue;
        // An identifier never begins with an underscore.
        if (kept == '_' && result.empty()) {
            lastUnderscore = std::string::npos;
            continue;
        }
        result += kept;
        if (kept == '_')
            lastUnderscore = result.size() - 1;
    }
    text = CString::FromAnsi(result);
}

} // namespace

char FoldAccent(char c)
{
    // Consulted in order, a later match winning: è is in the fourth set too.
    static const struct {
        // Some literals are split before A and E, since a hex escape would take those letters as
        // further digits.
        const char* set;
        char plain;
    } kFolds[] = {
        {"\xE0\xE2\xE4@", 'a'}, {"\xC0" "A\xC2\xC4", 'A'}, {"\xE9\xE8\xEA\xEB", 'e'}, {"\xE8" "E\xCA\xCB", 'E'},
        {"\xEF\xEE\xEC", 'i'},  {"\xCF\xCE\xCC", 'I'},     {"\xF9\xFC", 'u'},         {"\xD9\xDC", 'U'},
        {"\xF4\xF6\xF2", 'O'},  {"\xD4\xD6\xD2", 'o'},     {"\xE7", 'c'},
    };
    char folded = '_';
    for (const auto& fold : kFolds)
        for (const char* p = fold.set; *p; ++p)
            if (*p == c)
                folded = fold.plain;
    return folded;
}

CString* MakeBasicIdentifier(CString* out, CString& text)
{
    Normalise(text, [](char c, char opening, char closing) -> char {
        return c == ' ' || c == opening || c == closing ? '_' : 0;
    });
    *out = text;
    return out;
}

CString* MakeScriptIdentifier(CString* out, CString& text)
{
    Normalise(text, [](char c, char, char) { return FoldAccent(c); });
    *out = text;
    return out;
}

CString* JoinMemberName(CString* out, const char* prefix, const char* name, char separator)
{
    CString member = CString::FromAnsi(name ? name : "");
    CString normalised;
    MakeBasicIdentifier(&normalised, member);
    CString joined = CString::FromAnsi(prefix ? prefix : "");
    if (!normalised.IsEmpty()) {
        joined += separator;
        joined += normalised;
    }
    *out = joined;
    return out;
}

CString* BuildMemberName(CString* out, const char* prefix, const char* name, long number, char separator)
{
    // The number joins the name before the plain rules run: "Item", 3 and '_' give "Item_3" behind
    // the prefix.
    std::string member = name ? name : "";
    if (number != 0)
        member += separator + std::to_string(number);
    return JoinMemberName(out, prefix, member.c_str(), separator);
}

CString* ScriptTypeName(CString* out, int type, BOOL typedDeclarations)
{
    // An unlisted type stays empty even with typed declarations, so no dangling " As " appears.
    const char* name = type == 3 ? "Long" : type == 5 ? "Double" : type == 8 ? "String" : type == 11 ? "Boolean"
                                          : type == 12                      ? "Variant"
                                                                            : "";
    *out = typedDeclarations && *name ? CString(" As ") + name : CString(name);
    return out;
}

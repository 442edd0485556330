#pragma once
// Reading NatStar's export files back into KX: a library of user types
// first, then a file of classes (tables with their variables and keys).

#include "plugins/framework/ReverseReader.h"

#include "platform/core/String.h"

#include <map>
#include <vector>

namespace natstar {

// Error codes of the NatStar grammars (texts 2000 + code).
enum : int {
    kErrorCannotOpen = 1,
    kErrorEqualExpected = 2,
    kErrorQuoteExpected = 3,
    kErrorClassExpected = 4,
    kErrorVarExpected = 5,
    kErrorKeyExpected = 9,
    kErrorTypeDefExpected = 10,
};

ReverseSettings NatstarReverseSettings();
L4GReverseProgressIds NatstarProgressIds();

class CNatstarReader : public CReverseReader {
public:
    explicit CNatstarReader(const CString& path);

    // Primitives of both grammars, public for the tests.
    // The next token is keyword `number` (any case); nothing consumed.
    BOOL PeekKeyword(int number);
    // A text between apostrophes, as it was written (a doubled apostrophe is
    // one; a line break is one blank).
    CString ReadQuotedText();
    // The text from the start of the current line to the end of the line
    // holding `endKeyword`, CRLF line ends; the lexer goes on after it.
    CString ReadRawUntil(int endKeyword);
    // "=" then one token / a list "a,b,c" / a quoted text.
    CString TokenValue();
    CString ListValue();
    CString QuotedValue();
    // The code after CLASS, VAR, KEY or TYPEDEF: empty when the line ends there.
    CString CodeOnLine();
    // Where `word` is in `line` (both upper-cased) when a blank, tab or line
    // end follows its first occurrence; -1 otherwise.
    static int FindWord(const std::string& line, const CString& word);

protected:
    // The NatStar lexer skips the comment lines (";" first).
    void StartScript();
};

class CNatstarUserTypesReader : public CNatstarReader {
public:
    using CNatstarReader::CNatstarReader;
    void ReadScript() override;

private:
    void ReadUserType();
    int LogicalCodeOf(const CString& natstarType);
};

class CNatstarClassesReader : public CNatstarReader {
public:
    using CNatstarReader::CNatstarReader;
    void ReadScript() override;

    // After the file was read to its end: the attributes of each foreign key
    // take the types of the referenced table's attributes of their codes.
    void ResolveForeignKeyTypes();

private:
    struct Pending {
        CString text;
        int flag = 0;
    };
    enum class KeyKind { Unknown, Primary, Simple, Where };

    void ReadClass();
    void ReadVar(int table);
    void ReadKey(int table);
    // Reads "token {, token}" (the apostrophes around it are the caller's),
    // each member added to the key; an unknown member drops the rest.
    void ReadKeyMembers(int table, KeyKind kind, int index, BOOL ascending);
    BOOL AddKeyMember(int table, KeyKind kind, int index, const CString& code, BOOL ascending);
    std::vector<CString> ReadMemberList();

    int m_keyForeignKey = -1;
};

} // namespace natstar

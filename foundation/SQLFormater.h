#pragma once
// Colours SQL texts for the syntax-colouring code editor: every character of
// a text gets a 16-bit style (reserved words, comments, numbers, strings,
// and the names of model objects written between the reference markers
// "§"), which the editor draws each in its own colour.

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/interpreter/Formater.h"

#include <string>
#include <unordered_map>

class CDriverSGBD;

// The keyword table and the delimiters are the generic formatter's; the
// colouring pass and the object names are this class's own.
class CSQLFormater : public CHHGenericFormater {
    DECLARE_DYNCREATE(CSQLFormater)
public:
    // Styles of the colouring pass.
    enum : WORD {
        kStylePlain = 0,
        kStyleReservedWord = 1,
        kStyleComment = 2,
        kStyleMarker = 8,
        kStyleNumber = 16,
        kStyleString = 32,
        kStyleObjectName = 1024,
        kStyleUnknownName = 2048,
    };

    CSQLFormater();
    ~CSQLFormater() override;

    // Every entry of a ";"-separated list, line breaks removed, becomes a
    // reserved word (style 1). Words are looked up in upper case, so only
    // entries written in upper case can match.
    void AddKeywords(const CString& list);
    // The reserved words of the DBMS driver (section 38 of its first list),
    // read as the driver reads them: a list one word a line is as good as
    // one separated by ";".
    void AddDriverKeywords(const CDriverSGBD& driver);

    // Every key of the map becomes an object name of style 1024.
    template <class VALUE, class ARG_VALUE>
    void AddObjectNames(const CMap<CString, const CString&, VALUE, ARG_VALUE>& names)
    {
        for (POSITION pos = names.GetStartPosition(); pos;) {
            CString key;
            VALUE value{};
            names.GetNextAssoc(pos, key, value);
            AddObjectName(key, kStyleObjectName);
        }
    }
    void AddObjectName(const CString& name, WORD style);
    void RemoveObjectName(const CString& name);
    BOOL HasObjectNames() const { return m_bObjectNames; }
    // A text without decoded references: names are no longer coloured as in use.
    void ClearObjectNamesMark() { m_bObjectNames = FALSE; }
    // The style of the name (the low byte of each character, compared
    // exactly); 2048 when the table does not hold it.
    virtual WORD GetObjectNameStyle(const wchar_t* word, int length) const;

    // One style per character of `text` (`count` characters) into `styles`:
    // the editor's 16-bit text, and the same pass over wide text.
    void Colorize(const WORD* text, int count, WORD* styles) const override;
    void Colorize(const wchar_t* text, int count, WORD* styles) const;
    // The keywords and object names of `other`, replacing these.
    void CopyFrom(const CSQLFormater& other);

private:
    BOOL m_bObjectNames = FALSE;
    template <class CHAR>
    void ColorizeText(const CHAR* text, int count, WORD* styles) const;
    template <class CHAR>
    WORD ObjectNameStyle(const CHAR* word, int length) const;

    std::unordered_map<std::string, WORD> m_objectNames;
};

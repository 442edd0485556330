#pragma once
// The two files of a NatStar generation: the class script (one class per KX
// table, a variable per attribute and per foreign key, a key per index and
// one for the primary key) and the library of user types written with it.
// Both are written as a set: they replace the former ones together, or not
// at all.

#include "plugins/framework/ScriptGenerator.h"

#include "platform/core/String.h"

#include <vector>

namespace natstar {

// The line forms of NatStar's import grammar, appended to a text ("\n" line
// ends; 6 blanks of indentation per level).
class CNatstarLines {
public:
    // The keyword, then a blank and the argument when there is one.
    void KeywordLine(int level, int keyword, const CString& argument = CString());
    // "KEYWORD = value"; nothing for an empty value.
    void ValueLine(int level, int keyword, const CString& value);
    // "KEYWORD = 'value'" with the apostrophes doubled; nothing for an empty value.
    void QuotedLine(int level, int keyword, const CString& value);
    // A comment line of 80 characters with the text in the middle of dashes.
    void Banner(const CString& text);
    // A stored text as it stands, on lines of its own.
    void Verbatim(const CString& text);
    void EmptyLine() { m_text += "\n"; }
    // One EXTERNAL block per target of an external-target text.
    void ExternalBlocks(int level, const CString& text);
    // "DOC n", the annotation as a DOC body, "ENDDOC".
    void DocBlock(int level, const CString& annotation);

    const CString& Text() const { return m_text; }

private:
    void Indent(int level);
    CString m_text;
};

// The banner line of `text` (without its line end).
CString BannerLine(const CString& text);

// The library of user types, named `libraryName` (used as it stands), with
// the NatStar type of each from `typeMap` and the DBMS type of each external
// database from its interface driver.
class CUserTypeLibraryGenerator {
public:
    CUserTypeLibraryGenerator(CVRTypeMap& typeMap, const CString& libraryName)
        : m_typeMap(typeMap), m_strLibraryName(libraryName)
    {
    }
    CString WriteLibrary();

private:
    void WriteUserType(int type);

    CVRTypeMap& m_typeMap;
    CString m_strLibraryName;
    CNatstarLines m_lines;
};

// The class script at `path`, and the user-type library at `libraryPath`
// beside it in the same set.
class CClassScriptGenerator : public CScriptGenerator {
public:
    CClassScriptGenerator(const CString& path, const CString& libraryPath, const CString& libraryName);

    void WriteScript() override;
    // The class script's text.
    CString WriteClasses();

    const CString& GetLibraryPath() const { return m_strLibraryPath; }

private:
    void WriteClass(int table);
    void WriteAttributeVar(int table, int attribute);
    void WriteForeignKeyVar(int table, int fk);
    void WriteIndexKey(int table, int index);
    void WritePrimaryKey(int table);
    // The members' codes as NatStar names them: an attribute of a foreign key
    // by that key, each once, joined by ",".
    CString MemberList(int table, const std::vector<CString>& members);
    // The attribute code without as many leading characters as the table's
    // prefix has.
    CString ShortCode(int table, const CString& code);
    // The NatStar properties of a variable from TEXT to ONCASCADERESTRICT.
    template <class Get>
    void WriteVariableProperties(Get get);

    CString m_strLibraryPath;
    CString m_strLibraryName;
    CNatstarLines m_lines;
};

} // namespace natstar

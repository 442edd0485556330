#pragma once
// One outside program of the user's tool list: what the tool box shows (its
// label), what it starts (command line and arguments, which the user may be
// asked for at each start) and the category page it sits on. The main frame
// owns the tools; the definition sheet edits these very records.

#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <vector>

class CWnd;

class COutil : public CObject {
public:
    // The longest texts the definition pages let the user type.
    static constexpr int kMaxLabel = 32;
    static constexpr int kMaxCommandLine = 260;
    static constexpr int kMaxArguments = 260;
    // Categories are numbered 0 to 3.
    static constexpr int kCategoryCount = 4;

    COutil() = default;

    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    const CString& GetCommandLine() const { return m_strCommandLine; }
    void SetCommandLine(const CString& commandLine) { m_strCommandLine = commandLine; }
    const CString& GetArguments() const { return m_strArguments; }
    void SetArguments(const CString& arguments) { m_strArguments = arguments; }
    BOOL AsksForArguments() const { return m_nAskArguments != 0; }
    void SetAskForArguments(BOOL ask) { m_nAskArguments = ask ? 1 : 0; }
    int GetCategory() const { return m_nCategory; }
    void SetCategory(int category) { m_nCategory = category; }

    // The same texts, flag and category as `other`.
    void CopyFrom(const COutil& other);
    BOOL SameAs(const COutil& other) const;

    // The profile's form: "label,command line,ask,category,arguments".
    CString GetProfileValue() const;
    // Reads a profile value: the first four fields end at a comma, the
    // arguments take the rest (so arguments may hold commas); a number that
    // does not parse is 0, a category outside 0-3 becomes 0. FALSE (the tool
    // unchanged) when the label or the command line is missing.
    BOOL SetProfileValue(const CString& value);
    // Whether the text can be the label or the command line of a stored
    // tool: not empty and without a comma, which would end the field.
    static BOOL IsStorableField(const CString& text);

    // Starts the program: when the tool asks for its arguments, the argument
    // dialog comes first (Cancel starts nothing; OK's text, even empty,
    // replaces the stored arguments for this start). The command line is the
    // program itself and the arguments are split into words (blanks part
    // them, double quotes hold blanks): no shell reads them. A program that
    // cannot start is reported. FALSE when nothing started.
    BOOL Launch(CWnd* parent = nullptr);

private:
    CString m_strLabel;
    CString m_strCommandLine;
    CString m_strArguments;
    int m_nAskArguments = 0;
    int m_nCategory = 0;
};

// The user's tool box as the main frame keeps it: the tools in profile order
// (owned), how many values the profile held when last written, and the four
// category names.
class CToolBox {
public:
    CToolBox() = default;
    ~CToolBox();
    CToolBox(const CToolBox&) = delete;
    CToolBox& operator=(const CToolBox&) = delete;

    // Reads "Boite à Outils" from "Outil0001" until a value is missing or
    // empty (a value without label or command line is skipped), then the
    // category names of "Catégories" ("Principale", "Applications",
    // "Accessoires", "Jeux" by default). The tools read are appended.
    void Load();
    // Writes the tools in order from "Outil0001", empties the values after
    // them up to the count written last, and remembers the new count.
    void Save();
    // Writes four category names under "Catégorie 1" to "Catégorie 4".
    static void SaveCategories(const CString (&names)[COutil::kCategoryCount]);
    // Deletes every tool.
    void Clear();

    int GetCount() const { return static_cast<int>(m_tools.size()); }
    COutil* GetAt(int index) const { return m_tools[static_cast<size_t>(index)]; }

    std::vector<COutil*> m_tools;
    int m_nWrittenCount = 0;
    CString m_categories[COutil::kCategoryCount];
};

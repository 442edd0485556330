#pragma once
// One outside program of the user's tool list: what the tool box shows (its
// label), what it starts (command line and arguments, which the user may be
// asked for at each start) and the category page it sits on. The main frame
// owns the tools; the definition sheet edits these very records.

#include "platform/core/Object.h"
#include "platform/core/String.h"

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

private:
    CString m_strLabel;
    CString m_strCommandLine;
    CString m_strArguments;
    int m_nAskArguments = 0;
    int m_nCategory = 0;
};

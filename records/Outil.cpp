// The tool box in the user's settings (texts of the base library):
//   section "Boite à Outils", values "Outil0001", "Outil0002"... up to the
//     first empty one, each "label,command line,ask (0|1),category (0-3),arguments"
//     (the arguments may hold commas; a value without label or command is skipped)
//   section "Catégories", values "Catégorie 1" to "Catégorie 4": the page names
#include "records/Outil.h"

#include "foundation/ExternalPrograms.h"
#include "records/ToolDialogHost.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>

namespace {

enum : UINT {
    kStrToolSection = 2025,    // "Boite à Outils"
    kStrToolKey = 2026,        // "Outil"
    kStrFirstDefault = 2027,   // "Principale", then "Applications", "Accessoires", "Jeux"
    kStrCategorySection = 2052, // "Catégories"
    kStrFirstCategoryKey = 2053, // "Catégorie 1" to "Catégorie 4"
};

CString ToolKey(int number)
{
    CString key;
    key.Format("%s%04d", static_cast<LPCTSTR>(AfxLoadString(kStrToolKey)), number);
    return key;
}

// The field that starts at `from` and ends before the next comma (or at the
// end); `from` moves past the comma, or to -1 when the value has ended.
CString NextField(const CString& value, int& from)
{
    if (from < 0)
        return CString();
    const int comma = value.Find(',', from);
    CString field = comma < 0 ? value.Mid(from) : value.Mid(from, comma - from);
    from = comma < 0 ? -1 : comma + 1;
    return field;
}

} // namespace

void COutil::CopyFrom(const COutil& other)
{
    m_strLabel = other.m_strLabel;
    m_strCommandLine = other.m_strCommandLine;
    m_strArguments = other.m_strArguments;
    m_nAskArguments = other.m_nAskArguments;
    m_nCategory = other.m_nCategory;
}

BOOL COutil::SameAs(const COutil& other) const
{
    return m_strLabel == other.m_strLabel && m_strCommandLine == other.m_strCommandLine &&
           m_strArguments == other.m_strArguments && m_nAskArguments == other.m_nAskArguments &&
           m_nCategory == other.m_nCategory;
}

CString COutil::GetProfileValue() const
{
    CString value;
    value.Format("%s,%s,%d,%d,%s", static_cast<LPCTSTR>(m_strLabel), static_cast<LPCTSTR>(m_strCommandLine),
                 m_nAskArguments, m_nCategory, static_cast<LPCTSTR>(m_strArguments));
    return value;
}

BOOL COutil::SetProfileValue(const CString& value)
{
    int from = 0;
    const CString label = NextField(value, from);
    const CString commandLine = NextField(value, from);
    const CString ask = NextField(value, from);
    const CString category = NextField(value, from);
    // The arguments are the last field: whatever follows, commas included.
    const CString arguments = from < 0 ? CString() : value.Mid(from);
    if (label.IsEmpty() || commandLine.IsEmpty())
        return FALSE;
    m_strLabel = label;
    m_strCommandLine = commandLine;
    m_nAskArguments = std::atoi(static_cast<LPCTSTR>(ask)) != 0 ? 1 : 0;
    const int number = std::atoi(static_cast<LPCTSTR>(category));
    m_nCategory = number >= 0 && number < kCategoryCount ? number : 0;
    m_strArguments = arguments;
    return TRUE;
}

BOOL COutil::IsStorableField(const CString& text) { return !text.IsEmpty() && text.Find(',') < 0; }

BOOL COutil::Launch(CWnd* parent)
{
    CString arguments = m_strArguments;
    if (AsksForArguments()) {
        CString typed;
        CToolDialogHost* host = GetToolDialogHost();
        if (!host || !host->AskToolArguments(parent, typed))
            return FALSE;
        arguments = typed;
    }
    return StartCommand(m_strCommandLine, arguments);
}

CToolBox::~CToolBox() { Clear(); }

void CToolBox::Clear()
{
    for (COutil* tool : m_tools)
        delete tool;
    m_tools.clear();
}

void CToolBox::Load()
{
    const CString section = AfxLoadString(kStrToolSection);
    int number = 1;
    for (;; ++number) {
        const CString value = GetRegString(section, ToolKey(number), "");
        if (value.IsEmpty())
            break;
        auto* tool = new COutil;
        if (tool->SetProfileValue(value))
            m_tools.push_back(tool);
        else
            delete tool;
    }
    // Every value read counts, even a skipped one: the next save empties it.
    m_nWrittenCount = number - 1;
    const CString categories = AfxLoadString(kStrCategorySection);
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        m_categories[i] = GetRegString(categories, AfxLoadString(kStrFirstCategoryKey + i),
                                       AfxLoadString(kStrFirstDefault + i));
}

void CToolBox::Save()
{
    const CString section = AfxLoadString(kStrToolSection);
    for (int i = 0; i < GetCount(); ++i)
        WriteRegString(section, ToolKey(i + 1), GetAt(i)->GetProfileValue());
    // An empty value ends the reading: the ones after the tools are emptied.
    for (int number = GetCount() + 1; number <= m_nWrittenCount; ++number)
        WriteRegString(section, ToolKey(number), "");
    m_nWrittenCount = GetCount();
}

void CToolBox::SaveCategories(const CString (&names)[COutil::kCategoryCount])
{
    const CString section = AfxLoadString(kStrCategorySection);
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        WriteRegString(section, AfxLoadString(kStrFirstCategoryKey + i), names[i]);
}

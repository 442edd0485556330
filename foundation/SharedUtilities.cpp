#include "foundation/SharedUtilities.h"

#include <string>

void SplitTextBalanced(const CString& text, CStringList& lines, int& lineCount)
{
    lines.RemoveAll();
    if (text.IsEmpty()) {
        lineCount = 0;
        return;
    }
    if (lineCount <= 1) {
        lineCount = 1;
        lines.AddTail(text);
        return;
    }
    std::string rest = text.Bytes();
    for (int n = lineCount; n > 1; --n) {
        const std::string::size_type goal = rest.size() / static_cast<std::string::size_type>(n);
        const std::string::size_type before = rest.rfind(' ', goal);
        const std::string::size_type after = rest.find(' ', goal);
        std::string::size_type cut;
        if (before == std::string::npos && after == std::string::npos)
            break;
        if (before == std::string::npos)
            cut = after;
        else if (after == std::string::npos)
            cut = before;
        else
            cut = goal - before < after - goal ? before : after; // a tie takes the space after
        lines.AddTail(CString::FromAnsi(std::string_view(rest).substr(0, cut + 1)));
        rest.erase(0, cut + 1);
    }
    if (!rest.empty())
        lines.AddTail(CString::FromAnsi(rest));
}

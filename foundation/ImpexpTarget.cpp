#include "foundation/ImpexpTarget.h"

#include <string>

void CImpexpTarget::ShowProgress(CWnd*, const CString&) {}

WORD CImpexpTarget::AddObject(WORD typeCode, const CString& name)
{
    CImpexpObject object;
    object.typeCode = typeCode;
    object.name = name;
    return ReceiveObject(object);
}

WORD CImpexpTarget::AddObjectCaract(WORD owner, WORD code, const CString& text)
{
    CImpexpCaract caract;
    caract.owner = owner;
    caract.code = code;
    caract.text = text;
    ReceiveObjectCaract(caract);
    return 0;
}

WORD CImpexpTarget::AddLink(WORD kind, CMessageObject* first, CMessageObject* second, int value1, int value2,
                            int value3, const CString& text)
{
    CImpexpLink link;
    link.kind = kind;
    link.first = first;
    link.second = second;
    link.value1 = value1;
    link.value2 = value2;
    link.value3 = value3;
    link.text = text;
    return ReceiveLink(link);
}

void ReplaceAll(CString& text, const CString& search, const CString& replacement)
{
    const std::string& pattern = search.Bytes();
    if (pattern.empty() || text.Bytes().find(pattern) == std::string::npos)
        return;
    // Looking again from the start finds the leftmost occurrence, and the
    // text before it holds none: so the output built so far never holds one,
    // and an occurrence can only end in the byte just appended. Bytes of a
    // replacement are fed back through the same check, ahead of the rest,
    // which finds the occurrences a replacement forms, in linear time.
    const std::string& input = text.Bytes();
    std::string output;
    output.reserve(input.size());
    std::string pending; // replacement bytes still to feed, last byte first
    size_t next = 0;
    while (!pending.empty() || next < input.size()) {
        if (!pending.empty()) {
            output += pending.back();
            pending.pop_back();
        } else {
            output += input[next++];
        }
        if (output.size() >= pattern.size()
            && output.compare(output.size() - pattern.size(), pattern.size(), pattern) == 0) {
            output.resize(output.size() - pattern.size());
            pending.append(replacement.Bytes().rbegin(), replacement.Bytes().rend());
        }
    }
    text = CString::FromAnsi(output);
}

CString MakeExchangeKey(const CString& prefix, WORD typeCode, const CString& name)
{
    CString code;
    code.Format("%05u", static_cast<unsigned>(typeCode));
    CString key = prefix;
    if (!key.IsEmpty())
        key += '|';
    return key + code + name;
}

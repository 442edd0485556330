// A record file: text lines (CR LF or LF), fields cut at ':' (RecordFileReader.h);
// the first field names the record (any letter case), numbers are decimal:
//   AO : type : name                              an object (kind 1)
//   UO : code : text                              a characteristic of the last object
//                                                 or link made (kind 2)
//   AL : link kind : type 1 : name 1 : type 2 : name 2 : text
//                                                 a link between two objects (kind 4)
//   UL : code : text                              a characteristic of the last link (kind 5)
//   any other line is skipped.
#include "importers/records/RecordFileReader.h"

#include <cstring>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

bool SameNoCase(std::string_view token, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    if (token.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char ch = token[i];
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch != keyword[i])
            return false;
    }
    return true;
}

} // namespace

std::string_view CRecordFileReader::NextToken()
{
    while (!m_rest.empty()) {
        const size_t end = m_rest.find(':');
        std::string_view token = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (token.empty())
            continue; // ':' following ':' opens no field
        while (!token.empty() && IsBlank(token.front()))
            token.remove_prefix(1);
        while (!token.empty() && IsBlank(token.back()))
            token.remove_suffix(1);
        return token;
    }
    return {};
}

// Decimal, as far as digits go after an optional sign; saturated to 0..65535.
WORD CRecordFileReader::NextNumber()
{
    const std::string_view token = NextToken();
    size_t pos = 0;
    bool negative = false;
    if (pos < token.size() && (token[pos] == '-' || token[pos] == '+'))
        negative = token[pos++] == '-';
    unsigned value = 0;
    bool any = false;
    for (; pos < token.size() && token[pos] >= '0' && token[pos] <= '9'; ++pos) {
        any = true;
        value = value * 10 + static_cast<unsigned>(token[pos] - '0');
        if (value > 0xFFFF)
            value = 0x10000;
    }
    if (!any || negative)
        return 0;
    return static_cast<WORD>(value > 0xFFFF ? 0xFFFF : value);
}

const char* CRecordFileReader::NextText(std::string& into)
{
    into.assign(NextToken());
    return into.c_str();
}

void CRecordFileReader::ReadLine(std::string_view line)
{
    m_rest = line;
    const std::string_view kind = NextToken();
    ImportRecord record;
    record.context = m_context;
    if (SameNoCase(kind, "AO")) {
        record.kind = 1;
        record.code = NextNumber();
        record.text1 = NextText(m_text1);
    } else if (SameNoCase(kind, "UO") || SameNoCase(kind, "UL")) {
        record.kind = SameNoCase(kind, "UO") ? 2 : 5;
        record.code = m_lastId;
        record.code2 = NextNumber();
        record.text1 = NextText(m_text1);
    } else if (SameNoCase(kind, "AL")) {
        record.kind = 4;
        record.code = NextNumber();
        record.code2 = NextNumber();
        record.text1 = NextText(m_text1);
        record.code3 = NextNumber();
        record.text2 = NextText(m_text2);
        record.text3 = NextText(m_text3);
    } else {
        return;
    }
    const WORD answer = m_callback ? m_callback(&record) : 0;
    if (record.kind == 1 || record.kind == 4)
        m_lastId = answer;
}

bool CRecordFileReader::ReadAll(std::FILE* file)
{
    std::string line;
    line.reserve(kLineBuffer);
    for (;;) {
        line.clear();
        bool broken = false;
        int ch = 0;
        while (line.size() + 1 < kLineBuffer && (ch = std::getc(file)) != EOF) {
            if (ch == '\n') {
                broken = true;
                break;
            }
            line += static_cast<char>(ch);
        }
        if (line.empty() && !broken && ch == EOF)
            return !std::ferror(file);
        // Only the line break goes: CR LF or LF.
        if (broken && !line.empty() && line.back() == '\r')
            line.pop_back();
        ReadLine(line);
    }
}

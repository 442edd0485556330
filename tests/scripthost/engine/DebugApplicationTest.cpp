// The line arithmetic behind breakpoints by line and the debugger's error
// position, and the debug application without a debug manager.

#include "scripthost/engine/DebugApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A document text that counts how often it is asked, and can fail.
class CTextDocument final : public IDebugDocumentText {
public:
    explicit CTextDocument(std::string text, HRESULT sizeResult = S_OK) : m_text(std::move(text)), m_sizeResult(sizeResult) {}
    HRESULT GetSize(ULONG* characters) override
    {
        ++asked;
        *characters = static_cast<ULONG>(m_text.size());
        return m_sizeResult;
    }
    HRESULT GetText(ULONG start, char* buffer, ULONG count, ULONG* read) override
    {
        ++asked;
        const size_t n = start < m_text.size() ? std::min<size_t>(count, m_text.size() - start) : 0;
        std::memcpy(buffer, m_text.data() + start, n);
        *read = static_cast<ULONG>(n);
        return S_OK;
    }
    int asked = 0;

private:
    std::string m_text;
    HRESULT m_sizeResult;
};

} // namespace

TEST(DebugApplication, ALineStartsBehindItsLineFeed)
{
    struct Case {
        const char* text;
        ULONG line;
        ULONG offset;
        bool reads;
    };
    const Case cases[] = {
        {"Sub A\r\nEnd Sub\r\n", 0, 0, false},
        {"Sub A\r\nEnd Sub\r\n", 1, 7, true},
        {"Sub A\r\nEnd Sub\r\n", 2, 16, true},
        {"a\nb\nc", 2, 4, true},
        // Beyond the last line feed: the start of the text.
        {"a\nb\nc", 3, 0, true},
        {"", 5, 0, true},
        // The fourth line plus 7 characters is where Debug shows line 3, column 7.
        {"1\r\n2\r\n3\r\nx = 1 / 0\r\n", 3, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " line " + std::to_string(c.line));
        CTextDocument document(c.text);
        ULONG offset = 99;
        EXPECT_EQ(FindLineOffset(&document, c.line, &offset), S_OK);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(document.asked > 0, c.reads);
    }
    CTextDocument failing("a\nb", E_FAIL);
    ULONG offset = 99;
    EXPECT_EQ(FindLineOffset(&failing, 1, &offset), E_FAIL);
    EXPECT_EQ(offset, 0u);
}

TEST(DebugApplication, WithoutADebugManagerNothingRegistersAndEveryCallDeclines)
{
    CHHDebugApplication application;
    EXPECT_TRUE(FAILED(application.Create("Vandrel")));
    EXPECT_TRUE(FAILED(application.Create("Vandrel")));
    EXPECT_FALSE(application.IsRegistered());
    IDebugDocumentHelper* document = reinterpret_cast<IDebugDocumentHelper*>(&application);
    EXPECT_EQ(application.CreateDocumentHelper(&document), E_UNEXPECTED);
    EXPECT_EQ(document, nullptr);
    IDebugApplicationNode* node = reinterpret_cast<IDebugApplicationNode*>(&application);
    EXPECT_EQ(application.GetRootNode(&node), E_UNEXPECTED);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(application.StartDebugSession(), E_UNEXPECTED);
    application.Shutdown();
    EXPECT_FALSE(application.IsRegistered());
}

/*
 * Gives tests a scripted dialog answer and a plain substring count.
 */
#include "tests/support/forms/PrintedPages.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"

namespace vtest {

void AnswerPrintTo(CUiTestDriver& driver, const std::string& pdf)
{
    // The path is captured by value, so the answer outlives the caller's string.
    driver.AnswerCommonDialogs([pdf](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        return answer;
    });
}

int Occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    // The search resumes after the whole match: "aa" counts once in "aaa". The word must not be
    // empty.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

} // namespace vtest

#pragma once
// What a dialog double keeps of the questions it was asked.

#include "platform/core/String.h"

#include <string>
#include <vector>

namespace vtest {

struct DialogLog {
    // The host functions called, in order, and the question or first text each showed.
    std::vector<std::string> asked;
    std::vector<CString> texts;

protected:
    void Ask(const char* function, const CString& text)
    {
        asked.emplace_back(function);
        texts.push_back(text);
    }
};

} // namespace vtest

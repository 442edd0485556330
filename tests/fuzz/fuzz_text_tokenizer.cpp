// Feeds arbitrary bytes to the text tokenizer as the workspace reader uses
// it: tokens, keywords and quoted texts, with the first byte choosing how
// quoted texts are read. Nothing may crash or hang; every step consumes
// input, so the loop ends when the input is used up.

#include "foundation/TextTokenizer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0];
    CTextTokenizer tokenizer;
    tokenizer.SetDelimiters(mode & 1 ? "\"" : "\"(),;");
    tokenizer.SetText(CString(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1)));
    const char escape = mode & 2 ? '\\' : '\0';
    const BOOL include = (mode & 4) != 0;
    const BOOL crossLines = (mode & 8) != 0;
    for (;;) {
        tokenizer.ExpectKeyword(51, FALSE);
        if (tokenizer.ExpectToken("\"", TRUE)) {
            CString text;
            if (tokenizer.ReadUntil(text, "\"", escape, include, crossLines))
                tokenizer.ExpectToken("\"", TRUE);
            EscapeDelimiter(text, '"', escape);
            continue;
        }
        if (tokenizer.NextToken().IsEmpty())
            break;
    }
    return 0;
}

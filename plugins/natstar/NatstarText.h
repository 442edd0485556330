#pragma once
// Text rules of the NatStar module: its form of a code, the external targets
// a user types for an object (value 1002), the DOC blocks an annotation
// becomes, and the placing of its dialogs.

#include "platform/core/String.h"

#include <vector>

class CWnd;

namespace natstar {

// The NatStar form of a code: upper case, what follows the first "." only,
// a leading "_" or digit becomes "X", accented capitals lose their accent,
// any other non-alphanumeric character becomes "_", a final "_" becomes "X",
// 32 characters at most.
CString ValidateCode(const CString& code);

// One block "name TARGET t SHORTTEXT s LONGTEXT l REST r ENDEXTERNAL".
struct ExternalTarget {
    CString name;
    CString target;
    CString shortText;
    CString longText;
    CString rest;
};
// Every complete block of `text`, in order; a block cut short is dropped.
std::vector<ExternalTarget> ParseExternalTargets(const CString& text);

// An annotation as a DOC body (/DOCUMENT, a /PARAGRAPH per line,
// /ENDDOCUMENT), in place; `count` gets the number of its line feeds
// ("0" for an empty text, which stays empty).
void DescriptionToDocument(CString& text, CString& count);
// A DOC block as read back ("DOC n" line first) to the annotation, in place:
// paragraphs become lines separated by CRLF; empty when n is not above 0.
void DocumentToDescription(CString& text);

// 0 when the first `length` characters of `text` match `word` without regard
// to case (a text ending early matches when what it has did); 1 for an empty
// word, -1 for an empty text, else the sign of the first difference.
int ComparePrefix(const char* text, const char* word, int length);

// Places the window at the middle of the screen (never off its top-left).
void CenterOnScreen(CWnd* window);

} // namespace natstar

/*
 * Assembles the lines that wrap an event procedure's body, through a replaceable function pointer,
 * and tells whether script text holds anything besides blanks and comments.
 */
#include "forms/script/EventProcedureText.h"

#include "forms/script/HyperVBPSOb.h"

BuildProcedureTextsFn BuildProcedureTexts = &BuildDefaultProcedureTexts;

void BuildDefaultProcedureTexts(CHyperVBPSOb* object, int returnType, const CString& procedureName,
                                const CString& arguments, CString* header, CString* prologue, CString* epilogue,
                                CString* footer)
{
    const bool isSub = returnType == kProcedureSub;
    // The trailing blank separates keyword and name, as in "Sub Btn_Click()".
    const CString keyword = isSub ? "Sub " : "Function ";
    *header = keyword + procedureName + (arguments.IsEmpty() ? CString("()") : arguments);
    *prologue = CString("Dim This") + " : Set This = " + (object ? object->GetObjectCode() : CString());
    // "End " and the keyword keep its trailing blank.
    const CString end = CString("End ") + keyword;
    if (isSub) {
        *epilogue = end;
        // The epilogue already closes a Sub, so text left in the caller's string must go.
        footer->Empty();
    } else {
        *epilogue = procedureName + " = Retn";
        *footer = end;
    }
}

BOOL IsBlankScriptText(const char* text)
{
    if (!text)
        return TRUE;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            break;
        // Stops on the comment's last character, so the loop's own increment lands on the line
        // break or terminator, not past it: in "'a\nb" the scan still reaches b and answers FALSE.
        case '\'':
            // A comment runs to the end of its line.
            while (p[1] && p[1] != '\r' && p[1] != '\n')
                ++p;
            break;
        default:
            return FALSE;
        }
    }
    return TRUE;
}

#pragma once
// The lines that wrap an event procedure's body in the script: its header,
// a prologue that lets the body name its object "This", the epilogue and
// the footer. Script assembly, the design view's editor and the script view
// all take them from here, so the script and the editors show one text.

#include "platform/core/String.h"

class CHyperVBPSOb;

// The return type of a Sub (VT_VOID); any other makes a Function.
constexpr int kProcedureSub = 24;

// Builds the four lines for `object`'s procedure `procedureName` taking
// `arguments` (empty: "()"). A Sub gets "End Sub " as epilogue and no
// footer; a Function leaves its result in Retn: epilogue
// "<name> = Retn", footer "End Function ".
using BuildProcedureTextsFn = void (*)(CHyperVBPSOb* object, int returnType, const CString& procedureName,
                                       const CString& arguments, CString* header, CString* prologue,
                                       CString* epilogue, CString* footer);
// The routine the kit calls everywhere; a host may replace it.
extern BuildProcedureTextsFn BuildProcedureTexts;
// What BuildProcedureTexts is at start.
void BuildDefaultProcedureTexts(CHyperVBPSOb* object, int returnType, const CString& procedureName,
                                const CString& arguments, CString* header, CString* prologue, CString* epilogue,
                                CString* footer);

// TRUE when `text` holds nothing but blanks, tabs, line breaks and
// comments (an apostrophe and the rest of its line).
BOOL IsBlankScriptText(const char* text);

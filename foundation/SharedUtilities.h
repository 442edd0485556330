#pragma once
// Free functions that every subsystem of the program calls: message pumping
// with the program-wide cancel flag, text, number and date helpers, data-type
// checks and small lookups. Paths, files and the window helpers have their
// own headers, included here so that one include gives them all.

#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Time.h"

class CObject;
class CDataItem;

// --- Message pumping and the cancel flag ------------------------------------------
// The one program-wide cancel flag: the progress dialog clears it when it
// opens and sets it when its "Annuler" button is pressed.
BOOL CancelRequested();
void SetCancelRequested(BOOL requested);
// Lets the waiting messages through, until none waits or the application ends.
void PumpWaitingMessages();
// The same at most once every 50 ms, for a run that asks at every object
// (the calls in between return at once); FALSE once the application is ending.
BOOL PumpWaitingMessagesNowAndThen();
// The same while the cancel flag is clear; returns the flag (read at every
// call), or TRUE at once when the application is ending.
BOOL PumpMessagesCheckCancel();
// Tests only: the interval of PumpWaitingMessagesNowAndThen in milliseconds
// (0: at every call, a negative number: never); returns the one it replaces.
int SetPumpIntervalForTests(int milliseconds);

// --- Texts ---------------------------------------------------------------------------
// -1, 0 or 1: both texts lower-cased (ASCII letters), then compared byte-wise.
int CompareTextNoCase(const CString& a, const CString& b);
// White space removed at both ends.
void TrimString(CString& text);
// At most size - 1 characters, always NUL-terminated; returns `destination`.
char* CopyStringTruncated(char* destination, LPCTSTR source, int size);
// The list is emptied, then gets the non-empty pieces of the text between "\r\n".
void SplitTextAtLineBreaks(const CString& text, CStringList& lines);
// Cuts a text into about `lineCount` lines of about equal length, at spaces,
// for drawing a name inside a figure; each line keeps its trailing space.
// `lineCount` keeps the count asked for, whatever the number of lines made,
// except that an empty text sets it to 0 and a count below 1 becomes 1.
void SplitTextBalanced(const CString& text, CStringList& lines, int& lineCount);
// 0-based position of the first entry equal to the text ignoring case, or -1.
int FindInStringListNoCase(const CString& text, const CStringList& list);
// The text has a ":" and only decimal digits (or nothing) after its last one.
BOOL EndsWithColonNumber(const CString& text);

CString FlagToText(BOOL flag);      // "1" or "0"
CString WordToText(UINT number);    // the low 16 bits, unsigned
CString ULongToText(DWORD number);  // unsigned decimal
CString IntToText(int number);      // signed decimal
CString FloatToText(float number);  // "%f"

// Shows base-library text `textId` and returns the button pressed.
int MessageBoxById(UINT textId, UINT type = 0, UINT helpId = 0);

// --- Time units and dates ---------------------------------------------------------------
// "Unité non définie", "Heure" ... "Année" for units 0 to 8; empty otherwise.
CString GetTimeUnitLabel(int unit);
// The unit whose label equals the text ignoring case; 0 when none does.
int ParseTimeUnitLabel(const CString& label);
// Reads "day/month/year" and returns how many leading fields are valid:
// 0 no valid day (1-31), 1 no valid month (1-12), 2 without year, 3 with one.
int ParseDate(const CString& text, int& day, int& month, int& year);
// Reads the "%d/%m/%Y - %H/%M" form of the exchange files. A text with fewer
// than five numbers gives a null time (0).
CTime ParseExchangeDate(const CString& text);

// --- Data types --------------------------------------------------------------------------
// Whether `value` fits an item of that length and logical data type: a
// character value must not be longer than the length (two more when it is
// quoted), a numeric one is made of digits (with one "." or "," for the
// decimal kinds); other types and empty values always fit.
BOOL IsValueValidForType(const CString& value, int length, int type);
// Compares the type definitions of two data items (type, format, length,
// decimals, repetition, stable and computed flags, bounds, default, user
// type, coded values). Without an array the first difference answers FALSE;
// with one, the array is emptied, gets the check code of every difference
// (98 to 114) and the answer is TRUE.
BOOL CompareDataItemDefinitions(const CDataItem* a, const CDataItem* b, CWordArray* differences);
// The composition of data items listed in order (each component after its
// composite) is rebuilt from their levels: for each level 0 to 2, an item of
// that level becomes the current composite, an item one level deeper joins
// it, a shallower item ends it. Entries that are not data items are skipped.
void RebuildCompositionFromLevels(const CObList& items);

// --- Arrays -------------------------------------------------------------------------------
// Index of the first equal element, or -1.
int FindInWordArray(const CWordArray& array, WORD key);
int FindInDWordArray(const CDWordArray& array, DWORD value);

// --- Other lookups ------------------------------------------------------------------------
// The activity name of the processing-model template that the active view's
// sub-model follows; empty for other models or without such a template.
CString GetActiveActivityName();
// The level (0, 1 or 2) of that template; 0 without one.
WORD GetActiveTemplateLevel();
// Adds `name` to the typology of the object's kind (messages, activities by
// kind) unless it holds it already.
void AddToTypology(CObject* object, const CString& name);
// True for a null pointer or an all-zero record with an empty face name.
BOOL IsLogFontEmpty(const LOGFONT* font);

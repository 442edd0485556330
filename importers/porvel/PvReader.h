#pragma once
// The library that reads Porvel 4.30 export files, as the program links it:
// a cursor over the records of one export file, a dialog that shows the schema
// about to be imported, and the library's own texts (progress and errors of
// an import, by number). It holds at most one reader and one dialog at a time.
// No failure crosses these calls: a failed operation answers 0 or an empty
// text. User-interface thread only.
//
// Texts are zero-terminated Windows-1252 bytes. The caller's text buffers hold
// kImport430TextBufferSize bytes; texts that the library answers lie in its own
// buffer, valid until its next call of the same kind, and are copied at once.

#include <cstddef>

class CWnd;

inline constexpr std::size_t kImport430TextBufferSize = 32000;
inline constexpr std::size_t kImport430StringBufferSize = 255;

// The caller's record of a link: 106 bytes at these offsets on every platform.
struct Import430LinkRecord {
    char firstName[33];  // zero-terminated, at most 32 characters
    char secondName[33];
    char thirdName[34];  // empty when the link has no third object
    short firstType;     // object type codes; 0 when unknown
    short secondType;
    short thirdType;
};
static_assert(sizeof(Import430LinkRecord) == 106);
static_assert(offsetof(Import430LinkRecord, secondName) == 33);
static_assert(offsetof(Import430LinkRecord, thirdName) == 66);
static_assert(offsetof(Import430LinkRecord, firstType) == 100);
static_assert(offsetof(Import430LinkRecord, secondType) == 102);
static_assert(offsetof(Import430LinkRecord, thirdType) == 104);

// Type codes that the reader gives besides those of its vocabulary.
inline constexpr short kImport430Domain = 301;
inline constexpr short kImport430Model = 302;
inline constexpr short kImport430Schema = 52;
inline constexpr short kImport430SousType = 66; // an object of one of the three sub-types
inline constexpr short kImport430SubSchema = 67; // a "SOUS SCHEMA" end of a link

extern "C" {

// Starts reading an export file (the caption becomes the library's
// application name, the window its main window): 1, or 0 when the file cannot
// be opened. Any reader still open is ended first.
int StartImport430(const char* path, const char* caption, CWnd* parent);
void EndImport430();
int EndOfImport430();

int IsObject();
short GetIdObject();
int ReadObject(short* type, char* text);
int ReadCaract(short* code, char* text);
int EndOfObject();
int IsLink();
int ReadLink(short* type, Import430LinkRecord* link);
int EndOfLink();

// The three sub-types (indexes 0 to 2): object types read as activities.
void SetSousType(int index, const char* text);
const char* GetSousType(int index);
const char* GetCurrentSousType();
int GetCurrentIdSousType();

// The dialog that shows the schema to import (template 101 of the library).
void CreateDialogInfoImport(CWnd* parent);
void SetValueDialogInfoImport(short objectType, short caractCode, const char* text);
int ShowDialogInfoImport(); // 1 OK, 2 cancelled
void DestroyDialogInfoImport();

// A text of the library's string table, in its 255-byte buffer.
const char* GetImpexpDLLString(int id);

} // extern "C"

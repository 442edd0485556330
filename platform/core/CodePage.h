#pragma once
// The code pages of the files the program writes and reads besides its own
// Windows-1252.
//
// Scripts written with the "ANSI" option off are in the OEM code page of the
// DOS tools that run them (code page 850); the program's texts are
// Windows-1252. A character that the other code page lacks becomes "?" (the
// typographic quotes, dashes and the euro sign of Windows-1252; the box
// drawing characters of 850), as the system's own conversion did.

#include "platform/core/String.h"

#include <cstddef>
#include <string>
#include <string_view>

CString AnsiToOem(const CString& text);
CString OemToAnsi(const CString& text);

// The encoding of a text file the program reads and writes back. Its own
// files are Windows-1252; a file that is valid UTF-8 and holds a byte above
// 127 was written in UTF-8 (a plain ASCII file reads the same either way).
// UTF-8's byte-order mark, when a file starts with it, stays with the file.
enum class TextEncoding { Windows1252, Utf8, Utf8WithMark };

bool HasUtf8Mark(std::string_view bytes);
// The encoding `bytes` were written in, by the rule above.
TextEncoding GuessTextEncoding(std::string_view bytes);
// The program's text of `bytes` written in `encoding`, the mark taken off.
// A character that Windows-1252 lacks, or a byte that is no UTF-8, becomes
// "?"; `replaced`, when given, gets how many did.
CString DecodeFileText(std::string_view bytes, TextEncoding encoding, size_t* replaced = nullptr);
// The bytes of `text` written in `encoding`. Every character of
// Windows-1252 has its UTF-8: nothing is lost, and the bytes DecodeText
// read (without replacing) come back as they were.
std::string EncodeFileText(const CString& text, TextEncoding encoding);

#pragma once
// The reviewable text form of a DBMS driver, from which the shipped ".VRD"
// files are made. UTF-8, one statement a line:
//
//   # a comment
//   m_strName = "PostgreSQL"          every scalar member, by its name
//   m_nType = 33                      (strings quoted, numbers bare)
//   section 0:1 label 12291 on        a section of a list, in list order,
//   | a line of its text              then its text, one "|" line per line
//   \ an escaped line\x01             ("\" lines: \\ \" \r \n \t \xHH)
//   item 0 "name" label "..." scope 1 condition 8
//   | code                            a trigger code item of kind 0, 1 or 2
//   option 1 "name" "definition"      a storage option record of kind 1 to 4
//
// Lines of a text are joined by CR LF; a text ends where the next statement
// begins. Strings are Windows-1252 in memory and UTF-8 in the text.

#include "platform/core/String.h"

#include <memory>
#include <string>
#include <string_view>

class CDriverSGBD;

// The driver built from `text`; null when the text is malformed, with the
// line and the fault in `error`. Members the text leaves out keep the
// driver's defaults; its creation and modification times are the text's.
std::unique_ptr<CDriverSGBD> ReadDriverText(std::string_view text, std::string* error = nullptr);

// The text form of `driver`: every scalar member, then the sections list by
// list, the code items kind by kind and the option records kind by kind.
std::string WriteDriverText(const CDriverSGBD& driver);

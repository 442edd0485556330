#pragma once
// CMaquettePart: the mock-up part that opens a ".maq" file, before the form:
// the file version, the mock-up stamp, the protection text, the document
// kind and the source model the controls take their data from. The workspace
// reads it alone to list a mock-up file without opening its document; the
// mock-up document reads and writes it in front of its form.
//
// Fields by version: the stamp from 126, the free text from 130, the
// relative model path from 127, the form identifier and the reserved word
// from 142. Writing tests the part's own version, so an older version leaves
// out what it did not have.

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/vrdll/StringIds.h"

class CArchive;

class CMaquettePart {
public:
    // The version written by this program and the newest it reads.
    static constexpr WORD kCurrentVersion = 142;
    // The older versions a Save As can write.
    static constexpr WORD kVersion141 = 141;
    static constexpr WORD kVersion130 = 130;
    static constexpr WORD kVersion128 = 128;
    // The document kind of a mock-up.
    static constexpr WORD kMockupKind = 5;
    // What Read answers: the part was read, or the message that refuses the file.
    enum Result : int {
        kRead = 0,
        kTooNew = kIdsVersionTooNew,
        kNotAMockup = kIdsNotAMockup,
    };

    CMaquettePart() = default;

    // Writes fields 1 to 12 as m_wVersion has them.
    void Write(CArchive& ar) const;
    // Reads fields 1 to 12; the fields a version lacks are left empty or 0
    // (the stamp keeps what it held). A refused file stops at the refusing
    // field. A file cut short raises the archive's end-of-file exception.
    Result Read(CArchive& ar);
    // Reads the part of the regular file at `path`; kNotAMockup for a file
    // that cannot be opened, is not a regular file or is cut short.
    static Result ReadFile(const CString& path, CMaquettePart& part);

    // Fields 1 to 12 in file order.
    WORD m_wVersion = kCurrentVersion;
    DWORD m_dwStamp = 0;
    CString m_strPassword;
    WORD m_wKind = kMockupKind;
    CString m_strText;
    CString m_strSourceModelPath;
    DWORD m_dwSourceModelStamp = 0;
    CString m_strSourceObjectName;
    DWORD m_dwSourceSubModelNumber = 0;
    CString m_strRelativeSourceModelPath;
    CString m_strFormIdentifier;
    DWORD m_dwReserved = 0;
};

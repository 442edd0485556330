#pragma once
// The blocks of a compiled documentation template: each block is a list of
// pieces, literal RTF text or a placeholder naming a characteristic of the
// object being written. Templates and page header/footer files share them;
// generation writes a block once per object through Fill.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

#include <string>

class CDossier;
class CEdition;
class CMessageObject;

// Texts of the string table that the templates use. The block ids are also
// the names shown when a block holds a fault, and are stored in the files.
inline constexpr UINT kIdsBlockHeader = 47000;         // "ENTETE"
inline constexpr UINT kIdsBlockBody = 47001;           // "CORPS"
inline constexpr UINT kIdsBlockFooter = 47002;         // "PIED"
inline constexpr UINT kIdsCompilingTemplate = 47004;   // "Compilation maquette "
inline constexpr UINT kIdsFieldInclude = 47017;        // "{\field{\*\fldinst INCLUDE "
inline constexpr UINT kIdsFieldEnd = 47018;            // "}}"
inline constexpr UINT kIdsBlockPageHeader = 47025;     // "ENTETE DE PAGE"
inline constexpr UINT kIdsBlockPageFooter = 47026;     // "PIED DE PAGE"
inline constexpr UINT kIdsFieldIncludePicture = 47039; // "{\field{\*\fldinst INCLUDEPICTURE "
// The faults a compilation reports.
inline constexpr UINT kIdsNoHeaderKeyword = 1091;
inline constexpr UINT kIdsNoBodyKeyword = 1092;
inline constexpr UINT kIdsNoFooterKeyword = 1093;
inline constexpr UINT kIdsNoEndKeyword = 1094;
inline constexpr UINT kIdsNotRtf = 1095;
inline constexpr UINT kIdsNoPlaceholderEnd = 1096;
inline constexpr UINT kIdsNoPlaceholderStart = 1097;
inline constexpr UINT kIdsUnknownKind = 1098;
inline constexpr UINT kIdsUnknownCharacteristic = 1099;
inline constexpr UINT kIdsBadKindName = 1100;
inline constexpr UINT kIdsBadCharacteristicName = 1101;
inline constexpr UINT kIdsBadLength = 1103;

// One placeholder: a characteristic of an object of a kind, cut to a length
// (0: the whole value).
class CCaracteristique : public CObject {
    DECLARE_SERIAL(CCaracteristique)
public:
    CCaracteristique() = default;
    CCaracteristique(SHORT kind, SHORT code, int position, int length)
        : m_nKind(kind), m_nCode(code), m_nPosition(position), m_nLength(length)
    {
    }

    // Kind, code, then position and length in 16 bits each (read back unsigned).
    void Serialize(CArchive& ar) override;

    SHORT m_nKind = 0;
    SHORT m_nCode = 0;
    int m_nPosition = -1; // of the opening "(*" in the block text; informative
    int m_nLength = 0;
};

// One piece of a block: a placeholder (kind 1) or literal text (kind 0).
class CBlocCaracteristique : public CObject {
    DECLARE_SERIAL(CBlocCaracteristique)
public:
    enum : int { kLiteral = 0, kPlaceholder = 1 };
    // The version written; literal lengths are 32-bit from version 8 on.
    static constexpr WORD kRecordVersion = 32;

    CBlocCaracteristique() = default;
    explicit CBlocCaracteristique(CCaracteristique* placeholder); // owns it
    explicit CBlocCaracteristique(const CString& literal);
    ~CBlocCaracteristique() override;

    CBlocCaracteristique(const CBlocCaracteristique&) = delete;
    CBlocCaracteristique& operator=(const CBlocCaracteristique&) = delete;

    // A versioned record (0xFFFF, version, kind); files without the marker
    // start with the kind and are version 0.
    void Serialize(CArchive& ar) override;

    int GetKind() const { return m_nKind; }
    CCaracteristique* GetPlaceholder() const { return m_pPlaceholder; }
    const CString& GetLiteral() const { return m_strLiteral; }

private:
    int m_nKind = kLiteral;
    CCaracteristique* m_pPlaceholder = nullptr; // owned
    CString m_strLiteral;
};

// One block of a template: its pieces in text order.
class CBlocMaquette : public CObject {
    DECLARE_SERIAL(CBlocMaquette)
public:
    CBlocMaquette() = default;
    // `dossier` is the owner's dossier slot, read when a picture is written.
    CBlocMaquette(const CString& sourcePath, WORD blockId, CDossier* const* dossier);
    ~CBlocMaquette() override;

    CBlocMaquette(const CBlocMaquette&) = delete;
    CBlocMaquette& operator=(const CBlocMaquette&) = delete;

    // The block's text becomes a copy of text[first..last]; the pieces go.
    void SetText(const std::string& text, int first, int last);
    // Cuts the block text into pieces. FALSE after a fault was shown.
    BOOL ScanPlaceholders();
    // Parses the placeholder between the "(*" at `open` and the ")" of its
    // "*)" at `close`, and appends it. FALSE after a fault was shown.
    BOOL ParsePlaceholder(int open, int close);
    void AddLiteralItem(const std::string& text, int first, int last);
    // Appends a piece owning the placeholder, which becomes the last one.
    void AddPlaceholderItem(CCaracteristique* placeholder);
    // Shows the fault of this block in the template error dialog.
    void ReportError(const CString& placeholderText, UINT messageId) const;
    // The block text is only needed while compiling.
    void FreeText()
    {
        m_text.clear();
        m_text.shrink_to_fit();
    }

    // Writes the block for one object (none for a header or footer) to the
    // edition's output file.
    void Fill(CEdition* edition, CMessageObject* object, CObject* other, int index) const;

    // Block id, then the pieces as an object list.
    void Serialize(CArchive& ar) override;

    WORD GetBlockId() const { return m_wBlockId; }
    const CObList& GetItems() const { return m_items; }
    const std::string& GetText() const { return m_text; }
    const CString& GetSourcePath() const { return m_strSourcePath; }

private:
    void RemoveItems();
    CDossier* Dossier() const { return m_ppDossier ? *m_ppDossier : nullptr; }
    void WritePicture(CMessageObject* object, int result) const;

    CObList m_items{10}; // CBlocCaracteristique, owned
    std::string m_text;
    CString m_strSourcePath;
    WORD m_wBlockId = 0;
    CCaracteristique* m_pLastPlaceholder = nullptr; // not owned
    CDossier* const* m_ppDossier = nullptr;
};

// A path as an RTF INCLUDE field (INCLUDEPICTURE for a picture): quoted when
// it holds a blank (unless short names are asked for), its braces escaped and
// its backslashes doubled twice. An empty value stays empty; a path holding
// a double quote cannot stand in a field and gives an empty text.
CString MakeFieldInclude(const CString& value, BOOL picture);
// The path as a field instruction holds it (as above, without the field);
// empty for a path holding a double quote.
CString FieldPath(const CString& value);
// Backslashes and braces get a backslash in front.
CString EscapeRtf(const CString& text);
// Line breaks (CR LF) become "\par ", tabs "\tab ".
CString TextToRtf(const CString& text);

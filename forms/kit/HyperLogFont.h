#pragma once
// The font description of form objects, forms and views: a LOGFONT of its
// own and a pointer to the LOGFONT in use (its own). A height of 0 means no
// font of its own (the form's is used). It has a text form of fourteen
// comma-separated fields, "height,width,escapement,orientation,weight,
// italic,underline,strikeout,charset,outprecision,clipprecision,quality,
// pitchandfamily,face", used by the designer's default fonts and by the
// scripts' Font property, and an archive form that keeps only the fields
// that choose a font.

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CArchive;

// The two default fonts of the kit, as LOGFONT texts.
constexpr UINT kIdsDefaultObjectFont = 26645;
constexpr UINT kIdsDefaultFixedFont = 26646;

class CHyperLogFont : public CObject {
public:
    // A zeroed LOGFONT.
    CHyperLogFont();
    CHyperLogFont(const CHyperLogFont& other);
    // Copies the LOGFONT the other's pointer designates into this one's.
    CHyperLogFont& operator=(const CHyperLogFont& other);
    CHyperLogFont& operator=(const LOGFONT& font);
    ~CHyperLogFont() override = default;

    // Tag version 0; height, weight; italic, underline, pitch and family;
    // face; character set, output and clip precision, quality. Width,
    // escapement, orientation and strike-out are not kept. Reads the older
    // layout without a tag too (the last four bytes behind 0x22222222).
    void Serialize(CArchive& ar) override;

    // Parses the string resource `id`; FALSE when it does not load (nothing
    // changes then) or does not parse.
    virtual BOOL SetFromStringId(UINT id);
    // Zeroes the LOGFONT, reads the thirteen numbers, and takes as face name
    // what follows the last comma (the first character not counted); TRUE
    // only when all thirteen were read and that comma exists. A face longer
    // than the LOGFONT holds is cut.
    virtual BOOL SetFromString(const char* text);
    virtual void Clear();
    // TRUE when the height is 0.
    virtual BOOL IsEmpty() const;

    // The text form.
    CString FormatText() const;

    // Same height, weight, italic, character set, precisions, quality,
    // pitch and family, and face name without regard to case.
    BOOL IsEqual(const CHyperLogFont& other) const;
    bool operator==(const CHyperLogFont& other) const { return IsEqual(other) != FALSE; }

    LOGFONT* GetLogFont() { return m_pLogFont; }
    const LOGFONT* GetLogFont() const { return m_pLogFont; }
    CString GetFaceName() const;

private:
    LOGFONT m_lf;
    LOGFONT* m_pLogFont;
};

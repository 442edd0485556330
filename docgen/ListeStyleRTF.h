#pragma once
// A registry of RTF descriptions: the fonts or the colours that compiled
// documentation templates share. Index i holds font number i (colour i) of
// every generated document; an empty text is a free place. The registry only
// grows, so a description keeps its number across sessions and the templates
// compiled earlier stay valid as long as the registry's file stays with them.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CFile;

class CListeStyleRTF : public CObject {
    DECLARE_SERIAL(CListeStyleRTF)
public:
    CListeStyleRTF() = default;

    void Clear() { m_styles.RemoveAll(); }
    int GetSize() const { return static_cast<int>(m_styles.GetSize()); }
    const CString& GetAt(int index) const { return m_styles[index]; }
    // -1 when no place is free.
    int FirstFreeIndex() const;
    // The first place holding exactly that description, -1 when none.
    int IndexOf(const CString& description) const;

    // A font-table entry ("\f" number, then its description, without braces
    // and ";"): a known description answers its place; a new one keeps the
    // template's number unless another description holds it, then it takes
    // the first free place or the end. TRUE when the number changes. An
    // entry that does not begin with "\f" is left alone (FALSE, -1 and -1).
    BOOL MapFont(const CString& entry, int& oldNumber, int& newNumber);
    // A colour description found at `oldIndex` of a template's table: its
    // place, a new one taking the first free place or the end. TRUE when the
    // index changes.
    BOOL MapColor(const CString& description, int oldIndex, int& newIndex);

    // "{\fonttbl{\f<i><description>;}...}" for every used place.
    void WriteFontTable(CFile& output) const;
    // "{\colortbl;<description>;...}": colour i of the registry is colour i+1
    // of the table, after the automatic colour.
    void WriteColorTable(CFile& output) const;

    // Reads the registry from `fileName` of the documentation templates'
    // directory; an empty file leaves it as it is. FALSE when the file did
    // not open (a missing file silently, another cause reported) or its
    // content could not be read (reported; the registry is unchanged).
    BOOL Load(const CString& fileName);
    // Writes the registry whole to that file; a failure is reported and
    // leaves the file as it was. TRUE when written.
    BOOL Save(const CString& fileName) const;

    void Serialize(CArchive& ar) override;

private:
    // Puts the description at the first free place or at the end.
    int AddAtFreePlace(const CString& description);
    static CString PathOf(const CString& fileName);

    CStringArray m_styles;
};

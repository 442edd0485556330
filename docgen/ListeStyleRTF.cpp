// A font or colour registry file of the templates (encodings of
// platform/core/Archive.cpp; empty: an empty registry):
//   count, then one CString per index: the RTF description, empty for a free place
#include "docgen/ListeStyleRTF.h"

#include "docgen/TemplateText.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cctype>

IMPLEMENT_SERIAL(CListeStyleRTF, CObject, 0)

namespace {
// The registries' archives are read with a small buffer, as they are small.
constexpr int kArchiveBuffer = 512;

// Writes the characters alone, with no terminator or length, so that successive calls join into
// one RTF text.
void WriteText(CFile& output, const CString& text)
{
    output.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}
} // namespace

// Free places come from MapFont, which may store a font beyond the end and so leaves empty texts
// between.
int CListeStyleRTF::FirstFreeIndex() const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_styles[i].IsEmpty())
            return i;
    return -1;
}

int CListeStyleRTF::IndexOf(const CString& description) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_styles[i] == description)
            return i;
    return -1;
}

int CListeStyleRTF::AddAtFreePlace(const CString& description)
{
    int index = FirstFreeIndex();
    if (index < 0)
        index = GetSize();
    m_styles.SetAtGrow(index, description);
    return index;
}

// Splits "\f3\froman Times" into number 3 and description "\froman Times". If that description is
// unknown and place 3 holds another font, it goes to a free place, say 1, and the result is TRUE
// with 3 and 1. With number 7 and only four places it is stored at 7, places 4 to 6 become free,
// and the result is FALSE.
BOOL CListeStyleRTF::MapFont(const CString& entry, int& oldNumber, int& newNumber)
{
    oldNumber = newNumber = -1;
    if (entry.GetLength() < 2 || entry[0] != '\\' || entry[1] != 'f')
        return FALSE;
    int pos = 2;
    int number = 0;
    // A number too long for any real table is cut rather than overflowing.
    while (pos < entry.GetLength() && std::isdigit(static_cast<unsigned char>(entry[pos]))) {
        // "12345678" gives 123456; the digits left over are still passed, so that they stay out of
        // the description.
        if (number < 100000)
            number = number * 10 + (entry[pos] - '0');
        ++pos;
    }
    const CString description = entry.Mid(pos);
    oldNumber = number;
    newNumber = IndexOf(description);
    if (newNumber < 0) {
        if (number < GetSize() && !m_styles[number].IsEmpty())
            newNumber = AddAtFreePlace(description);
        else {
            m_styles.SetAtGrow(number, description);
            newNumber = number;
        }
    }
    return newNumber != oldNumber;
}

// A new colour does not try to keep its template index: with two places, both used, a new colour
// found at index 0 goes to 2.
BOOL CListeStyleRTF::MapColor(const CString& description, int oldIndex, int& newIndex)
{
    newIndex = IndexOf(description);
    if (newIndex < 0)
        newIndex = AddAtFreePlace(description);
    return newIndex != oldIndex;
}

void CListeStyleRTF::WriteFontTable(CFile& output) const
{
    WriteText(output, "{\\fonttbl");
    for (int i = 0; i < GetSize(); ++i) {
        // Each font entry carries its own number, so a free place can be left out without shifting
        // the others.
        if (m_styles[i].IsEmpty())
            continue;
        CString number;
        number.Format("{\\f%d", i);
        WriteText(output, number + m_styles[i] + ";}");
    }
    WriteText(output, "}");
}

void CListeStyleRTF::WriteColorTable(CFile& output) const
{
    WriteText(output, "{\\colortbl;");
    // Colours are numbered by position alone, so a free place still writes its ";". Dropping it
    // would lower the number of each colour after it.
    for (int i = 0; i < GetSize(); ++i)
        WriteText(output, m_styles[i] + ";");
    WriteText(output, "}");
}

void CListeStyleRTF::Serialize(CArchive& ar) { m_styles.Serialize(ar); }

CString CListeStyleRTF::PathOf(const CString& fileName)
{
    CString directory;
    GetConfiguredDirectory(kDirDocTemplates, directory);
    return directory + fileName;
}

BOOL CListeStyleRTF::Load(const CString& fileName)
{
    const CString path = PathOf(fileName);
    CFile file;
    if (!OpenToRead(path, file))
        return FALSE;
    // An empty file has not even a count, and reading one from it would end in an error.
    if (file.GetLength() == 0)
        return TRUE;
    // Read aside first: a damaged file leaves the registry as it was.
    CStringArray read;
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        read.Serialize(ar);
        ar.Close();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return FALSE;
    } catch (const CException& e) {
        e.ReportError();
        return FALSE;
    }
    m_styles.Copy(read);
    return TRUE;
}

BOOL CListeStyleRTF::Save(const CString& fileName) const
{
    const CString path = PathOf(fileName);
    // Serialize serves both directions and is not const; when storing it only reads the array,
    // which permits the cast.
    return StoreWholeArchive(path, kArchiveBuffer,
                             [this](CArchive& ar) { const_cast<CStringArray&>(m_styles).Serialize(ar); });
}

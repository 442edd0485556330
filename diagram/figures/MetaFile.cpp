// A metafile picture in a model file, after its figure part (encodings of
// platform/core/Archive.cpp; the headers are those of platform/draw/MetaFile.cpp):
//   WORD     placeable (non-zero: the placeable header counts)
//   22 bytes placeable header, 18 bytes metafile header
//   the metafile's bytes: twice the header's size in words (header and records)
#include "diagram/figures/MetaFile.h"

#include "foundation/FileUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CMetaFile, CFigure, 0)

namespace {

// Whether the path ends in ".wmf", in any letter case.
BOOL HasWmfExtension(const CString& path)
{
    const int length = path.GetLength();
    if (length < 4)
        return FALSE;
    // The extension belongs to the last component only.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return length - 4 > slash && path.Right(4).CompareNoCase(".wmf") == 0;
}

} // namespace

CMetaFile::CMetaFile() = default;

CMetaFile::~CMetaFile() { DeleteHandle(); }

void CMetaFile::DeleteHandle()
{
    if (m_hMetaFile)
        DeleteMetaFile(m_hMetaFile);
    m_hMetaFile = nullptr;
}

PlaceableMetaHeader CMetaFile::GetPlaceableHeader() const
{
    PlaceableMetaHeader header;
    if (!ReadPlaceableHeader(m_placeable, kPlaceableHeaderBytes, &header))
        header = PlaceableMetaHeader();
    return header;
}

METAHEADER CMetaFile::GetMetaHeader() const
{
    METAHEADER header;
    ReadMetaHeader(m_header, kMetaHeaderBytes, &header);
    return header;
}

void CMetaFile::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_lPlaceable);
        ar.Write(m_placeable, kPlaceableHeaderBytes);
        ar.Write(m_header, kMetaHeaderBytes);
        // The bits are as long as their header says (they were read so).
        if (!m_bits.empty())
            ar.Write(m_bits.data(), static_cast<UINT>(m_bits.size()));
        return;
    }
    WORD placeable = 0;
    ar >> placeable;
    BYTE placeableBytes[kPlaceableHeaderBytes];
    BYTE headerBytes[kMetaHeaderBytes];
    ar.ReadExact(placeableBytes, kPlaceableHeaderBytes);
    ar.ReadExact(headerBytes, kMetaHeaderBytes);
    METAHEADER header;
    ReadMetaHeader(headerBytes, kMetaHeaderBytes, &header);
    // No more bits than the file has left.
    ar.CheckCount(header.mtSize, 2);
    std::vector<BYTE> bits(static_cast<std::size_t>(header.mtSize) * 2);
    if (!bits.empty())
        ar.ReadExact(bits.data(), static_cast<UINT>(bits.size()));
    DeleteHandle();
    m_lPlaceable = placeable;
    std::memcpy(m_placeable, placeableBytes, kPlaceableHeaderBytes);
    std::memcpy(m_header, headerBytes, kMetaHeaderBytes);
    m_bits = std::move(bits);
}

void CMetaFile::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CMetaFile;
    CFigure::Clone(copy, a, b, withIdentity);
    auto* picture = dynamic_cast<CMetaFile*>(*copy);
    if (!picture || picture == this)
        return;
    picture->m_lPlaceable = m_lPlaceable;
    std::memcpy(picture->m_placeable, m_placeable, kPlaceableHeaderBytes);
    std::memcpy(picture->m_header, m_header, kMetaHeaderBytes);
    picture->DeleteHandle();
    picture->m_bits = m_bits;
}

BOOL CMetaFile::BuildHandle()
{
    DeleteHandle();
    if (m_bits.empty())
        return FALSE;
    m_hMetaFile = SetMetaFileBitsEx(static_cast<UINT>(m_bits.size()), m_bits.data());
    return m_hMetaFile != nullptr;
}

BOOL CMetaFile::ImportBytes(const BYTE* data, std::size_t size)
{
    WmfFileLayout layout;
    if (!ParseWmfFile(data, size, &layout))
        return FALSE;
    std::vector<BYTE> bits(data + layout.offset, data + layout.offset + layout.bytes);
    HMETAFILE handle = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
    if (!handle)
        return FALSE;
    PrepareModify();
    DeleteHandle();
    m_hMetaFile = handle;
    m_lPlaceable = layout.placeable ? 1 : 0;
    if (layout.placeable)
        std::memcpy(m_placeable, data, kPlaceableHeaderBytes);
    else
        std::memset(m_placeable, 0, kPlaceableHeaderBytes);
    std::memcpy(m_header, data + layout.offset, kMetaHeaderBytes);
    m_bits = std::move(bits);
    return TRUE;
}

BOOL CMetaFile::ImportFile(const CString& path, BOOL report)
{
    auto refuse = [&] {
        if (report)
            AfxMessageBox(AfxLoadString(kMsgBadFormat), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (!HasWmfExtension(path))
        return refuse();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        if (report)
            ReportFileError(path, error);
        return FALSE;
    }
    std::vector<BYTE> data;
    try {
        // The picture is at most the file: its headers say how much of it to keep.
        data.resize(file.GetLength());
        if (!data.empty() && file.Read(data.data(), static_cast<UINT>(data.size())) != data.size())
            return refuse();
        file.Close();
    } catch (const CFileException& e) {
        file.Abort();
        if (report)
            ReportFileError(path, e);
        return FALSE;
    }
    if (!ImportBytes(data.data(), data.size()))
        return refuse();
    return TRUE;
}

void CMetaFile::Draw(CDC* pDC, BOOL)
{
    if (!pDC || (!m_hMetaFile && !BuildHandle()))
        return;
    if (!m_lPlaceable) {
        // A plain picture plays at its own coordinates; the rectangle is not used.
        const int saved = pDC->SaveDC();
        pDC->SetMapMode(MM_TEXT);
        pDC->PlayMetaFile(m_hMetaFile);
        pDC->RestoreDC(saved);
        return;
    }
    CRect target = GetRect();
    target.NormalizeRect();
    PlayPlaceableMetaFile(*pDC, m_hMetaFile, GetPlaceableHeader(), target);
}

#pragma once
// CMetaFile: a Windows metafile picture imported from a ".WMF" file. The
// whole picture is kept in the model file, so the diagram no longer needs
// the file it came from. A picture with a placeable header is stretched over
// the figure's rectangle; one without plays at its own coordinates.

#include "diagram/Figure.h"
#include "platform/draw/MetaFile.h"
#include "platform/vrdll/StringIds.h"

#include <vector>

class CMetaFile : public CFigure {
    DECLARE_SERIAL(CMetaFile)
public:
    CMetaFile();
    ~CMetaFile() override; // deletes the handle
    CMetaFile(const CMetaFile&) = delete;
    CMetaFile& operator=(const CMetaFile&) = delete;

    // After the figure part: the placeable flag (16 bits), the placeable
    // header (22 bytes, also when there is none), the metafile header (18
    // bytes), then the metafile (twice its size in words).
    void Serialize(CArchive& ar) override;
    // The copy gets its own bits; its handle is built when it is drawn.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void Draw(CDC* pDC, BOOL monochrome) override;

    // Reads the picture of a ".wmf" file (extension in any case), with or
    // without placeable header. FALSE leaves the figure as it was; with
    // `report` the user is told why: the file error when it cannot be read,
    // "Le format du fichier n'est pas valide" when it holds no picture.
    BOOL ImportFile(const CString& path, BOOL report = TRUE);
    // The same from the bytes of such a file; FALSE when they hold no picture.
    BOOL ImportBytes(const BYTE* data, std::size_t size);
    // A handle made from the bits (any previous one deleted); FALSE without
    // bits or when they are no metafile.
    BOOL BuildHandle();

    BOOL IsPlaceable() const { return m_lPlaceable != 0; }
    PlaceableMetaHeader GetPlaceableHeader() const;
    METAHEADER GetMetaHeader() const;
    const std::vector<BYTE>& GetBits() const { return m_bits; }
    // The figure's own handle lookup (by point) stays as it is.
    using CFigure::GetHandle;
    HMETAFILE GetHandle() const { return m_hMetaFile; }

    enum : UINT { kMsgBadFormat = kIdsBadFileFormat };

private:
    void DeleteHandle();

    LONG m_lPlaceable = 0;
    BYTE m_placeable[kPlaceableHeaderBytes] = {};
    BYTE m_header[kMetaHeaderBytes] = {};
    HMETAFILE m_hMetaFile = nullptr;
    std::vector<BYTE> m_bits; // the metafile, starting with its header
};

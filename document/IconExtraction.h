#pragma once
// Icon images read out of icon files (.ico), 16-bit executables (NE) and
// 32-bit executables and libraries (PE, through their resource section), and
// one image written back as a single-image icon file of the icon library.
// Only the images themselves are taken, each recognised by its own bitmap
// header; every file read here is untrusted input.

#include "platform/core/Collections.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/StringIds.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class CIconeBibliotheque;

// One icon image: the bytes exactly as read (bitmap header with twice the
// icon's height, colour table, colour bits, mask bits).
class CImageIcone {
public:
    // The bytes of an image of a supported format (see CLecteurIcones).
    CImageIcone(std::vector<BYTE> bytes, WORD width, WORD height, WORD colours);

    // A display icon at the system icon size; null when it cannot be made.
    HICON CreateIconHandle() const;
    // Writes the image as a one-image icon file `fileName` of the icon
    // directory: a 22-byte header, then the bytes. 0 without an icon
    // directory, or when the file cannot be written whole (reported: the
    // file is then as it was); 1 once written.
    BOOL WriteIconFile(const CString& fileName) const;
    // The same file's bytes, in memory.
    std::vector<BYTE> IconFileBytes() const;

    WORD GetWidth() const { return m_nWidth; }
    WORD GetHeight() const { return m_nHeight; }
    WORD GetColourCount() const { return m_nColours; }
    WORD GetByteSize() const { return static_cast<WORD>(m_bytes.size()); }
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
    WORD m_nWidth;
    WORD m_nHeight;
    WORD m_nColours; // 2 or 16
};

// The reader: one per extraction.
class CLecteurIcones {
public:
    // Messages of the program's string table shown when a file cannot be read.
    enum : UINT {
        kMsgNoMemory = 25224,
        kMsgNoAccess = 25225,
        kMsgCannotRead = 25227,
        kMsgBadFormat = kIdsBadFileFormat,
        kMsgUnsupported = 25229,
        kMsgBadVersion = 25230,
        kMsgBadResources = 25231,
    };
    // What a 16-bit executable may expect of the system at most: the reader
    // stands for the current system.
    static constexpr WORD kSystemVersion = 0x0A00;

    // `result` is emptied and receives one library entry per image read, in
    // file order (the caller owns them). With `discardImages` clear the last
    // image read is kept for the caller (TakeImage).
    CLecteurIcones(CObArray& result, BOOL discardImages);
    ~CLecteurIcones();
    CLecteurIcones(const CLecteurIcones&) = delete;
    CLecteurIcones& operator=(const CLecteurIcones&) = delete;

    // Every image of a supported format in the file: a name ending in "ICO"
    // (any case) is read as an icon file, anything else as an executable.
    // Never throws: after a failure the message has been shown and the result
    // is empty; a file that does not open gives an empty result silently.
    void ExtractFromFile(const CString& path);
    // The same on a file already open (its name tells its kind).
    void ExtractFromOpenFile(CFile& file, const CString& name);

    // The image at `location` × 2^`shift` of the open file, as the library's
    // own icons are read. FALSE after a message; TRUE otherwise, the image
    // (none for an unsupported format) then waits in TakeImage.
    BOOL ReadImageAt(CFile& file, DWORD location, WORD shift);
    std::unique_ptr<CImageIcone> TakeImage() { return std::move(m_pImage); }

private:
    struct Failure {
        UINT message;
    };
    [[noreturn]] static void Fail(UINT message) { throw Failure{message}; }

    void Seek(std::uint64_t position);
    void ReadAt(std::uint64_t position, void* buffer, UINT count);
    void AddOffset(DWORD offset);
    void CollectIconFile();
    void CollectExecutable();
    void CollectNe(DWORD header);
    void CollectPe(DWORD header);
    void CollectPeResources(DWORD directory);
    void ReadImages();
    void ClearResult();

    CObArray& m_result;
    BOOL m_bDiscardImages;
    std::vector<DWORD> m_offsets; // in units of 2^m_nShift
    WORD m_nShift = 0;
    CFile* m_pFile = nullptr;
    std::uint64_t m_nLength = 0;
    DWORD m_nSectionDelta = 0; // resource address minus file offset
    std::unique_ptr<CImageIcone> m_pImage;
};

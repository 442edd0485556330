#pragma once
// The reader of Porvel 4.30 export files: a text file of lines "letter\key\value"
// after a header of seven lines, turned into objects, their characteristics,
// links and the characteristics of links. It goes strictly forward with one
// line of look-ahead: whether the next record is an object, a link or of some
// type is decided on the next line without consuming it.
//
// A read that finds no more line sets the end-of-file flag and throws the
// end-of-file CFileException; the library's exports catch it (PvReader.h).

#include "importers/porvel/PvReader.h"
#include "platform/core/File.h"
#include "platform/core/String.h"

#include <map>
#include <memory>
#include <string>

class CImport430Reader {
public:
    // A line's buffer, terminator included: one read takes at most the rest,
    // and a longer physical line comes as several.
    static constexpr std::size_t kLineBuffer = 1024;
    static constexpr std::size_t kMaxLine = kLineBuffer - 1;
    // Every text handed to the caller fits its buffer, terminator included.
    static constexpr std::size_t kMaxText = kImport430TextBufferSize - 1;

    // Builds the vocabulary tables from the library's texts, opens the file for
    // reading and reads the header. Throws CFileException when the file cannot
    // be opened (or is not a plain file); a header cut short is not a failure.
    explicit CImport430Reader(const CString& path);
    // The same over a file already open (tests and the fuzz target).
    explicit CImport430Reader(std::unique_ptr<CFile> file);
    ~CImport430Reader();
    CImport430Reader(const CImport430Reader&) = delete;
    CImport430Reader& operator=(const CImport430Reader&) = delete;

    bool EndOfFile() const { return m_bEof; }
    bool EndOfObject() const { return m_bEndOfObject; }
    bool EndOfLink() const { return m_bEndOfLink; }
    char Separator() const { return m_separator; }
    bool ConvertsOem() const { return m_bOem; }

    bool IsObject();
    bool IsLink();
    short GetIdObject();
    // Each answers 1 with a record and 0 without; the texts go into the
    // caller's buffers, at most kMaxText characters and a terminator.
    int ReadObject(short& type, char* text);
    int ReadCaract(short& code, char* text);
    int ReadLink(short& type, Import430LinkRecord& link);

    void SetSousType(int index, const CString& text);
    CString GetSousType(int index) const;
    CString GetCurrentSousType() const;
    int GetCurrentIdSousType() const { return m_currentSousType; }

private:
    struct Fields {
        char letter = 0;
        std::string key;
        std::string value;
    };

    void BuildTables();
    void ReadHeader();
    bool ReadPhysicalLine(std::string& line);
    void NextLine();
    void Peek();
    // Peeks; false at the end of the file instead of the failure.
    bool PeekOrEnd();
    bool NextBeginsWith(const char* prefix);
    std::string Token();
    Fields Split(bool trimKey) const;
    Fields Consume(bool trimKey = true);
    int MatchSousType(const std::string& text);
    void AppendBounded(std::string& to, const std::string& text) const;

    std::unique_ptr<CFile> m_file;
    bool m_bEof = false;
    char m_separator = 0;
    std::size_t m_tokenPos = 0;
    std::string m_line;
    bool m_bLookAhead = false;
    bool m_bEndOfObject = false;
    bool m_bEndOfLink = false;
    bool m_bOem = true;
    std::map<std::string, short> m_objectTypes;
    std::map<std::string, short> m_linkTypes;
    std::map<std::string, short> m_caracts;
    std::string m_accumulator;
    std::string m_sousTypes[3];
    int m_currentSousType = -1;
    // Bytes read from the file and not yet taken into a line.
    std::string m_pending;
    std::size_t m_pendingPos = 0;
    bool m_bFileDone = false;
};

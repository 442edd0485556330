#pragma once
// The steps that every RTF file of the documentation goes through before it
// is cut into blocks (templates, page header and footer files): reading it,
// checking that it is RTF, removing its line breaks, and rewriting its font
// and colour numbers onto the application's registries; and the opening and
// whole writing of the documentation's own files.

#include "platform/core/File.h"
#include "platform/core/String.h"

#include <functional>
#include <map>
#include <string>

class CArchive;
class CListeStyleRTF;

// The documentation's own files (registries, compiled templates): opened
// for reading with writing denied to others, a missing file silently FALSE
// and another failure reported.
BOOL OpenToRead(const CString& path, CFile& file);
// Written whole through an archive of `bufferSize` bytes, beside the file
// and renamed over it once complete; a failure is reported and leaves the
// file as it was.
BOOL StoreWholeArchive(const CString& path, int bufferSize, const std::function<void(CArchive&)>& store);

// A file name read from a dossier (a template, a presentation file) names a
// file of its folder only: TRUE for an empty or plain name; any other, one
// that holds a folder or a character no file name has, is refused with a
// message, so that nothing outside the folder is read or written.
BOOL AcceptPlainFileName(const CString& name);

// Reads the whole file into `text`; a file that does not open (no plain file
// among them) or is larger than any template is reported.
BOOL LoadTemplateText(const CString& path, std::string& text);
// The text begins, from its second character, with "\rtf1".
BOOL HasRtfSignature(const std::string& text);
// Removes every line break (CR LF, a lone LF, a lone CR), which RTF readers
// ignore. A break that ends a control word becomes a blank, so that the word
// does not run into what follows; one after a lone backslash (a paragraph
// mark in RTF) becomes "par ".
void RemoveLineBreaks(std::string& text);

// Every `word` immediately followed by a number that `numbers` maps, from
// `start` on and where no letter or digit follows the number, is rewritten
// with the mapped number (each reference once, from the text's own numbers).
void ReplaceControlWord(std::string& text, size_t start, const char* word, const std::map<int, int>& numbers);

// The application's font and colour registries for one compilation: they are
// read again from their files under a lock between running programs, so
// that two programs never give one number two descriptions, and written
// back after each table while the lock is held.
class CTemplateStyles {
public:
    CTemplateStyles() = default;
    ~CTemplateStyles() = default; // the lock goes

    CTemplateStyles(const CTemplateStyles&) = delete;
    CTemplateStyles& operator=(const CTemplateStyles&) = delete;

    // Takes the lock and reads both registries. FALSE (reported) when the
    // lock cannot be taken. Without an application there are no registries
    // and the numbers stay as they are.
    BOOL Begin();
    // The font table whose "\fonttbl" is at `keyword`: its entries join the
    // font registry and the references after the table take their numbers.
    void RewriteFonts(std::string& text, size_t keyword);
    // The same for the colour table at `keyword` ("\colortbl") and the "\cf"
    // references after it.
    void RewriteColors(std::string& text, size_t keyword);

private:
    void SaveRegistries();

    CFileLock m_lock;
    CListeStyleRTF* m_pFonts = nullptr;
    CListeStyleRTF* m_pColors = nullptr;
};

// The registries' files in the templates directory.
inline constexpr const char* kFontRegistryFile = "FONTS.LST";
inline constexpr const char* kColorRegistryFile = "COLORS.LST";

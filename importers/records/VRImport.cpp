/*
 * Gives the record reader a small C interface that keeps its registered callback in a global. The
 * callback has to be registered before an import, since each import builds a fresh reader around
 * the one then in place. Texts come from two embedded tables, each parsed on its first use, and a
 * text found is copied into one shared buffer.
 */
#include "importers/records/VRImport.h"

#include "importers/records/RecordFileReader.h"
#include "platform/vrdll/VRDLL.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

extern const unsigned char vrimport_texts_fr[];
extern const std::size_t vrimport_texts_fr_size;
extern const unsigned char vrimport_texts_en[];
extern const std::size_t vrimport_texts_en_size;

namespace {

ImportRecordFunction g_callback = nullptr;
char g_text[255];

const VRDLLTable& Texts(int language)
{
    static const VRDLLTable french = VRDLLParseTable(
        {reinterpret_cast<const char*>(vrimport_texts_fr), vrimport_texts_fr_size}, nullptr);
    static const VRDLLTable english = VRDLLParseTable(
        {reinterpret_cast<const char*>(vrimport_texts_en), vrimport_texts_en_size}, nullptr);
    return language == VRDLL_ENGLISH ? english : french;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

extern "C" {

ImportRecordFunction VRIMPORT_ActivateVandrelCallbackImportFunction(ImportRecordFunction callback)
{
    g_callback = callback;
    return callback;
}

int VRIMPORT_Import(const char* path, WORD context)
{
    try {
        if (!path)
            return 0;
        // A directory can be opened for reading on POSIX systems, so the kind is checked before
        // the open.
        struct stat status {};
        if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode))
            return 0;
        // Binary mode leaves CR LF as it stands; the reader takes the CR off itself.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
        if (!file)
            return 0;
        CRecordFileReader reader(g_callback, context);
        return reader.ReadAll(file.get()) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

const char* VRIMPORT_GetVRImportDLLString(int id)
{
    try {
        const VRDLLTable& table = Texts(VRDLLGetLanguage());
        auto found = table.find(id);
        if (found == table.end()) {
            // An id the English table lacks is looked up again in the French one.
            const VRDLLTable& french = Texts(VRDLL_FRENCH);
            found = french.find(id);
            if (found == french.end()) {
                g_text[0] = '\0';
                return g_text;
            }
        }
        // A text of 300 bytes is cut to 254, which leaves the last byte of g_text for the zero.
        const size_t length = std::min(found->second.size(), sizeof g_text - 1);
        std::memcpy(g_text, found->second.data(), length);
        g_text[length] = '\0';
    } catch (...) {
        g_text[0] = '\0';
    }
    return g_text;
}
}

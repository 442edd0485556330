// Feeds arbitrary bytes as the schema file of a Porvel 4.30 export of a
// logical model (first byte even) or of a processing model (odd): the import
// places tables and attribute rows, draws referential links, lines work
// stations up around their activities and deletes what stays unplaced.
// Nothing may crash, hang, read past a record or allocate without bound.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "exchange/Import430MGA.h"
#include "exchange/Import430MLR.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/support/model/HostDoubles.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

#define HEADER "E\\EXPORT\\4.30\r\nE\\SEPARATEUR\r\nE\\3\r\nE\\4\r\nE\\5\r\nE\\6\r\nE\\O\\JEU\r\nD\\DOMAINE\\G\r\n"

// Two keyed tables, one referring to the other, and an attribute of no table.
const char kLogical[] = HEADER "M\\MODELE\\M\r\nC\\EXECUTABLE\\Logique\r\nS\\KINDS.SCH\r\n"
                               "O\\TABLE\\CLIENT\r\n"
                               "O\\ATTRIBUT\\NUMCLI\r\nL\\ATT/TAB\r\nX\\ATTRIBUT\\NUMCLI\r\nX\\TABLE\\CLIENT\r\nC\\CLE\\C\r\n"
                               "O\\ATTRIBUT\\NOMCLI\r\nL\\ATT/TAB\r\nX\\ATTRIBUT\\NOMCLI\r\nX\\TABLE\\CLIENT\r\n"
                               "O\\TABLE\\COMMANDE\r\n"
                               "O\\ATTRIBUT\\NUMCDE\r\nL\\ATT/TAB\r\nX\\ATTRIBUT\\NUMCDE\r\nX\\TABLE\\COMMANDE\r\nC\\CLE\\C\r\n"
                               "O\\ATTRIBUT\\NUMCLI\r\nL\\ATT/TAB\r\nX\\ATTRIBUT\\NUMCLI\r\nX\\TABLE\\COMMANDE\r\n"
                               "O\\ATTRIBUT\\SEUL\r\n";

// An actor, a message, a station, a sub-schema and an activity with its legs.
const char kProcessing[] = HEADER "M\\MODELE\\M\r\nC\\EXECUTABLE\\Traitements\r\n"
                                  "O\\ACTIVITE TYPE\\TACHE\r\nL\\DECOMPOSER\r\nX\\MODELE\\STANDARD\r\n"
                                  "X\\ACTIVITE TYPE\\TACHE\r\nC\\ROLE\\1\r\nC\\TYPE TRANS\\Procedure\r\n"
                                  "S\\KINDS.SCH\r\n"
                                  "O\\MESSAGE\\BON\r\n"
                                  "O\\ACTEUR\\CLIENT\r\nL\\EMISSION\r\nX\\ACTEUR\\CLIENT\r\nX\\MESSAGE\\BON\r\n"
                                  "O\\CADRE\\VENTES\r\nO\\SOUS\\SAISIES\r\n"
                                  "O\\TACHE\\SAISIR\r\nL\\EVENEMENT\r\nX\\MESSAGE\\BON\r\nX\\TACHE\\SAISIR\r\n"
                                  "L\\RESULTAT\r\nX\\TACHE\\SAISIR\r\nX\\MESSAGE\\BON\r\n3\\MESSAGE\\OK\r\n";

// New models of the kind asked, each the process's document made new.
class Models : public CDocTemplate {
public:
    Models() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    void SetDefaultTitle(CDocument*) override {}
    CDocument* OpenDocumentFile(LPCTSTR, BOOL) override
    {
        CMessageDoc& document = NewFuzzDocument();
        document.SetModelKind(kind);
        document.ResetToEmptyModel();
        return &document;
    }
    WORD kind = CMessageDoc::kLogical;
};

class Application : public vtest::InstalledApplication {
public:
    CDocTemplate* GetDocTemplate(WORD kind) const override { return kind == models.kind ? &models : nullptr; }
    mutable Models models;
};

void WriteFile(const std::string& path, const void* data, std::size_t size)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// The exports and the schema file in a folder of their own for the process,
// removed at exit (the name is kept where no destructor reaches it).
const std::string& Folder()
{
    static const std::string& folder = *[] {
        static char name[] = "/tmp/fuzz_porvel_schema_kinds_XXXXXX";
        auto* made = new std::string(::mkdtemp(name) ? name : "/tmp");
        WriteFile(*made + "/MLR.EXP", kLogical, sizeof kLogical - 1);
        WriteFile(*made + "/MGA.EXP", kProcessing, sizeof kProcessing - 1);
        std::atexit([] {
            for (const char* file : {"/MLR.EXP", "/MGA.EXP", "/KINDS.SCH"})
                std::remove((Folder() + file).c_str());
            ::rmdir(Folder().c_str());
        });
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CStyleTables tables;
    static Application application;
    static const bool installed = [] {
        SetStyleTables(&tables);
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        // The offer to arrange the tables is declined.
        SetMessageBoxHandler([](const MessageBoxRequest& request) {
            return request.type & MB_YESNO ? IDNO : IDOK;
        });
        return true;
    }();
    (void)installed;
    if (size == 0)
        return 0;
    const bool logical = (data[0] & 1) == 0;
    WriteFile(Folder() + "/KINDS.SCH", data + 1, size - 1);
    application.models.kind = logical ? CMessageDoc::kLogical : CMessageDoc::kProcessing;
    if (logical)
        CImport430MLR(FromNativePath(Folder() + "/MLR.EXP")).Run();
    else
        CImport430MGA(FromNativePath(Folder() + "/MGA.EXP")).Run();
    return 0;
}

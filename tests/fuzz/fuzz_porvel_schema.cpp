// Feeds arbitrary bytes as the schema file of a Porvel 4.30 export of a
// conceptual model: the import places the export's objects from it, draws its
// legs along its points and adds its free texts. Nothing may crash, hang,
// read past a record or allocate without bound.

#include "diagram/FrameHosts.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "exchange/Import430MCD.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Two entities with properties, a relation with a property and three legs, one without an entity.
const char kExport[] = "E\\EXPORT\\4.30\r\nE\\SEPARATEUR\r\nE\\3\r\nE\\4\r\nE\\5\r\nE\\6\r\nE\\O\\JEU\r\n"
                       "D\\DOMAINE\\G\r\nM\\MODELE\\M\r\nC\\EXECUTABLE\\Conceptuel\r\nS\\BASE.SCH\r\n"
                       "O\\INDIVIDU\\CLIENT\r\n"
                       "O\\PROPRIETE\\NUMCLI\r\nL\\IND/PRO\r\nX\\INDIVIDU\\CLIENT\r\nX\\PROPRIETE\\NUMCLI\r\n"
                       "O\\PROPRIETE\\NOMCLI\r\nL\\IND/PRO\r\nX\\INDIVIDU\\CLIENT\r\nX\\PROPRIETE\\NOMCLI\r\n"
                       "O\\INDIVIDU\\COMMANDE\r\n"
                       "O\\PROPRIETE\\NUMCDE\r\nL\\IND/PRO\r\nX\\INDIVIDU\\COMMANDE\r\nX\\PROPRIETE\\NUMCDE\r\n"
                       "O\\RELATION\\PASSER\r\n"
                       "O\\PROPRIETE\\DATECDE\r\nL\\REL/PRO\r\nX\\RELATION\\PASSER\r\nX\\PROPRIETE\\DATECDE\r\n"
                       "O\\PATTE\\P1\r\nL\\REL/PAT\r\nX\\RELATION\\PASSER\r\nX\\PATTE\\P1\r\n"
                       "L\\IND/PAT\r\nX\\INDIVIDU\\CLIENT\r\nX\\PATTE\\P1\r\n"
                       "O\\PATTE\\P2\r\nL\\REL/PAT\r\nX\\RELATION\\PASSER\r\nX\\PATTE\\P2\r\n"
                       "L\\IND/PAT\r\nX\\INDIVIDU\\COMMANDE\r\nX\\PATTE\\P2\r\n"
                       "O\\PATTE\\P3\r\nL\\REL/PAT\r\nX\\RELATION\\PASSER\r\nX\\PATTE\\P3\r\n";

// The model the import fills, as the frame's current one; each of the
// frame's hosts, answering as no frame but for that.
class Frame : public CBubbleHost,
              public CStatusHost,
              public CLibrariesHost,
              public CSettingsHost,
              public CModelViewsHost,
              public CCurrentModelHost,
              public CFileLockHost,
              public CFrameBarsHost,
              public CFrameNotifier {
public:
    void ClearBubbleLines() override {}
    void AddBubbleLine(const CString&) override {}
    void ShowBubbleAt(int, int, const CString&, int) override {}
    void HideBubbleWindow() override {}
    CWnd* GetBubbleWindow() override { return nullptr; }
    BOOL IsBubbleTracking() const override { return FALSE; }
    void SetBubbleTracking(BOOL) override {}
    void EndBubbleTracking() override {}
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CMessageDoc* current = nullptr;
};

// The export and its schema file in a folder of their own for the process,
// removed at exit (the name is kept where no destructor reaches it).
const std::string& Folder()
{
    static const std::string& folder = *[] {
        static char name[] = "/tmp/fuzz_porvel_schema_XXXXXX";
        auto* made = new std::string(::mkdtemp(name) ? name : "/tmp");
        if (std::FILE* f = std::fopen((*made + "/MCD.EXP").c_str(), "wb")) {
            std::fwrite(kExport, 1, sizeof kExport - 1, f);
            std::fclose(f);
        }
        std::atexit([] {
            std::remove((Folder() + "/MCD.EXP").c_str());
            std::remove((Folder() + "/BASE.SCH").c_str());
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
    static Frame frame;
    static const bool installed = [] {
        SetStyleTables(&tables);
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        static CFrameHostsInstallation hosts(&frame);
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
        return true;
    }();
    (void)installed;
    std::FILE* file = std::fopen((Folder() + "/BASE.SCH").c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CMessageDoc& document = NewFuzzDocument();
    document.SetModelKind(CMessageDoc::kConceptual);
    frame.current = &document;
    CImport430MCD(FromNativePath(Folder() + "/MCD.EXP")).Run();
    return 0;
}

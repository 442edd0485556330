#include "docgen/ListDossiers.h"

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EditionLevel.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/MaquetteDocument.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CListDossiers, CLibraryList, 0)

CListDossiers::CListDossiers() : CLibraryList(RUNTIME_CLASS(CDossier)) {}

BOOL CListDossiers::Load(SHORT modelKind)
{
    CString directory;
    if (!GetConfiguredDirectory(kDirDossiers, directory))
        return FALSE;
    CFileFind finder;
    BOOL more = finder.FindFile(directory + "*.DSR");
    const BOOL found = more;
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        auto* dossier = new CDossier;
        dossier->SetFileName(finder.GetFileName());
        try {
            dossier->Load();
        } catch (...) {
            // A damaged file must not leak the dossier; the error still goes
            // up to the command that asked for the list.
            delete dossier;
            throw;
        }
        if (dossier->GetModelKind() == modelKind)
            AddOnce(dossier);
        else
            delete dossier;
    }
    finder.Close();
    return found;
}

CDossier* CListDossiers::FindByName(const CString& name) const
{
    POSITION pos = m_list.GetHeadPosition();
    while (pos) {
        auto* dossier = static_cast<CDossier*>(m_list.GetNext(pos));
        if (dossier->GetName() == name)
            return dossier;
    }
    return nullptr;
}

// --- The shipped dossiers ------------------------------------------------------------------

namespace {

// The levels the shipped templates serve: edition code, then the level's
// kind, relation code and depth (the root is kind/0 at depth 0).
struct ShippedLevel {
    SHORT edition;
    SHORT kind;
    SHORT relation;
    SHORT depth;
    const char* file;
};
const ShippedLevel kShippedLevels[] = {
    // ENTITE Fiche and Liste: the entity, its identifiers, its properties, its relations.
    {1, 1, 0, 0, "entite-fiche.rtf"},
    {1, 4, 6, 1, "identifiants.rtf"},
    {1, 4, 1, 1, "proprietes.rtf"},
    {1, 2, 2, 1, "relations-entite.rtf"},
    {2, 1, 0, 0, "entites-liste.rtf"},
    {2, 4, 6, 1, "identifiants.rtf"},
    // RELATION Fiche and Liste: the relation, its entities, its properties.
    {3, 2, 0, 0, "relation-fiche.rtf"},
    {3, 1, 3, 1, "entites-relation.rtf"},
    {3, 4, 4, 1, "proprietes.rtf"},
    {4, 2, 0, 0, "relations-liste.rtf"},
    {4, 1, 3, 1, "entites-relation.rtf"},
    // TABLE Fiche and Liste: the table, its primary key and its attributes.
    {22, 5, 0, 0, "table-fiche.rtf"},
    {22, 7, 30, 1, "cle-primaire.rtf"},
    {22, 6, 32, 2, "attributs-cle.rtf"},
    {22, 6, 29, 1, "attributs.rtf"},
    {23, 5, 0, 0, "tables-liste.rtf"},
    {23, 6, 29, 1, "attributs.rtf"},
};
constexpr const char* kShippedPages = "entete-pied.rtf";

// The dossiers: the model kind and the editions generated, in order.
struct ShippedDossier {
    SHORT modelKind;
    std::initializer_list<SHORT> order;
};
const ShippedDossier kShippedDossiers[] = {{1, {2, 4}}, {3, {23}}};

// The directory of a kind (the program's own when none is configured), made when missing.
BOOL ShippedTarget(int kind, CString& directory)
{
    return GetConfiguredDirectory(kind, directory) && EnsureDirectory(directory, TRUE);
}

BOOL HoldsDossierFile(const CString& directory)
{
    CFileFind finder;
    BOOL more = finder.FindFile(directory + "*.DSR");
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            return TRUE;
    }
    return FALSE;
}

} // namespace

int CListDossiers::InstallShipped(const CString& shippedDirectory)
{
    CString shipped = shippedDirectory;
    if (!shipped.IsEmpty() && shipped[shipped.GetLength() - 1] != '/')
        shipped += "/";
    if (!FileExists(shipped + kShippedPages))
        return 0;
    CString dossiers, templates, documents;
    if (!ShippedTarget(kDirDossiers, dossiers) || HoldsDossierFile(dossiers)
        || !ShippedTarget(kDirDocTemplates, templates) || !ShippedTarget(kDirDocuments, documents))
        return 0;

    // Each template once, compiled where it was copied.
    std::vector<std::string> done;
    for (const ShippedLevel& level : kShippedLevels) {
        if (std::find(done.begin(), done.end(), level.file) != done.end())
            continue;
        done.push_back(level.file);
        if (!CopyShippedFile(shipped + level.file, templates))
            continue;
        CMaquetteDocument maquette(level.file, nullptr);
        if (maquette.Compile())
            maquette.SaveCompiled();
    }
    if (CopyShippedFile(shipped + kShippedPages, documents)) {
        CEntetePiedDocument pages(kShippedPages, nullptr);
        if (pages.Compile())
            pages.SaveCompiled();
    }

    int written = 0;
    for (const ShippedDossier& shippedDossier : kShippedDossiers) {
        CDossier dossier(AfxLoadString(kIdsStandardDossier), shippedDossier.modelKind);
        dossier.m_strHeaderFooterFile = kShippedPages;
        for (const ShippedLevel& level : kShippedLevels) {
            CEdition* edition = dossier.FindEdition(level.edition);
            const POSITION at = edition ? edition->FindLevel(level.kind, level.relation, level.depth) : nullptr;
            if (at)
                static_cast<CNiveauEdition*>(edition->GetLevels().GetAt(at))->m_strTemplateFile = level.file;
        }
        for (SHORT code : shippedDossier.order)
            if (CEdition* edition = dossier.FindEdition(code))
                dossier.SetEditionIncluded(edition, TRUE);
        if (dossier.Save())
            ++written;
    }
    return written;
}

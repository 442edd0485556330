/*
 * Holds one level of an edition's tree, with its sort order, its inclusion flags and the template
 * that writes it. The edition sets the level's dossier and then calls LoadTemplate; the level owns
 * the resulting template until FreeTemplate or its destructor deletes it. Levels and sort orders
 * are archived field by field without names, so reading must follow the order of writing exactly.
 */
#include "docgen/EditionLevel.h"

#include "docgen/MaquetteDocument.h"
#include "docgen/TemplateText.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

IMPLEMENT_SERIAL(CClassement, CObject, 0)
IMPLEMENT_SERIAL(CNiveauEdition, CObject, 0)

namespace {

// Flags are stored as words and read back unsigned.
WORD ToWord(int value) { return static_cast<WORD>(value); }

// Values come back as 0 to 65535: a flag of 1 survives, but a stored -1 would return as 65535.
int ReadWord(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}

// The compiled form of a template: its name with the extension "BIN".
CString CompiledTemplateName(const CString& name)
{
    // A dot counts as an extension only after the last separator: "fiche.mod" gives "fiche.BIN",
    // while "v1.2\fiche" keeps its folder and gives "v1.2\fiche.BIN".
    const int dot = name.ReverseFind('.');
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    return (dot > slash ? name.Left(dot) : name) + ".BIN";
}

} // namespace

// --- Sort order ------------------------------------------------------------------------

void CClassement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_wCode << ToWord(m_bByCharacteristic) << ToWord(m_bAscending);
        return;
    }
    ar >> m_wCode;
    m_bByCharacteristic = ReadWord(ar);
    m_bAscending = ReadWord(ar);
}

void CClassement::CopyFrom(const CClassement& other)
{
    m_bByCharacteristic = other.m_bByCharacteristic;
    m_wCode = other.m_wCode;
    m_bAscending = other.m_bAscending;
}

// --- Level -----------------------------------------------------------------------------

CNiveauEdition::CNiveauEdition(SHORT kind, WORD labelId, SHORT relationCode, WORD titleId, int depth,
                               CDossier* dossier)
    : m_nKind(kind), m_nRelationCode(relationCode), m_nLabelId(labelId), m_nTitleId(titleId), m_nDepth(depth),
      m_pDossier(dossier)
{
}

CNiveauEdition::~CNiveauEdition() { FreeTemplate(); }

// An empty or refused name returns FALSE and leaves any earlier template in place. If loading the
// compiled form fails, the new template object stays attached until it is freed.
BOOL CNiveauEdition::LoadTemplate()
{
    if (m_strTemplateFile.IsEmpty() || !AcceptPlainFileName(m_strTemplateFile))
        return FALSE;
    FreeTemplate();
    // The template reaches the dossier through the level's slot, set by the edition.
    m_pTemplate = new CMaquetteDocument(m_strTemplateFile, &m_pDossier);
    return m_pTemplate->LoadCompiled();
}

// Resetting the pointer makes a second call harmless, as when the destructor follows an explicit
// release.
void CNiveauEdition::FreeTemplate()
{
    delete m_pTemplate;
    m_pTemplate = nullptr;
}

void CNiveauEdition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nKind << m_nRelationCode << m_nLabelId << m_nTitleId << ToWord(m_nDepth) << m_strTemplateFile;
        ar << ToWord(m_bIncluded) << ToWord(m_nReserved) << ToWord(m_bAnnotation) << ToWord(m_bAssociatedFile)
           << ToWord(m_bFreeText) << ToWord(m_bUsesDossierInclusion) << ToWord(m_bUsesDossierSort);
    } else {
        ar >> m_nKind >> m_nRelationCode >> m_nLabelId >> m_nTitleId;
        m_nDepth = ReadWord(ar);
        ar >> m_strTemplateFile;
        m_bIncluded = ReadWord(ar);
        m_nReserved = ReadWord(ar);
        m_bAnnotation = ReadWord(ar);
        m_bAssociatedFile = ReadWord(ar);
        m_bFreeText = ReadWord(ar);
        m_bUsesDossierInclusion = ReadWord(ar);
        m_bUsesDossierSort = ReadWord(ar);
    }
    // The sort order follows the level's own fields in both directions.
    m_sort.Serialize(ar);
}

// Only checks that the compiled file can be opened; its content is not read and m_pTemplate plays
// no part.
BOOL CNiveauEdition::IsTemplateReady() const
{
    if (m_strTemplateFile.IsEmpty())
        return FALSE;
    CString directory;
    GetConfiguredDirectory(kDirDocTemplates, directory);
    const CString path = directory + CompiledTemplateName(m_strTemplateFile);
    CFile file;
    if (!OpenToRead(path, file))
        return FALSE;
    file.Close();
    return TRUE;
}

// A null target receives a new level, which the caller must delete, with no dossier and no loaded
// template. An existing target keeps its kind, labels, relation and depth and takes over only the
// settings.
void CNiveauEdition::CopyTo(CNiveauEdition*& target) const
{
    if (!target)
        target = new CNiveauEdition(m_nKind, m_nLabelId, m_nRelationCode, m_nTitleId, m_nDepth, nullptr);
    target->m_strTemplateFile = m_strTemplateFile;
    target->m_bIncluded = m_bIncluded;
    target->m_nReserved = m_nReserved;
    target->m_bUsesDossierSort = m_bUsesDossierSort;
    target->m_sort.CopyFrom(m_sort);
    target->m_bUsesDossierInclusion = m_bUsesDossierInclusion;
    target->m_bAnnotation = m_bAnnotation;
    target->m_bAssociatedFile = m_bAssociatedFile;
    target->m_bFreeText = m_bFreeText;
}

// The editions of every documentable kind: object type, codes and labels,
// and the default level trees ("depth:kind/relation (label id, title id)").

#include "docgen/Edition.h"

#include "docgen/Dossier.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Activite.h"
#include "platform/vrdll/StringTable.h"

#define VR_IMPLEMENT_EDITION(cls, base, type, recordCode, recordLabel, listLabel, root, tree)         \
    IMPLEMENT_SERIAL(cls, base, 0)                                                                     \
    cls::cls() { m_nObjectType = type; }                                                               \
    cls::cls(SHORT code, CDossier* dossier)                                                            \
    {                                                                                                  \
        m_pDossier = dossier;                                                                          \
        InitWithCode(type, code, recordCode, recordLabel, listLabel);                                  \
    }                                                                                                  \
    void cls::CreateDefaultLevels()                                                                    \
    {                                                                                                  \
        AppendLevels(root);                                                                            \
        AppendLevels(tree);                                                                            \
    }

// --- Sub-model sheet: always a record, no object of its own ------------------------------

IMPLEMENT_SERIAL(CEditionSchema, CEdition, 0)

CEditionSchema::CEditionSchema() { m_bRecordMode = TRUE; }

CEditionSchema::CEditionSchema(SHORT code, CDossier* dossier)
{
    m_pDossier = dossier;
    m_nObjectType = 5;
    m_nCode = code;
    m_bRecordMode = TRUE;
    m_wLabelId = 48006;
    m_strLabel = AfxLoadString(m_wLabelId);
    CreateDefaultLevels();
}

void CEditionSchema::CreateDefaultLevels() { AppendLevels("0:52/0 (45005, 0)"); }

// --- Conceptual models -------------------------------------------------------------------

VR_IMPLEMENT_EDITION(CEditionEntite, CEdition, 1, 1, 48000, 48001, "0:1/0 (45000, 0)",
    "1:17/10 (45018, 49009); 2:1/9 (45000, 49013); 2:15/13 (45021, 49012); 1:17/16 (45018, 49015); "
    "2:1/9 (45000, 49013); 2:15/13 (45021, 49012); 1:1/5 (45000, 49004); 1:4/6 (45002, 49005); "
    "1:4/1 (45002, 49000); 2:54/7 (45008, 49006); 1:71/77 (20249, 49050); 1:2/2 (45001, 49001); "
    "2:1/3 (45000, 49002); 1:13/26 (45024, 49027); 2:1/25 (45000, 49025); 2:2/27 (45001, 49026); "
    "1:14/26 (45023, 49027); 2:1/25 (45000, 49025); 2:2/27 (45001, 49026); 1:20/82 (45022, 20253)")

VR_IMPLEMENT_EDITION(CEditionRelation, CEdition, 2, 3, 48002, 48003, "0:2/0 (45001, 0)",
    "1:1/3 (45000, 49002); 1:13/28 (45024, 49028); 2:1/25 (45000, 49025); 2:2/27 (45001, 49026); "
    "1:14/28 (45023, 49028); 2:1/25 (45000, 49025); 2:2/27 (45001, 49026); 1:18/12 (45018, 49010); "
    "2:2/11 (45001, 49014); 2:15/13 (45021, 49012); 1:18/18 (45018, 49016); 2:2/11 (45001, 49014); "
    "2:15/13 (45021, 49012); 1:4/4 (45002, 49003); 2:54/7 (45008, 49006); 1:71/77 (20249, 49050); "
    "1:20/83 (45022, 20253)")

VR_IMPLEMENT_EDITION(CEditionPropriete, CEdition, 4, 5, 48004, 48005, "0:4/0 (45002, 0)",
    "1:54/7 (45008, 49006); 1:4/8 (45002, 49007); 1:58/19 (45018, 49019); 1:20/22 (45022, 49022); "
    "1:34/91 (46075, 46077); 1:35/99 (46078, 46080)")

VR_IMPLEMENT_EDITION(CEditionInformation, CEdition, 12, 8, 48007, 48008, "0:12/0 (45006, 0)",
    "1:54/7 (45008, 49006); 1:12/8 (45006, 49007); 1:20/22 (45022, 49022); 1:20/114 (45022, 49060); "
    "1:20/115 (45022, 49061); 1:20/116 (45022, 49062); 1:20/117 (45022, 49063); 1:34/93 (46075, 46077); "
    "1:35/101 (46078, 46080)")

VR_IMPLEMENT_EDITION(CEditionHeritageEntite, CEdition, 17, 10, 48013, 48014, "0:17/0 (45018, 0)",
    "1:15/13 (45021, 49012); 1:1/9 (45000, 49013)")

VR_IMPLEMENT_EDITION(CEditionHeritageRelation, CEdition, 18, 12, 48015, 48016, "0:18/0 (45018, 0)",
    "1:2/11 (45001, 49014); 1:15/13 (45021, 49012)")

VR_IMPLEMENT_EDITION(CEditionRegle, CEdition, 20, 14, 48017, 48018, "0:20/0 (45022, 0)",
    "1:4/21 (45002, 49021); 1:12/21 (45006, 49021); 1:20/23 (45022, 49023); 1:20/24 (45022, 49024); "
    "1:58/20 (45018, 49020); 1:1/87 (45000, 20254); 1:2/86 (45001, 20254)")

VR_IMPLEMENT_EDITION(CEditionContrainteInterRelations, CEdition, 14, 16, 48019, 48020, "0:14/0 (45021, 0)",
    "1:1/25 (45000, 49025); 1:2/27 (45001, 49026)")

VR_IMPLEMENT_EDITION(CEditionContrainteSpecialisation, CEdition, 15, 18, 48023, 48024, "0:15/0 (45021, 0)",
    "1:58/14 (45018, 49011); 1:1/25 (45000, 49025); 1:2/27 (45001, 49026)")

VR_IMPLEMENT_EDITION(CEditionContrainteUnicite, CEdition, 13, 20, 48021, 48022, "0:13/0 (45021, 0)",
    "1:1/25 (45000, 49025); 1:2/27 (45001, 49026)")

VR_IMPLEMENT_EDITION(CEditionVueExterne, CEdition, 34, 54, 48025, 48026, "0:34/0 (46075, 0)",
    "1:4/88 (45002, 46076); 1:12/90 (45006, 46076); 1:35/94 (46078, 46076); 2:4/95 (45002, 46079); "
    "2:12/97 (45006, 46079); 2:35/102 (46078, 46080); 2:35/98 (46078, 46079); 3:4/95 (45002, 46079); "
    "3:12/97 (45006, 46079); 3:35/102 (46078, 46080); 3:35/98 (46078, 46079)")

VR_IMPLEMENT_EDITION(CEditionGroupe, CEdition, 35, 56, 48027, 48028, "0:35/0 (46078, 0)",
    "1:34/103 (46075, 46080); 1:4/95 (45002, 46079); 1:12/97 (45006, 46079); 1:35/102 (46078, 46080); "
    "1:35/98 (46078, 46079); 2:4/95 (45002, 46079); 2:12/97 (45006, 46079); 2:35/102 (46078, 46080); "
    "2:35/98 (46078, 46079); 3:4/95 (45002, 46079); 3:12/97 (45006, 46079); 3:35/102 (46078, 46080)")

// --- Logical models ----------------------------------------------------------------------

VR_IMPLEMENT_EDITION(CEditionTable, CEdition, 5, 22, 48009, 48010, "0:5/0 (45010, 0)",
    "1:38/125 (46092, 49071); 2:39/126 (46093, 49072); 1:7/30 (45012, 35006); 2:6/32 (45011, 35009); "
    "1:8/33 (35007, 35023); 2:6/34 (45011, 35024); 2:5/35 (45010, 35012); 1:5/128 (45010, 49080); "
    "1:10/36 (35013, 35014); 2:6/37 (45011, 35015); 1:6/29 (45011, 49008); 2:54/31 (45008, 35008); "
    "1:71/77 (20249, 49050); 1:20/84 (45022, 20253); 1:36/113 (5180, 49058)")

VR_IMPLEMENT_EDITION(CEditionAttribut, CEdition, 6, 24, 48011, 48012, "0:6/0 (45011, 0)",
    "1:54/31 (45008, 35008); 1:6/38 (45011, 35016); 1:7/39 (45012, 35017); 2:5/40 (45010, 35018); "
    "1:8/41 (35007, 35019); 2:5/42 (45010, 35020); 1:10/43 (35013, 35021); 1:20/46 (45022, 49030); "
    "1:34/92 (46075, 46077); 1:35/100 (46078, 46080); 1:36/112 (5180, 49059)")

VR_IMPLEMENT_EDITION(CEditionRegleMlr, CEdition, 20, 14, 48017, 48018, "0:20/0 (45022, 0)",
    "1:6/45 (45011, 49029); 1:12/21 (45006, 49021); 1:12/118 (45006, 49064); 1:12/119 (45006, 49065); "
    "1:12/120 (45006, 49066); 1:12/121 (45006, 49067); 1:20/23 (45022, 49023); 1:20/24 (45022, 49024); "
    "1:5/85 (45010, 20254); 1:37/107 (46081, 46085)")

VR_IMPLEMENT_EDITION(CEditionVueExterneMlr, CEdition, 34, 54, 48025, 48026, "0:34/0 (46075, 0)",
    "1:6/89 (45011, 46076); 1:12/90 (45006, 46076); 1:35/94 (46078, 46076); 2:6/96 (45011, 46079); "
    "2:12/97 (45006, 46079); 2:35/102 (46078, 46080); 2:35/98 (46078, 46079); 3:6/96 (45011, 46079); "
    "3:12/97 (45006, 46079); 3:35/102 (46078, 46080); 3:35/98 (46078, 46079)")

VR_IMPLEMENT_EDITION(CEditionGroupeMlr, CEdition, 35, 56, 48027, 48028, "0:35/0 (46078, 0)",
    "1:34/103 (46075, 46080); 1:6/96 (45011, 46079); 1:12/97 (45006, 46079); 1:35/102 (46078, 46080); "
    "1:35/98 (46078, 46079); 2:6/96 (45011, 46079); 2:12/97 (45006, 46079); 2:35/102 (46078, 46080); "
    "2:35/98 (46078, 46079); 3:6/96 (45011, 46079); 3:12/97 (45006, 46079); 3:35/102 (46078, 46080)")

VR_IMPLEMENT_EDITION(CEditionVueSql, CEdition, 36, 60, 48029, 48030, "0:36/0 (5180, 0)",
    "1:6/108 (45011, 49056); 1:36/109 (5180, 49057); 1:5/110 (45010, 49057); 1:36/111 (5180, 49058)")

VR_IMPLEMENT_EDITION(CEditionStorage, CEdition, 38, 62, 48031, 48032, "0:38/0 (46094, 0)",
    "1:5/122 (45010, 49068); 1:38/123 (46092, 49069); 1:38/124 (46092, 49070); 1:39/126 (46093, 49072)")

#define VR_MOCKUP_TREE                                                                                 \
    "1:75/134 (20095, 20096); 1:94/134 (20092, 20096); 2:95/134 (20090, 20096); 1:90/134 (20093, 20096); " \
    "2:75/134 (20095, 20096); 2:94/134 (20092, 20096); 3:95/134 (20090, 20096); 2:90/134 (20093, 20096); " \
    "3:75/134 (20095, 20096); 3:94/134 (20092, 20096); 4:95/134 (20090, 20096)"

VR_IMPLEMENT_EDITION(CEditionMaquetteMLR, CEdition, 73, 65, 48034, 48035, "0:73/0 (49084, 0)", VR_MOCKUP_TREE)

// --- Processing models -------------------------------------------------------------------

VR_IMPLEMENT_EDITION(CEditionMessage, CEdition, 61, 26, 20025, 20026, "0:61/0 (20027, 0)",
    "1:62/52 (20035, 20043); 1:62/53 (20035, 20044); 1:64/52 (46012, 20043); 1:64/53 (46012, 20044); "
    "1:66/52 (20094, 20043); 1:66/53 (20094, 20044); 1:34/104 (46075, 20048); 2:4/88 (45002, 46076); "
    "2:6/96 (45011, 46079); 2:12/90 (45006, 46076); 2:35/94 (46078, 46076); 3:4/95 (45002, 46079); "
    "3:6/96 (45011, 46079); 3:12/97 (45006, 46079); 3:35/102 (46078, 46080); 3:35/98 (46078, 46079)")

VR_IMPLEMENT_EDITION(CEditionUniteActive, CEdition, 62, 28, 20036, 20037, "0:62/0 (20035, 0)",
    "1:61/50 (20027, 20045); 2:62/53 (20035, 20044); 2:64/53 (46012, 20044); 2:66/53 (20094, 20044); "
    "1:61/51 (20027, 20046); 2:62/52 (20035, 20043); 2:64/52 (46012, 20043); 2:66/52 (20094, 20043)")

VR_IMPLEMENT_EDITION(CEditionDomaine, CEdition, 64, 30, 20061, 20062, "0:64/0 (46012, 0)",
    "1:61/50 (20027, 20045); 2:62/53 (20035, 20044); 2:64/53 (46012, 20044); 2:66/53 (20094, 20044); "
    "1:61/51 (20027, 20046); 2:62/52 (20035, 20043); 2:64/52 (46012, 20043); 2:66/52 (20094, 20043); "
    "1:66/69 (20094, 20211)")

VR_IMPLEMENT_EDITION(CEditionActivite, CEdition, 66, 32, 20092, 20093, "0:66/0 (20094, 0)",
    "1:66/67 (20094, 20209); 1:64/68 (46012, 20210); 1:61/51 (20027, 20046); 2:62/52 (20035, 20043); "
    "2:64/52 (46012, 20043); 2:66/52 (20094, 20043); 1:71/78 (20249, 49053); 1:66/65 (20094, 20207); "
    "1:69/73 (20205, 20219); 1:20/70 (45022, 20212); 1:67/72 (20204, 20218); 2:70/76 (20222, 20223); "
    "1:73/132 (49084, 49082); 1:61/50 (20027, 20045); 2:62/53 (20035, 20044); 2:64/53 (46012, 20044); "
    "2:66/53 (20094, 20044); 1:71/79 (20249, 49054); 1:66/64 (20094, 20206); 1:66/66 (20094, 20208)")

VR_IMPLEMENT_EDITION(CEditionSousSchema, CEdition, 67, 48, 20244, 20245, "0:67/0 (20204, 0)",
    "1:66/74 (20094, 20220); 2:70/76 (20222, 20223)")

VR_IMPLEMENT_EDITION(CEditionRegleMGA, CEditionRegle, 20, 14, 48017, 48018, "0:20/0 (45022, 0)",
    "1:20/23 (45022, 49023); 1:20/24 (45022, 49024); 1:12/21 (45006, 49021); 1:66/71 (20094, 20217)")

VR_IMPLEMENT_EDITION(CEditionPoste, CEdition, 69, 50, 20246, 20247, "0:69/0 (20205, 0)", "1:66/75 (20094, 20221)")

VR_IMPLEMENT_EDITION(CEditionEtat, CEdition, 71, 52, 19528, 19529, "0:71/0 (20249, 0)",
    "1:66/80 (20094, 49051); 1:66/81 (20094, 49052)")

VR_IMPLEMENT_EDITION(CEditionMaquetteMGA, CEdition, 73, 65, 48034, 48035, "0:73/0 (49084, 0)", VR_MOCKUP_TREE)

// --- Collection of the documented objects ----------------------------------------------

// The objects of the edition's type in the document's scope, from the root level.
#define VR_COLLECT_EDITION(cls) \
    void cls::CollectAndWrite(CResultatRequete* objects) { CollectAndWriteObjects(objects); }

VR_COLLECT_EDITION(CEditionEntite)
VR_COLLECT_EDITION(CEditionRelation)
VR_COLLECT_EDITION(CEditionHeritageEntite)
VR_COLLECT_EDITION(CEditionHeritageRelation)
VR_COLLECT_EDITION(CEditionRegle)
VR_COLLECT_EDITION(CEditionRegleMGA)
VR_COLLECT_EDITION(CEditionRegleMlr)
VR_COLLECT_EDITION(CEditionContrainteInterRelations)
VR_COLLECT_EDITION(CEditionContrainteSpecialisation)
VR_COLLECT_EDITION(CEditionContrainteUnicite)
VR_COLLECT_EDITION(CEditionVueExterne)
VR_COLLECT_EDITION(CEditionVueExterneMlr)
VR_COLLECT_EDITION(CEditionGroupe)
VR_COLLECT_EDITION(CEditionGroupeMlr)
VR_COLLECT_EDITION(CEditionTable)
VR_COLLECT_EDITION(CEditionVueSql)
VR_COLLECT_EDITION(CEditionStorage)
VR_COLLECT_EDITION(CEditionMaquetteMLR)
VR_COLLECT_EDITION(CEditionMaquetteMGA)
VR_COLLECT_EDITION(CEditionMessage)
VR_COLLECT_EDITION(CEditionUniteActive)
VR_COLLECT_EDITION(CEditionDomaine)
VR_COLLECT_EDITION(CEditionSousSchema)
VR_COLLECT_EDITION(CEditionPoste)
VR_COLLECT_EDITION(CEditionEtat)

namespace {

// The data items' lists: a list shows each composed item under its parts.
void CollectItemList(CEdition* edition, CMessageDoc* document, CResultatRequete* objects)
{
    if (document)
        document->CollectQueryObjects(static_cast<WORD>(edition->GetObjectType()), objects);
    if (!edition->IsRecordMode())
        CEditionPropriete::InsertComponents(objects);
    edition->WriteLevel(objects, TRUE, 0);
}

void InsertComponentsAfter(CResultatRequete* objects, POSITION& after, const CDataItem* item)
{
    for (int at = item->GetFirstComponentPos(); at >= 0;)
        if (CDataItem* component = item->GetNextComponent(at)) {
            after = objects->InsertAfter(after, component);
            InsertComponentsAfter(objects, after, component);
        }
}

} // namespace

void CEditionPropriete::CollectAndWrite(CResultatRequete* objects) { CollectItemList(this, GetDocument(), objects); }
void CEditionInformation::CollectAndWrite(CResultatRequete* objects) { CollectItemList(this, GetDocument(), objects); }
void CEditionAttribut::CollectAndWrite(CResultatRequete* objects) { CollectItemList(this, GetDocument(), objects); }

void CEditionPropriete::InsertComponents(CResultatRequete* objects)
{
    CObList& results = objects->GetResults();
    BOOL removed = FALSE;
    for (POSITION pos = results.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        auto* object = static_cast<CMessageObject*>(results.GetNext(pos));
        if (object->GetItemClass() != 0) {
            results.RemoveAt(here);
            removed = TRUE;
        }
    }
    if (!removed)
        return;
    for (POSITION pos = results.GetHeadPosition(); pos;) {
        POSITION after = pos;
        auto* item = DYNAMIC_DOWNCAST(CDataItem, results.GetNext(pos));
        if (item)
            InsertComponentsAfter(objects, after, item);
        pos = after;
        results.GetNext(pos);
    }
}

void CEditionActivite::CollectAndWrite(CResultatRequete* objects)
{
    if (CMessageDoc* document = GetDocument())
        document->CollectQueryObjects(static_cast<WORD>(m_nObjectType), objects);
    if (!m_strFilter.IsEmpty()) {
        CObList& results = objects->GetResults();
        for (POSITION pos = results.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            auto* activity = DYNAMIC_DOWNCAST(CActivite, results.GetNext(pos));
            if (!activity || activity->GetPrefix() != m_strFilter)
                results.RemoveAt(here);
        }
    }
    WriteLevel(objects, TRUE, 0);
}

void CEditionSchema::CollectAndWrite(CResultatRequete* objects)
{
    (void)objects;
    WriteSubModelSheet();
}

void CEditionSchema::WriteSubModelSheet()
{
    CNiveauEdition* level = TakeSpecialLevel();
    if (!level)
        return;
    StatusProgressBegin(AfxLoadString(kIdsGeneratingEdition) + m_strLabel, 6);
    WriteCover();
    StatusProgressStep();
    BeginSection();
    StatusProgressStep();
    WritePageHeaderFooter();
    StatusProgressStep();
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    StatusProgressStep();
    maquette->WriteBodyBlock(this, nullptr, nullptr, -1);
    StatusProgressStep();
    maquette->WriteFooterBlock(this);
    StatusProgressStep();
    if (CDossier* dossier = GetDossier())
        dossier->SetWritten(TRUE);
    StatusProgressEnd();
}

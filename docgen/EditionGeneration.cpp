// The generation of an edition: the walk of its level tree over the model.

#include "docgen/Edition.h"

#include "docgen/Dossier.h"
#include "document/MessageDoc.h"

int CEdition::Generate(CMessageDoc* doc, CDossier* dossier)
{
    (void)doc;
    (void)dossier;
    return 0;
}

#pragma once
// What the tests of processing-model objects share: named objects, links
// between them, files of older versions written by hand, checks run with a
// profile of chosen codes.

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/FlowLegs.h"
#include "platform/core/Archive.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <functional>
#include <vector>

namespace vtest {

template <class T> T* AddNamed(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// A link of that type code registered with both ends (a data-view link for 68).
inline CMessageLink* Connect(CMethodObject* first, CMethodObject* second, WORD linkType = 63)
{
    CMessageLink* link = linkType == 68 ? new CPatteSousSchema : new CMessageLink;
    link->SetTypeCode(linkType);
    CMessageObject* made = link;
    BOOL reuse = FALSE;
    ConnectLink(made, first, second, reuse);
    return static_cast<CMessageLink*>(made);
}

// The codes among `active` that the object's checks report, with a profile
// activating them for the type code (and, when given, only at that level).
inline std::vector<short> CheckCodes(CMessageObject* object, const std::vector<short>& active, WORD type,
                                     short level = 0)
{
    CControle profile("P", 4, "");
    for (short code : active) {
        auto* item = new CControleItem(code, static_cast<short>(3000 + code), static_cast<short>(type), 2, FALSE);
        if (level) {
            for (short other : {0, 1, 2})
                item->SetLevelFlag(other, FALSE);
            item->SetLevelFlag(level, TRUE);
        }
        profile.AddItem(item);
    }
    CResultatControle run(&profile);
    object->RunChecks(&run);
    std::vector<short> codes;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
        const short code = static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode();
        for (short wanted : active)
            if (code == wanted)
                codes.push_back(code);
    }
    return codes;
}

} // namespace vtest

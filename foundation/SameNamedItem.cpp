// The item of a model that carries the name of an item brought from elsewhere
// (informations, data groups and external views look for it).

#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr WORD kLogicalModel = 3;
constexpr int kTextUseItem = 10125;
constexpr int kTextTables = 10126;
constexpr int kTextEntities = 10127;
constexpr int kTextCaption = 10123;
constexpr int kTextPrompt = 10124;

// The owner's item of that short name, qualified by the owner's name.
CMessageObject* ItemOf(CMessageDoc* model, CMessageObject* owner, const CString& shortName, BOOL logical)
{
    // An owner "Client" and a short name "Nom" give "Client.Nom", the form in which both kinds of
    // model are searched.
    const CString qualified = owner->GetName() + "." + shortName;
    if (logical)
        return modeldoc::FindObject(model, CAttribut::kTypeCode, qualified);
    if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner)) {
        CMessageObject* property = data->FindPropertyByName(qualified);
        // A match of another type code is refused, so a conceptual search yields properties only.
        return property && property->GetTypeCode() == CPropriete::kTypeCode ? property : nullptr;
    }
    return nullptr;
}

} // namespace

// Finds the owners that have such an item, asks the user once whether to use it, and lets them
// choose when several owners qualify. Null stands for no match, a refusal and a cancelled choice
// alike, so the caller cannot tell them apart.
CMessageObject* CMethodObject::FindSameNamedItem(CMessageDoc* model)
{
    if (!model)
        return nullptr;
    // A logical model is searched through its tables and attributes, any other kind through its
    // entities and properties.
    const BOOL logical = modeldoc::GetModelKind(model) == kLogicalModel;
    const CString shortName = GetShortName();
    if (shortName.IsEmpty())
        return nullptr;
    CObList owners;
    modeldoc::CollectObjectsOfType(model, logical ? CTable::kTypeCode : CEntite::kTypeCode, &owners);
    CObList candidates;
    for (POSITION pos = owners.GetHeadPosition(); pos;) {
        auto* owner = static_cast<CMessageObject*>(owners.GetNext(pos));
        // The list keeps the owners, not the items, because the user chooses between tables or
        // entities; the item is looked up again once the owner is known.
        if (ItemOf(model, owner, shortName, logical))
            candidates.AddTail(owner);
    }
    if (candidates.IsEmpty())
        return nullptr;

    CString question;
    // The casts matter because variadic arguments are not converted from CString. The stored text
    // must take exactly these two strings, in this order.
    question.Format(GetDLLText(kTextUseItem), static_cast<const char*>(GetName()),
                    static_cast<const char*>(GetDLLText(logical ? kTextTables : kTextEntities)));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return nullptr;
    // A single owner needs no dialog, so this case works without a host.
    if (candidates.GetCount() == 1)
        return ItemOf(model, static_cast<CMessageObject*>(candidates.GetHead()), shortName, logical);

    CConceptualDialogHost* host = GetConceptualDialogHost();
    if (!host)
        return nullptr;
    CString caption;
    caption.Format(GetDLLText(kTextCaption), static_cast<const char*>(AfxLoadString(logical ? kIdsTable : kIdsEntity)));
    CMessageObject* chosen = host->ChooseObject(caption, GetDLLText(kTextPrompt), candidates);
    if (!chosen)
        return nullptr;
    return ItemOf(model, chosen, shortName, logical);
}

// The model options sheets: the "&Modèle..." command of each model kind.

#include "document/MessageDoc.h"

#include "records/ModelOptions.h"
#include "document/LibraryDialogHost.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <tuple>
#include <utility>

namespace {

constexpr int kDllRenameObjects = 15807;

// Only the rules that decide what a name becomes count: the characters and
// the lengths, not the switches.
auto NameSyntaxOf(const CNamingRules& rules)
{
    return std::make_tuple(rules.GetNameAllowed(), rules.GetNameForbidden(), rules.GetNameReplacement(),
                           rules.GetNameMaxLength(), rules.GetAliasAllowed(), rules.GetAliasForbidden(),
                           rules.GetAliasReplacement(), rules.GetAliasMaxLength());
}
using NameSyntax = decltype(NameSyntaxOf(std::declval<const CNamingRules&>()));

// After the sheet's OK: the new rules apply whatever the answer; No only
// spares the existing names.
void OfferRenaming(CMessageDoc& doc, const NameSyntax& before, const CNamingRules& after)
{
    if (NameSyntaxOf(after) != before && doc.GetObjectCount() > 0 &&
        AfxMessageBox(GetDLLText(kDllRenameObjects), MB_YESNO | MB_ICONQUESTION) == IDYES)
        doc.NormalizeAllNames();
}

} // namespace

void CMessageDoc::OnOptionsMCD()
{
    COptionsMCD& options = *GetOptionsMCD();
    const NameSyntax before = NameSyntaxOf(options);
    CLibraryDialogHost* host = GetLibraryDialogHost();
    if (!host || !host->EditOptionsMCD(options))
        return;
    OfferRenaming(*this, before, options);
}

void CMessageDoc::OnOptionsMLDR()
{
    COptionsMLDR& options = *GetOptionsMLDR();
    const NameSyntax before = NameSyntaxOf(options);
    CLibraryDialogHost* host = GetLibraryDialogHost();
    if (!host || !host->EditOptionsMLDR(options))
        return;
    OfferRenaming(*this, before, options);
    options.SaveAsDefaults();
}

void CMessageDoc::OnOptionsMGA()
{
    COptionsMGA& options = *GetOptionsMGA();
    const NameSyntax before = NameSyntaxOf(options);
    CLibraryDialogHost* host = GetLibraryDialogHost();
    if (!host || !host->EditOptionsMGA(options))
        return;
    OfferRenaming(*this, before, options);
    options.SaveAsDefaults();
}

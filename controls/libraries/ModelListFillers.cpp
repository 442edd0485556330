/*
 * Turns record lists into the lines of combo and list boxes. Where a line carries a record, its
 * item data is a plain pointer that the box does not own, so the record must outlive the line.
 * Lines are added first and the one to select is looked for afterwards, because a sorted box may
 * place a new line anywhere. SelectFilledRecord and FillDrivers finish the combo boxes of domains,
 * dossiers and drivers, and differ when the caller's record is not listed: the first hands it back
 * unchanged, the second replaces it.
 */
#include "controls/libraries/ModelListFillers.h"

#include "docgen/Dossier.h"
#include "docgen/ListDossiers.h"
#include "document/Domains.h"
#include "document/DriverSGBD.h"
#include "document/ListControles.h"
#include "document/ListDriverSGBD.h"
#include "document/ModelTypes.h"
#include "document/Typologies.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"

namespace {

enum : int { kTextNoValue = 10009 }; // base library

// Ends the filling of a combo box whose lines carry records: selects the
// line of `selected` (none when it is not listed) or, with nothing
// selected, the first line, whose record is returned; redraws the box.
CObject* SelectFilledRecord(CComboBox* combo, CObject* selected)
{
    // A record that is not listed leaves line at -1, which clears the selection, yet the same
    // pointer is returned. Only a null record is replaced by that of the first line, and it stays
    // null when the box is empty.
    if (selected) {
        int line = -1;
        for (int i = 0; i < combo->GetCount(); ++i) {
            if (combo->GetItemDataPtr(i) == selected) {
                line = i;
                break;
            }
        }
        combo->SetCurSel(line);
    } else if (combo->GetCount() > 0) {
        combo->SetCurSel(0);
        selected = static_cast<CObject*>(combo->GetItemDataPtr(0));
    }
    // The box is invalidated once drawing is on again, so that the lines added in the meantime get
    // painted.
    combo->SetRedraw(TRUE);
    combo->Invalidate();
    return selected;
}

// The drivers listed, `selected` kept when it is among them, else the first.
void FillDrivers(const CObList& drivers, CComboBox* combo, CDriverSGBD*& selected)
{
    combo->SetRedraw(FALSE);
    combo->ResetContent();
    for (POSITION pos = drivers.GetHeadPosition(); pos != nullptr;) {
        auto* driver = static_cast<CDriverSGBD*>(drivers.GetNext(pos));
        // AddString returns where the line landed. The driver is attached at once, because the
        // next insertion into a sorted combo may shift that index.
        const int line = combo->AddString(driver->GetName());
        combo->SetItemDataPtr(line, driver);
    }
    // Looked for once all are in: a sorted combo moves lines as it inserts.
    int selection = -1;
    // A null `selected` skips the search, so it is treated below like a driver that is not listed.
    for (int line = 0; line < combo->GetCount() && selected != nullptr; ++line)
        if (combo->GetItemDataPtr(line) == selected)
            selection = line;
    if (selection < 0) {
        selected = combo->GetCount() > 0 ? static_cast<CDriverSGBD*>(combo->GetItemDataPtr(0)) : nullptr;
        selection = selected != nullptr ? 0 : -1;
    }
    combo->SetCurSel(selection);
    combo->Invalidate();
    combo->SetRedraw(TRUE);
}

} // namespace

void FillDomainCombo(const CListDomaines& domains, CComboBox* combo, CDomaine*& selected)
{
    // Without a combo the caller's `selected` is left as it was.
    if (!combo)
        return;
    combo->ResetContent();
    combo->SetRedraw(FALSE);
    for (POSITION pos = domains.GetList().GetHeadPosition(); pos;) {
        auto* domain = static_cast<CDomaine*>(domains.GetList().GetNext(pos));
        const int index = combo->AddString(domain->m_strName);
        // A negative index means that the box refused the line, so there is nothing to attach the
        // record to.
        if (index >= 0)
            combo->SetItemDataPtr(index, domain);
    }
    // A domain given by the caller comes back even if no line shows it; a null one becomes the
    // domain of the first line.
    selected = static_cast<CDomaine*>(SelectFilledRecord(combo, selected));
}

// Selects nothing: after the reset the list has no current line until the user or the caller
// chooses one.
void FillDomainList(const CListDomaines& domains, CListBox* list)
{
    if (!list)
        return;
    list->ResetContent();
    list->SetRedraw(FALSE);
    for (POSITION pos = domains.GetList().GetHeadPosition(); pos;) {
        auto* domain = static_cast<CDomaine*>(domains.GetList().GetNext(pos));
        const int index = list->AddString(domain->m_strName);
        if (index >= 0)
            list->SetItemDataPtr(index, domain);
    }
    list->SetRedraw(TRUE);
    list->Invalidate();
}

void FillDriverCombo(const CListDriverSGBD& drivers, CComboBox* combo, CDriverSGBD*& selected, BOOL onlyTyped,
                     BOOL updatable, BOOL triggers, BOOL forGeneration)
{
    // The local list holds pointers only. Its end does not delete the drivers, so the item data
    // stays valid after the return.
    CObList listed;
    drivers.ListDrivers(listed, onlyTyped, updatable, triggers, forGeneration);
    FillDrivers(listed, combo, selected);
}

void FillDaoDriverCombo(const CListDriverSGBD& drivers, CComboBox* combo, CDriverSGBD*& selected)
{
    CObList listed;
    drivers.ListDaoDrivers(listed);
    FillDrivers(listed, combo, selected);
}

void FillTypologyCombo(const CTypologie& typology, CComboBox* combo, const CString& name)
{
    if (!combo)
        return;
    combo->ResetContent();
    combo->SetRedraw(FALSE);
    int index = combo->AddString(GetDLLText(kTextNoValue));
    // This line carries an item of the typology too, so the search below can read a name from it
    // as from any other line.
    if (index >= 0)
        combo->SetItemDataPtr(index, typology.GetNoValueItem());
    for (POSITION pos = typology.GetEntries().GetHeadPosition(); pos;) {
        auto* item = static_cast<CTypologieItem*>(typology.GetEntries().GetNext(pos));
        index = combo->AddString(item->GetName());
        if (index >= 0)
            combo->SetItemDataPtr(index, item);
    }
    // Compares the names of the items, exactly and with case, rather than the text shown. The
    // first match wins, and an unknown name leaves -1, which selects nothing.
    int selected = -1;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (static_cast<CTypologieItem*>(combo->GetItemDataPtr(i))->GetName() == name) {
            selected = i;
            break;
        }
    combo->SetCurSel(selected);
    combo->SetRedraw(TRUE);
    combo->Invalidate();
}

void FillTypologyList(const CTypologie& typology, CListBox* list, const CString& name)
{
    if (!list)
        return;
    list->ResetContent();
    list->SetRedraw(FALSE);
    for (POSITION pos = typology.GetEntries().GetHeadPosition(); pos;) {
        auto* item = static_cast<CTypologieItem*>(typology.GetEntries().GetNext(pos));
        const int index = list->AddString(item->GetName());
        if (index >= 0)
            list->SetItemDataPtr(index, item);
    }
    // The list may allow several selections: clear them all for no name.
    if (name.IsEmpty()) {
        // SetSel works only on multiple-selection lists and returns LB_ERR on a single-selection
        // one, where SetCurSel(-1) does the clearing instead.
        if (list->SetSel(-1, FALSE) == LB_ERR)
            list->SetCurSel(-1);
    } else {
        for (int i = 0; i < list->GetCount(); ++i)
            if (static_cast<CTypologieItem*>(list->GetItemDataPtr(i))->GetName() == name) {
                // The same two-way attempt as for clearing. Only the first entry with this name is
                // selected; an unknown name selects nothing, since the reset has dropped earlier
                // selections.
                if (list->SetSel(i, TRUE) == LB_ERR)
                    list->SetCurSel(i);
                break;
            }
    }
    list->SetRedraw(TRUE);
    list->Invalidate();
}

void FillObjectTypeCombo(const CListObjetsTypes& types, CComboBox* combo, BOOL onlyDictionary, BOOL reset)
{
    if (!combo)
        return;
    // Keeping the lines lets successive calls merge several type lists into one box.
    if (reset)
        combo->ResetContent();
    combo->SetRedraw(FALSE);
    for (POSITION pos = types.GetList().GetHeadPosition(); pos;) {
        const auto* type = static_cast<const CObjetType*>(types.GetList().GetNext(pos));
        if (onlyDictionary && !type->m_bDictionary)
            continue;
        const CString label = AfxLoadString(type->m_wLabelId);
        // FindString looks for lines that begin with the label, so the order counts: "Table" is
        // skipped when "Table view" is already there, while "Table view" is still added after
        // "Table". Labels added earlier in this call are searched as well.
        if (!reset && combo->FindString(-1, label) != CB_ERR)
            continue;
        const int index = combo->AddString(label);
        // The type code sits in the low word: code 5 is stored as 0xFFFF0005, so a reader must
        // take the low word to get 5 back.
        if (index >= 0)
            combo->SetItemData(index, 0xFFFF0000u | type->m_wTypeCode);
    }
    combo->SetRedraw(TRUE);
    combo->Invalidate();
}

void FillObjectTypeCombo(const CModeleType& modelType, CComboBox* combo, BOOL onlyDictionary, BOOL reset)
{
    FillObjectTypeCombo(modelType.GetObjetTypes(), combo, onlyDictionary, reset);
}

// `selected` may itself be null: the first line is then selected and nothing is reported back.
void FillCheckProfileList(const CListControles& profiles, CListBox* list, CControle** selected, WORD modelKind)
{
    if (!list)
        return;
    list->ResetContent();
    list->SetRedraw(FALSE);
    for (POSITION pos = profiles.GetList().GetHeadPosition(); pos;) {
        auto* profile = static_cast<CControle*>(profiles.GetList().GetNext(pos));
        if (modelKind != 0 && profile->GetModelKind() != modelKind)
            continue;
        const int line = list->AddString(profile->GetName());
        if (line >= 0)
            list->SetItemDataPtr(line, profile);
    }
    // A given profile that the kind filter left out clears the selection, but *selected keeps
    // pointing to it. Only a null *selected receives the first line's profile.
    if (selected && *selected) {
        int line = -1;
        for (int i = 0; i < list->GetCount(); ++i) {
            if (list->GetItemDataPtr(i) == *selected) {
                line = i;
                break;
            }
        }
        list->SetCurSel(line);
    } else if (list->GetCount() > 0) {
        list->SetCurSel(0);
        if (selected)
            *selected = static_cast<CControle*>(list->GetItemDataPtr(0));
    }
    list->SetRedraw(TRUE);
    list->Invalidate();
}

// The combo must exist, as it is used without a test.
void FillDossierCombo(const CListDossiers& dossiers, CComboBox* combo, CDossier*& selected, BOOL onlyAvailable)
{
    combo->ResetContent();
    combo->SetRedraw(FALSE);
    POSITION pos = dossiers.GetList().GetHeadPosition();
    while (pos) {
        auto* dossier = static_cast<CDossier*>(dossiers.GetList().GetNext(pos));
        if (onlyAvailable && !dossier->IsAvailable())
            continue;
        const int index = combo->AddString(dossier->GetName());
        combo->SetItemDataPtr(index, dossier);
    }
    // A dossier skipped as unavailable is still handed back, with no line selected for it.
    selected = static_cast<CDossier*>(SelectFilledRecord(combo, selected));
}

// Works by messages because the box is known only as a CWnd. The lines carry text and no item
// data, so a leg cannot be fetched back from its line.
void FillLegList(const CLegLinksList& legs, CWnd* listBox)
{
    if (!listBox)
        return;
    listBox->SendMessage(LB_RESETCONTENT);
    // GetNextLink moves `position` on, and a negative value ends the loop; a null leg is passed
    // over without ending it.
    for (int position = legs.GetFirstPosition(); position >= 0;) {
        const CMessageLink* leg = legs.GetNextLink(position);
        if (!leg)
            continue;
        // Without an entity the name is empty and the line starts with the two spaces. An unlocked
        // leg of "Customer" with "(0,n)" and the label "places" gives "Customer  (0,n) places".
        const CMessageObject* entity = leg->GetSecondEnd();
        CString line = entity ? entity->GetName() : CString();
        line += "  " + CLegLinksList::CardinalityText(leg) + " ";
        if (leg->IsLocked())
            line += AfxLoadString(kIdsLockedMark) + " ";
        line += leg->GetLabel();
        listBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
    }
}

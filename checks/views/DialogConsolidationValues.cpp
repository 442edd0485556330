// Editing a characteristic value of the consolidation dialog: only the
// record changes; the models take it when the list is applied.
#include "checks/views/DialogConsolidation.h"

#include "checks/Consolidation.h"
#include "checks/ConsolidationValues.h"
#include "document/LibrariesHost.h"
#include "checks/views/DialogTypeContrainte.h"
#include "checks/views/ValueDialogs.h"
#include "dialogs/dataitems/DialogHistorisation.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/DocumentHeader.h"
#include "document/Domains.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "document/MetaModelHost.h"
#include "foundation/MessageObject.h"
#include "foundation/ObjectDialogHost.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MenuIds.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"

#include <algorithm>

namespace {

// The characteristic codes that have an editor of their own.
enum : short {
    kCodeDomain = 13,
    kCodeHistory = 21,
    kCodeType = 35,
    kCodeCodedValues = 49,
    kCodeConstraintKind = 51,
    kCodeRuleFamily = 52,
    kCodeUserType = 95,
    kCodeDeleteRule = 301,
};

// The value kinds of the records.
enum : short {
    kKindText = 1,
    kKindWhole = 2,
    kKindYesNo = 4,
    kKindFile = 5,
    kKindLongText = 6,
    kKindDecimal = 7,
    kKindPicture = 8,
};

// The label strings are numbered in step with the characteristic codes, so code 13 reads the
// string at the first label's id plus 13. A code without a string at that place has no label of
// its own.
CString CharacteristicLabel(short code)
{
    return GetDLLText(static_cast<int>(CCaractConsolidation::kDllFirstLabel) + code);
}

// The object is dereferenced at once, so a caller with a possibly null member must test it first,
// as EditValue does.
BOOL IsDataItem(const CMessageObject* object)
{
    const WORD type = object->GetTypeCode();
    return type == CPropriete::kTypeCode || type == CAttribut::kTypeCode || type == CInformation::kTypeCode;
}

// The names of a model's user types, each once (letters' case aside).
void AddUserTypeNames(const CMessageDoc* document, CStringList& names)
{
    // A null document and a document without user types end alike: the list stays as it was.
    const CUserTypesMap* types = document ? document->GetUserTypes() : nullptr;
    if (!types)
        return;
    for (POSITION pos = types->GetStartPosition(); pos;) {
        const CUserType* type = types->GetNextType(pos);
        if (!type)
            continue;
        // The list is searched as it stands, with the names added by earlier calls. Calling this
        // for several models in turn therefore merges them, and the spelling met first is the one
        // kept.
        BOOL listed = FALSE;
        for (POSITION at = names.GetHeadPosition(); at && !listed;)
            listed = names.GetNext(at).CompareNoCase(type->m_strName) == 0;
        if (!listed)
            names.AddTail(type->m_strName);
    }
}

// The cast is unchecked: the run's model list must hold document headers and nothing else, and the
// model must not be null. The document that comes back may be null, and callers allow for it.
CMessageDoc* DocumentOf(CObject* model) { return static_cast<CDocumentHeader*>(model)->GetDocument(); }

} // namespace

// Picks an editor by the characteristic's code first and, for codes without one, by the kind of
// its value. Each branch writes the record itself and reports through `changed`, which decides at
// the end whether the line is drawn again. The data type is the exception: its new value is
// written later, by OnDataTypeCommand.
void CDialogConsolidation::EditValue()
{
    const int line = m_characteristicsBox.GetCurSel();
    CCaractConsolidation* record = line >= 0 ? m_characteristicsBox.GetRecord(line) : nullptr;
    if (!record)
        return;
    if (record->GetOwnerWord() != 0) {
        // A component entry opens its components.
        Expand();
        return;
    }
    CMessageObject* member = record->GetObject();
    const CString value = record->GetValue();
    BOOL changed = FALSE;
    // A new value that differs from the record's becomes its value.
    const auto take = [&](const CString& text) {
        if (text == record->GetValue())
            return;
        record->SetValue(text);
        changed = TRUE;
    };

    switch (record->GetCode()) {
    case kCodeDomain: {
        CLibrariesHost* frame = GetLibrariesHost();
        CListDomaines* library = frame ? frame->GetDomaines() : nullptr;
        CStringList names;
        if (library)
            library->GetNames(names);
        // The list is editable, so a name that the library does not hold can be typed. That is why
        // the library is checked again below.
        changed = ChooseFromList(record, names, TRUE, FALSE);
        // Even a cancelled list leaves a name the library may lack.
        const CString domain = record->GetValue();
        // A library can only have come from a frame, so `frame` needs no test of its own inside
        // this block. The order counts: reload, add the name, then save, so that the name is added
        // to the list just read and the save includes it.
        if (library && !domain.IsEmpty() && !library->FindDomaine(domain)) {
            // Another user may have changed the library since it was read.
            library->LoadReportingErrors();
            frame->AddDomaineName(domain);
            library->Save();
        }
        break;
    }
    case kCodeHistory: {
        const CHistoryValue history = ReadHistoryValue(value);
        CDialogHistorisation dialog(this);
        dialog.m_lHistorisable = history.on;
        dialog.m_lDatation = history.unit;
        dialog.m_lValuesKept = history.count;
        if (m_pCurrentObject)
            dialog.m_strCaption = m_pCurrentObject->GetDisplayName(" ", FALSE);
        if (dialog.DoModal() != IDOK)
            break;
        // The braces follow the order of the history value: on or off, the count kept, then the
        // unit. This branch does not go through `take`, so OK counts as a change even when the
        // text comes out the same.
        record->SetValue(WriteHistoryValue({dialog.m_lHistorisable != 0, dialog.m_lValuesKept, dialog.m_lDatation}));
        changed = TRUE;
        break;
    }
    // One code serves two meanings. When the dialog lists management rules it is the rule's type,
    // chosen from a fixed list; otherwise it is a data type, chosen from a menu.
    case kCodeType:
        if (m_nCurrentKind == static_cast<short>(CRegleGestion::kTypeCode)) {
            CStringList types;
            for (short type = 0; type < CRegle::kRuleTypeCount; ++type)
                types.AddTail(AfxLoadString(CRegle::kIdsFirstRuleType + static_cast<UINT>(type)));
            changed = ChooseFromList(record, types, FALSE, FALSE);
            break;
        }
        // A member that is neither property, attribute nor information has no data type to edit. A
        // null member goes on and starts from the "other" type with no name.
        if (member && !IsDataItem(member))
            break;
        if (member) {
            // The state starts from the dialog's own members and the record's text is read over
            // it. It goes back into the members because the menu command is handled in another
            // method, which finds the current type there.
            CDataTypeState state{m_nDataTypeIndex, m_strFreeTypeName, m_nOccurrences, m_bMultiValued};
            ReadDataTypeValue(value, state);
            m_nDataTypeIndex = state.index;
            m_strFreeTypeName = state.freeName;
            m_nOccurrences = state.occurrences;
            m_bMultiValued = state.multiValued;
        } else {
            m_nDataTypeIndex = static_cast<int>(kDataTypeOther);
            m_strFreeTypeName.Empty();
        }
        {
            CMenu menu;
            CRect button;
            if (CWnd* edit = GetDlgItem(IDC_EDIT_VALUE))
                edit->GetWindowRect(&button);
            // The chosen type comes back as a command to this dialog.
            if (menu.LoadMenu(kMenuDataTypes))
                if (CMenu* types = menu.GetSubMenu(0))
                    types->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, button.right, button.top, this);
        }
        // Nothing has been written to the record yet: OnDataTypeCommand does that through
        // SetDataTypeValue, which also redraws the line. Here the flag only causes a repaint, even
        // if the menu was dismissed.
        changed = TRUE;
        break;
    case kCodeCodedValues: {
        CDialogValeursCodees dialog(this);
        ReadCodedValues(value, dialog.m_values);
        const BOOL ok = dialog.DoModal() == IDOK;
        // The text is built while the values still exist, before the loop below deletes them. The
        // array holds plain pointers that this branch must free after OK and Cancel alike, and
        // RemoveAll keeps the dialog from holding pointers to freed values.
        const CString text = WriteCodedValues(dialog.m_values);
        for (INT_PTR i = 0; i < dialog.m_values.GetSize(); ++i)
            delete dialog.m_values[i];
        dialog.m_values.RemoveAll();
        if (ok)
            take(text);
        break;
    }
    case kCodeConstraintKind: {
        CDialogTypeContrainte dialog(m_nCurrentKind, this);
        dialog.m_nIndex = 0;
        // Index 0 means that no text matched. The loop stops at the first match: a value equal to
        // the third text leaves 3 in the dialog, and an unknown or empty-handed search leaves 0.
        for (int index = 1; index <= 5 && dialog.m_nIndex == 0; ++index)
            if (value == CDialogTypeContrainte::IndexText(index))
                dialog.m_nIndex = index;
        if (dialog.DoModal() == IDOK)
            take(CDialogTypeContrainte::IndexText(dialog.m_nIndex));
        break;
    }
    case kCodeRuleFamily: {
        CStringList families;
        // Without a run the list stays empty, but the choice is editable, so a family can still be
        // typed.
        for (POSITION pos = m_pRun ? m_pRun->GetModels().GetHeadPosition() : nullptr; pos;) {
            const CMessageDoc* document = DocumentOf(m_pRun->GetModels().GetNext(pos));
            if (!document)
                continue;
            CObList rules;
            document->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
            // An object that is not a CRegle makes the downcast null and is passed over.
            for (POSITION at = rules.GetHeadPosition(); at;)
                if (const auto* rule = DYNAMIC_DOWNCAST(CRegle, rules.GetNext(at)))
                    families.AddTail(rule->GetFamily());
        }
        changed = ChooseFromList(record, families, TRUE, FALSE);
        break;
    }
    case kCodeUserType: {
        CStringList names;
        // With a member, only the types of its own model are offered. Without one, the names of
        // all the run's models are merged. The list is not editable, so a name that no model
        // defines cannot be entered.
        if (member) {
            AddUserTypeNames(member->GetDocument(), names);
        } else {
            for (POSITION pos = m_pRun ? m_pRun->GetModels().GetHeadPosition() : nullptr; pos;)
                AddUserTypeNames(DocumentOf(m_pRun->GetModels().GetNext(pos)), names);
        }
        changed = ChooseFromList(record, names, FALSE, FALSE);
        break;
    }
    case kCodeDeleteRule: {
        CStringList choices;
        for (UINT id : {kDllDeleteRestrict, kDllDeleteCascade, kDllDeleteSetNull})
            choices.AddTail(GetDLLText(static_cast<int>(id)));
        changed = ChooseFromList(record, choices, FALSE, FALSE);
        break;
    }
    default:
        switch (record->GetKind()) {
        case kKindText:
        case kKindWhole:
        case kKindDecimal: {
            const CMetaModelHost* app = GetMetaModelHost();
            // Without a meta-model host the dialog receives -1 in place of a maximum length.
            const LONG longest = app ? app->GetMetaCaractMaxLength(static_cast<WORD>(record->GetCode())) : -1;
            CDialogSaisieValeurCaract dialog(static_cast<WORD>(record->GetKind()), static_cast<int>(longest), this);
            dialog.m_strLabel = CharacteristicLabel(record->GetCode());
            dialog.m_strValue = value;
            if (dialog.DoModal() == IDOK)
                take(dialog.m_strValue);
            break;
        }
        case kKindYesNo:
            // There is no dialog for a yes/no value: each call flips it.
            record->SetValue(ToggledYesNo(value));
            changed = TRUE;
            break;
        case kKindFile:
        case kKindPicture: {
            CObjectDialogHost* host = GetObjectDialogHost();
            if (!host)
                break;
            CString folder;
            // Both separators are accepted and the later one wins. For "C:\a/b.txt" they are at 2
            // and 4, so the folder is the first 4 characters, "C:\a". With no separator, or one at
            // position 0, the folder stays empty.
            const int slash = std::max(value.ReverseFind('\\'), value.ReverseFind('/'));
            if (slash > 0)
                folder = value.Left(slash);
            const AssociatedFileChoice choice =
                host->ChooseAssociatedFile(this, AfxLoadString(kIdsAssociateTitle), AfxLoadString(kIdsAllFilesFilter),
                                           value, folder, record->GetKind() == kKindPicture);
            if (choice.action == AssociatedFileChoice::kCancel)
                break;
            // Set before the actions are told apart, since detaching and choosing a file both
            // rewrite the record; only Cancel leaves it alone.
            changed = TRUE;
            if (choice.action == AssociatedFileChoice::kDetach) {
                record->SetValue(CString());
                break;
            }
            record->SetValue(choice.path);
            // The kind follows the chosen file, so a picture record can become a file record and
            // the reverse. The next edit then opens with the new kind. Detaching leaves the kind
            // unchanged.
            record->SetKind(choice.image ? kKindPicture : kKindFile);
            if (choice.view)
                CMessageObject::ViewAssociatedFile(choice.path);
            break;
        }
        case kKindLongText: {
            CDialogAnnotation dialog(this);
            dialog.SetText(value);
            dialog.SetTitle(GetWindowText() + " - " + CharacteristicLabel(record->GetCode()));
            if (dialog.DoModal() != IDOK)
                break;
            CString text;
            dialog.GetText(text);
            take(text);
            break;
        }
        default: break;
        }
        break;
    }
    // The list box shows the record itself, so invalidating its line is enough; the list need not
    // be rebuilt and the selection stays.
    if (changed) {
        CRect rect;
        if (m_characteristicsBox.GetItemRect(line, &rect) != LB_ERR)
            m_characteristicsBox.InvalidateRect(&rect);
    }
}

// Returns TRUE only when the dialog was accepted with a value that differs from the record's,
// which is then already stored. On Cancel, the same value or a null record, nothing is written.
BOOL CDialogConsolidation::ChooseFromList(CCaractConsolidation* record, const CStringList& values, BOOL editable,
                                          BOOL)
{
    if (!record)
        return FALSE;
    CDialogSelectionValeurCaract dialog(values, record->GetValue(), this);
    dialog.m_strLabel = CharacteristicLabel(record->GetCode());
    dialog.m_bEditable = editable;
    if (dialog.DoModal() != IDOK || dialog.m_strValue == record->GetValue())
        return FALSE;
    record->SetValue(dialog.m_strValue);
    return TRUE;
}

// Writes the four data type members into the selected record as one text. The selection is read
// again because this runs from a menu command, after EditValue has looked up its own record; with
// no line selected it does nothing.
void CDialogConsolidation::SetDataTypeValue()
{
    const int line = m_characteristicsBox.GetCurSel();
    CCaractConsolidation* record = line >= 0 ? m_characteristicsBox.GetRecord(line) : nullptr;
    if (!record)
        return;
    record->SetValue(WriteDataTypeValue({m_nDataTypeIndex, m_strFreeTypeName, m_nOccurrences, m_bMultiValued}));
    CRect rect;
    if (m_characteristicsBox.GetItemRect(line, &rect) != LB_ERR)
        m_characteristicsBox.InvalidateRect(&rect);
}

// Handles the choice made in the menu that EditValue opens. Either path can return early, on
// Cancel or a refused type, and the record then keeps its value.
void CDialogConsolidation::OnDataTypeCommand(UINT id)
{
    if (id == kCmdMoreDataTypes) {
        CDialogTypeDonnee dialog(this);
        dialog.m_nRepeated = m_bMultiValued ? 1 : 0;
        dialog.m_nValueCount = m_nOccurrences;
        dialog.m_strOtherTypeName = m_strFreeTypeName;
        dialog.m_bOtherType = m_nDataTypeIndex == static_cast<int>(kDataTypeOther);
        if (dialog.DoModal() != IDOK)
            return;
        m_bMultiValued = dialog.m_nRepeated == 1;
        m_nOccurrences = dialog.m_nValueCount;
        m_strFreeTypeName = dialog.m_strOtherTypeName;
        // A name typed for a free type takes precedence over the numbered type. With an empty name
        // the index stays as it was.
        if (!m_strFreeTypeName.IsEmpty())
            m_nDataTypeIndex = static_cast<int>(kDataTypeOther);
    } else {
        // The menu commands are consecutive, so the distance from the first one is the type
        // number: the first command gives 0, the fourth gives 3.
        CDataTypeState state{m_nDataTypeIndex, m_strFreeTypeName, m_nOccurrences, m_bMultiValued};
        if (!ChooseDataType(state, static_cast<int>(id) - static_cast<int>(kCmdFirstDataType)))
            return;
        m_nDataTypeIndex = state.index;
    }
    SetDataTypeValue();
}

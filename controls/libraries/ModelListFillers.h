#pragma once
// The combo and list boxes that offer the records of the workspace
// libraries, the typologies and the object types. The lists are records
// without windows; these fill the windows that show them.

#include "platform/core/Types.h"

class CComboBox;
class CControle;
class CDomaine;
class CDossier;
class CDriverSGBD;
class CLegLinksList;
class CListBox;
class CListControles;
class CListDomaines;
class CListDossiers;
class CListDriverSGBD;
class CListObjetsTypes;
class CModeleType;
class CString;
class CTypologie;
class CWnd;

// Names with the domains as item data. The caller's domain is selected
// when listed; without one the first line is, and returned.
void FillDomainCombo(const CListDomaines& domains, CComboBox* combo, CDomaine*& selected);
void FillDomainList(const CListDomaines& domains, CListBox* list);

// Lists the drivers that pass every filter asked for (each line's data is
// its driver) and selects `selected`; when it is not listed, the first
// line is selected and returned through `selected` (null for an empty box).
void FillDriverCombo(const CListDriverSGBD& drivers, CComboBox* combo, CDriverSGBD*& selected, BOOL onlyTyped,
                     BOOL updatable, BOOL triggers, BOOL forGeneration);
// The same, with the drivers that accept DAO only.
void FillDaoDriverCombo(const CListDriverSGBD& drivers, CComboBox* combo, CDriverSGBD*& selected);

// The no-value line (base-library text 10009), then every name; selects
// the line of `name` (the no-value line for an empty name), else none.
void FillTypologyCombo(const CTypologie& typology, CComboBox* combo, const CString& name);
// Owner-drawn list of the entries themselves; selects the line of
// `name`, or clears every selection for an empty name.
void FillTypologyList(const CTypologie& typology, CListBox* list, const CString& name);

// Labels of the entries (with the dictionary flag only, when asked),
// item data 0xFFFF0000 | type code. Without `reset`, a label the combo
// box already holds (prefix, case-insensitive) is not added again.
void FillObjectTypeCombo(const CListObjetsTypes& types, CComboBox* combo, BOOL onlyDictionary, BOOL reset);
// The object types of the model kind.
void FillObjectTypeCombo(const CModeleType& modelType, CComboBox* combo, BOOL onlyDictionary, BOOL reset);

// The profiles of the kind (every kind for 0), the profile as line data;
// selects the caller's profile, or the first line and returns its profile.
void FillCheckProfileList(const CListControles& profiles, CListBox* list, CControle** selected, WORD modelKind);

// Lists the dossiers' names (only the available ones when asked) with
// the dossier as item data. Selects the caller's dossier when it is
// given, else the first line, whose dossier is handed back.
void FillDossierCombo(const CListDossiers& dossiers, CComboBox* combo, CDossier*& selected, BOOL onlyAvailable);

// One line per leg of a relationship: the entity's name, two spaces,
// "(min,max)", a space, the locked mark (base-library text 242) and a space
// when the leg is locked, the label.
void FillLegList(const CLegLinksList& legs, CWnd* listBox);

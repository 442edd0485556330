#pragma once
// The options of a storage clause: each line an entry that reads and writes
// the values of one storage option of the driver (its definition text
// "///.default///:other..."), sorted by the option's name. In definition mode
// a line shows the name and default value; in value mode also the value
// chosen and a mark when the option is used.

#include "controls/general/OwnerDrawListBoxes.h"

#include "platform/core/Collections.h"

class COptionsBase;

// One line of the list; the list's dialog owns it and deletes it with its line.
class CStorageOptionEntry : public CObject {
public:
    explicit CStorageOptionEntry(COptionsBase* option = nullptr) : m_pOption(option) {}

    // Reads the option's definition into the values, the default first.
    CStringList& ParseValues();
    // Writes the values back as the option's definition.
    void Encode();
    // The first value; empty without values.
    CString GetDefaultValue() const;
    // In an empty list `newValue` becomes the only value; otherwise `oldValue`
    // is replaced where it stands, and nothing happens when it is missing.
    void ReplaceValue(const CString& oldValue, const CString& newValue);
    // The number of values left.
    int RemoveValue(const CString& value);
    // Moves a listed value to the head.
    void MakeDefault(const CString& value);

    CStringList m_values;
    COptionsBase* m_pOption;
    CString m_strValue;
    BOOL m_bUsed = FALSE;
};

class CStorageOptionListBox : public CListBox {
public:
    CStorageOptionListBox() = default;

    // The first line whose option has that name, ignoring case; -1 when none.
    int FindLineByName(const CString& name) const;
    // Deletes the line with its entry.
    void DeleteLine(int index);
    // Empties the box; the entries stay with the dialog.
    void Empty() { ResetContent(); }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // Column positions, from the dialog's headings.
    int m_nNameX = 0;
    int m_nDefaultX = 0;
    int m_nValueX = 0;
    int m_nUsedX = 0;
    BOOL m_bDefinitionMode = FALSE;

private:
    CListBoxColours m_colours;
};

#pragma once
// The "Définition" panes of processing-model objects: activity, domain of
// activities, message, work station and actor. Besides name, alias and
// description they edit the display flag that the object's figure keeps, the
// station that holds an activity, the typology entries (message support,
// actor sub-type) with the free icon an entry puts on the figure, and the
// decomposition of activities and domains.

#include "controls/general/VRBitmapButton.h"
#include "dialogs/panes/NamedObjectPane.h"

class CComboBox;
class CTypologie;
class CTypologieItem;

// What the processing panes share: decomposition commands and typology entries.
class CProcessingPane : public NamedObjectPane {
    DECLARE_DYNAMIC(CProcessingPane)
public:
    enum : UINT { kDecomposedBox = 20192, kDecomposeButton = 20160, kViewButton = 20162 };

    explicit CProcessingPane(UINT templateId) : NamedObjectPane(templateId) {}

    // The figure's free icon follows the typology entry's icon (the activity's
    // other panes share it).
    static void ApplyEntryIcon(CViewerMessageObject* figure, const CTypologieItem* entry);

protected:
    // Whether the shown object is detailed by a sub-model.
    BOOL IsDecomposed() const;
    // "&Voir": the detail sub-model opens.
    void OnView();
    // The typology entry chosen in the combo; null when no line is selected.
    static CTypologieItem* GetChosenEntry(CComboBox* combo);
    // The figure's free icon follows the entry's icon.
    void ApplyEntryIcon(const CTypologieItem* entry);
    // The redraw of the figure through which the object was selected.
    void InvalidateFigure();
    // Closes the block that the base commit opened.
    void EndCommit();
};

class CPaneActivite : public CProcessingPane {
    DECLARE_DYNAMIC(CPaneActivite)
public:
    enum : UINT { IDD = 20043, kSynchronisationEdit = 8629, kLabelAsNameBox = 8950, kStationCombo = 8700 };
    enum : int { kSynchronisationLimit = 32 };

    CPaneActivite() : CProcessingPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;
    // The short name; the owner's part stays out of the edit.
    void GetObjectName(CString& name) override;
    CMessageObject* FindNamesake(const CString& name) override;
    void RenameObject(const CString& newName) override;

protected:
    void OnDecompose();
    DECLARE_MESSAGE_MAP()
};

class CPaneDomaine : public CProcessingPane {
    DECLARE_DYNAMIC(CPaneDomaine)
public:
    enum : UINT { IDD = 20042, kLabelAsNameBox = 8610 };

    CPaneDomaine() : CProcessingPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    void OnDecompose();
    DECLARE_MESSAGE_MAP()
};

class CPaneMessage : public CProcessingPane {
    DECLARE_DYNAMIC(CPaneMessage)
public:
    enum : UINT { IDD = 19999, kLabelAsNameBox = 8950, kSupportCombo = 8700, kFrequencyEdit = 8850, kUnitCombo = 8701 };
    enum : int { kFrequencyLimit = 8 };

    CPaneMessage() : CProcessingPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;
};

class CPanePosteTravail : public CProcessingPane {
    DECLARE_DYNAMIC(CPanePosteTravail)
public:
    enum : UINT { IDD = 25223, kLeftButton = 8800, kRightButton = 8801 };

    CPanePosteTravail() : CProcessingPane(IDD) {}

    // Whether the base library holds the six arrow bitmaps of "<" and ">".
    static BOOL CanLoadArrows();

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    BOOL OnInitDialog() override;
    void OnLeft();
    void OnRight();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateArrows();
    CVRBitmapButton m_left;
    CVRBitmapButton m_right;
};

class CPaneActeur : public CProcessingPane {
    DECLARE_DYNAMIC(CPaneActeur)
public:
    enum : UINT { IDD = 20001, kInternalRadio = 20190, kExternalRadio = 20191, kSubTypeCombo = 8611 };

    CPaneActeur() : CProcessingPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    void OnInternal();
    void OnExternal();
    DECLARE_MESSAGE_MAP()

private:
    // The sub-type list of internal or external actors, `subType` selected when listed.
    void FillSubTypes(BOOL internal, const CString& subType);
};

#pragma once
// CMethodObject: the base of every administered concept of the models. To
// the model object it adds what the definition and administration pages show
// and what documentation and dictionary print: alias, label, author and dates,
// the "Domaine", three free characteristics, three administration texts and
// the "Actuel", "Futur" and "Validé" flags. For files before version 100 it
// keeps the per-sub-model display settings its figures take when placed.
// CMasterObject, the base of data objects, adds a second list of them.

#include "foundation/MessageObject.h"
#include "platform/core/Time.h"

#include <memory>

class CHeaderVueObject;

class CMethodObject : public CMessageObject {
    DECLARE_SERIAL(CMethodObject)
public:
    // Author: the application's user; both times now; Domaine: the current domain.
    CMethodObject();
    ~CMethodObject() override;

    void Serialize(CArchive& ar) override;

    // Every change also moves the modification time, whatever the flag.
    void SetModified(BOOL modified) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    void SetDomaine(const CString& domaine) override;
    CString GetDomaine() const override { return AdminText(kDomaine); }

    CString GetAlias() const override { return m_strAlias; }
    void SetAlias(const CString& alias) override;
    CString GetLibelle() const override { return m_strLibelle; }
    void SetLibelle(const CString& label) override;
    CString GetCaractLibre1() const override { return AdminText(kCaractLibre1); }
    CString GetCaractLibre2() const override { return AdminText(kCaractLibre2); }
    CString GetCaractLibre3() const override { return AdminText(kCaractLibre3); }
    CString GetAuteur() const override { return m_strAuteur; }
    void GetCreationTime(CTime& time) const override { time = m_timeCreation; }
    void GetModificationTime(CTime& time) const override { time = m_timeModification; }
    // Dates shown "%02d/%02d/%d", flags "OUI"/"NON".
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Stores directly; a name taken by another object of the kind is refused.
    void SetCharacteristic(WORD code, const CString& text) override;
    // Dates of other tools as "dd/mm/yy" (years 19yy).
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    // Dates "%d/%m/%Y - %H/%M", flags "1" / "0".
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    // Checks 2, 42, 3, 7 to 12 after the model object's.
    int RunChecks(CResultatControle* run) override;
    // Adds the administered characteristics to the name.
    int CompareForConsolidation(CObList* list) override;
    // The non-empty value of the equivalent modified last; -1 when all are empty.
    int ChooseConsolidatedValue(CStringArray* values, CObList* objects) override;
    BOOL HasSameCharacteristics(CMessageObject* other) override;

    // --- Own operations ---------------------------------------------------------------
    virtual BOOL IsActivity() const;
    virtual BOOL FindLinkWith(CMethodObject* other, CMessageObject** link);
    virtual void SetIdentifier(BOOL identifier);
    virtual int InsertLinkedCode(int position, CMessageObject* object);
    virtual int RemoveLinkedCode(CMessageObject* object);
    virtual void SetCreationTime(const CTime& time);
    virtual void SetModificationTime(const CTime& time);
    virtual BOOL HasDomaine() const;
    // The property (conceptual model) or attribute (logical model) of the
    // model that carries this item's name, once the user agreed to use it
    // and, among several owners, chose one; null otherwise. The model is the
    // one its view shows.
    CMessageObject* FindSameNamedItem(CMessageDoc* model);
    // Whether the object's entry in the header's view list of that sub-model
    // (0: the current one) has state 2, that is whether it is the main object
    // of that sub-model. False when the object is not registered.
    BOOL HasSubModelState2(int subModel) const;
    // The object's entry in the header's view list of that sub-model, found
    // through its registration by type code and name; null when there is none.
    CHeaderVueObject* FindSubModelEntry(WORD subModel) const;

    void SetAuteur(const CString& text);
    void SetCaractLibre1(const CString& text);
    void SetCaractLibre2(const CString& text);
    void SetCaractLibre3(const CString& text);
    void SetTexteAdmin1(const CString& text);
    void SetTexteAdmin2(const CString& text);
    void SetTexteAdmin3(const CString& text);
    CString GetTexteAdmin1() const { return AdminText(kTexteAdmin1); }
    CString GetTexteAdmin2() const { return AdminText(kTexteAdmin2); }
    CString GetTexteAdmin3() const { return AdminText(kTexteAdmin3); }
    BOOL GetActuelFlag() const { return m_bActuel; }
    BOOL GetFuturFlag() const { return m_bFutur; }
    BOOL GetValideFlag() const { return m_bValide; }
    // The status flags, each recorded for undo.
    void SetActuelFlag(BOOL flag);
    void SetFuturFlag(BOOL flag);
    void SetValideFlag(BOOL flag);

    // Settings read from files before version 100, given to placed figures.
    int GetLegacyNameLines() const { return m_nNameLines; }
    int GetLegacyNameAlignment() const { return m_nNameAlignment; }
    BOOL GetLegacyKeepAspect() const { return m_bKeepAspect; }
    CObList& GetLegacyRecords() { return EditAdmin().legacyRecords; }

protected:
    // The linked-code lists of properties and rules: the object's id inserted
    // at the position (appended for -1 or a position outside the list), the
    // index used; or removed, the former index or -1. Both record the change.
    int InsertLinkedId(VRLongDWordArray& ids, int position, CMessageObject* object);
    int RemoveLinkedId(VRLongDWordArray& ids, CMessageObject* object);

    // The texts most objects leave empty, kept apart (a model holds its
    // objects by the ten thousand): read through AdminText, which answers
    // empty while the object has none, and made by SetAdminText for a text
    // that is not empty.
    enum AdminTextKind {
        kTexteAdmin1,
        kTexteAdmin2,
        kTexteAdmin3,
        kDomaine,
        kCaractLibre1,
        kCaractLibre2,
        kCaractLibre3,
    };
    struct Administration {
        CString texts[kCaractLibre3 + 1];
        CObList legacyRecords; // owned, display records of files before version 100
    };
    const CString& AdminText(int kind) const { return m_admin ? m_admin->texts[kind] : NoText(); }
    // Without an undo note.
    void SetAdminText(int kind, const CString& text);
    // The same, recorded for undo.
    void ModifyAdminText(int kind, const CString& text);
    Administration& EditAdmin();

    CString m_strAlias;
    CString m_strLibelle;
    BOOL m_bActuel = FALSE;
    BOOL m_bFutur = FALSE;
    BOOL m_bValide = FALSE;
    CString m_strAuteur;
    CTime m_timeCreation;
    CTime m_timeModification;
    std::unique_ptr<Administration> m_admin;
    int m_nNameLines = 1;
    int m_nNameAlignment = 0;
    BOOL m_bKeepAspect = FALSE;

private:
    static const CString& NoText();
};

class CMasterObject : public CMethodObject {
    DECLARE_SERIAL(CMasterObject)
public:
    CMasterObject() = default;
    ~CMasterObject() override;

    void Serialize(CArchive& ar) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    CObList& GetMasterRecords() { return m_masterRecords; }

private:
    CObList m_masterRecords; // owned, files before version 100
};

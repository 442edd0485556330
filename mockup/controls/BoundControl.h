#pragma once
// The data-bound block of the mock-up controls: what a control bound to an
// object of the mock-up's source model carries over its form-kit class (the
// annotation, free text, linked file, data-source association and the
// length and id it last applied), how it binds, clears, names and sizes
// itself, archives the block and lists its properties.
//
// How a class carries the block:
//
//     class CEditCtrlMAQ : public CBoundControl<CEditCtrlL0> {
//         DECLARE_SERIAL(CEditCtrlMAQ)
//     public:
//         int GetNormControlKind() const override { return CNormeMaq::kKindEdit; }
//         void ApplySourceText(CObject*, CObject*) override;   // only a class with a text
//         void ClearSourceText() override;                     // idem
//     };
//     IMPLEMENT_SERIAL(CEditCtrlMAQ, CEditCtrlL0, 0)   // the kit class as base
//
// CBoundControl<Base> replaces the kit's Serialize, OnUpdate, CreateProperty,
// GetProperties, CopyFrom, CreateGroupInfo and FireMouseDown with the
// block's (each calling the base first); CDataBoundControl holds the members
// and the binding operations, written once here and in BoundControl.cpp. A
// class tells what differs through the hooks below (its norm kind, its text,
// its width rule, its archive and property list for the variants); the
// variants (the push button, the grid) override the binding operations too.
// The view and the other callers reach the block of any form object through
// GetBoundControl(object), null for an object without one.

#include "forms/kit/HyperOb.h"
#include "mockup/controls/PropMAQ.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/ValeurTexte.h"

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDataItem;

class CArchive;
class CGroupInfo;
class CMockupDocumentSite;
class CMockupViewSite;
class CMessageDoc;
class CNormeMaq;
class CPropComboMAQ;
class CPropOb;

// The block's properties in the block's own words (the ids are PropMAQ.h's).
constexpr UINT kIdsMaqPropMandatory = kIdsPropMaqMandatory;
constexpr UINT kIdsMaqPropAnnotation = kIdsPropMaqAnnotation;
constexpr UINT kIdsMaqPropSource = kIdsPropMaqSource;
constexpr UINT kIdsMaqPropSourceKind = kIdsPropMaqSourceKind;
constexpr UINT kIdsMaqPropDataType = kIdsPropMaqDataType;
constexpr UINT kIdsMaqPropFormat = kIdsPropMaqFormat;
constexpr UINT kIdsMaqPropLength = kIdsPropMaqLength;
constexpr UINT kIdsMaqPropPrecision = kIdsPropMaqPrecision;
constexpr UINT kIdsMaqPropDefaultValue = kIdsPropMaqDefaultValue;
constexpr UINT kIdsMaqPropMinimumValue = kIdsPropMaqMinimumValue;
constexpr UINT kIdsMaqPropMaximumValue = kIdsPropMaqMaximumValue;
constexpr UINT kIdsMaqPropValidationRule = kIdsPropMaqValidationRule;
constexpr UINT kIdsMaqPropFreeText = kIdsPropMaqFreeText;
constexpr UINT kIdsMaqPropLinkedFile = kIdsPropMaqLinkedFile;
constexpr UINT kIdsMaqPropRuleText = kIdsPropMaqRuleText;
constexpr UINT kIdsNoSource = kIdsPropMaqNone; // "Aucun"

// Referent kinds a control reports to its mock-up document.
constexpr DWORD kReferentUsed = 2;
constexpr DWORD kReferentUnused = 4;

// The question dialog of a dropped rule (template 4002).
constexpr UINT kIddRuleRole = 4002;

// Tooltips taken from model data: longer than 90, cut to 87 and "...".
constexpr int kToolTipMaxLength = 90;
constexpr int kToolTipCutLength = 87;

class CDataBoundControl {
public:
    virtual ~CDataBoundControl() = default;

    // --- What each class tells -----------------------------------------------------
    // The form object that carries the block (the class itself).
    virtual CHyperOb& GetBoundObject() = 0;
    const CHyperOb& GetBoundObject() const { return const_cast<CDataBoundControl*>(this)->GetBoundObject(); }
    // Its control kind in the naming norm (CNormeMaq::kKind...).
    virtual int GetNormControlKind() const = 0;
    // Binding an attribute or an information, after the data description
    // was taken from `described` (the dropped item or its origin): the
    // control shows its source. Nothing here (the classes without a text).
    virtual void ApplySourceText(CObject* dropped, CObject* described);
    // Clearing the binding: what ApplySourceText set goes. Nothing here.
    virtual void ClearSourceText();
    // The width the data length gives: length × 7 for categories 0, 1 and 5,
    // × 9 for 2, 3 and 4; -1 for a class that never fits its width, and for
    // an item without a length.
    virtual int GetFittedWidth(int length, int category) const;
    // The width that shows the control's text whole; 0 for a class that
    // shows none. A fitted width is never narrower.
    virtual int GetShownTextWidth() { return 0; }
    // The block's archive part, after the base's whole record.
    virtual void SerializeBound(CArchive& ar);
    // The block's descriptors, appended after the base's, in the block's order.
    virtual void AppendBoundProperties(CObArray& list, int context);
    // One of the block's descriptors; null for an id it does not know.
    virtual CPropOb* CreateBoundProperty(UINT propId, int context);
    // Copies the block of another control of the same class (not the applied
    // length nor the registered id).
    virtual void CopyBoundFrom(const CDataBoundControl& other);

    // --- Binding, called by the mock-up view ---------------------------------------
    // `keep` FALSE: a drop by the user (replace or clear the binding). TRUE:
    // the view's refresh with the object found again by id, null when the id
    // is gone (an attribute or information is then looked for by kind and name).
    virtual void SetDataSource(CObject* modelObject, BOOL keep);
    virtual void BindAttribute(CObject* item, BOOL keep);
    virtual void BindRule(CObject* rule, BOOL keep);
    virtual void BindSqlView(CObject* view, BOOL keep);
    virtual void BindInformation(CObject* info, BOOL keep);
    // Sets (rule not null) or removes the validation rule.
    virtual void SetValidationRule(CObject* rule, BOOL keep);
    virtual void ClearDataSource(BOOL keep);
    // Renames the control after `modelObject` by the norm in force, when the
    // view applies the norm.
    virtual void ApplyNamingNorm(CObject* modelObject);
    // Dialog 4002: IDOK for "Source de données", else "Règle de validation".
    virtual int AskRuleRole();

    // --- The block's share of the kit's operations ------------------------------------
    // Before the base's update: the width follows a new length; a registered
    // id no longer the source's is reported unused (once: it then follows).
    void UpdateBoundBefore();
    // After the base's update: an open property box showing this control
    // refills its "Format" choices so that they follow the data type.
    void UpdateBoundAfter();
    // A right click on a running form shows the rule text (dialog 25828).
    void ShowRuleOnRightClick(int button);

    // --- Shared routines (the variants use them too) --------------------------------
    // The mock-up view and document of the control; null outside a mock-up.
    CMockupViewSite* GetMockupView() const;
    CMockupDocumentSite* GetMockupDocument() const;
    // The source model's document; null when none is open.
    CMessageDoc* GetSourceModel() const;
    // Reports a referent (kReferentUsed, kReferentUnused) of `id` to the document.
    void AddReferent(DWORD kind, int id);
    // The view's resize-controls and apply-naming-norm flags (FALSE without a view).
    BOOL ResizesControls() const;
    BOOL AppliesNamingNorm() const;
    // Sets the control's width, its right edge kept inside the form.
    void SetControlWidth(int width);
    // The width follows the data length (GetFittedWidth), never narrower than
    // the text shown; nothing for a class or an item without a fitted width.
    void FitWidthToLength();
    // The tooltip takes `text`, cut as model tooltips are.
    void SetBoundToolTip(const CString& text);
    // Marks the mock-up document modified.
    void SetDocumentModified();

    // `text` longer than 90 characters: its first 87 followed by "...".
    static CString CutToolTip(const CString& text);
    // The data type category (0-5) of a data type code (365-388).
    static int CategoryOfDataType(int dataTypeCode);
    // The category's label, "1 - Alphanumérique"...; "Aucun" for 0.
    static CString CategoryLabel(int category);
    // The standard format text of a category (code 0).
    static CString StandardFormatText(int category);
    // The format choices of a category, in order (text, value).
    static void AppendFormatChoices(CPropComboMAQ& combo, int category);
    // The digit a format of the source's own takes in the choices of a category.
    static int OwnFormatNumber(int category);
    // The dictionary's label of the object's kind, the object's own kind text
    // when no dictionary answers; empty for no model object. (Grid columns use it too.)
    static CString KindLabelOf(CObject* object);
    // A rule's text as a control keeps it: its logical text, references not
    // resolved, else its conceptual text. (Grid columns use it too.)
    static CString RuleTextOf(CObject* rule);
    // The source half of an association back to "Aucun", not described.
    // (Grid columns use it too.)
    static void ResetSourceFields(CAssocRun& assoc);
    // The mandatory flag, the data type, length, precision, format and
    // values of `data` (null: none of them). (Grid columns use it too.)
    static void DescribeSourceFields(CAssocRun& assoc, const CDataItem* data);

    // --- Members, in their order --------------------------------------------------------
    int m_nAppliedLength = 0;         // the length the width was last fitted to
    CValeurTexte m_annotation;
    CValeurTexte m_freeText;          // "Texte libre"
    CString m_strLinkedFile;          // "Fichier associé", full path
    CString m_strLinkedFileRelative;  // the same, relative to the mock-up file
    CAssocRun m_assoc;
    int m_nRegisteredSourceId = 0;    // last reported as used

protected:
    // The block's archive fields 1-5 and the linked file's resolution after
    // reading; the variants call it with their own version gates.
    void SerializeAnnotationAndAssoc(CArchive& ar);
    void SerializeTextsAndFile(CArchive& ar);
    void ResolveLinkedFile(CArchive& ar);
};

// A linked file after reading, its full and relative paths against the
// mock-up file `reference`: a mock-up moved with its files finds them
// through the relative path; one moved alone keeps a file that still exists
// where it was. (The mock-up's own view object takes it too.)
void ResolveLinkedFilePaths(const CString& reference, CString& full, CString& relative);

// The block of a form object; null when it has none.
CDataBoundControl* GetBoundControl(CObject* object);
// The group record of mock-up objects (CMaquetteGroupInfo), new.
CGroupInfo* NewMockupGroupInfo();

// The kit class `Base` carrying the block.
template <class Base>
class CBoundControl : public Base, public CDataBoundControl {
public:
    CBoundControl() = default;

    CHyperOb& GetBoundObject() override { return *this; }

    void Serialize(CArchive& ar) override
    {
        Base::Serialize(ar);
        SerializeBound(ar);
    }
    void OnUpdate(BOOL redraw, int hint) override
    {
        UpdateBoundBefore();
        Base::OnUpdate(redraw, hint);
        UpdateBoundAfter();
    }
    // The base's descriptor wins when it knows the id.
    CPropOb* CreateProperty(UINT propertyId, int context) override
    {
        if (CPropOb* prop = Base::CreateProperty(propertyId, context))
            return prop;
        return CreateBoundProperty(propertyId, context);
    }
    void GetProperties(CObArray& list, int context) override
    {
        Base::GetProperties(list, context);
        AppendBoundProperties(list, context);
    }
    void CopyFrom(CHyperBaseOb* source) override
    {
        Base::CopyFrom(source);
        if (CDataBoundControl* other = GetBoundControl(source); other && other != this)
            CopyBoundFrom(*other);
    }
    CGroupInfo* CreateGroupInfo() override { return NewMockupGroupInfo(); }
    int FireMouseDown(int button, DWORD keyState, int x, int y) override
    {
        ShowRuleOnRightClick(button);
        return Base::FireMouseDown(button, keyState, x, y);
    }
};

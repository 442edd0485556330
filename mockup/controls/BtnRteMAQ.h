#pragma once
// The mock-up push button: the kit's action button with a variant of the
// data-bound block. It keeps its goto path also relative to the mock-up
// file (the relative form wins when a file is read), browses mock-up files
// for it, carries an annotation, a free text, a linked file and a
// validation rule, and never takes a data source: a dropped rule always
// becomes its validation rule, attributes, informations, SQL views and
// tables change nothing. While it performs its action at run time the
// button-action flag is set, so a mock-up it opens opens in run mode.

#include "forms/objects/BtnRteOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

// "Maquettes. (*.MAQ)|*.maq|Tout fichier (*.*)|*.*||": the goto path's filter.
constexpr UINT kIdsMaquetteGotoFilter = 322;

class CBtnRteMAQ : public CBoundControl<CBtnRteOb> {
    DECLARE_SERIAL(CBtnRteMAQ)
public:
    CBtnRteMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindButton; }
    // The relative goto path (from 127), then from 129 the annotation, the
    // association, the free text and the linked file; reading resolves the
    // goto path and the linked file.
    void SerializeBound(CArchive& ar) override;
    // "Annotation", "Texte libre", "Fichier associé", "Règle de validation",
    // "Texte de la règle".
    void AppendBoundProperties(CObArray& list, int context) override;
    // "GotoPath" with the mock-up filter; else the base's, else the block's.
    CPropOb* CreateProperty(UINT propertyId, int context) override;

    // A rule becomes the validation rule (and renames the button); a null
    // object clears; attributes, SQL views, informations and tables do
    // nothing; any other object renames the button.
    void SetDataSource(CObject* modelObject, BOOL keep) override;
    // Always the validation rule, never asked; with `keep`, only while no
    // source is bound.
    void BindRule(CObject* rule, BOOL keep) override;

    // The base's action with the button-action flag set.
    int OnControlCommand(UINT id, UINT code) override;

    CString m_strGotoPathRelative; // recomputed at every save; not copied
};

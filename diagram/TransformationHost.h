#pragma once
// What the diagram view asks of the model transformations, which stand on a
// higher floor: the program installs them when it starts and removes them
// when it ends; tests install the real one or a double. With none installed
// the view's transformation commands do nothing.

class CDiagramState;

class CTransformationHost {
public:
    virtual ~CTransformationHost() = default;

    // "&Générer Modèle Logique": the transformation object of the state's
    // document generates the logical model (nothing when it has none).
    virtual void GenerateLogicalModel(CDiagramState* state) = 0;
    // "Générer Modèle Conc&eptuel": a new conceptual model made from the
    // state's logical model (nothing for another kind of model).
    virtual void GenerateConceptualModel(CDiagramState* state) = 0;
    // "&Regénérer les liens référentiels": the referential links of the
    // state's logical model are rebuilt from the names of key attributes,
    // drawn in its sub-models.
    virtual void RebuildReferences(CDiagramState* state) = 0;
};

// The installed transformations, null when none.
CTransformationHost* GetTransformationHost();
// Installs `host` (null for none); returns the one installed before.
CTransformationHost* SetTransformationHost(CTransformationHost* host);

#pragma once
// The model transformations as the diagram view reaches them: the program
// installs one of these as the transformation host when it starts.

#include "diagram/TransformationHost.h"

class CTransformationService : public CTransformationHost {
public:
    void GenerateLogicalModel(CDiagramState* view) override;
    void GenerateConceptualModel(CDiagramState* view) override;
    void RebuildReferences(CDiagramState* view) override;
};

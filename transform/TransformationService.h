#pragma once
// The transformation library (transform/): the transformation of a
// conceptual model into a logical one (TransformationRun.h and its steps)
// and back (ReverseTransformation.h), asking the user through
// TransformDialogHost.h, which transform/views answers. Windowless.
//
// The model transformations as the diagram view reaches them: the program
// installs one of these as the transformation host when it starts.

#include "diagram/TransformationHost.h"

class CTransformationService : public CTransformationHost {
public:
    void GenerateLogicalModel(CDiagramState* state) override;
    void GenerateConceptualModel(CDiagramState* state) override;
    void RebuildReferences(CDiagramState* state) override;
};

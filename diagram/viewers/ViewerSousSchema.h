#pragma once
// The figure of a data view in a processing sub-model: a rectangle with an
// icon at the top and, at the bottom, the sub-model part of the data view's
// name. It lists the data-view link figures that end on it; a click opens
// the sub-model the data view details, and the definition points the data
// view at another sub-model.

#include "diagram/viewers/IconBoxFigure.h"

class CSousSchema;

class CViewerSousSchema : public CViewerIconBox {
    DECLARE_SERIAL(CViewerSousSchema)
public:
    // Lists the data-view links.
    CViewerSousSchema();

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Opens the detailed sub-model of a data view that names a model, else the definition.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    int ApplyDefaultStyle() override;

    // 20206 when the data view details a sub-model, else 20207.
    UINT GetIconId() const override;

    // Lets the user point the data view at another sub-model.
    void Define();
    // What the definition does with the user's choice: the model path (empty
    // for none), the chosen sub-model's code and name. FALSE when nothing
    // changed or the user declined to show an existing data view again.
    BOOL ApplyDefinition(const CString& modelPath, WORD subModelCode, const CString& subModelName);

    CSousSchema* GetDataView() const;

protected:
    // The sub-model part of the name.
    CString GetNameText() const override;

private:
    // Puts the figure of another data view in this figure's place.
    BOOL ReplaceByFigureOf(CSousSchema* existing);
};

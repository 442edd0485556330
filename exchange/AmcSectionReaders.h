#pragma once
// The section readers of the AMC*Designor import, one class per kind of
// section (see CAmcObjectReader).

#include "exchange/AmcReader.h"

// The file header: only its presence counts.
class CAmcHeaderReader : public CAmcObjectReader {
public:
    explicit CAmcHeaderReader(CAmcReader& reader);
};

// The model: the current sub-model's name and texts, and the DBMS
// definition file the type table reads.
class CAmcModelReader : public CAmcObjectReader {
public:
    explicit CAmcModelReader(CAmcReader& reader);
    BOOL Accepts(WORD column) const override;
    BOOL Required(WORD column) const override;
    void Build() override;
};

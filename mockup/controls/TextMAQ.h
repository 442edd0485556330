#pragma once
// The text label of a mock-up (also the label the view places beside the
// controls it makes for attributes): the form kit's text, whose groups
// carry the mock-up's group record.

#include "forms/objects/TextOb.h"

class CTextMAQ : public CTextOb {
    DECLARE_SERIAL(CTextMAQ)
public:
    CTextMAQ() = default;
    ~CTextMAQ() override = default;
    // A new CMaquetteGroupInfo, the caller's.
    CGroupInfo* CreateGroupInfo() override;
};

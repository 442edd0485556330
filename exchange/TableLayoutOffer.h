#pragma once
// The question that ends a logical import: whether the tables are to be
// laid out.

#include "platform/core/Types.h"

class CDiagramState;

// Asks "Voulez-vous que Vandrel optimise le placement de vos tables ?";
// "Oui" lays the state's tables out through the layout host, `anew` in a new
// arrangement, else as the view's own command does (nothing when no layout
// is installed).
void OfferTableLayout(CDiagramState* state, BOOL anew);

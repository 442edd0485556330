#pragma once
// The question that ends a logical import: whether the tables are to be
// laid out anew.

class CDiagramState;

// Asks "Voulez-vous que Vandrel optimise le placement de vos tables ?";
// "Oui" lays the view's tables out in a new arrangement through the layout
// host (nothing when none is installed).
void OfferTableLayout(CDiagramState* view);

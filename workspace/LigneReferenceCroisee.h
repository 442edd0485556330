#pragma once
// One line of the cross-references pane: the heading of a link kind of the
// meta-model, or one thing the shown object reaches by it — another model
// object, another model (a subscription) or a mock-up file. The pane's list
// box owns the lines and deletes them when it is emptied; what they point at
// belongs to the model and the meta-model.

#include "platform/core/Object.h"

class CAbonnementModele;
class CLienMetaModele;
class CMessageObject;

class CLigneReferenceCroisee : public CObject {
public:
    enum Kind : LONG { kHeading = 0, kObject = 1, kModel = 2, kMockup = 3 };

    CLigneReferenceCroisee(LONG kind, CLienMetaModele* link) : m_nKind(kind), m_pLink(link) {}

    LONG m_nKind = kHeading;
    // The link kind the line stands under.
    CLienMetaModele* m_pLink = nullptr;
    // Kind 1: the linked object.
    CMessageObject* m_pObject = nullptr;
    // Kind 2: the record naming the model.
    CAbonnementModele* m_pModel = nullptr;
    // Kind 3: the record naming the mock-up file.
    CAbonnementModele* m_pMockup = nullptr;
};

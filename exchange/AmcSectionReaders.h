#pragma once
// What the AMC*Designor section readers share with their tests: the naming
// of objects whose names clash, and the attaching of a property to its owner.

#include "exchange/AmcReader.h"
#include "platform/core/String.h"

class CConceptualData;
class CMessageDoc;
class CPropriete;

// `base` when the model holds no object of the type by that name, else the
// first of base_1, base_2... that is free.
CString FreeAmcName(const CMessageDoc& document, WORD typeCode, const CString& base);

// A property listed for an owner: a property already qualified by another
// owner is copied for this one; the name is qualified by the owner. An
// entity that has a property of that name already keeps it and the listed
// one is deleted (null answered). Otherwise the property joins the model and
// the owner's list, and is answered.
CPropriete* AttachAmcProperty(CMessageDoc& document, CPropriete* property, CConceptualData* owner,
                              BOOL entityOwner);

// Deletes the properties of the run that no owner took (they never joined
// the model), and forgets them.
void ReleaseLooseAmcProperties(CAmcReader& reader);

// The fuzz seeds of the kit's drawn objects: view parts holding one object
// each, in the current layout or an older one, kept in the fuzz corpus and
// checked against the reader as the fuzz target runs it.

#pragma once

#include "forms/kit/HyperOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace vtest {

struct ObjectSeed {
    std::string file;      // in tests/fuzz/corpus/form_objects
    std::string className; // of the one object read back
    std::vector<BYTE> bytes;
    bool current = true;   // a current layout is written back byte for byte
    std::string corpus = "form_objects"; // the folder under tests/fuzz/corpus
};

// A view part holding `object` (the view owns it) placed at `place`;
// `placed` sees it there before the part is written.
std::vector<BYTE> SeedViewPart(CHyperOb* object, const std::function<void(CHyperOb&)>& placed = {},
                               const CRect& place = CRect(10, 10, 110, 60));

// The same part with the object's own bytes replaced by what `older` gives
// for it (an older layout of the same object).
std::vector<BYTE> ReplacedSeedViewPart(CHyperOb* object, const std::function<std::vector<BYTE>(CHyperOb&)>& older,
                                       const std::function<void(CHyperOb&)>& placed = {},
                                       const CRect& place = CRect(10, 10, 110, 60));

// The object's base part, then what `write` adds: an older layout of its own fields.
std::vector<BYTE> OlderObjectPart(CHyperOb& object, const std::function<void(CArchive&)>& write);

// Each seed is the file in the corpus (VANDREL_UPDATE_FIXTURES=1 writes it
// again), reads back into a view as one object of its class, draws at the
// fuzz target's zooms, and a current one is written back byte for byte;
// `check` sees each object read.
void CheckObjectSeeds(const std::vector<ObjectSeed>& seeds,
                      const std::function<void(const ObjectSeed&, CHyperOb&)>& check = {});

} // namespace vtest

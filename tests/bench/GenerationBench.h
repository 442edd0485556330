#pragma once
// What the generation benchmarks share: their large logical model, the
// shipped drivers and the count of the messages shown.

#include "BenchTiming.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vbench {

constexpr int kAttributes = 10;

// `tables` tables of kAttributes attributes each, with a primary key, one
// reference to the next table, two indexes (the reference's and one other)
// and one value check.
inline void BuildLargeModel(CMessageDoc& doc, int tableCount)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    std::vector<CTable*> tables;
    std::vector<CAttribut*> keys;
    std::vector<CAttribut*> foreignKeys;
    char name[32];
    for (int i = 0; i < tableCount; ++i) {
        std::snprintf(name, sizeof name, "T_%04d", i);
        CTable* table = vtest::AddTable(doc, name);
        std::vector<CAttribut*> attributes;
        for (int a = 0; a < kAttributes; ++a) {
            std::snprintf(name, sizeof name, "A_%04d_%d", i, a);
            CAttribut* attribute = vtest::AddAttribute(doc, table, name, a % 3 == 2 ? 40 : 0);
            attribute->SetDataType(a % 3 == 2 ? 366 : 370);
            attributes.push_back(attribute);
        }
        attributes[0]->SetMandatory(TRUE);
        attributes[3]->SetMinValue("0");
        vtest::AddKey(doc, table, {attributes[0]});
        std::snprintf(name, sizeof name, "IDX_%04d", i);
        vtest::AddIndex(doc, table, CString(name), {attributes[2], attributes[4]});
        tables.push_back(table);
        keys.push_back(attributes[0]);
        foreignKeys.push_back(attributes[1]);
    }
    // Attribute 1 of each table references the next table's key.
    for (int i = 0; i < tableCount; ++i) {
        const int next = (i + 1) % tableCount;
        CAttribut* foreignKey = foreignKeys[static_cast<size_t>(i)];
        std::snprintf(name, sizeof name, "FK_%04d", i);
        CPatteCle* link = vtest::AddLink(doc, tables[static_cast<size_t>(i)], tables[static_cast<size_t>(next)],
                                         {{foreignKey, keys[static_cast<size_t>(next)]}}, CString(name));
        link->CreateIndex();
    }
}

// The table count of a run: `tables`, divided by the first argument when
// there is one (0.5 doubles it).
inline int TablesAsked(int argc, char** argv, int tables) { return SizeAsked(argc, argv, tables); }

// The shipped drivers installed in `drivers`; false, told, when the build made none.
inline bool InstallShippedDrivers(const vtest::TempDir& drivers)
{
    WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    if (CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers") > 0)
        return true;
    std::fprintf(stderr, "the shipped drivers are missing (build the target vandrel_drivers)\n");
    return false;
}

// The messages shown while it lives, each printed and answered OK: a
// benchmark's run asks nothing. With `layoutNo`, a reverse's question whether
// to lay its tables out is answered No and not counted.
class CountedMessageBoxes {
public:
    explicit CountedMessageBoxes(bool layoutNo = false)
        : m_previous(SetMessageBoxHandler([this, layoutNo](const MessageBoxRequest& request) -> int {
              if (layoutNo && (request.type & MB_YESNOCANCEL) == MB_YESNOCANCEL)
                  return IDNO;
              ++count;
              std::fprintf(stderr, "message: %s\n", request.text.ToUtf8().c_str());
              return IDOK;
          }))
    {
    }
    ~CountedMessageBoxes() { SetMessageBoxHandler(m_previous); }
    CountedMessageBoxes(const CountedMessageBoxes&) = delete;
    CountedMessageBoxes& operator=(const CountedMessageBoxes&) = delete;

    int count = 0;

private:
    MessageBoxHandler m_previous;
};

} // namespace vbench

#pragma once
// What a reverse run needs around it in a test: a shipped DBMS driver read
// from resources/drivers and registered with KX as the reverse dialog
// registers the chosen one (its ten values, then its reverse type list), and
// KX's messages caught as the program's sink would write them.

#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/DriverText.h"
#include "document/KxInterfaceDriver.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/kx/KX.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vtest {

inline std::unique_ptr<CDriverSGBD> ReadShippedDriver(const char* file)
{
    const std::vector<unsigned char> bytes = ReadAll(std::string(VANDREL_SOURCE_DIR) + "/resources/drivers/" + file);
    std::string error;
    auto driver = ReadDriverText(std::string(bytes.begin(), bytes.end()), &error);
    EXPECT_NE(driver, nullptr) << file << ": " << error;
    return driver;
}

// The driver in KX while it lives, and nothing of it after.
class RegisteredDriver {
public:
    explicit RegisteredDriver(const char* file) : m_driver(ReadShippedDriver(file))
    {
        if (m_driver)
            RegisterInterfaceDriver(*m_driver);
    }
    ~RegisteredDriver() { WithdrawInterfaceDriver(); }
    RegisteredDriver(const RegisteredDriver&) = delete;
    RegisteredDriver& operator=(const RegisteredDriver&) = delete;
    CDriverSGBD* Driver() const { return m_driver.get(); }

private:
    std::unique_ptr<CDriverSGBD> m_driver;
};

// Whether KX holds anything of a reverse run's objects.
inline bool KxIsEmpty()
{
    return VRKXGetTablesCount() == 0 && VRKXGetVuesCount() == 0 && VRKXGetReglesCount() == 0 &&
           VRKXGetTablespacesCount() == 0;
}

// The tables of a logical model in name order, one line each, then their
// attributes (type code, length, decimals, mandatory), primary key, foreign
// keys (couples, delete rule) and indexes (unique, kind, columns with their
// order), each list sorted. Without `names`, only the shape a round trip
// keeps: no names of keys and indexes (a source may name them anew), no
// attribute types (each DBMS maps them its own way) and no index kinds (an
// index read back supports no foreign key).
inline std::string DescribeLogicalModel(const CMessageDoc& document, bool names = true)
{
    CObList tables;
    document.CollectObjectsOfType(CTable::kTypeCode, &tables);
    std::vector<std::string> described;
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        auto* table = static_cast<CTable*>(tables.GetNext(pos));
        std::string text = "table " + table->GetName().ToUtf8() + "\n";
        for (int p = table->GetFirstAttributePos(); p >= 0;) {
            CAttribut* a = table->GetNextAttribute(p);
            if (!a)
                continue;
            text += "  attribute " + a->ShortName().ToUtf8() +
                    (names ? " " + std::to_string(a->GetDataType()) + " " + std::to_string(a->GetLength()) + "," +
                                 std::to_string(a->GetDecimals())
                           : std::string()) +
                    (a->IsMandatory() ? " mandatory" : "") + "\n";
        }
        if (CClePrimaire* key = table->GetPrimaryKey()) {
            text += "  key" + (names ? " " + key->GetName().ToUtf8() : std::string()) + " (";
            for (int p = key->GetFirstAttributePos(); p >= 0;)
                if (CAttribut* a = key->GetNextAttribute(p))
                    text += " " + a->ShortName().ToUtf8();
            text += " )\n";
        }
        std::vector<std::string> lines;
        for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
            auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(p));
            if (!link)
                continue;
            std::string line = "  foreign key" + (names ? " " + link->GetName().ToUtf8() : std::string()) + " -> " +
                               (link->GetSecondEnd() ? link->GetSecondEnd()->GetName().ToUtf8() : "?") + " (";
            for (int c = link->GetFirstCouplePosition(); c >= 0;)
                if (CCoupleAttributs* couple = link->GetNextCouple(c))
                    line += " " + (couple->GetForeignKeyAttribute() ? couple->GetForeignKeyAttribute()->ShortName().ToUtf8() : "?") + "=" +
                            (couple->GetReferencedAttribute() ? couple->GetReferencedAttribute()->ShortName().ToUtf8() : "?");
            line += " )" + std::string(link->GetDeletionRule() == CPatteCle::kCascade ? " cascade" : "") + "\n";
            lines.push_back(line);
        }
        for (int p = table->GetFirstIndexPos(); p >= 0;) {
            CIndex* index = table->GetNextIndex(p);
            if (!index)
                continue;
            std::string line = "  index" + (names ? " " + index->GetShortName().ToUtf8() : std::string()) +
                               (index->IsUnique() ? " unique" : "") +
                               (names ? " kind " + std::to_string(index->GetKind()) : std::string()) + " (";
            for (int c = index->GetFirstColumnPos(); c >= 0;) {
                CItemIndex* column = index->GetNextColumn(c);
                CAttribut* a = column ? column->GetAttribute() : nullptr;
                if (a)
                    line += " " + a->ShortName().ToUtf8() + (column->GetOrder() ? "" : " desc");
            }
            lines.push_back(line + " )\n");
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            text += line;
        described.push_back(text);
    }
    std::sort(described.begin(), described.end());
    std::string out;
    for (const std::string& text : described)
        out += text;
    return out;
}

} // namespace vtest

#pragma once
// A receiver of exchange records that writes down what it receives, one
// line a record, and answers ids from a counter (objects and links apart),
// so a test can read which record a characteristic was filed under.
//   "AO <type> <name> #<id>"
//   "UO <owner>: <code> <code> ..."       consecutive records of one owner
//   "AL <kind> <type>:<name> > <type>:<name> (<v1>,<v2>,<v3>) #<id>"
//   "UL <owner> <code>=<text>"
// The texts of object characteristics are kept apart, by owner and code.

#include "foundation/ImpexpTarget.h"
#include "foundation/MessageObject.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vtest {

class ExchangeRecorder : public CImpexpTarget {
public:
    std::vector<std::string> lines;
    std::map<std::pair<WORD, WORD>, std::string> texts; // (owner, code) -> text
    std::vector<std::string> progress;

    WORD ReceiveObject(const CImpexpObject& object) override
    {
        const WORD id = ++m_objects;
        lines.push_back("AO " + std::to_string(object.typeCode) + " " + object.name.Bytes() + " #"
                        + std::to_string(id));
        return id;
    }
    WORD ReceiveObjectCaract(const CImpexpCaract& caract) override
    {
        const std::string head = "UO " + std::to_string(caract.owner) + ":";
        if (lines.empty() || lines.back().rfind(head, 0) != 0)
            lines.push_back(head);
        lines.back() += " " + std::to_string(caract.code);
        texts[{caract.owner, caract.code}] = caract.text.Bytes();
        return 0;
    }
    WORD ReceiveLink(const CImpexpLink& link) override
    {
        const WORD id = ++m_links;
        lines.push_back("AL " + std::to_string(link.kind) + " " + Name(link.first) + " > " + Name(link.second) + " ("
                        + std::to_string(link.value1) + "," + std::to_string(link.value2) + ","
                        + std::to_string(link.value3) + ")" + (link.text.IsEmpty() ? "" : " " + link.text.Bytes())
                        + " #" + std::to_string(id));
        return id;
    }
    WORD ReceiveLinkCaract(const CImpexpCaract& caract) override
    {
        lines.push_back("UL " + std::to_string(caract.owner) + " " + std::to_string(caract.code) + "="
                        + caract.text.Bytes());
        return 0;
    }
    void ShowProgress(CWnd*, const CString& caption) override { progress.push_back(caption.Bytes()); }

    // The lines, characteristic lines left out.
    std::vector<std::string> Records() const
    {
        std::vector<std::string> records;
        for (const std::string& line : lines)
            if (line.rfind("UO ", 0) != 0)
                records.push_back(line);
        return records;
    }

private:
    static std::string Name(const CMessageObject* object)
    {
        return object ? std::to_string(object->GetTypeCode()) + ":" + object->GetName().Bytes() : "null";
    }

    WORD m_objects = 0;
    WORD m_links = 0;
};

} // namespace vtest

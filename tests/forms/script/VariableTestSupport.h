/*
 * Lets tests of script variables run against state they set by hand: the server's clock is a plain
 * field that a test advances, and the form site answers its queries from public containers. Calls
 * the site records go into one log in call order, so a test can check their sequence as well as
 * their presence. A pump also logs the numbers the watched variables hold at that moment. The
 * watched pointers are not owned and must stay valid for as long as the site may be pumped.
 */
#pragma once
// A variable server with a clock that counts stamps, as hosts derive one,
// and a form site that records what the server asks of it.

#include "forms/script/HyperServer.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include <string>
#include <vector>

namespace vartest {

class CStampServer : public CHyperServer {
public:
    LONG GetClock() override { return m_clock; }
    CString* GetGroupFileName(CString* out, LONG group) override
    {
        // The loop does not stop at a match, so of two entries for one group the later wins; an
        // unknown group leaves the caller's string as it was.
        for (const auto& file : files)
            if (file.first == group)
                *out = CString(file.second.c_str());
        return out;
    }
    // Records every value; the GUI callback of settable variables.
    BOOL Always() { return TRUE; }

    LONG m_clock = 100;
    std::vector<std::pair<LONG, std::string>> files;
};

struct Local {
    std::string name;
    int type;
};

class CFakeView : public vtest::CFormSiteDouble {
public:
    BOOL HasFrameObject() const override { return TRUE; }
    LONG GetVarBlockBase() const override { return base; }
    int GetLocalCount() const override { return static_cast<int>(locals.size()); }
    int GetLocalType(int index) const override { return locals[static_cast<size_t>(index)].type; }
    CString GetLocalName(int index) const override { return CString(locals[static_cast<size_t>(index)].name.c_str()); }
    void SetRedrawOnPump(BOOL redraw) override { log.push_back(redraw ? "redraw on" : "redraw off"); }
    BOOL PumpData(int) override
    {
        std::string line = "pump";
        // std::to_string gives six decimals, so a watched 2.5 logs as "pump 2.500000".
        for (const CVarGet* v : watched)
            line += " " + std::to_string(v->GetDoubleValue(FALSE));
        log.push_back(line);
        return TRUE;
    }
    void InvalidateAll() override { log.push_back("invalidate"); }
    void BeginWaitCursor() override { log.push_back("wait"); }
    void EndWaitCursor() override { log.push_back("end wait"); }
    LONG PostPrintCommand() override
    {
        log.push_back("print");
        return 1;
    }

    LONG base = 0x8010;
    std::vector<Local> locals;
    std::vector<const CVarGet*> watched;
    std::vector<std::string> log;
};

} // namespace vartest

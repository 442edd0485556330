// Feeds arbitrary text to the ParseValue of every scalar descriptor, with
// and without its limits: an accepted value lies within the limits, a
// refused one leaves the working value as it was, and integers read back
// from their value text. Nothing may crash or overflow.

#include "forms/kit/PropScalar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text = CString::FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
    int i = 0;
    LONG l = 0;
    double d = 0;
    CString s;
    COLORREF c = 0;
    CHyperLogFont font;
    CString path;
    int choice = 0;

    for (const BOOL limits : {FALSE, TRUE}) {
        CPropInt pi(i, 1, limits, -10, 100);
        CPropLong pl(l, 1, limits, -100000, 5);
        CPropDbl pd(d, 1, limits, -0.5, 2.5);
        CPropStr ps(s, 1, limits, 4);
        CPropColor pc(c, 1);
        CPropCustColor pcc(c, 1);
        CPropFont pf(font, 1);
        CPropFile pfile(path, 1, 0);
        CPropCombo pk(choice, 1);
        CString refusal;

        if (pi.ParseValue(text, &refusal)) {
            if (limits && (pi.m_nValue < -10 || pi.m_nValue > 100))
                std::abort();
            CString shown;
            pi.GetValueText(shown);
            CPropInt again(i, 1, FALSE, 0, 0);
            if (!again.ParseValue(shown, &refusal) || again.m_nValue != pi.m_nValue)
                std::abort();
        } else if (pi.m_nValue != 0 || refusal.IsEmpty()) {
            std::abort();
        }
        if (pl.ParseValue(text, &refusal)) {
            if (limits && (pl.m_lValue < -100000 || pl.m_lValue > 5))
                std::abort();
        } else if (pl.m_lValue != 0) {
            std::abort();
        }
        if (pd.ParseValue(text, &refusal)) {
            if (limits && (pd.m_dValue < -0.5 || pd.m_dValue > 2.5))
                std::abort();
            CString shown;
            pd.GetValueText(shown);
        } else if (pd.m_dValue != 0) {
            std::abort();
        }
        if (ps.ParseValue(text, &refusal)) {
            if (limits && ps.m_strValue.GetLength() > 4)
                std::abort();
        } else if (!ps.m_strValue.IsEmpty()) {
            std::abort();
        }
        if (!pfile.ParseValue(text, &refusal) || !(pfile.m_strValue == text))
            std::abort();
        CString shown;
        pfile.GetValueText(shown);
        // Kinds without a text form refuse every text.
        CPropOb* others[] = {&pc, &pcc, &pf, &pk};
        for (CPropOb* other : others)
            if (other->ParseValue(text, &refusal))
                std::abort();
        pf.SetString(text.GetString());
        pf.Reload();
        pf.GetValueText(shown);
    }
    return 0;
}

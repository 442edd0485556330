#pragma once
// A text measurer for figure sizes worked out by hand: every character
// `width` wide, every line 13 high (ascent 10, descent 3).

#include "platform/draw/TextMeasurer.h"

class CFixedCells : public CFakeTextMeasurer {
public:
    explicit CFixedCells(int width = 8) : m_nWidth(width) {}
    void GetMetrics(const LOGFONT& font, TEXTMETRIC& tm) override
    {
        CFakeTextMeasurer::GetMetrics(font, tm);
        tm.tmHeight = 13;
        tm.tmAscent = 10;
        tm.tmDescent = 3;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = m_nWidth;
    }
    void GetAdvances(const LOGFONT&, const char*, int length, int* advances) override
    {
        for (int i = 0; i < length; ++i)
            advances[i] = m_nWidth;
    }

private:
    int m_nWidth;
};

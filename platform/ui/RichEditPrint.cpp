// Range formatting (printing) of a rich edit control's text.
#include "platform/ui/RichEditInternal.h"

#include "platform/draw/DC.h"

#include <QTextBlock>

#include <algorithm>
#include <array>
#include <memory>

namespace richedit {

namespace {

// One byte of the laid-out text. List index and `pos` drift apart because a paragraph break is one
// entry but two positions: in "ab", break, "cd" the `c` has index 3 and position 4. `pos` is what
// the caller gets back when the area is full before this character.
struct LaidChar {
    char ch = 0;    // '\n' for a paragraph break (two positions)
    int format = 0; // index into the range's formats
    LONG pos = 0;   // rich position
};

// A distinct character format with what is measured for it on the target device. The font sits
// behind a pointer, so its address stays the same while the vector of formats grows; `widths` is
// indexed by the unsigned byte value.
struct RangeFont {
    CHARFORMAT cf;
    std::unique_ptr<CFont> font;
    TEXTMETRIC tm;
    std::array<int, 256> widths{};
};

// Rounds positive values to the nearest pixel: 200 twips at 600 dpi give 120720 / 1440 = 83. The
// product is 64 bits wide, so large rectangles at printer resolutions do not overflow it.
LONG MulDivTwips(LONG value, int dpi) { return static_cast<LONG>((static_cast<long long>(value) * dpi + 720) / 1440); }

} // namespace

// ---------------------------------------------------------------------------
// Range formatting (printing): lays the text out on the target device in
// left-aligned lines wrapped at spaces, with the default tab stops.

LONG FormatRangeOn(RichEditWidget& edit, FORMATRANGE& range, bool render)
{
    CDC* out = CDC::FromHandle(range.hdc);
    // Widths and heights are measured on `target`, the text is drawn on `out`; without a separate
    // target device both are the same DC.
    CDC* target = range.hdcTarget ? CDC::FromHandle(range.hdcTarget) : out;
    if (!out || !target)
        return 0;
    const LONG length = edit.Length();
    const LONG first = std::clamp<LONG>(range.chrg.cpMin, 0, length);
    // A negative end means the end of the text; any other end is held between `first` and the
    // length, so the range can be empty but not reversed.
    const LONG last = range.chrg.cpMax < 0 ? length : std::clamp<LONG>(range.chrg.cpMax, first, length);
    const int dpiX = std::max(1, target->GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, target->GetDeviceCaps(LOGPIXELSY));
    const CRect area(MulDivTwips(range.rc.left, dpiX), MulDivTwips(range.rc.top, dpiY), MulDivTwips(range.rc.right, dpiX),
                     MulDivTwips(range.rc.bottom, dpiY));

    // The characters of the range with their formats.
    std::vector<RangeFont> fonts;
    std::vector<LaidChar> chars;
    const QTextDocument* doc = edit.document();
    const int qFirst = edit.ToQtPos(first), qLast = edit.ToQtPos(last);
    // Returns the index of an equal format and adds the format when it is new, so a font is
    // created and measured once however many fragments use it.
    auto formatIndex = [&](const QTextCharFormat& f) {
        const CHARFORMAT cf = ReadCharFormat(f, doc->defaultFont());
        for (size_t i = 0; i < fonts.size(); ++i) {
            const CHARFORMAT& o = fonts[i].cf;
            if (o.dwEffects == cf.dwEffects && o.yHeight == cf.yHeight && o.crTextColor == cf.crTextColor &&
                o.bCharSet == cf.bCharSet && o.bPitchAndFamily == cf.bPitchAndFamily &&
                std::strncmp(o.szFaceName, cf.szFaceName, LF_FACESIZE) == 0)
                return static_cast<int>(i);
        }
        RangeFont rf;
        rf.cf = cf;
        fonts.push_back(std::move(rf));
        return static_cast<int>(fonts.size() - 1);
    };
    // With `<=`, a block that starts right at the end of the range is visited too: it adds no
    // characters, but it registers a format, and an empty range needs one for the height of its
    // line.
    for (QTextBlock block = doc->findBlock(qFirst); block.isValid() && block.position() <= qLast; block = block.next()) {
        int lastFormat = formatIndex(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), qFirst);
            const int to = std::min(fragment.position() + fragment.length(), qLast);
            lastFormat = formatIndex(fragment.charFormat());
            if (from >= to)
                continue;
            const std::string bytes = Utf8ToAnsi(fragment.text().mid(from - fragment.position(), to - from).toUtf8().toStdString());
            // The second bound keeps the positions inside the fragment's part when the conversion
            // yields more bytes than there were characters.
            for (size_t k = 0; k < bytes.size() && k < static_cast<size_t>(to - from); ++k)
                chars.push_back(LaidChar{bytes[k], lastFormat, edit.ToRich(from + static_cast<int>(k))});
        }
        const int separator = block.position() + block.length() - 1;
        // The last block's separator is not part of the text, so only a block with a successor
        // adds a break. In an empty paragraph the break has the block's own format, which gives
        // the blank line its height.
        if (block.next().isValid() && separator >= qFirst && separator < qLast)
            chars.push_back(LaidChar{'\n', lastFormat, edit.ToRich(separator)});
    }
    if (fonts.empty())
        formatIndex(QTextCharFormat());

    // The states saved here are restored before `fonts` goes out of scope, so no DC still has one
    // of these fonts selected when it is destroyed.
    const int saved = out->SaveDC();
    const int savedTarget = target != out ? target->SaveDC() : 0;
    for (RangeFont& rf : fonts) {
        LOGFONT lf;
        // A negative height asks for the character height without internal leading. A format
        // without a height gets 200 twips, which is 10 points.
        lf.lfHeight = -MulDivTwips(rf.cf.yHeight > 0 ? rf.cf.yHeight : 200, dpiY);
        lf.lfWeight = (rf.cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (rf.cf.dwEffects & CFE_ITALIC) ? 1 : 0;
        lf.lfUnderline = (rf.cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
        lf.lfStrikeOut = (rf.cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
        lf.lfCharSet = rf.cf.bCharSet;
        lf.lfPitchAndFamily = rf.cf.bPitchAndFamily;
        std::memcpy(lf.lfFaceName, rf.cf.szFaceName, sizeof lf.lfFaceName);
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        rf.font = std::make_unique<CFont>();
        rf.font->CreateFontIndirect(&lf);
        target->SelectObject(rf.font.get());
        target->GetTextMetrics(&rf.tm);
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            rf.widths[static_cast<size_t>(c)] = target->GetTextExtent(&ch, 1).cx;
        }
    }
    const int tabStop = std::max(1, static_cast<int>(MulDivTwips(kDefaultTabTwips, dpiX)));
    // `x` is measured from the left edge of the line. With tab stops every 300 pixels, a tab at
    // 310 advances 290, and one at exactly 300 advances a whole 300.
    auto advance = [&](const LaidChar& c, int x) {
        if (c.ch == '\t')
            return (x / tabStop + 1) * tabStop - x;
        if (c.ch == '\n')
            return 0;
        return fonts[static_cast<size_t>(c.format)].widths[static_cast<unsigned char>(c.ch)];
    };

    // Lines: [start, end) of `chars`, broken after the last space that fits,
    // or before the character that does not fit when a word fills the line.
    const int width = std::max(1, area.Width());
    LONG result = last;
    int y = area.top;
    size_t at = 0;
    if (render) {
        out->SetBkMode(TRANSPARENT);
    }
    // The second condition lets an empty range through once, so that its single line is still
    // checked against the height of the area.
    while (at < chars.size() || (at == 0 && chars.empty())) {
        size_t end = at;
        int x = 0;
        size_t breakAfter = 0; // one past the last space, 0 for none
        while (end < chars.size()) {
            const LaidChar& c = chars[end];
            if (c.ch == '\n') {
                ++end;
                break;
            }
            const int w = advance(c, x);
            // A space may run past the right edge instead of starting the next line, and `end >
            // at` lets the first character through however wide it is, so every pass consumes
            // something. With width 50 and characters 10 wide, "abcd efgh" breaks at the `e` and
            // goes back to index 5, after the space.
            if (x + w > width && c.ch != ' ' && end > at) {
                if (breakAfter > at)
                    end = breakAfter;
                break;
            }
            x += w;
            ++end;
            if (c.ch == ' ' || c.ch == '\t')
                breakAfter = end;
        }
        int ascent = 0, descent = 0;
        for (size_t k = at; k < end; ++k) {
            const TEXTMETRIC& tm = fonts[static_cast<size_t>(chars[k].format)].tm;
            ascent = std::max<int>(ascent, tm.tmAscent);
            descent = std::max<int>(descent, tm.tmDescent);
        }
        if (end == at) {
            const TEXTMETRIC& tm = fonts.front().tm;
            ascent = tm.tmAscent;
            descent = tm.tmDescent;
        }
        // A line that does not fit in height is left out whole, and the position of its first
        // character is returned, where the next call can start.
        if (y + ascent + descent > area.bottom) {
            result = at < chars.size() ? chars[at].pos : last;
            break;
        }
        if (render) {
            // Runs of one format, drawn on a common baseline.
            int px = 0;
            size_t k = at;
            while (k < end) {
                const int format = chars[k].format;
                std::string run;
                const int runX = px;
                // Tabs and breaks end a run because they only move `px`; they are not sent to the
                // device as characters.
                while (k < end && chars[k].format == format && chars[k].ch != '\t' && chars[k].ch != '\n') {
                    run += chars[k].ch;
                    px += advance(chars[k], px);
                    ++k;
                }
                if (!run.empty()) {
                    const RangeFont& rf = fonts[static_cast<size_t>(format)];
                    out->SelectObject(rf.font.get());
                    out->SetTextColor((rf.cf.dwEffects & CFE_AUTOCOLOR) ? RGB(0, 0, 0) : rf.cf.crTextColor);
                    // A smaller font is moved down by the difference in ascent: with a line ascent
                    // of 40 and a font ascent of 30 it starts 10 pixels lower.
                    out->TextOut(area.left + runX, y + ascent - rf.tm.tmAscent, run.c_str(), static_cast<int>(run.size()));
                }
                while (k < end && (chars[k].ch == '\t' || chars[k].ch == '\n')) {
                    px += advance(chars[k], px);
                    ++k;
                }
            }
        }
        y += ascent + descent;
        if (chars.empty())
            break;
        at = end;
    }
    if (target != out)
        target->RestoreDC(savedTarget);
    out->RestoreDC(saved);
    return result;
}

} // namespace richedit

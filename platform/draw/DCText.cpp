// CDC's text: the measurements of its fonts, text output and the layout of
// DrawText.
#include "platform/draw/DCInternal.h"

#include "platform/draw/QtRect.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Measures text from cached font data and paints it through Qt, or passes it to a recorder when
// one is attached. Widths are summed in device pixels from a table of 256 advances, one per byte
// value, and the sums are then converted to logical units, so rounding does not build up character
// by character. DrawText works in logical units: it cuts its text into lines, places them and
// sends the non-empty ones to ExtTextOut, which does the painting. The font cache is shared by all
// device contexts under one lock, while alignment, colours and the current position belong to the
// context.
std::mutex g_fontCacheLock;
// Keyed by the raw bytes of the LOGFONT. Entries sit behind unique_ptr, so a reference handed out
// by MeasuredFont survives a rehash and ends when the map is cleared.
std::unordered_map<std::string, std::unique_ptr<dcsupport::FontEntry>> g_fontCache;

} // namespace

// Measures a font on its first request and finds it in the cache afterwards. The reference
// outlives the lock, so a caller must not hold it across a change of text measurer: the next call
// after that empties the cache.
const dcsupport::FontEntry& dcsupport::MeasuredFont(const LOGFONT& font)
{
    ITextMeasurer& measurer = GetTextMeasurer();
    LOGFONT key = font;
    const size_t n = strnlen(key.lfFaceName, LF_FACESIZE);
    // Bytes after the name's terminator may differ between otherwise equal fonts. Zeroing them
    // gives such fonts one key; without it the same font could be measured and stored several
    // times.
    std::memset(key.lfFaceName + n, 0, LF_FACESIZE - n);
    const std::string k(reinterpret_cast<const char*>(&key), sizeof key);
    std::lock_guard lock(g_fontCacheLock);
    static unsigned generation = 0;
    // Another measurer may give other metrics, so entries of the earlier generation go before the
    // lookup.
    if (generation != TextMeasurerGeneration()) {
        generation = TextMeasurerGeneration();
        g_fontCache.clear();
    }
    auto& slot = g_fontCache[k];
    if (!slot) {
        // Filled completely before it is stored. If measuring throws, the slot stays null and the
        // next call measures again.
        auto entry = std::make_unique<FontEntry>();
        measurer.GetMetrics(key, entry->tm);
        // The byte values in order, so that advances[c] is the width of byte c. Lookups go through
        // unsigned char, because a plain char above 127 may be negative.
        char all[256];
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        measurer.GetAdvances(key, all, 256, entry->advances);
        slot = std::move(entry);
    }
    return *slot;
}

// --- Text ------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int length)
{
    // A negative length becomes 0 here; cast straight to UINT it would turn into a huge count.
    return ExtTextOut(x, y, 0, nullptr, text, static_cast<UINT>(std::max(length, 0)));
}

// Works in device pixels once the reference point is mapped. The order matters: the current
// position moves first, so it does so for recorded and unpainted text too, then the recorder or
// the painter takes over.
BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT length, const int* widths)
{
    Impl& d = *m_impl;
    const int n = text ? static_cast<int>(length) : 0;
    const bool updateCp = (d.st.align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the text starts at the current position and the x and y passed in are
    // ignored.
    if (updateCp) {
        x = d.st.cur.x;
        y = d.st.cur.y;
    }
    const std::vector<int> adv = d.Advances(text, n, widths);
    long long total = 0;
    for (int a : adv)
        total += a;
    // TA_CENTER contains the bit of TA_RIGHT, so it is compared as a whole mask; centred text
    // leaves the current position alone.
    if (updateCp && (d.st.align & TA_CENTER) != TA_CENTER) {
        const LONG w = d.UnitsX(static_cast<LONG>(total));
        const bool leftward = (d.st.align & TA_RIGHT) != 0;
        // The x axis is mirrored when the window and viewport extents differ in sign.
        // Right-aligned text 40 units wide moves the position by -40 on a normal axis and by +40
        // on a mirrored one.
        const bool flipped = (d.st.vExt.cx < 0) != (d.st.wExt.cx < 0);
        d.st.cur.x += (leftward != flipped) ? -w : w;
    }
    if (d.recorder) {
        // Logical advances, so that playback puts each character where it was measured.
        std::vector<int> logical(static_cast<size_t>(n));
        // Widths from the caller are logical already and are passed on unchanged.
        if (widths) {
            std::copy(widths, widths + n, logical.begin());
        } else {
            long long pos = 0;
            LONG previous = 0;
            for (int i = 0; i < n; ++i) {
                pos += adv[static_cast<size_t>(i)];
                const LONG l = d.UnitsX(static_cast<LONG>(pos));
                // The difference of two converted positions, not a converted advance, so the sum
                // stays exact. If the positions convert to 3, 5 and 8, the advances are 3, 2 and
                // 3.
                logical[static_cast<size_t>(i)] = l - previous;
                previous = l;
            }
        }
        d.recorder->ExtTextOut(x, y, options, rect, text, n, n ? logical.data() : nullptr);
        return TRUE;
    }
    QPainter* p = d.Painter();
    // A context without a painter counts as success.
    if (!p)
        return TRUE;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    QRect box;
    if (rect)
        box = ToQRect(d.R(rect->left, rect->top, rect->right, rect->bottom));
    // Comes before the test for empty text, so a call with ETO_OPAQUE and no characters still
    // fills the rectangle.
    if (rect && (options & ETO_OPAQUE) && !box.isEmpty())
        p->fillRect(box, dcsupport::ColourOf(d.Dev(d.st.bk)));
    if (n <= 0)
        return TRUE;
    const TEXTMETRIC& tm = d.Font().tm;
    const int w = static_cast<int>(total);
    // Left edge of the text relative to the reference point. A width of 41 gives -20 when centred
    // and -41 when right-aligned.
    int dx = 0;
    if ((d.st.align & TA_CENTER) == TA_CENTER)
        dx = -w / 2;
    else if (d.st.align & TA_RIGHT)
        dx = -w;
    // Distance from the reference point down to the baseline. With ascent 12 and descent 4 it is
    // 12 for top alignment, 0 for TA_BASELINE and -4 for TA_BOTTOM. TA_BASELINE contains the bit
    // of TA_BOTTOM and so must be tested first.
    int baseline = tm.tmAscent;
    if ((d.st.align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (d.st.align & TA_BOTTOM)
        baseline = -tm.tmDescent;
    p->save();
    // Set before the translation, because the box is in untranslated device coordinates. An
    // existing clip is intersected, so the rectangle cannot widen it; restore() brings the old one
    // back.
    if (rect && (options & ETO_CLIPPED))
        p->setClipRect(box, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Moves the origin to the reference point, so that a rotation turns about it and dx and
    // baseline remain plain local offsets.
    p->translate(d.P(x, y));
    if (d.st.logFont.lfEscapement) {
        // Escapement turns counterclockwise as the user sees it.
        const bool yUp = (d.st.vExt.cy < 0) != (d.st.wExt.cy < 0);
        // Escapement counts tenths of a degree: 900 is 90.0.
        const double angle = d.st.logFont.lfEscapement / 10.0;
        p->rotate(yUp ? angle : -angle);
    }
    // The background of the character cells, separate from the ETO_OPAQUE rectangle. Painted
    // before the glyphs, which it would otherwise cover, and in local coordinates, so it turns
    // with them.
    if (d.st.bkMode == OPAQUE)
        p->fillRect(QRect(dx, baseline - tm.tmAscent, w, tm.tmHeight), dcsupport::ColourOf(d.Dev(d.st.bk)));
    p->setPen(QPen(dcsupport::ColourOf(d.Dev(d.st.text))));
    p->setBrush(Qt::NoBrush);
    GetTextMeasurer().DrawGlyphs(*p, d.DeviceFont(), dx, baseline, text, n, adv.data());
    if (d.st.logFont.lfUnderline || d.st.logFont.lfStrikeOut) {
        // Lines at the usual proportions of the em square, the glyphs' own tables aside.
        const int em = std::max<LONG>(1, tm.tmHeight - tm.tmInternalLeading);
        const int thickness = std::max(1, static_cast<int>(std::lround(em * 0.07)));
        const QColor ink = dcsupport::ColourOf(d.Dev(d.st.text));
        if (d.st.logFont.lfUnderline)
            p->fillRect(QRect(dx, baseline + std::max(1, static_cast<int>(std::lround(em * 0.1))), w, thickness), ink);
        if (d.st.logFont.lfStrikeOut)
            p->fillRect(QRect(dx, baseline - static_cast<int>(std::lround(em * 0.27)), w, thickness), ink);
    }
    p->restore();
    return TRUE;
}

// Null text or a length of 0 or less gives width 0, but still the height of the font.
CSize CDC::GetTextExtent(LPCTSTR text, int length) const
{
    Impl& d = *m_impl;
    const dcsupport::FontEntry& f = d.Font();
    long long w = 0;
    for (int i = 0; text && i < length; ++i)
        w += f.advances[static_cast<unsigned char>(text[i])];
    return CSize(d.UnitsX(static_cast<LONG>(w)), d.UnitsY(f.tm.tmHeight));
}

namespace {
// The device position after a tab at `pos`: tab stops are logical positions
// (one repeats; none gives stops every eight average characters).
long long NextTab(long long pos, int tabCount, const int* tabStops, const std::vector<long long>& stops, int every)
{
    // A list is searched in the order given, so its stops should ascend. Past the last one the tab
    // adds no width.
    if (tabCount > 1 && tabStops) {
        for (long long s : stops)
            if (s > pos)
                return s;
        return pos;
    }
    // Goes to the next multiple strictly beyond pos: with a step of 64, 10 goes to 64 and 64 goes
    // to 128. The minimum of 1 prevents a division by zero.
    const long long step = std::max(1, every);
    return (pos / step + 1) * step;
}
} // namespace

CSize CDC::GetTabbedTextExtent(const CString& text, int tabCount, const int* tabStops) const
{
    Impl& d = *m_impl;
    const dcsupport::FontEntry& f = d.Font();
    std::vector<long long> stops;
    // Stops are converted to pixels once, since the running position below is in pixels.
    for (int i = 0; tabStops && i < tabCount; ++i)
        stops.push_back(d.PixelsX(tabStops[i]));
    const int every = (tabCount == 1 && tabStops) ? d.PixelsX(tabStops[0]) : 8 * static_cast<int>(f.tm.tmAveCharWidth);
    long long pos = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.GetString()[i]);
        pos = c == '\t' ? NextTab(pos, tabCount, tabStops, stops, every) : pos + f.advances[c];
    }
    return CSize(d.UnitsX(static_cast<LONG>(pos)), d.UnitsY(f.tm.tmHeight));
}

// Copies the cached device metrics and converts the copy to logical units; the cache entry keeps
// its pixels. Fields that are not lengths, such as the weight, are passed through.
BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return FALSE;
    Impl& d = *m_impl;
    *tm = d.Font().tm;
    for (LONG* v : {&tm->tmHeight, &tm->tmAscent, &tm->tmDescent, &tm->tmInternalLeading, &tm->tmExternalLeading})
        *v = d.UnitsY(*v);
    for (LONG* v : {&tm->tmAveCharWidth, &tm->tmMaxCharWidth, &tm->tmOverhang})
        *v = d.UnitsX(*v);
    return TRUE;
}

namespace {
// One output line. prefixAt indexes text as it stands after prefixes are removed and tabs
// expanded, not the caller's string.
struct TextLine {
    std::string text;
    int prefixAt = -1; // the character underlined by '&', or -1
    LONG width = 0;    // logical
};
} // namespace

// Runs in stages, each on the result of the one before: split at line breaks, resolve prefixes and
// tabs, wrap, shorten with ellipses, measure, then report the size or draw. Wrapping comes before
// the ellipses, so these apply to wrapped lines.
int CDC::DrawText(LPCTSTR text, int length, RECT* rect, UINT format)
{
    if (!text || !rect)
        return 0;
    Impl& d = *m_impl;
    const int n = length < 0 ? static_cast<int>(std::strlen(text)) : length;
    const dcsupport::FontEntry& f = d.Font();
    // Converts the sum once. Because of rounding, the widths of two parts need not add up to the
    // width of the whole.
    auto widthOf = [&](const std::string& s) {
        long long w = 0;
        for (unsigned char c : s)
            w += f.advances[c];
        return d.UnitsX(static_cast<LONG>(w));
    };
    const LONG lineHeight = d.UnitsY(f.tm.tmHeight + ((format & DT_EXTERNALLEADING) ? f.tm.tmExternalLeading : 0));
    const LONG rectWidth = rect->right - rect->left;
    const LONG tabStep = d.UnitsX(8 * f.tm.tmAveCharWidth);

    // Lines as written.
    std::vector<std::string> raw(1);
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        // CR, LF and the pair CR LF each end one line, so "a\r\n\nb" gives "a", an empty line and
        // "b". With DT_SINGLELINE the characters are dropped and the text around them joins.
        if (c == '\r' || c == '\n') {
            if (format & DT_SINGLELINE)
                continue;
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            raw.emplace_back();
            continue;
        }
        raw.back() += c;
    }

    // Prefix characters and tabs.
    std::vector<TextLine> lines;
    for (const std::string& r : raw) {
        TextLine line;
        for (size_t i = 0; i < r.size(); ++i) {
            char c = r[i];
            // "&File" becomes "File" with prefixAt 0, "&&" becomes one "&", and a lone "&" at the
            // end of a line vanishes. With several prefixes in a line the last one is underlined.
            if (c == '&' && !(format & DT_NOPREFIX)) {
                if (i + 1 < r.size() && r[i + 1] == '&') {
                    ++i;
                } else if (i + 1 < r.size()) {
                    line.prefixAt = static_cast<int>(line.text.size());
                    continue;
                } else {
                    continue;
                }
                c = '&';
            }
            if (c == '\t' && (format & DT_EXPANDTABS)) {
                // Spaces up to the next stop (at least one, whatever the space's width).
                const LONG pos = widthOf(line.text);
                const LONG next = tabStep > 0 ? (pos / tabStep + 1) * tabStep : pos;
                const LONG space = std::max<LONG>(1, d.UnitsX(f.advances[static_cast<unsigned char>(' ')]));
                // Rounds up to whole spaces: from 70 to a stop at 128 with spaces 8 wide, 58 units
                // need 8 spaces, ending slightly past the stop.
                line.text.append(static_cast<size_t>(std::max<LONG>(1, (next - pos + space - 1) / space)), ' ');
                continue;
            }
            line.text += c;
        }
        lines.push_back(std::move(line));
    }

    // Word breaks: a line longer than the rectangle breaks at its last space
    // that fits; a word longer than the rectangle stays whole.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        std::vector<TextLine> broken;
        for (const TextLine& line : lines) {
            const std::string& t = line.text;
            const size_t count = t.size();
            // Differences of these sums give the width of any stretch without adding it up again.
            std::vector<long long> pre(count + 1, 0); // device widths of the first i characters
            for (size_t i = 0; i < count; ++i)
                pre[i + 1] = pre[i] + f.advances[static_cast<unsigned char>(t[i])];
            auto width = [&](size_t from, size_t to) { return d.UnitsX(static_cast<LONG>(pre[to] - pre[from])); };
            auto piece = [&](size_t from, size_t to) {
                TextLine part;
                part.text = t.substr(from, to - from);
                const int p = line.prefixAt;
                // Moves the prefix position into the piece that holds it: 7 in a piece covering 5
                // to 10 becomes 2. Other pieces get -1.
                part.prefixAt = p >= static_cast<int>(from) && p < static_cast<int>(to) ? p - static_cast<int>(from) : -1;
                broken.push_back(std::move(part));
            };
            size_t from = 0;
            // With characters 10 wide and a rectangle of 55, "one two three" breaks at the spaces
            // at 3 and 7, and the remaining "three", 50 wide, fits.
            while (from < count && width(from, count) > rectWidth) {
                size_t cut = std::string::npos;
                // Starts one past `from`, so a cut always lies beyond it and each round makes
                // progress.
                for (size_t i = from + 1; i < count && width(from, i) <= rectWidth; ++i)
                    if (t[i] == ' ')
                        cut = i;
                if (cut == std::string::npos) {
                    // The first word alone is too wide: it runs on to the next space, or to the
                    // end of the line when there is none.
                    cut = t.find(' ', from + 1);
                    if (cut == std::string::npos)
                        break;
                }
                piece(from, cut);
                from = cut;
                // Spaces at the break are dropped, so the next line does not start indented.
                while (from < count && t[from] == ' ')
                    ++from;
            }
            // The rest of the line. An empty line passes through here too, so blank lines keep
            // their place.
            piece(from, count);
        }
        lines = std::move(broken);
    }

    // Ellipses on lines wider than the rectangle.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (TextLine& line : lines) {
            if (widthOf(line.text) <= rectWidth)
                continue;
            // Path ellipses win when several flags are set. "C:\work\notes.txt" keeps "\notes.txt"
            // and loses characters from the end of "C:\work"; without a slash the text is cut at
            // its end. Once the head is used up, the result may still be wider than the rectangle.
            if (format & DT_PATH_ELLIPSIS) {
                // Keeps the last part of a path whole, cutting before it.
                const size_t slash = line.text.find_last_of("\\/");
                const std::string tail = slash == std::string::npos ? std::string() : line.text.substr(slash);
                std::string head = line.text.substr(0, slash == std::string::npos ? line.text.size() : slash);
                while (!head.empty() && widthOf(head + "..." + tail) > rectWidth)
                    head.pop_back();
                line.text = head + "..." + tail;
            } else {
                std::string head = line.text;
                while (!head.empty() && widthOf(head + "...") > rectWidth)
                    head.pop_back();
                line.text = head + "...";
            }
            if (line.prefixAt >= static_cast<int>(line.text.size()) - 3)
                line.prefixAt = -1;
        }
    }

    LONG widest = 0;
    for (TextLine& line : lines) {
        line.width = widthOf(line.text);
        widest = std::max(widest, line.width);
    }
    // Splitting yields one line even for no text, so a length of 0 needs its own case to give
    // height 0.
    const bool empty = n == 0;
    const LONG height = empty ? 0 : lineHeight * static_cast<LONG>(lines.size());
    const bool yUp = (d.st.vExt.cy < 0) != (d.st.wExt.cy < 0);
    // Turns a distance down the page into a step in logical y, which falls when the axis points
    // up.
    const LONG down = yUp ? -1 : 1;

    // Measures without drawing. Left and top stay; with top 100 and height 32, bottom becomes 132,
    // or 68 when y points up.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + down * height;
        return height;
    }
    if (empty)
        return 0;

    LONG y = rect->top;
    if (format & DT_SINGLELINE) {
        // Multiplying by the direction makes the height positive on either axis. For a rectangle
        // from 10 to 50 and a line of 16, centring gives y 22 and DT_BOTTOM gives 34.
        const LONG rectHeight = (rect->bottom - rect->top) * down;
        if (format & DT_VCENTER)
            y = rect->top + down * ((rectHeight - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            y = rect->bottom - down * lineHeight;
    }
    const LONG offset = (y - rect->top) * down;

    // The positions below are top-left corners, so other alignments are suspended. TA_NOUPDATECP
    // also keeps ExtTextOut from replacing x and y by the current position.
    const UINT oldAlign = GetTextAlign();
    if (oldAlign != (TA_LEFT | TA_TOP | TA_NOUPDATECP))
        SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const UINT options = (format & DT_NOCLIP) ? 0u : static_cast<UINT>(ETO_CLIPPED);
    for (const TextLine& line : lines) {
        LONG x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rectWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        if (!line.text.empty())
            ExtTextOut(x, y, options, rect, line.text.data(), static_cast<UINT>(line.text.size()));
        // DT_HIDEPREFIX leaves out the line only; the "&" itself is gone already.
        if (line.prefixAt >= 0 && !(format & DT_HIDEPREFIX)) {
            // The underline of the prefixed character, one pixel under the baseline.
            const LONG from = x + widthOf(line.text.substr(0, static_cast<size_t>(line.prefixAt)));
            const LONG to = from + widthOf(line.text.substr(static_cast<size_t>(line.prefixAt), 1));
            const LONG under = y + down * d.UnitsY(f.tm.tmAscent + 1);
            // FillSolidRect changes the background colour, so it is put back for the lines that
            // follow.
            const COLORREF bk = GetBkColor();
            FillSolidRect(from, under, to - from, down * std::max<LONG>(1, d.UnitsY(1)), GetTextColor());
            SetBkColor(bk);
        }
        y += down * lineHeight;
    }
    if (oldAlign != GetTextAlign())
        SetTextAlign(oldAlign);
    // For vertically placed single lines the result counts from the top of the rectangle: offset
    // 12 and height 16 give 28.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? offset + height : height;
}

// --- Free functions ---------------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, SIZE* size)
{
    if (!dc || !size)
        return FALSE;
    *size = CDC::FromHandle(dc)->GetTextExtent(text, length);
    return TRUE;
}

// The rich edit control's formats, as the control gives them and as Qt keeps
// them, and its RTF reader.
#include "platform/ui/RichEditInternal.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace richedit {

// Turns each CR LF, or a lone CR, into one LF, so a line break that counts as two characters in
// the control's positions is a single character in Qt. For instance "a\r\nb" is four characters
// coming in and "a\nb", three, going out.
QString ToWidgetText(const CString& text)
{
    std::string bytes;
    const std::string& in = text.Bytes();
    bytes.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            bytes += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else {
            bytes += in[i];
        }
    }
    return QString::fromUtf8(AnsiToUtf8(bytes));
}

// The way back from ToWidgetText. Qt marks breaks in text taken from a document with U+2029 and
// U+2028, so both become LF before the conversion to ANSI, and the loop then puts a CR in front of
// every LF.
CString FromWidgetText(QString text)
{
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    std::string ansi = Utf8ToAnsi(text.toUtf8().toStdString());
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 16);
    for (char c : ansi) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return CString::FromAnsi(out);
}

// ---------------------------------------------------------------------------
// Character formats

void ApplyCharFormat(QTextCharFormat& f, const CHARFORMAT& cf)
{
    // In each of these tests dwMask says whether the caller means the attribute at all, and
    // dwEffects or the value field says what it becomes. A bit missing from the mask leaves that
    // attribute of f as it was.
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_UNDERLINE)
        f.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    if (cf.dwMask & CFM_STRIKEOUT)
        f.setFontStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
    if (cf.dwMask & CFM_PROTECTED)
        f.setProperty(kProtected, (cf.dwEffects & CFE_PROTECTED) != 0);
    if (cf.dwMask & CFM_LINK)
        f.setProperty(kLink, (cf.dwEffects & CFE_LINK) != 0);
    if (cf.dwMask & CFM_COLOR) {
        // Automatic colour is stored as the absence of a foreground brush, and this is what
        // ReadCharFormat tests to give CFE_AUTOCOLOR back. Setting black here instead would read
        // back as an explicit colour.
        if (cf.dwEffects & CFE_AUTOCOLOR) {
            f.clearForeground();
            f.setProperty(kAutoColor, true);
        } else {
            f.setForeground(ToQColor(cf.crTextColor));
            f.clearProperty(kAutoColor);
        }
    }
    // Heights are in twips, twenty to the point: 230 gives 11.5 points. The exact twips are kept
    // as a property too, so that ReadCharFormat returns the same number without rounding. Zero or
    // negative heights are ignored.
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) {
        f.setFontPointSize(cf.yHeight / 20.0);
        f.setProperty(kHeight, static_cast<int>(cf.yHeight));
    }
    if (cf.dwMask & CFM_OFFSET)
        f.setProperty(kOffset, static_cast<int>(cf.yOffset));
    if (cf.dwMask & CFM_CHARSET)
        f.setProperty(kCharSet, static_cast<int>(cf.bCharSet));
    if (cf.dwMask & CFM_FACE) {
        // The name may fill the whole array without a terminating zero, so the length is bounded
        // by LF_FACESIZE.
        const std::string face(cf.szFaceName, strnlen(cf.szFaceName, LF_FACESIZE));
        f.setFontFamilies(QStringList{QString::fromUtf8(AnsiToUtf8(face))});
        f.setProperty(kPitch, static_cast<int>(cf.bPitchAndFamily));
    }
}

// Gives a complete CHARFORMAT with every mask bit set. Where f has no size or face of its own,
// base supplies it. To describe a stretch of mixed text, results for its parts can be compared
// with Agreeing, which narrows the mask.
CHARFORMAT ReadCharFormat(const QTextCharFormat& f, const QFont& base)
{
    CHARFORMAT cf;
    cf.dwMask = CFM_ALL;
    // Qt weights from DemiBold up count as bold, although ApplyCharFormat itself only writes Bold
    // or Normal.
    if (f.fontWeight() >= QFont::DemiBold) cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    if (f.fontStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    if (f.boolProperty(kProtected)) cf.dwEffects |= CFE_PROTECTED;
    if (f.boolProperty(kLink)) cf.dwEffects |= CFE_LINK;
    if (f.foreground().style() == Qt::NoBrush) {
        cf.dwEffects |= CFE_AUTOCOLOR;
        cf.crTextColor = 0;
    } else {
        cf.crTextColor = ToColorRef(f.foreground().color());
    }
    // The stored twips come first because they are exact, then the point size, then the base font,
    // and 10 points if the base font is sized in pixels and so has no point size. Adding 0.5
    // rounds to the nearest twip.
    if (f.hasProperty(kHeight))
        cf.yHeight = f.intProperty(kHeight);
    else if (f.fontPointSize() > 0)
        cf.yHeight = static_cast<LONG>(f.fontPointSize() * 20 + 0.5);
    else
        cf.yHeight = static_cast<LONG>((base.pointSizeF() > 0 ? base.pointSizeF() : 10) * 20 + 0.5);
    cf.yOffset = f.intProperty(kOffset);
    cf.bCharSet = static_cast<BYTE>(f.hasProperty(kCharSet) ? f.intProperty(kCharSet) : static_cast<int>(DEFAULT_CHARSET));
    cf.bPitchAndFamily = static_cast<BYTE>(f.intProperty(kPitch));
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? base.family() : families.first();
    const std::string face = Utf8ToAnsi(family.toUtf8().toStdString());
    std::strncpy(cf.szFaceName, face.c_str(), LF_FACESIZE - 1);
    return cf;
}

// Returns the mask of attributes on which both formats agree, the rest being dropped. If a is bold
// and b is not, but all else matches, the answer is CFM_ALL without CFM_BOLD.
DWORD Agreeing(const CHARFORMAT& a, const CHARFORMAT& b)
{
    DWORD mask = CFM_ALL;
    const DWORD effects = a.dwEffects ^ b.dwEffects;
    // For these attributes the CFM_ mask bit and the CFE_ effect bit have the same value, so a
    // differing effect can be cleared from the mask directly. Colour needs its own test below, as
    // it depends on both an effect and a value.
    for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED, CFM_LINK})
        if (effects & bit)
            mask &= ~bit;
    if ((effects & CFE_AUTOCOLOR) || a.crTextColor != b.crTextColor) mask &= ~CFM_COLOR;
    if (a.yHeight != b.yHeight) mask &= ~CFM_SIZE;
    if (a.yOffset != b.yOffset) mask &= ~CFM_OFFSET;
    if (a.bCharSet != b.bCharSet) mask &= ~CFM_CHARSET;
    if (std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) != 0) mask &= ~CFM_FACE;
    return mask;
}

// ---------------------------------------------------------------------------
// Paragraph formats

void ApplyParaFormat(QTextBlockFormat& f, const PARAFORMAT& pf, int dpi)
{
    // Starts from the values already stored on the block, so that a change to one indent keeps the
    // others. The margins are then recomputed from all three, because the left margin depends on
    // both start and offset.
    LONG start = f.hasProperty(kParaStart) ? f.intProperty(kParaStart) : 0;
    LONG right = f.intProperty(kParaRight);
    LONG offset = f.intProperty(kParaOffset);
    if (pf.dwMask & PFM_STARTINDENT)
        start = pf.dxStartIndent;
    // A relative move of the stored indent: a block at 720 twips given 360 ends at 1080.
    if (pf.dwMask & PFM_OFFSETINDENT)
        start += pf.dxStartIndent;
    if (pf.dwMask & PFM_RIGHTINDENT)
        right = pf.dxRightIndent;
    if (pf.dwMask & PFM_OFFSET)
        offset = pf.dxOffset;
    f.setProperty(kParaStart, static_cast<int>(start));
    f.setProperty(kParaRight, static_cast<int>(right));
    f.setProperty(kParaOffset, static_cast<int>(offset));
    // The start indent is where the first line begins and the offset is how far the following
    // lines lie from it. Qt wants the reverse, a margin for all lines and a first-line indent.
    // With start 360 and offset 360 the margin is 720 twips and the text indent -360, so the first
    // line begins at 360 and the others at 720.
    f.setLeftMargin(TwipsToPixels(start + offset, dpi));
    f.setTextIndent(-TwipsToPixels(offset, dpi));
    f.setRightMargin(TwipsToPixels(right, dpi));
    if (pf.dwMask & PFM_ALIGNMENT) {
        f.setProperty(kParaAlignment, static_cast<int>(pf.wAlignment));
        f.setAlignment(pf.wAlignment == PFA_RIGHT ? Qt::AlignRight : pf.wAlignment == PFA_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    if (pf.dwMask & PFM_NUMBERING)
        f.setProperty(kParaNumbering, static_cast<int>(pf.wNumbering)); // kept for EM_GETPARAFORMAT; no bullet is drawn
    if (pf.dwMask & PFM_TABSTOPS) {
        QList<QVariant> twips;
        QList<QTextOption::Tab> tabs;
        // The count comes from the caller and is held to the size of rgxTabs. A count of zero or
        // less stores two empty lists, which removes the block's own tab stops.
        const int count = std::clamp<int>(pf.cTabCount, 0, MAX_TAB_STOPS);
        for (int i = 0; i < count; ++i) {
            // Only the low 24 bits are the position; the high byte carries the tab's alignment and
            // leader. The full value is kept in kParaTabs for ReadParaFormat, while the layout
            // treats each stop as a left tab.
            const LONG t = pf.rgxTabs[i] & 0x00FFFFFF;
            twips.append(static_cast<int>(pf.rgxTabs[i]));
            tabs.append(QTextOption::Tab(TwipsToPixels(t, dpi), QTextOption::LeftTab));
        }
        f.setProperty(kParaTabs, twips);
        f.setTabPositions(tabs);
    }
}

// Reads the control's own twips properties and not Qt's pixel margins, so values do not drift
// through rounding. A property that was never set reads as zero or, for alignment, as PFA_LEFT.
PARAFORMAT ReadParaFormat(const QTextBlockFormat& f)
{
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
    pf.dxStartIndent = f.intProperty(kParaStart);
    pf.dxRightIndent = f.intProperty(kParaRight);
    pf.dxOffset = f.intProperty(kParaOffset);
    pf.wAlignment = static_cast<WORD>(f.hasProperty(kParaAlignment) ? f.intProperty(kParaAlignment) : PFA_LEFT);
    pf.wNumbering = static_cast<WORD>(f.intProperty(kParaNumbering));
    const QList<QVariant> tabs = f.property(kParaTabs).toList();
    pf.cTabCount = static_cast<SHORT>(std::min<qsizetype>(tabs.size(), MAX_TAB_STOPS));
    for (int i = 0; i < pf.cTabCount; ++i)
        pf.rgxTabs[i] = tabs[i].toInt();
    return pf;
}

// Compares values only and ignores dwMask. The tab counts must be found equal before the arrays
// are compared, since only the first cTabCount entries count.
bool SameParaFormat(const PARAFORMAT& a, const PARAFORMAT& b)
{
    if (a.dxStartIndent != b.dxStartIndent || a.dxRightIndent != b.dxRightIndent || a.dxOffset != b.dxOffset ||
        a.wAlignment != b.wAlignment || a.wNumbering != b.wNumbering || a.cTabCount != b.cTabCount)
        return false;
    return std::equal(a.rgxTabs, a.rgxTabs + a.cTabCount, b.rgxTabs);
}


// ---------------------------------------------------------------------------
// RTF

PARAFORMAT PlainPara()
{
    // The state that \pard returns to. PFM_NUMBERING is not in the mask, so applying this format
    // with ApplyParaFormat leaves a block's numbering unchanged.
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
    pf.wAlignment = PFA_LEFT;
    return pf;
}

// Reads the RTF in one pass. Braces push and pop the character state, control words change its top
// entry, and every character to be shown goes through put, which sends it to the font table, the
// colour table or the runs according to the current destination. Breaks are a single LF in the
// runs. Unknown words are ignored.
RtfDocument ParseRtf(const std::string& in)
{
    RtfDocument doc;
    enum class Dest { Text, Skip, FontTable, ColorTable };
    struct State {
        RtfChar chr;
        Dest dest = Dest::Text;
        int uc = 1;
    };
    std::vector<State> stack{State{}};
    PARAFORMAT para = PlainPara();
    int red = 0, green = 0, blue = 0;
    bool colorSet = false;
    int fontIndex = 0;
    std::string fontName;
    int skip = 0; // characters still to skip after \u
    bool starNext = false;

    auto put = [&](char c) {
        State& s = stack.back();
        if (skip > 0) {
            --skip;
            return;
        }
        if (s.dest == Dest::FontTable) {
            if (c == ';') {
                doc.fonts[fontIndex] = fontName;
                fontName.clear();
            } else {
                fontName += c;
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // Each semicolon closes one entry, and an entry with no colour words is stored as -1.
            // Thus {\colortbl;\red255\green0\blue0;} gives -1 at index 0 and red at index 1, the
            // number that \cf1 refers to.
            if (c == ';') {
                doc.colors.push_back(colorSet ? static_cast<int>(RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue))) : -1);
                red = green = blue = 0;
                colorSet = false;
            }
            return;
        }
        if (s.dest != Dest::Text)
            return;
        const RtfChar& f = s.chr;
        // A new run begins when the format changes or the last run has ended its paragraph, so an
        // LF can only be the last character of a run. The input "ab{\b c}\par d" gives four runs:
        // "ab", a bold "c", a plain LF and "d".
        if (doc.runs.empty() || (!doc.runs.back().text.empty() &&
                                 (doc.runs.back().text.back() == '\n' || !(doc.runs.back().format == f)))) {
            doc.runs.push_back(RtfRun{{}, f, {}});
        } else if (doc.runs.back().text.empty()) {
            doc.runs.back().format = f;
        }
        doc.runs.back().text += c;
        // Paragraph words may come anywhere before \par, so the paragraph format is only final,
        // and recorded, at the break. Text after the last break is covered by doc.lastPara.
        if (c == '\n')
            doc.runs.back().para = para;
    };

    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        const char c = in[i];
        if (c == '{') {
            // The group begins with a copy of the enclosing state, so groups nested in a skipped
            // destination or a table stay in it.
            stack.push_back(stack.back());
            ++i;
            continue;
        }
        if (c == '}') {
            const Dest closing = stack.back().dest;
            // Stores a font name that was not ended by a semicolon before its group closed.
            if (closing == Dest::FontTable && !fontName.empty()) {
                doc.fonts[fontIndex] = fontName;
                fontName.clear();
            }
            // The bottom state is never popped, as put and the control words need a top entry. A
            // closing brace with no partner ends the reading.
            if (stack.size() > 1)
                stack.pop_back();
            else
                break;
            ++i;
            continue;
        }
        // Bare line breaks only lay out the RTF source and are not text; breaks in the text come
        // from \par, \line or a backslash before the line end.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            put(c);
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const char s = in[i];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;
            switch (s) {
            case '\\': case '{': case '}': put(s); break;
            case '~': put('\xA0'); break;
            case '_': put('-'); break;
            case '-': break;
            case '*': starNext = true; break;
            case '\r': case '\n': put('\n'); break;
            case '\'': {
                if (i + 2 <= n) {
                    const std::string hex = in.substr(i, 2);
                    char* end = nullptr;
                    const long v = std::strtol(hex.c_str(), &end, 16);
                    // Both characters must be read as a number, as in \'e9, which puts the byte
                    // 0xE9. Otherwise the two are passed over and nothing is put.
                    if (end == hex.c_str() + 2)
                        put(static_cast<char>(v));
                    i += 2;
                }
                break;
            }
            default: break;
            }
            continue;
        }
        std::string word;
        while (i < n && std::isalpha(static_cast<unsigned char>(in[i])))
            word += in[i++];
        bool hasParam = false;
        long param = 0;
        if (i < n && (in[i] == '-' || std::isdigit(static_cast<unsigned char>(in[i])))) {
            const size_t start = i;
            if (in[i] == '-')
                ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(in[i])))
                ++i;
            param = std::strtol(in.substr(start, i - start).c_str(), nullptr, 10);
            hasParam = true;
        }
        // One space after a control word belongs to the word and is not text; a second one would
        // be shown.
        if (i < n && in[i] == ' ')
            ++i;
        State& st = stack.back();
        // A toggle without a number switches on and one with 0 switches off: \b and \b1 are bold,
        // \b0 is not.
        const bool on = !hasParam || param != 0;
        // The word after \* names an optional destination, and its whole group is skipped whatever
        // the word is. This comes before the table tests, so even a known word is not acted on.
        if (starNext) {
            starNext = false;
            st.dest = Dest::Skip;
            continue;
        }
        if (word == "fonttbl") st.dest = Dest::FontTable;
        else if (word == "colortbl") st.dest = Dest::ColorTable;
        else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" || word == "header" ||
                 word == "footer" || word == "listtable" || word == "listoverridetable" || word == "generator" ||
                 word == "themedata" || word == "colorschememapping" || word == "latentstyles" || word == "datastore" ||
                 word == "xmlnstbl" || word == "rsidtbl" || word == "filetbl" || word == "revtbl" || word == "fldinst")
            st.dest = Dest::Skip;
        else if (st.dest == Dest::ColorTable) {
            if (word == "red") { red = static_cast<int>(param); colorSet = true; }
            else if (word == "green") { green = static_cast<int>(param); colorSet = true; }
            else if (word == "blue") { blue = static_cast<int>(param); colorSet = true; }
        } else if (st.dest == Dest::FontTable) {
            // Inside the font table \f names the entry being defined; in text, the branch further
            // down uses it to select a font.
            if (word == "f") {
                fontIndex = static_cast<int>(param);
                fontName.clear();
            }
        } else if (word == "par" || word == "line") put('\n');
        else if (word == "tab") put('\t');
        else if (word == "b") st.chr.bold = on;
        else if (word == "i") st.chr.italic = on;
        else if (word == "ul") st.chr.underline = on;
        else if (word == "ulnone") st.chr.underline = false;
        else if (word == "strike") st.chr.strike = on;
        else if (word == "protect") st.chr.protect = on;
        else if (word == "cf") st.chr.color = static_cast<int>(param);
        else if (word == "f") st.chr.font = static_cast<int>(param);
        else if (word == "fs") st.chr.halfPoints = static_cast<int>(param);
        else if (word == "plain") st.chr = RtfChar{};
        else if (word == "pard") para = PlainPara();
        else if (word == "ql") para.wAlignment = PFA_LEFT;
        else if (word == "qr") para.wAlignment = PFA_RIGHT;
        else if (word == "qc") para.wAlignment = PFA_CENTER;
        else if (word == "qj") para.wAlignment = PFA_LEFT;
        else if (word == "fi") para.dxOffset = -param;
        else if (word == "li") para.dxStartIndent = param;
        else if (word == "ri") para.dxRightIndent = param;
        else if (word == "tx") {
            if (para.cTabCount < MAX_TAB_STOPS)
                para.rgxTabs[para.cTabCount++] = param;
        } else if (word == "uc") st.uc = static_cast<int>(param);
        else if (word == "u") {
            const auto code = static_cast<char16_t>(static_cast<SHORT>(param));
            const std::string ansi = Utf8ToAnsi(QString(QChar(code)).toUtf8().toStdString());
            for (char a : ansi)
                put(a);
            skip = st.uc;
        } else if (word == "emdash") put('\x97');
        else if (word == "endash") put('\x96');
        else if (word == "lquote") put('\x91');
        else if (word == "rquote") put('\x92');
        else if (word == "ldblquote") put('\x93');
        else if (word == "rdblquote") put('\x94');
        else if (word == "bullet") put('\x95');
        // Other control words (\rtf1, \ansi, \deff, \viewkind...) change nothing shown.
    }
    // The "fi" offset: rich edit's offset is the indent of the lines after the first.
    doc.lastPara = para;
    // With \li720\fi-360 the offset was read as 360 and the start as 720; the start becomes 360,
    // which ApplyParaFormat lays out with the first line at 360 and the rest at 720.
    for (RtfRun& run : doc.runs)
        if (!run.text.empty() && run.text.back() == '\n' && run.para.dxOffset != 0) {
            // \fi is the first line relative to \li; PARAFORMAT's offset is the other lines relative to the first.
            run.para.dxStartIndent += -run.para.dxOffset;
        }
    if (doc.lastPara.dxOffset != 0)
        doc.lastPara.dxStartIndent += -doc.lastPara.dxOffset;
    return doc;
}

// Escapes ANSI text so that ParseRtf reads back the same characters. A line break passes through
// bare and the reader ignores it, so callers have to write paragraph marks themselves.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        // The unsigned value is needed for the range test and the table index, as char may be
        // signed and bytes from 0x80 up would be negative.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            // The space ends the control word; without it a following letter would become part of
            // its name. The hex escape below has a fixed length and needs none.
            out += "\\tab ";
        } else if (b >= 0x80) {
            static const char* const hex = "0123456789abcdef";
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += c;
        }
    }
}

} // namespace richedit

CString ctl::RtfToPlainText(const std::string& rtf)
{
    using namespace richedit;
    const RtfDocument doc = ParseRtf(rtf);
    std::string text;
    for (const RtfRun& run : doc.runs)
        for (char c : run.text) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
    // Drops one final break, since the last \par ends a paragraph and does not open an empty line:
    // "a\par b\par" gives "a", CR LF, "b".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return CString::FromAnsi(text);
}

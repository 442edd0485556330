/*
 * Turns a LOGFONT into text metrics, character advances and drawn glyphs, through a replaceable
 * measurer that defaults to one reading the Liberation font files. The reference measurer maps the
 * font to one of twelve files, loads its tables once into a shared cache, and scales design units
 * to the pixel size asked for. Drawing takes its advances from the caller, so text lands where it
 * was measured. A fake measurer gives simple widths without any font file, and WidgetFontOf builds
 * a QFont from the same files and the same size rule.
 */
#include "platform/draw/TextMeasurer.h"

#include "platform/draw/GuiApplication.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Null stands for the reference measurer; a measurer set here stays its caller's.
ITextMeasurer* g_measurer = nullptr;

// Sizes as a file may store them are bounded, so that no measure overflows;
// no screen or page shows a larger glyph.
constexpr LONG kMaxFontSize = 0x4000;

// The cell (positive) or em (negative) height asked for; 0 asks for the
// default cell of 16 pixels.
LONG HeightOf(const LOGFONT& font)
{
    // The result is never 0, so callers need only tell positive from negative. The clamp also
    // keeps a later negation from overflowing: −20000 becomes −16384.
    return font.lfHeight == 0 ? 16 : std::clamp<LONG>(font.lfHeight, -kMaxFontSize, kMaxFontSize);
}

// The average width asked for, 0 for the face's own.
LONG WidthOf(const LOGFONT& font) { return std::min<LONG>(std::abs(std::max<LONG>(font.lfWidth, -kMaxFontSize)), kMaxFontSize); }

// One face file: the numbers of its tables that metrics come from, and the
// design advance and glyph of every Windows-1252 character.
struct Face {
    QString path;
    int unitsPerEm = 2048;
    // The win pair defines the cell height; the hhea values below serve the external leading and
    // the widest character.
    int winAscent = 0, winDescent = 0;
    int hheaAscent = 0, hheaDescent = 0, lineGap = 0, advanceMax = 0;
    // Indexed by the unsigned byte value of a character; 0 where the font gave no glyph.
    std::array<quint32, 256> glyphs{};
    std::array<double, 256> advances{}; // design units
    double weightedAverage = 0;          // design units
    // A std::map keeps its elements in place, so DrawGlyphs may go on using a pointer to one after
    // it releases the lock, even while other sizes are added.
    std::map<int, QRawFont> sized;      // drawing fonts by pixel size
    std::map<int, QRawFont> printable;  // the same for a PDF, by pixel size
};

// The row is the result of FamilyOf; the column is 1 for bold plus 2 for italic. WidgetFontOf
// names its families in the same row order.
const char* const kFiles[3][4] = {
    {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"},
    {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"},
    {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"},
};

// Font tables are big-endian: the bytes 08 00 give 2048. The caller must have checked that at + 1
// lies within the table.
int U16(const QByteArray& t, int at) { return (static_cast<unsigned char>(t[at]) << 8) | static_cast<unsigned char>(t[at + 1]); }
// The cast to 16 bits brings back the sign: 0xFF38 reads as −200.
int S16(const QByteArray& t, int at) { return static_cast<std::int16_t>(U16(t, at)); }

// The average width of text in the letters' usual frequencies (the rule of
// version 0 to 2 of the OS/2 table), so that the average of a face metric-
// compatible with another gives the same number as the other.
constexpr std::array<int, 27> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                                56, 17, 4,  49, 56, 71,  31, 10, 18, 3, 18, 2, 166};

QString CharOf(int byte)
{
    return QString::fromUtf8(AnsiToUtf8(std::string(1, static_cast<char>(byte))).c_str());
}

// Throws std::runtime_error when the file is missing or its tables are too short, so a Face that
// is returned has its metrics filled in.
Face LoadFace(const QString& path)
{
    EnsureGuiApplication();
    if (!QFile::exists(path))
        throw std::runtime_error("missing font file " + path.toStdString() + " (install fonts-liberation2)");
    Face face;
    face.path = path;
    QRawFont probe(path, 100, QFont::PreferNoHinting);
    const QByteArray head = probe.fontTable("head"), hhea = probe.fontTable("hhea"), os2 = probe.fontTable("OS/2");
    // The sizes are what the reads below need: the last bytes touched are 19 of head, 11 of hhea
    // and 77 of OS/2.
    if (!probe.isValid() || head.size() < 20 || hhea.size() < 12 || os2.size() < 78)
        throw std::runtime_error("unreadable font file " + path.toStdString());
    face.unitsPerEm = U16(head, 18);
    face.hheaAscent = S16(hhea, 4);
    face.hheaDescent = S16(hhea, 6);
    face.lineGap = S16(hhea, 8);
    face.advanceMax = U16(hhea, 10);
    face.winAscent = U16(os2, 74);
    face.winDescent = U16(os2, 76);

    // At a pixel size equal to the units per em, one pixel is one design unit, so the advances
    // need no conversion.
    QRawFont design(path, face.unitsPerEm, QFont::PreferNoHinting);
    for (int b = 0; b < 256; ++b) {
        const QList<quint32> g = design.glyphIndexesForString(CharOf(b));
        face.glyphs[b] = g.isEmpty() ? 0 : g.first();
    }
    // All 256 glyphs are asked for in one call, and the answers come in the same order. If fewer
    // come back, the remaining advances stay 0.
    QList<quint32> all(face.glyphs.begin(), face.glyphs.end());
    const QList<QPointF> adv = design.advancesForGlyphIndexes(all, QRawFont::UseDesignMetrics);
    for (int b = 0; b < 256 && b < adv.size(); ++b)
        face.advances[b] = adv[b].x();
    double sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += kLetterWeights[i] * face.advances['a' + i];
    sum += kLetterWeights[26] * face.advances[' '];
    // The 27 weights add up to 1000, so a face whose letters and space are all 600 units wide
    // averages 600.
    face.weightedAverage = sum / 1000.0;
    return face;
}

// Guards g_faces and the two size maps inside each Face. It is not recursive, so FaceFor and
// EmPixels must not be called while it is held.
std::mutex g_facesLock;
// Never destroyed: the Qt fonts inside must not outlive the application object
// at exit, and faces are read once for the whole run anyway.
std::map<QString, std::unique_ptr<Face>>& g_faces = *new std::map<QString, std::unique_ptr<Face>>;

Face& FaceFor(const LOGFONT& font)
{
    const int family = CReferenceTextMeasurer::FamilyOf(font);
    // Weight 700 with italic gives 3, the bold italic column; weight 500 still counts as regular.
    const int style = (font.lfWeight >= 600 ? 1 : 0) + (font.lfItalic ? 2 : 0);
    const QString path = QString::fromStdString(CReferenceTextMeasurer::FontDirectory().ToUtf8()) + "/" + kFiles[family][style];
    std::lock_guard lock(g_facesLock);
    // The path is the key, so a changed font directory loads new faces beside the old ones. When
    // LoadFace throws, the slot stays null and the next call tries again.
    auto& slot = g_faces[path];
    if (!slot)
        slot = std::make_unique<Face>(LoadFace(path));
    // The reference outlives the lock because the Face is held by pointer and no entry is ever
    // removed.
    return *slot;
}

// Halves round away from zero: 2.5 gives 3 and −2.5 gives −3.
long Round(double v) { return std::lround(v); }

// Horizontal scale of a font whose average width is asked for (lfWidth).
double WidthScale(const LOGFONT& font, const Face& face, int em)
{
    if (WidthOf(font) == 0)
        return 1.0;
    // With an average of 1000 units, 2000 units per em and an em of 16, the natural width is 8
    // pixels; an lfWidth of 12 then gives a scale of 1.5.
    const double natural = face.weightedAverage * em / face.unitsPerEm;
    return natural > 0 ? WidthOf(font) / natural : 1.0;
}

// The search word must already be in lower case, as only the text is folded.
bool ContainsNoCase(const std::string& text, const char* what)
{
    std::string lower;
    for (char c : text)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower.find(what) != std::string::npos;
}

} // namespace

ITextMeasurer& GetTextMeasurer()
{
    return g_measurer ? *g_measurer : CReferenceTextMeasurer::Instance();
}

namespace {
std::atomic<unsigned> g_generation{0};
} // namespace

// Returns what was set before, null for the reference measurer, so that a caller can put it back
// later.
ITextMeasurer* SetTextMeasurer(ITextMeasurer* measurer)
{
    ITextMeasurer* previous = g_measurer;
    g_measurer = measurer;
    // Counts every call, even one that sets the same measurer again, so anyone keeping measured
    // results can see that they may be stale.
    ++g_generation;
    return previous;
}

unsigned TextMeasurerGeneration() { return g_generation; }

// --- Reference measurer -------------------------------------------------------

CReferenceTextMeasurer& CReferenceTextMeasurer::Instance()
{
    static CReferenceTextMeasurer instance;
    return instance;
}

CString CReferenceTextMeasurer::FontDirectory()
{
    // The variable is read on every call; unset or empty means the system directory.
    if (const char* dir = std::getenv("VANDREL_FONT_DIR"); dir && *dir)
        return CString::FromUtf8(dir);
    return "/usr/share/fonts/truetype/liberation2";
}

// Stops at the first file that is missing and names it in the reason. It tests existence only, so
// an unreadable file still shows up as an exception from LoadFace.
BOOL CReferenceTextMeasurer::CheckFonts(CString* reason)
{
    const QString dir = QString::fromStdString(FontDirectory().ToUtf8());
    for (const auto& family : kFiles)
        for (const char* file : family)
            if (!QFile::exists(dir + "/" + file)) {
                if (reason)
                    *reason = CString::FromUtf8(("missing font file " + dir + "/" + file + " (install fonts-liberation2)").toStdString());
                return FALSE;
            }
    return TRUE;
}

int CReferenceTextMeasurer::FamilyOf(const LOGFONT& font)
{
    // The bounded length allows for a name that fills the whole array without a terminator.
    const std::string face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    if (ContainsNoCase(face, "courier") || ContainsNoCase(face, "mono") || ContainsNoCase(face, "fixed") ||
        ContainsNoCase(face, "console") || ContainsNoCase(face, "terminal"))
        return 2;
    // This test must precede the one for "serif": "MS Sans Serif" contains both words and belongs
    // to family 0. The fixed-pitch words come earlier still, so a name with both "sans" and "mono"
    // gives 2.
    if (ContainsNoCase(face, "sans"))
        return 0;
    if (ContainsNoCase(face, "times") || ContainsNoCase(face, "roman") || ContainsNoCase(face, "serif") ||
        ContainsNoCase(face, "georgia") || ContainsNoCase(face, "garamond") || ContainsNoCase(face, "book"))
        return 1;
    // Pitch and family bits count only when no name is given; an unknown name falls through to
    // family 0 whatever its bits say.
    if (face.empty()) {
        if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN)
            return 2;
        if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN)
            return 1;
    }
    return 0;
}

int CReferenceTextMeasurer::EmPixels(const LOGFONT& font)
{
    const Face& face = FaceFor(font);
    // Height 0 asks for the default size: a cell of 16 pixels.
    const LONG h = HeightOf(font);
    // A negative height is the em itself: −12 gives 12 pixels.
    if (h < 0)
        return -h;
    // A cell height covers ascent and descent, so the em is smaller. With 2048 units per em and
    // 1854 + 434 for the cell, a cell of 16 gives 16 × 2048 / 2288 = 14.3, so 14 pixels. The lower
    // bound of 1 keeps tiny cells from giving an em of 0.
    return std::max(1L, Round(static_cast<double>(h) * face.unitsPerEm / (face.winAscent + face.winDescent)));
}

void CReferenceTextMeasurer::GetMetrics(const LOGFONT& font, TEXTMETRIC& tm)
{
    const Face& face = FaceFor(font);
    const int em = EmPixels(font);
    const double k = static_cast<double>(em) / face.unitsPerEm;
    tm = TEXTMETRIC{};
    const LONG cell = HeightOf(font);
    if (cell > 0) {
        // A cell height is kept exactly; the ascent takes its share of it.
        tm.tmHeight = cell;
        tm.tmAscent = Round(static_cast<double>(cell) * face.winAscent / (face.winAscent + face.winDescent));
        // Taking the remainder keeps the sum exact: with 1854 and 434, a cell of 16 splits into 13
        // and 3.
        tm.tmDescent = cell - tm.tmAscent;
    } else {
        // From an em height both parts are rounded first and then added. An em of 12 in 2048 units
        // gives 10.9 and 2.5, so 11 + 3 = 14, where HeightOf held −12.
        tm.tmAscent = Round(face.winAscent * k);
        tm.tmDescent = Round(face.winDescent * k);
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
    }
    tm.tmInternalLeading = std::max(0L, static_cast<long>(tm.tmHeight - em));
    // hheaDescent is signed and normally negative below the baseline, so subtracting it adds its
    // size. What exceeds the win cell is the external leading, never below 0.
    tm.tmExternalLeading = std::max(
        0L, Round((face.hheaAscent - face.hheaDescent + face.lineGap - face.winAscent - face.winDescent) * k));
    const double sx = WidthScale(font, face, em);
    const bool mono = FamilyOf(font) == 2;
    // A width asked for is reported unchanged. Otherwise a fixed-pitch face uses the advance of
    // 'x', and other faces use the weighted letter average.
    tm.tmAveCharWidth = WidthOf(font) ? WidthOf(font)
                                     : Round((mono ? face.advances['x'] : face.weightedAverage) * k * sx);
    tm.tmMaxCharWidth = Round(face.advanceMax * k * sx);
    tm.tmWeight = font.lfWeight ? font.lfWeight : static_cast<LONG>(FW_NORMAL);
    tm.tmItalic = font.lfItalic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    const int family = FamilyOf(font);
    // TMPF_FIXED_PITCH means the reverse of its name: the bit is set for a variable-pitch font, so
    // the monospaced family leaves it out.
    tm.tmPitchAndFamily = static_cast<BYTE>((mono ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                            (family == 2 ? FF_MODERN : family == 1 ? FF_ROMAN : FF_SWISS));
    tm.tmCharSet = font.lfCharSet;
    tm.tmDigitizedAspectX = kScreenDpi;
    tm.tmDigitizedAspectY = kScreenDpi;
}

void CReferenceTextMeasurer::GetAdvances(const LOGFONT& font, const char* text, int length, int* advances)
{
    const Face& face = FaceFor(font);
    const int em = EmPixels(font);
    const double k = static_cast<double>(em) / face.unitsPerEm * WidthScale(font, face, em);
    // Each character is rounded alone and there is no kerning, so a text's width is the sum of its
    // whole-pixel advances. An advance of 1139 units at 14 / 2048 is 7.8, so 8 pixels. The
    // unsigned cast keeps bytes above 127 from indexing below the array.
    for (int i = 0; i < length; ++i)
        advances[i] = static_cast<int>(Round(face.advances[static_cast<unsigned char>(text[i])] * k));
}

// Draws with y as the baseline and steps by the given advances, not by the font's own. They must
// hold at least length entries.
void CReferenceTextMeasurer::DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text,
                                        int length, const int* advances)
{
    if (length <= 0)
        return;
    Face& face = FaceFor(font);
    const int em = EmPixels(font);
    const double sx = WidthScale(font, face, em);
    // Sizes no page shows (they come from corrupt pictures) draw nothing:
    // the glyph cache cannot hold glyphs that large or that stretched.
    if (em > 16384 || sx > 64.0 || sx < 1.0 / 64.0)
        return;
    QRawFont* raw;
    {
        // The lock is taken here, after FaceFor and EmPixels, because both lock the same mutex
        // themselves.
        std::lock_guard lock(g_facesLock);
        auto it = face.sized.find(em);
        if (it == face.sized.end())
            it = face.sized.emplace(em, QRawFont(face.path, em, QFont::PreferNoHinting)).first;
        raw = &it->second;
    }
    // A PDF keeps text as text (its reader finds the words) only in a font it
    // can embed from its file: the same file, through the font database.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf) {
        std::lock_guard lock(g_facesLock);
        auto it = face.printable.find(em);
        if (it == face.printable.end()) {
            // This map is shared by all faces and relies on the lock held here. A file that failed
            // to register is tried again when another size is first needed.
            static std::map<QString, bool> registered;
            if (!registered[face.path])
                registered[face.path] = QFontDatabase::addApplicationFont(face.path) >= 0;
            // The 12 is a placeholder, replaced by the pixel size on the next line.
            QFont q = QFontDatabase::font(raw->familyName(), raw->styleName(), 12);
            q.setPixelSize(em);
            q.setHintingPreference(QFont::PreferNoHinting);
            q.setStyleStrategy(QFont::NoFontMerging);
            QRawFont file = QRawFont::fromFont(q);
            // Only when it is that file: the glyphs are numbered by it.
            const QString probe = QStringLiteral("AgW%0");
            // The glyph numbers in Face come from the file itself, so a different font behind the
            // same name would draw wrong letters. In that case the directly loaded font is used
            // and kept for this size, so the comparison is made once.
            if (!file.isValid() || file.familyName() != raw->familyName() || file.styleName() != raw->styleName() ||
                file.glyphIndexesForString(probe) != raw->glyphIndexesForString(probe))
                file = *raw;
            it = face.printable.emplace(em, file).first;
        }
        raw = &it->second;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double pos = 0;
    for (int i = 0; i < length; ++i) {
        glyphs.append(face.glyphs[static_cast<unsigned char>(text[i])]);
        // The painter below stretches positions along with the glyphs, so they are divided by the
        // scale first: a position of 30 at scale 1.5 is stored as 20 and lands on 30 again.
        positions.append(QPointF(pos / sx, 0));
        pos += advances[i];
    }
    QGlyphRun run;
    run.setRawFont(*raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // The caller's transform comes back with restore, so the shift and stretch apply to this run
    // alone.
    painter.save();
    painter.translate(x, y);
    if (sx != 1.0)
        painter.scale(sx, 1.0);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

// --- Fake measurer ---------------------------------------------------------------

namespace {
// Cell and em heights count alike here: 16, −16 and 0 all give 16.
LONG FakeCell(const LOGFONT& font) { return std::abs(HeightOf(font)); }
} // namespace

void CFakeTextMeasurer::GetMetrics(const LOGFONT& font, TEXTMETRIC& tm)
{
    tm = TEXTMETRIC{};
    tm.tmHeight = FakeCell(font);
    // Integer division rounds down and the descent takes the rest: a height of 16 gives 12 and 4,
    // with a width of 8.
    tm.tmAscent = tm.tmHeight * 4 / 5;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = std::max(1L, static_cast<long>(tm.tmHeight / 2));
    tm.tmWeight = font.lfWeight ? font.lfWeight : static_cast<LONG>(FW_NORMAL);
    tm.tmItalic = font.lfItalic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmBreakChar = 0x20;
    tm.tmCharSet = font.lfCharSet;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = kScreenDpi;
}

void CFakeTextMeasurer::GetAdvances(const LOGFONT& font, const char* text, int length, int* advances)
{
    // The same width as tmAveCharWidth, at least 1, so metrics and advances agree.
    const int w = std::max(1, static_cast<int>(FakeCell(font) / 2));
    for (int i = 0; i < length; ++i)
        advances[i] = w;
}

// Draws each character as a filled block standing on the baseline y, in the pen's colour. The last
// pixel of each advance stays free as a gap; a space, or an advance of 1 or less, draws nothing
// but still moves x.
void CFakeTextMeasurer::DrawGlyphs(QPainter& painter, const LOGFONT& font, int x, int y, const char* text, int length,
                                   const int* advances)
{
    const int cell = FakeCell(font);
    const int ascent = cell * 4 / 5;
    const QColor colour = painter.pen().color();
    for (int i = 0; i < length; ++i) {
        if (text[i] != ' ' && advances[i] > 1)
            painter.fillRect(QRect(x, y - ascent, advances[i] - 1, ascent), colour);
        x += advances[i];
    }
}

// --- Widget fonts ------------------------------------------------------------------

QFont WidgetFontOf(const LOGFONT& font)
{
    static const char* const kFamilies[3] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
    static std::once_flag registered;
    // The files are registered once per run, from the font directory in force at the first call.
    std::call_once(registered, [] {
        // The widgets read the same files as the measurer, whatever the machine's font configuration has.
        EnsureGuiApplication();
        const QString dir = QString::fromStdString(CReferenceTextMeasurer::FontDirectory().ToUtf8());
        for (const auto& family : kFiles)
            for (const char* file : family)
                QFontDatabase::addApplicationFont(dir + "/" + file);
    });
    QFont q(QString::fromLatin1(kFamilies[CReferenceTextMeasurer::FamilyOf(font)]));
    int pixels = 16;
    try {
        // EmPixels throws when the font file is missing or unreadable. The widget then still gets
        // a font, with the requested height taken directly as its pixel size.
        pixels = CReferenceTextMeasurer::Instance().EmPixels(font);
    } catch (const std::runtime_error&) {
        pixels = std::abs(HeightOf(font));
    }
    q.setPixelSize(std::max(1, pixels));
    // A weight of 0 means normal, as in the metrics; other values are held within 100 to 900
    // before the cast.
    q.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.lfWeight ? static_cast<int>(font.lfWeight) : static_cast<int>(FW_NORMAL), 100, 900)));
    q.setItalic(font.lfItalic != 0);
    q.setUnderline(font.lfUnderline != 0);
    q.setStrikeOut(font.lfStrikeOut != 0);
    return q;
}

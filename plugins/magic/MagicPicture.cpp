// Magic pictures: analysis and composition of the five kinds, their editors
// and the picture builder.

#include "plugins/magic/MagicPicture.h"

#include "plugins/magic/MagicCommon.h"

#include "platform/ui/Edit.h"
#include "platform/vrdll/StringTable.h"

#include <cctype>

namespace magic {

namespace {

// Expands a Magic picture into a sample mask with counts of its positions, and composes it again
// with its flag letters. In a dialog, Refresh takes the controls and calls the virtual
// AnalyseMasque, which moves the flags out of m_strMasque into the option members; OnOK then calls
// ComposeMasque, which writes them back as letters. The analyses add to m_nEntiers and
// m_nDecimales without clearing them, so both must be 0 beforehand: Refresh resets them, and
// Counts starts from a new dialog. BuildMasque supplies a default for an empty picture or has
// Counts run the same analysis without a window.
constexpr int kPictureLimit = 30;
constexpr int kResultLimit = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the digits at `i` (moved past them).
int ReadCount(const CString& text, int& i)
{
    int n = 0;
    while (i < text.GetLength() && IsDigit(text[i])) {
        // Once n reaches 100000 further digits are passed over but no longer added, so n stays
        // below 1000000 and cannot overflow: "1234567" reads as 123456. The index still moves past
        // the whole run.
        if (n < 100000)
            n = n * 10 + (text[i] - '0');
        ++i;
    }
    return n;
}

// Appends `c` `n` times, never beyond what a result can show (the caller
// replaces a result over the limit by its message anyway).
void Repeat(CString& out, char c, int n)
{
    // The length is tested before each append, so the text can reach 101 characters, one over the
    // limit, which is what lets Refresh notice the excess. A count of 0 or less appends nothing;
    // callers passing n - 1 rely on that.
    for (int k = 0; k < n && out.GetLength() <= kResultLimit; ++k)
        out += c;
}

// Adds to a count, which stays within bounds however long a picture read from a file is.
void Count(int& total, int n)
{
    constexpr long long kBound = 1000000000LL;
    // The sum is made in 64 bits so that it cannot overflow before it is clamped. n may be
    // negative, as when Alpha passes n - 1 for a count of 0.
    const long long sum = static_cast<long long>(total) + n;
    total = static_cast<int>(sum > kBound ? kBound : sum < -kBound ? -kBound : sum);
}

// The Alpha letters that stand for a position; other characters appear in the mask without adding
// to the size.
bool IsCounted(char c) { return c == 'X' || c == 'U' || c == 'L' || c == '#'; }

} // namespace

// --- Alpha ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogMasque, CDialog)
    ON_EN_KILLFOCUS(1001, OnPictureKillFocus)
END_MESSAGE_MAP()

CDialogMasque::CDialogMasque(CWnd* parent, UINT templateId) : CDialog(templateId, parent) {}

void CDialogMasque::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 1001, m_strMasque);
    DDX_Check(dx, 1008, m_bValidation);
}

// The controls must exist before their limits can be set, and Refresh comes last because it reads
// the members back from them and shows the first result.
BOOL CDialogMasque::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(1001)))
        edit->LimitText(kPictureLimit);
    LimitEdits();
    Refresh();
    return TRUE;
}

// The picture is written back without its flags, which now show as ticked boxes. That is why a box
// can be unticked later: the letter is no longer in the text to set it again. The analysis sets
// options but does not clear them.
void CDialogMasque::Refresh()
{
    UpdateData(TRUE);
    m_nEntiers = 0;
    m_nDecimales = 0;
    m_strResultat.Empty();
    // With an empty picture the analysis is skipped, so the result stays empty even where a
    // numeric editor holds a prefix or suffix.
    if (!m_strMasque.IsEmpty())
        AnalyseMasque();
    if (m_strResultat.GetLength() > kResultLimit)
        m_strResultat = AfxLoadString(idsResultTooLong);
    UpdateData(FALSE);
    SetDlgItemText(1019, m_strResultat);
}

// When the controls cannot be read the dialog stays open and nothing is composed. ComposeMasque is
// virtual, so each editor writes its own flags.
void CDialogMasque::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ComposeMasque();
    EndDialog(IDOK);
}

// One pass, where `last` is the character that a following number repeats, or '\0' when there is
// none. "X3#2A" gives the mask "XXX##", 5 positions, the validation option set and "X3#2" kept as
// the picture.
void CDialogMasque::AnalyseMasque()
{
    const CString picture = m_strMasque;
    CString kept;
    m_strResultat.Empty();
    char last = '\0';
    for (int i = 0; i < picture.GetLength();) {
        const char c = picture[i];
        if (c == 'A') {
            m_bValidation = TRUE;
            last = '\0';
            ++i;
        } else if (c == '\\') {
            // The backslash is kept with its character, so a later analysis still takes an escaped
            // "A" as text and not as the flag. A lone backslash at the end is kept but shows
            // nothing.
            kept += c;
            ++i;
            if (i < picture.GetLength()) {
                last = picture[i];
                kept += last;
                m_strResultat += last;
                ++i;
            }
        } else if (IsDigit(c)) {
            const int start = i;
            const int n = ReadCount(picture, i);
            kept += picture.Mid(start, i - start);
            // A number with no character before it stands for that many X positions: "5" gives
            // "XXXXX" and a count of 5.
            if (last == '\0') {
                Repeat(m_strResultat, 'X', n);
                Count(m_nEntiers, n);
                last = 'X';
            } else {
                // The character itself was already shown and counted when it was met, so the
                // number adds one less: "X3" adds two more.
                Repeat(m_strResultat, last, n - 1);
                if (IsCounted(last))
                    Count(m_nEntiers, n - 1);
            }
        } else {
            kept += c;
            m_strResultat += c;
            last = c;
            if (IsCounted(c))
                Count(m_nEntiers, 1);
            ++i;
        }
    }
    m_strMasque = kept;
}

// The flag goes into the composed text alone; m_strMasque keeps the picture without it.
void CDialogMasque::ComposeMasque()
{
    m_strMasqueCompose = m_strMasque;
    if (m_bValidation)
        m_strMasqueCompose += 'A';
}

// --- Logical ----------------------------------------------------------------------

void CDialogMasqueLogique::AnalyseMasque()
{
    // The first pass takes out the flag and copies each escaped pair as a unit, so an escaped "A"
    // stays text. The mask is then built from what was kept.
    CString kept;
    const CString picture = m_strMasque;
    for (int i = 0; i < picture.GetLength(); ++i) {
        const char c = picture[i];
        if (c == 'A')
            m_bValidation = TRUE;
        else if (c == '\\') {
            kept += c;
            if (i + 1 < picture.GetLength())
                kept += picture[++i];
        } else
            kept += c;
    }
    m_strMasque = kept;
    m_strResultat.Empty();
    for (int i = 0; i < kept.GetLength();) {
        char c = kept[i];
        int count = 1;
        // A number in front stands for X positions. Otherwise the character, escaped or not, takes
        // the number after it as its full count, so "X3" is repeated three times here and not once
        // plus two.
        if (IsDigit(c)) {
            c = 'X';
            count = ReadCount(kept, i);
        } else {
            if (c == '\\' && i + 1 < kept.GetLength())
                c = kept[++i];
            ++i;
            if (i < kept.GetLength() && IsDigit(kept[i]))
                count = ReadCount(kept, i);
        }
        Repeat(m_strResultat, c, count);
        if (c == 'X')
            Count(m_nEntiers, count);
    }
}

// --- Numeric ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogMasqueNumerique, CDialogMasque)
    ON_BN_CLICKED(1009, Refresh)
    ON_BN_CLICKED(1010, Refresh)
    ON_EN_KILLFOCUS(1004, Refresh)
    ON_EN_KILLFOCUS(1005, Refresh)
    ON_EN_KILLFOCUS(1006, Refresh)
    ON_EN_KILLFOCUS(1007, Refresh)
END_MESSAGE_MAP()

CDialogMasqueNumerique::CDialogMasqueNumerique(CWnd* parent) : CDialogMasque(parent, 116) {}

// The base exchanges the picture and the validation box. Control numbers are particular to a
// template: 1009 is the negative flag here but the zero fill in the time editor.
void CDialogMasqueNumerique::DoDataExchange(CDataExchange* dx)
{
    CDialogMasque::DoDataExchange(dx);
    DDX_Check(dx, 1009, m_bNegatif);
    DDX_Check(dx, 1010, m_bSeparateur);
    DDX_Check(dx, 1011, m_bGauche);
    DDX_Check(dx, 1012, m_bRemplirGauche);
    DDX_Text(dx, 1002, m_strCarGauche);
    DDX_Check(dx, 1013, m_bRemplirZero);
    DDX_Text(dx, 1003, m_strCarZero);
    DDX_Text(dx, 1004, m_strPrefixeNegatif);
    DDX_Text(dx, 1005, m_strSuffixeNegatif);
    DDX_Text(dx, 1006, m_strPrefixePositif);
    DDX_Text(dx, 1007, m_strSuffixePositif);
}

// The two fill characters hold a single character because their flags, P and Z, are followed by
// exactly one in the picture; each prefix or suffix may have 20.
void CDialogMasqueNumerique::LimitEdits()
{
    const struct {
        int id;
        int limit;
    } limits[] = {{1002, 1}, {1003, 1}, {1004, 20}, {1005, 20}, {1006, 20}, {1007, 20}};
    for (const auto& l : limits)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(l.id)))
            edit->LimitText(l.limit);
}

// Works in stages: flags and affixes leave the picture, the rest is expanded and counted,
// separators are put in, and the affixes are set around the mask. "N5.2C" keeps "5.2", counts 5
// and 2, and with the default negative prefix shows "-##,###.##".
void CDialogMasqueNumerique::AnalyseMasque()
{
    const CString picture = m_strMasque;
    const int length = picture.GetLength();
    // The character after a flag letter, a blank at the end.
    const auto next = [&](int& i) -> CString {
        // Leaves i on the character taken, so the loop's own increment steps past it and it is not
        // read as another flag.
        ++i;
        return i < length ? CString(picture[i]) : CString(' ');
    };
    // "+prefix,suffix;" (the letter at i): up to the next ";".
    const auto affixes = [&](int& i, CString& prefix, CString& suffix) {
        prefix.Empty();
        suffix.Empty();
        BOOL inSuffix = FALSE;
        // Stops on the ";" or at the end, and the outer loop steps past it. "-(,);" gives the
        // prefix "(" and the suffix ")". An escaped comma belongs to the text; an unescaped one
        // switches to the suffix and is itself dropped.
        for (++i; i < length && picture[i] != ';'; ++i) {
            char c = picture[i];
            if (c == '\\') {
                if (i + 1 >= length)
                    break;
                c = picture[++i];
            } else if (c == ',') {
                inSuffix = TRUE;
                continue;
            }
            (inSuffix ? suffix : prefix) += c;
        }
    };
    CString kept;
    for (int i = 0; i < length; ++i) {
        const char c = picture[i];
        switch (c) {
        case 'A': m_bValidation = TRUE; break;
        case 'C': m_bSeparateur = TRUE; break;
        // "L" is a flag here, whereas in an Alpha picture it is a position.
        case 'L': m_bGauche = TRUE; break;
        case 'N': m_bNegatif = TRUE; break;
        case 'P':
            m_bRemplirGauche = TRUE;
            m_strCarGauche = next(i);
            break;
        case 'Z':
            m_bRemplirZero = TRUE;
            m_strCarZero = next(i);
            break;
        case '+': affixes(i, m_strPrefixePositif, m_strSuffixePositif); break;
        case '-': affixes(i, m_strPrefixeNegatif, m_strSuffixeNegatif); break;
        case '\\':
            kept += c;
            if (i + 1 < length)
                kept += picture[++i];
            break;
        default: kept += c; break;
        }
    }
    m_strMasque = kept;

    CString mask;
    BOOL decimals = FALSE;
    // TRUE while the last thing read is a character that a number would repeat. When it is FALSE a
    // number stands for digit positions by itself, so "5" and "#5" both give five "#".
    BOOL pending = FALSE;
    char pendingChar = '\0';
    // Reads `decimals` at the time of each call, so the same helper counts whole positions before
    // the point and decimals after it.
    const auto count = [&](int n) { Count(decimals ? m_nDecimales : m_nEntiers, n); };
    for (int i = 0; i < kept.GetLength();) {
        const char c = kept[i];
        if (c == '\\') {
            // An escaped character is shown but neither counted nor repeated: in "\-3" the 3 means
            // three digit positions, giving "-###". The index may pass the end after a lone
            // backslash, which the loop condition allows for.
            if (i + 1 < kept.GetLength())
                mask += kept[i + 1];
            i += 2;
            pending = FALSE;
        } else if (IsDigit(c)) {
            const int n = ReadCount(kept, i);
            if (!pending) {
                Repeat(mask, '#', n);
                count(n);
            } else if (n > 1) {
                Repeat(mask, pendingChar, n - 1);
                if (pendingChar == '#')
                    count(n - 1);
            } else if (n == 0 && !mask.IsEmpty()) {
                mask.Delete(mask.GetLength() - 1);
            }
            pending = FALSE;
        } else if (c == '.') {
            // The first point is shown and turns the counting to decimals; later ones are left out
            // of the mask.
            if (!decimals) {
                mask += c;
                decimals = TRUE;
            }
            pending = FALSE;
            ++i;
        } else {
            mask += c;
            pending = TRUE;
            pendingChar = c;
            if (c == '#')
                count(1);
            ++i;
        }
    }

    if (m_bSeparateur) {
        const int point = mask.Find('.');
        const int wholeEnd = point < 0 ? mask.GetLength() : point;
        int hashes = 0;
        for (int i = 0; i < wholeEnd; ++i)
            hashes += mask[i] == '#';
        // The size of the short leading group. Seven "#" before the point give first = 1, so
        // commas follow the 1st and 4th and the mask reads "#,###,###". With six, first is 0 and
        // the one comma follows the 3rd.
        const int first = hashes % 3;
        CString separated;
        int seen = 0;
        for (int i = 0; i < mask.GetLength(); ++i) {
            separated += mask[i];
            // Only "#" before the point count towards a group; other characters are copied without
            // moving the commas.
            if (i < wholeEnd && mask[i] == '#') {
                ++seen;
                // A comma closes every group but the last.
                if (seen < hashes && (seen - first) % 3 == 0)
                    separated += ',';
            }
        }
        mask = separated;
    }

    // The sample shows the positive affixes. With the negative flag set, the negative prefix or
    // suffix replaces one that is empty, each decided by itself.
    CString prefix = m_strPrefixePositif;
    if (prefix.IsEmpty() && m_bNegatif)
        prefix = m_strPrefixeNegatif;
    CString suffix = m_strSuffixePositif;
    if (suffix.IsEmpty() && m_bNegatif)
        suffix = m_strSuffixeNegatif;
    m_strResultat = prefix + mask + suffix;
}

// Writes the letters in a form that AnalyseMasque takes apart again. Unlike the other editors,
// this one also puts the composed text into m_strMasque.
void CDialogMasqueNumerique::ComposeMasque()
{
    const auto escaped = [](const CString& text) {
        CString out;
        for (int i = 0; i < text.GetLength(); ++i) {
            // In the affix groups "," separates and ";" ends, so one that belongs to the text
            // needs a backslash: "a,b" is written "a\,b".
            if (text[i] == ',' || text[i] == ';')
                out += '\\';
            out += text[i];
        }
        return out;
    };
    // P and Z must be followed by one character, since the analysis takes whatever comes next as
    // the fill. An empty edit therefore gives a blank.
    const auto character = [](const CString& text) { return text.IsEmpty() ? CString(' ') : text.Left(1); };
    CString composed;
    if (m_bNegatif)
        composed += 'N';
    composed += m_strMasque;
    if (m_bSeparateur)
        composed += 'C';
    if (m_bGauche)
        composed += 'L';
    if (m_bRemplirGauche)
        composed += "P" + character(m_strCarGauche);
    if (m_bRemplirZero)
        composed += "Z" + character(m_strCarZero);
    if (!m_strPrefixePositif.IsEmpty() || !m_strSuffixePositif.IsEmpty())
        composed += "+" + escaped(m_strPrefixePositif) + "," + escaped(m_strSuffixePositif) + ";";
    // The default, "-" with no suffix, is left unwritten. An empty prefix is written as "-,;", for
    // otherwise the next reading would bring the default "-" back.
    if (m_strPrefixeNegatif != "-" || !m_strSuffixeNegatif.IsEmpty())
        composed += "-" + escaped(m_strPrefixeNegatif) + "," + escaped(m_strSuffixeNegatif) + ";";
    if (m_bValidation)
        composed += 'A';
    m_strMasqueCompose = composed;
    m_strMasque = composed;
}

// --- Time and date ----------------------------------------------------------------

void CDialogMasqueHeure::DoDataExchange(CDataExchange* dx)
{
    CDialogMasque::DoDataExchange(dx);
    DDX_Check(dx, 1009, m_bRemplirZero);
    DDX_Text(dx, 1002, m_strCarZero);
}

void CDialogMasqueHeure::LimitEdits()
{
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(1002)))
        edit->LimitText(1);
}

// The time and date analyses count no positions, so the size is set here, after the base has
// closed the dialog.
void CDialogMasqueHeure::OnOK()
{
    CDialogMasque::OnOK();
    m_nEntiers = 4;
}

void CDialogMasqueHeure::ReadFlags(int* compression)
{
    const CString picture = m_strMasque;
    CString kept;
    for (int i = 0; i < picture.GetLength(); ++i) {
        const char c = picture[i];
        if (c == 'Z') {
            // The character after Z is taken with it, so a "T" or "A" in that place is the fill
            // and not a flag.
            m_bRemplirZero = TRUE;
            ++i;
            m_strCarZero = i < picture.GetLength() ? CString(picture[i]) : CString(' ');
        } else if (c == 'A')
            m_bValidation = TRUE;
        else if (c == 'T' && compression)
            *compression = TRUE;
        else if (c == '\\') {
            kept += c;
            if (i + 1 < picture.GetLength())
                kept += picture[++i];
        } else
            kept += c;
    }
    m_strMasque = kept;
}

void CDialogMasqueHeure::AnalyseMasque()
{
    ReadFlags(nullptr);
    const CString& kept = m_strMasque;
    m_strResultat.Empty();
    for (int i = 0; i < kept.GetLength();) {
        // "PM" is taken as a unit so that a digit after it is not read as a repeat count of the
        // "M".
        if (kept.Mid(i, 2) == "PM") {
            m_strResultat += "PM";
            i += 2;
            continue;
        }
        char c = kept[i];
        if (c == '\\' && i + 1 < kept.GetLength())
            c = kept[++i];
        ++i;
        int count = 1;
        if (i < kept.GetLength() && IsDigit(kept[i]))
            count = ReadCount(kept, i);
        Repeat(m_strResultat, c, count);
    }
}

void CDialogMasqueHeure::ComposeMasque()
{
    m_strMasqueCompose = m_strMasque;
    if (m_bRemplirZero)
        m_strMasqueCompose += "Z" + (m_strCarZero.IsEmpty() ? CString(' ') : m_strCarZero.Left(1));
    if (m_bValidation)
        m_strMasqueCompose += 'A';
}

void CDialogMasqueDate::DoDataExchange(CDataExchange* dx)
{
    CDialogMasqueHeure::DoDataExchange(dx);
    DDX_Check(dx, 1010, m_bCompression);
}

void CDialogMasqueDate::AnalyseMasque()
{
    ReadFlags(&m_bCompression);
    const CString& kept = m_strMasque;
    static const char* const kParts[] = {"DD", "MM", "YY"};
    int pairs = 0;
    m_strResultat.Empty();
    for (int i = 0; i < kept.GetLength();) {
        if (kept[i] == '#') {
            int run = 0;
            while (i < kept.GetLength() && kept[i] == '#') {
                ++run;
                ++i;
            }
            // Pairs of "#" become day, month and year in this fixed order, so "##/##/##" shows
            // "DD/MM/YY". Beyond the third, a pair shows nothing.
            if (run == 2 && pairs < 3)
                m_strResultat += kParts[pairs];
            if (run == 2)
                ++pairs;
            continue;
        }
        char c = kept[i];
        if (c == '\\' && i + 1 < kept.GetLength())
            c = kept[++i];
        ++i;
        int count = 1;
        if (i < kept.GetLength() && IsDigit(kept[i]))
            count = ReadCount(kept, i);
        Repeat(m_strResultat, c, count);
    }
}

// Z and its fill are written together, before T and A, because the letter right after Z would be
// read as the fill.
void CDialogMasqueDate::ComposeMasque()
{
    m_strMasqueCompose = m_strMasque;
    if (m_bRemplirZero)
        m_strMasqueCompose += "Z" + (m_strCarZero.IsEmpty() ? CString(' ') : m_strCarZero.Left(1));
    if (m_bCompression)
        m_strMasqueCompose += 'T';
    if (m_bValidation)
        m_strMasqueCompose += 'A';
}

// --- The builder ------------------------------------------------------------------

PictureEditor EditorOfKind(char kind)
{
    // Only capitals are matched: a small letter goes to the numeric editor, so callers with text
    // from a file must capitalise it first.
    switch (kind) {
    case 'D': return PictureEditor::Date;
    case 'T': return PictureEditor::Time;
    case 'B': return PictureEditor::Logical;
    case 'A':
    case 'M':
    case 'O':
    case 'I': return PictureEditor::Alpha;
    default: return PictureEditor::Numeric;
    }
}

namespace {

// The counts of a picture as its editor reads them.
void Counts(PictureEditor editor, const CString& picture, int& whole, int& decimals)
{
    // The temporary is taken by reference to the base, so the virtual call reaches the analysis of
    // the editor passed. Each call has a new dialog whose counts start at 0.
    const auto run = [&](CDialogMasque&& dialog) {
        dialog.m_strMasque = picture;
        dialog.AnalyseMasque();
        whole = dialog.m_nEntiers;
        decimals = dialog.m_nDecimales;
    };
    switch (editor) {
    case PictureEditor::Alpha: run(CDialogMasque()); break;
    case PictureEditor::Numeric: run(CDialogMasqueNumerique()); break;
    case PictureEditor::Logical: run(CDialogMasqueLogique()); break;
    case PictureEditor::Date: run(CDialogMasqueDate()); break;
    case PictureEditor::Time: run(CDialogMasqueHeure()); break;
    }
}

} // namespace

void BuildMasque(CString& picture, char kind, CString& length, CString& whole, CString& decimals)
{
    // Clearing a zero first lets it take the same default as an empty value below.
    if (!length.IsEmpty() && TextToInt(length) == 0)
        length.Empty();
    if (!decimals.IsEmpty() && TextToInt(decimals) == 0)
        decimals.Empty();
    const PictureEditor editor = EditorOfKind(kind);
    // A numeric "5.2" gives whole 5, decimals 2 and length 7; an Alpha "X10" gives 10, 0 and 10.
    const auto fromPicture = [&] {
        int w = 0, d = 0;
        Counts(editor, picture, w, d);
        whole = IntToText(w);
        decimals = IntToText(d);
        length = IntToText(w + d);
    };
    switch (editor) {
    case PictureEditor::Date:
    case PictureEditor::Time:
        // In version 6 the length is 4 whatever the picture, and a default is supplied only when
        // there is none.
        if (kVersion6) {
            if (picture.IsEmpty())
                picture = editor == PictureEditor::Date ? "##/##/##" : "HH:MM:SS";
            length = "4";
            whole.Empty();
            decimals.Empty();
        } else if (picture.IsEmpty()) {
            picture = editor == PictureEditor::Date ? "##/##/##" : "HH:MM:SS";
            // The two separators are not part of the length: 8 characters give "6".
            length = IntToText(picture.GetLength() - 2);
            whole.Empty();
            decimals.Empty();
        } else
            fromPicture();
        break;
    case PictureEditor::Logical:
        // Version 6 sets the length to 5 even for a given picture; otherwise that happens only for
        // an empty one.
        if (picture.IsEmpty() || kVersion6) {
            if (picture.IsEmpty())
                picture = "5";
            length = "5";
            whole.Empty();
            decimals.Empty();
        } else
            fromPicture();
        break;
    case PictureEditor::Alpha:
        whole.Empty();
        decimals.Empty();
        if (picture.IsEmpty()) {
            if (length.IsEmpty())
                length = "5";
            picture = "X" + length;
        } else
            fromPicture();
        break;
    case PictureEditor::Numeric:
        if (picture.IsEmpty()) {
            if (length.IsEmpty() && decimals.IsEmpty())
                length = "5";
            picture = length;
            // C asks for separators and Z for a fill; the blank at the end is Z's fill character,
            // not padding.
            if (!decimals.IsEmpty())
                picture += "." + decimals + "CZ ";
            whole = IntToText(TextToInt(length) - TextToInt(decimals));
        } else
            fromPicture();
        break;
    }
}

} // namespace magic

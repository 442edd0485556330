/*
 * Gathers free helpers for long runs, text conversion, dates, data items and the template of the
 * current view. A long run calls PumpMessagesCheckCancel between its steps and stops when it
 * answers TRUE. That answer rests on the shared state of the file: the cancel flag, the pump
 * interval and the time of the last pump, none of them locked, so these calls belong on the thread
 * that handles the messages. Nothing here clears the cancel flag by itself, so a new run must
 * reset it with SetCancelRequested.
 */
#include "foundation/SharedUtilities.h"

#include "diagram/CurrentModelHost.h"
#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "document/Typologies.h"
#include "foundation/DataItem.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// --- Message pumping and the cancel flag ------------------------------------------

namespace {
BOOL g_bCancelRequested = FALSE;
// Long runs ask between every two objects: letting the window events
// through costs more than most objects do, and a user sees no difference
// under this interval.
constexpr int kPumpIntervalMs = 50;
// A variable, not the constant, is read on each call, so that SetPumpIntervalForTests can replace
// it.
int g_pumpIntervalMs = kPumpIntervalMs;
} // namespace

BOOL CancelRequested() { return g_bCancelRequested; }
void SetCancelRequested(BOOL requested) { g_bCancelRequested = requested ? TRUE : FALSE; }

void PumpWaitingMessages() { AfxPumpWaitingMessages(); }

// FALSE means that the pump reported the end of the application; a call that skips pumping answers
// TRUE. At 50 ms, after a pump at time 0, a call at 30 returns at once and a call at 60 pumps
// again.
BOOL PumpWaitingMessagesNowAndThen()
{
    // An ending application is answered at every call.
    static std::chrono::steady_clock::time_point lastPump;
    static BOOL ending = FALSE;
    const auto now = std::chrono::steady_clock::now();
    if (!ending && (g_pumpIntervalMs < 0 || now - lastPump < std::chrono::milliseconds(g_pumpIntervalMs)))
        return TRUE;
    // The time was taken before pumping, so the time spent in message handlers counts towards the
    // next interval.
    lastPump = now;
    ending = !AfxPumpWaitingMessages();
    return !ending;
}

// TRUE tells the caller to stop, either because of a cancel request or because the application is
// ending.
BOOL PumpMessagesCheckCancel()
{
    if (g_bCancelRequested)
        return TRUE;
    if (!PumpWaitingMessagesNowAndThen())
        return TRUE; // the application is ending
    // The flag is read again because a handler run by the pump may just have set it.
    return g_bCancelRequested;
}

// Returns the previous interval so that the caller can restore it. Zero pumps on each call; a
// negative value stops pumping unless the application is already ending.
int SetPumpIntervalForTests(int milliseconds) { return std::exchange(g_pumpIntervalMs, milliseconds); }

// --- Texts ---------------------------------------------------------------------------

int CompareTextNoCase(const CString& a, const CString& b)
{
    // The same order as both texts lower-cased and compared, without the
    // copies: look-ups by name compare every name of a table.
    return a.CompareNoCase(b);
}

void TrimString(CString& text)
{
    text.TrimRight();
    text.TrimLeft();
}

// The size includes the closing NUL: "abcdef" with size 4 gives "abc". A null source gives an
// empty text, and bytes after the NUL are left as they were.
char* CopyStringTruncated(char* destination, LPCTSTR source, int size)
{
    if (!destination || size <= 0)
        return destination;
    const size_t length = source ? std::strlen(source) : 0;
    const size_t count = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    // Also keeps a null source away from memcpy, which does not accept one even for zero bytes.
    if (count)
        std::memcpy(destination, source, count);
    destination[count] = '\0';
    return destination;
}

// Only the pair "\r\n" separates lines; a lone "\r" or "\n" stays in its line. Empty lines are
// dropped, so "a\r\n\r\nb" gives "a" and "b". The text must not be an element of the list, which
// is emptied first.
void SplitTextAtLineBreaks(const CString& text, CStringList& lines)
{
    lines.RemoveAll();
    const std::string& bytes = text.Bytes();
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start)
            lines.AddTail(CString::FromAnsi(std::string_view(bytes).substr(start, end - start)));
        start = end + 2;
    }
}

// Cuts at the space nearest to an equal share of what remains, and works out that share again
// after each cut. "ab cd ef" in 2 lines has its goal at 4; the spaces at 2 and 5 are 2 and 1 away,
// giving "ab cd " and "ef". With too few spaces the list is shorter than lineCount, which keeps
// the requested value.
void SplitTextBalanced(const CString& text, CStringList& lines, int& lineCount)
{
    lines.RemoveAll();
    if (text.IsEmpty()) {
        lineCount = 0;
        return;
    }
    if (lineCount <= 1) {
        lineCount = 1;
        lines.AddTail(text);
        return;
    }
    std::string rest = text.Bytes();
    for (int n = lineCount; n > 1; --n) {
        const std::string::size_type goal = rest.size() / static_cast<std::string::size_type>(n);
        const std::string::size_type before = rest.rfind(' ', goal);
        const std::string::size_type after = rest.find(' ', goal);
        std::string::size_type cut;
        if (before == std::string::npos && after == std::string::npos)
            break;
        if (before == std::string::npos)
            cut = after;
        else if (after == std::string::npos)
            cut = before;
        else
            cut = goal - before < after - goal ? before : after; // a tie takes the space after
        // The space stays at the end of its line, so joining the lines gives back the text
        // exactly.
        lines.AddTail(CString::FromAnsi(std::string_view(rest).substr(0, cut + 1)));
        rest.erase(0, cut + 1);
    }
    if (!rest.empty())
        lines.AddTail(CString::FromAnsi(rest));
}

int FindInStringListNoCase(const CString& text, const CStringList& list)
{
    int index = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++index)
        if (list.GetNext(pos).CompareNoCase(text) == 0)
            return index;
    return -1;
}

// Only the last colon counts: "a:12" passes and "a:1:x" does not. A text ending in the colon
// passes too, since no character after it fails.
BOOL EndsWithColonNumber(const CString& text)
{
    const int colon = text.ReverseFind(':');
    if (colon < 0)
        return FALSE;
    for (int i = colon + 1; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return FALSE;
    return TRUE;
}

CString FlagToText(BOOL flag) { return flag ? "1" : "0"; }

CString WordToText(UINT number)
{
    CString text;
    // Only the low 16 bits are written, so 65537 becomes "1".
    text.Format("%u", number & 0xFFFFu);
    return text;
}

CString ULongToText(DWORD number)
{
    CString text;
    text.Format("%u", static_cast<unsigned>(number));
    return text;
}

CString IntToText(int number)
{
    CString text;
    text.Format("%d", number);
    return text;
}

CString FloatToText(float number)
{
    CString text;
    // Six digits always follow the decimal separator, as in "1.500000", and the separator is the
    // one of the C locale.
    text.Format("%f", static_cast<double>(number));
    return text;
}

int MessageBoxById(UINT textId, UINT type, UINT helpId)
{
    return AfxMessageBox(GetDLLText(static_cast<int>(textId)), type, helpId);
}

// --- Time units and dates ---------------------------------------------------------------

namespace {
constexpr int kTimeUnitCount = 9;
constexpr UINT kStrFirstTimeUnit = kIdsFirstTimeUnit; // "Unité non définie"
} // namespace

CString GetTimeUnitLabel(int unit)
{
    if (unit < 0 || unit >= kTimeUnitCount)
        return CString();
    return AfxLoadString(kStrFirstTimeUnit + static_cast<UINT>(unit));
}

// An unknown label gives 0, the same answer as the label of the undefined unit.
int ParseTimeUnitLabel(const CString& label)
{
    for (int unit = 0; unit < kTimeUnitCount; ++unit)
        if (CompareTextNoCase(GetTimeUnitLabel(unit), label) == 0)
            return unit;
    return 0;
}

// Returns how many leading parts are usable: 3 for a full date, 2 for day and month, 1 for the
// day, 0 for none. Only that many outputs may be relied on: "12/15/2020" returns 1 although month
// already holds 15. The day is checked against 31 whatever the month, and the year is not checked.
int ParseDate(const CString& text, int& day, int& month, int& year)
{
    const int read = std::sscanf(text, "%d/%d/%d", &day, &month, &year);
    if (read < 1 || day < 1 || day > 31)
        return 0;
    if (read == 1 || month < 1 || month > 12)
        return 1;
    return read == 2 ? 2 : 3;
}

CTime ParseExchangeDate(const CString& text)
{
    // Day, month, year, hour and minute, each ended by its own delimiter.
    static const char* const delimiters[5] = {"/", "/", "-", "/", "/"};
    // strtok_r writes NULs into the text it cuts, so it works on a copy. "12/03/2020-14/30" yields
    // 12, 3, 2020, 14 and 30.
    std::string copy = text.Bytes();
    int values[5] = {};
    char* state = nullptr;
    char* cursor = copy.data();
    for (int i = 0; i < 5; ++i) {
        const char* piece = strtok_r(cursor, delimiters[i], &state);
        // From the second call on, a null pointer makes strtok_r go on from its saved state.
        cursor = nullptr;
        if (!piece)
            return CTime(); // fewer than five numbers: no date
        values[i] = std::atoi(piece);
    }
    // The parts were read day first and the constructor takes the year first; -1 leaves daylight
    // saving to be determined by the C library.
    return CTime(values[2], values[1], values[0], values[3], values[4], 0, -1);
}

// --- Data types --------------------------------------------------------------------------

namespace {
constexpr int kLastCharacterType = 368;
constexpr int kFirstDecimalType = 372; // decimal, real, double precision, money
constexpr int kLastNumericType = 375;
} // namespace

BOOL IsValueValidForType(const CString& value, int length, int type)
{
    // Types above the numeric range are not checked, and an empty value fits any type.
    if (type > kLastNumericType || value.IsEmpty())
        return TRUE;
    if (type <= kLastCharacterType) {
        int allowed = static_cast<WORD>(length);
        const int n = value.GetLength();
        // A matching pair of enclosing quotes is not counted: with length 3, "abc" in quotes has 5
        // characters and is accepted.
        if (n >= 2 && value[0] == value[n - 1] && (value[0] == '"' || value[0] == '\''))
            allowed += 2;
        return n <= allowed;
    }
    BOOL separatorSeen = FALSE;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char ch = value[i];
        if (ch >= '0' && ch <= '9')
            continue;
        // One point or comma is allowed from type 372 on: "1.5" passes for 372 but not for 371,
        // and "1.2.3" fails for both.
        if ((ch == '.' || ch == ',') && type >= kFirstDecimalType && !separatorSeen) {
            separatorSeen = TRUE;
            continue;
        }
        return FALSE;
    }
    return TRUE;
}

// Takes the hierarchy from list order and level numbers: an item belongs to the nearest earlier
// item one level above it. For levels 0, 1, 2, 1 the first pass gives both level 1 items to the
// level 0 item, and the second gives the level 2 item to the first of them.
void RebuildCompositionFromLevels(const CObList& items)
{
    constexpr int kDeepestParentLevel = 2;
    for (int level = 0; level <= kDeepestParentLevel; ++level) {
        CDataItem* parent = nullptr;
        for (POSITION pos = items.GetHeadPosition(); pos;) {
            auto* item = dynamic_cast<CDataItem*>(items.GetNext(pos));
            if (!item)
                continue;
            const int itemLevel = item->GetLevel();
            if (itemLevel == level) {
                parent = item;
            } else if (itemLevel == level + 1) {
                // Items already under the right parent are left alone, so a second run does not
                // insert them again.
                if (parent && item->GetParent() != parent) {
                    parent->InsertComponent(-1, item);
                    item->SetParent(parent, TRUE);
                }
            } else if (itemLevel < level) {
                // A higher item closes the branch. With levels 0, 1, 0, 2 the last item is
                // therefore not attached to the level 1 item of the earlier branch.
                parent = nullptr;
            }
        }
    }
}

// Without an array, the first difference gives FALSE. With one, the result is TRUE in any case and
// the codes in the array tell what differs, so the caller must look there. Unless both pointers
// are equal, neither may be null.
BOOL CompareDataItemDefinitions(const CDataItem* a, const CDataItem* b, CWordArray* differences)
{
    if (differences)
        differences->RemoveAll();
    if (a == b)
        return TRUE;
    const auto sameCodedValues = [&] {
        const CObList& first = a->GetCodedValueList();
        const CObList& second = b->GetCodedValueList();
        if (first.GetCount() != second.GetCount())
            return false;
        // Values are compared pair by pair in list order, so the same values in another order
        // count as a difference.
        for (POSITION p = first.GetHeadPosition(), q = second.GetHeadPosition(); p && q;) {
            const auto* x = static_cast<const CValeurCodee*>(first.GetNext(p));
            const auto* y = static_cast<const CValeurCodee*>(second.GetNext(q));
            if (x->GetValue() != y->GetValue() || x->GetMeaning() != y->GetMeaning())
                return false;
        }
        return true;
    };
    // The yes/no properties are compared through "!", so two different non-zero values count as
    // equal.
    const struct {
        WORD code;
        bool differs;
    } checks[] = {
        {98, a->GetDataType() != b->GetDataType() || a->GetOtherTypeName() != b->GetOtherTypeName()},
        {99, a->GetFormat() != b->GetFormat()},
        {100, a->GetLength() != b->GetLength()},
        {101, a->GetDecimals() != b->GetDecimals()},
        {106, !a->IsRepeated() != !b->IsRepeated()},
        {107, a->GetOccurrences() != b->GetOccurrences()},
        {108, !a->IsStable() != !b->IsStable()},
        {109, !a->IsComputed() != !b->IsComputed()},
        {110, a->GetMinValue() != b->GetMinValue()},
        {111, a->GetMaxValue() != b->GetMaxValue()},
        {112, a->GetDefaultValue() != b->GetDefaultValue()},
        {113, a->GetUserType() != b->GetUserType()},
        {114, !sameCodedValues()},
    };
    for (const auto& check : checks) {
        if (!check.differs)
            continue;
        if (!differences)
            return FALSE;
        differences->Add(check.code);
    }
    return TRUE;
}

// --- Arrays -------------------------------------------------------------------------------

int FindInWordArray(const CWordArray& array, WORD key)
{
    for (int i = 0; i < array.GetSize(); ++i)
        if (array[i] == key)
            return i;
    return -1;
}

int FindInDWordArray(const CDWordArray& array, DWORD value)
{
    for (int i = 0; i < array.GetSize(); ++i)
        if (array[i] == value)
            return i;
    return -1;
}

// --- Other lookups ------------------------------------------------------------------------

namespace {
// The processing template named by the model type of the sub-model the
// current view shows, when that view shows a processing model.
const CModeleTraitement* ActiveProcessingTemplate()
{
    const CCurrentModelHost* frame = GetCurrentModelHost();
    auto* view = frame ? DiagramStateOfView(frame->GetCurrentModelView()) : nullptr;
    CMessageDoc* document = view ? view->GetDiagramDocument() : nullptr;
    // A document can only come from a non-null view, so the view needs no further test below.
    if (!document || modeldoc::GetModelKind(document) != 4)
        return nullptr;
    const CVuePartielle* subModel = view->GetActiveSubModel();
    CListModelesTraitement* templates = modeldoc::GetProcessingTemplates(document);
    return subModel && templates ? templates->FindByName(subModel->GetModelType()) : nullptr;
}
} // namespace

CString GetActiveActivityName()
{
    const CModeleTraitement* modelTemplate = ActiveProcessingTemplate();
    return modelTemplate ? modelTemplate->GetActivityName() : CString();
}

WORD GetActiveTemplateLevel()
{
    const CModeleTraitement* modelTemplate = ActiveProcessingTemplate();
    // 0 is also the answer when there is no active processing template.
    return modelTemplate ? modelTemplate->GetLevel() : 0;
}

void AddToTypology(CObject* object, const CString& name)
{
    // The frame's typologies: messages one, activities one per activity kind.
    const auto* message = DYNAMIC_DOWNCAST(CMessageObject, object);
    const CLibrariesHost* frame = GetLibrariesHost();
    if (!message || !frame)
        return;
    // An id of 0 means that the object has no typology, and nothing is added.
    UINT id = 0;
    if (message->GetTypeCode() == 61) {
        id = CTypologie::kMessageSupports;
    } else if (message->GetTypeCode() == 66) {
        static const UINT kByKind[] = {CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                                       CTypologie::kLogicalActivities};
        const int kind = message->GetActivityKind();
        // Keeps the index within the three entries of the table.
        if (kind < 0 || kind > 2)
            return;
        id = kByKind[kind];
    }
    CTypologie* typology = id ? frame->GetTypologie(id) : nullptr;
    // A name that the typology already holds is not added a second time.
    if (!typology || typology->FindItem(name))
        return;
    auto* item = new CTypologieItem;
    item->SetName(name);
    typology->AddToObList(item);
}

BOOL IsLogFontEmpty(const LOGFONT* font)
{
    // A null pointer counts as empty; otherwise a single field that differs from zero is enough
    // for FALSE.
    return !font || *font == LOGFONT{};
}

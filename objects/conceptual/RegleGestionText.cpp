// Keeping a management rule's texts and composition in step, and the comment
// header that starts the logical text of a rule for the chosen DBMS.

#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"

#include "diagram/DatabaseGenerationHost.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdint>

namespace {

constexpr char kMarker = '\xA7'; // "§" in Windows-1252

constexpr WORD kSectionCommentStart = 34;
constexpr WORD kSectionCommentEnd = 35;
constexpr int kFirstColumnIndent = 5;
constexpr int kNameWidth = 32;
constexpr int kTypeWidth = 24;


// A count below one gives an empty string, so callers may pass a padding width that has gone
// negative.
CString Spaces(int count) { return count >= 1 ? CString(' ', count) : CString(); }

// The name maps store object ids in their pointer values. The cast passes through an integer of
// pointer size before it narrows to LONG.
LONG IdOf(void* value) { return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(value)); }

// Letters and digits, the accented letters of names, "_" and "." continue a word.
BOOL IsSeparator(char c)
{
    if (c == ' ')
        return TRUE;
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' || c == '.')
        return FALSE;
    static const CString accents = "àéèêëîïôûü";
    return accents.Find(c) < 0;
}

} // namespace

// --- Coherence of texts and composition ------------------------------------------------

CString CRegleGestion::MarkNameInText(const CString& name, const CString& text)
{
    // An empty name would match everywhere without moving on.
    if (name.IsEmpty())
        return text;
    // With the name "Total", the text "Total = TotalHT + Total" becomes "§Total§ = TotalHT +
    // §Total§": the second match is followed by "H", which continues a word, so it is copied
    // unmarked.
    CString result;
    int position = 0;
    for (int found = text.Find(name, position); found >= 0; found = text.Find(name, position)) {
        const int end = found + name.GetLength();
        // The start and the end of the text count as spaces, so a name at either edge still stands
        // free.
        const char before = found > 0 ? text[found - 1] : ' ';
        const char after = end < text.GetLength() ? text[end] : ' ';
        if (IsSeparator(before) && IsSeparator(after)) {
            result += text.Mid(position, found - position);
            // A marker already in place is kept and not doubled. It counts as a separator, so
            // "§Total§" matches again and comes out unchanged, and marking may be repeated on the
            // same text.
            if (before != kMarker)
                result += kMarker;
            result += name;
            if (after != kMarker)
                result += kMarker;
        } else {
            result += text.Mid(position, end - position);
        }
        // Both branches have copied the text up to the end of the match, so the search resumes
        // there and nothing is copied twice.
        position = end;
    }
    return result + text.Mid(position);
}

// Works on the plain text that belongs to the document's model kind. In other kinds of model
// nothing is marked, but both texts are still set again at the end.
void CRegleGestion::MarkCompositionInText(BOOL askComposition, BOOL withOwners)
{
    const WORD kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    CString* text = kind == CMessageDoc::kConceptual ? &m_strConceptualText
                    : kind == CMessageDoc::kLogical  ? &m_strLogicalText
                                                     : nullptr;
    if (text) {
        // The marking runs on a copy, and the member is written only after PrepareModify.
        CString marked = *text;
        const WORD itemType = kind == CMessageDoc::kConceptual ? CPropriete::kTypeCode : CAttribut::kTypeCode;
        CStringList owners;
        for (int position = m_composition.GetFirstPosition(); position >= 0;) {
            const CMessageLink* leg = m_composition.GetNextLink(position);
            CMessageObject* object = leg ? leg->GetSecondEnd() : nullptr;
            if (!object)
                continue;
            const CString name = object->GetName();
            marked = MarkNameInText(name, marked);
            // The plain name is tried first, but "." continues a word, so "Nom" is not marked
            // inside "Client.Nom". This second pass marks the qualified form as a whole, giving
            // "§Client.Nom§".
            const CString qualified = object->GetDisplayName(".", FALSE);
            if (qualified != name)
                marked = MarkNameInText(qualified, marked);
            if (!withOwners || object->GetTypeCode() != itemType)
                continue;
            // The list spares another pass over the text for an owner shared by several items of
            // the composition.
            if (const CMessageObject* owner = object->GetOwner(); owner && !owners.Find(owner->GetName())) {
                owners.AddTail(owner->GetName());
                marked = MarkNameInText(owner->GetName(), marked);
            }
        }
        PrepareModify();
        *text = marked;
    }
    // Both texts are copied before the first setter runs, so the logical text passed on is the one
    // held before the conceptual text was set.
    const CString conceptual = m_strConceptualText;
    const CString logical = m_strLogicalText;
    SetConceptualText(conceptual, TRUE, nullptr, askComposition);
    SetLogicalText(logical, TRUE, nullptr, askComposition);
}

// Keeps the legs whose second end has its name among the keys of the map; the map's values play no
// part. A leg without a second end goes too.
void CRegleGestion::DropLinksNotInText(CMapStringToPtr* names)
{
    if (!names || !m_pDocument)
        return;
    for (int index = 0; index < m_composition.GetCount();) {
        // The id is read before the deletion, since the leg must not be touched afterwards and the
        // id is what tells whether it went.
        const LONG id = m_composition.GetIdAt(index);
        auto* leg = DYNAMIC_DOWNCAST(CMessageLink, m_composition.GetObjectAt(index));
        const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
        void* value = nullptr;
        if (leg && end && names->Lookup(end->GetName(), value)) {
            ++index;
            continue;
        }
        // A leg is deleted through the document, while an id that gives no leg object is just
        // taken off the list. With ids 7, 8, 9 and 8 dropped, index 1 then holds 9 and stays put;
        // if 8 were still there, the index would move on, so the loop ends either way.
        if (leg)
            m_pDocument->DeleteObject(leg, 99);
        else
            m_composition.RemoveId(id);
        // The deletion took the leg out of the list: the same index is the next leg.
        if (index < m_composition.GetCount() && m_composition.GetIdAt(index) == id)
            ++index;
    }
}

// Compares in both directions: each composition end must be named in the text, and each name left
// over must be of a kind that needs no leg. Without a map there is nothing to compare, and the
// answer is TRUE.
BOOL CRegleGestion::CompositionMatchesText(CMapStringToPtr* names)
{
    if (!names)
        return TRUE;
    // Matched names are struck off this copy, so the caller's map stays as it was.
    CMapStringToPtr left(10);
    for (POSITION pos = names->GetStartPosition(); pos;) {
        CString name;
        void* value = nullptr;
        names->GetNextAssoc(pos, name, value);
        left.SetAt(name, value);
    }
    for (int position = m_composition.GetFirstPosition(); position >= 0;) {
        const CMessageLink* leg = m_composition.GetNextLink(position);
        const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
        // A leg to an object that bears the rule's own name is not required to appear in the text.
        if (!end || end->GetName() == m_strName)
            continue;
        void* value = nullptr;
        // The lookup uses the full map and not the reduced one, so two legs whose ends share a
        // name both pass, though the first has already struck it off.
        if (!names->Lookup(end->GetName(), value))
            return FALSE;
        left.RemoveKey(end->GetName());
    }
    for (POSITION pos = left.GetStartPosition(); pos;) {
        CString name;
        void* value = nullptr;
        left.GetNextAssoc(pos, name, value);
        // The map value is an object id. An id that finds no object, or finds the rule itself,
        // cannot make the texts differ from the composition.
        const CMessageObject* object = m_pDocument ? m_pDocument->FindByIdSafe(IdOf(value)) : nullptr;
        if (!object || object == this)
            continue;
        const WORD type = object->GetTypeCode();
        // Entities, relations, tables and views may be named in the text without having a leg. Any
        // other object left over means that the composition lacks something the text uses.
        if (type == CEntite::kTypeCode || type == CRelation::kTypeCode)
            continue;
        if (type != CTable::kTypeCode && type != CVueSQL::kTypeCode)
            return FALSE;
    }
    return TRUE;
}

// Takes each text, strips it and sets it again with FALSE as second argument, where
// MarkCompositionInText passes TRUE to have the texts encoded.
void CRegleGestion::RemoveReferenceMarkers()
{
    CString text;
    GetConceptualText(text, TRUE, nullptr);
    SetConceptualText(CMessageDoc::StripReferenceMarkers(text), FALSE, nullptr, FALSE);
    GetLogicalText(text, TRUE, nullptr);
    SetLogicalText(CMessageDoc::StripReferenceMarkers(text), FALSE, nullptr, FALSE);
}

// Looks at a stored text only when its valid flag is set. The logical one is decoded only if the
// conceptual one gave nothing, so the result says whether something dangles, not how much in both.
int CRegleGestion::HasDanglingReferences()
{
    if (!m_pDocument)
        return 0;
    int dangling = 0;
    if (m_lConceptualValid)
        m_pDocument->DecodeObjectReferences(m_strConceptualStored, nullptr, &dangling);
    if (!dangling && m_lLogicalValid)
        m_pDocument->DecodeObjectReferences(m_strLogicalStored, nullptr, &dangling);
    return dangling;
}

// --- The generated header ---------------------------------------------------------------

void CRegleGestion::GetLogicalTextOrSkeleton(CString& text)
{
    text.Empty();
    if (!m_strLogicalText.IsEmpty()) {
        text = m_strLogicalText;
        return;
    }
    const CString section = GetDLLText(kDllSqlGenerationSection);
    const CString key = GetDLLText(kDllLastDriverKey);
    const CString driverName = GetRegString(section, key, "");
    if (driverName.IsEmpty())
        return;
    CListDriverSGBD drivers;
    try {
        drivers.Load();
    } catch (const CException&) {
        // A damaged driver file leaves the header without comment texts.
    }
    // The driver list is local to this call. The overload clears the driver pointer it sets in the
    // rule before it returns, hence before the list is destroyed.
    GetLogicalTextOrSkeleton(text, drivers.FindDriver(driverName), nullptr);
}

void CRegleGestion::GetLogicalTextOrSkeleton(CString& text, CDriverSGBD* driver, CTransformationMLDMPD* context)
{
    text.Empty();
    if (!m_strLogicalText.IsEmpty()) {
        text = m_strLogicalText;
        return;
    }
    // The driver and context serve this text only.
    struct Restore {
        // Clears both pointers on every way out, an exception included, so the rule keeps none to
        // a driver or context that may be gone by the next call.
        CRegleGestion& rule;
        ~Restore()
        {
            rule.m_pGenerationDriver = nullptr;
            rule.m_pGenerationContext = nullptr;
        }
    } restore{*this};
    m_pGenerationDriver = driver;
    m_pGenerationContext = context;
    // The creation statement of a procedure or function comes from the driver.
    CString body;
    CDatabaseGenerationHost* generations = GetDatabaseGenerationHost();
    if (driver && generations && (m_nImplementationKind == kProcedure || m_nImplementationKind == kFunction))
        body = generations->GetProcedureHeader(this, driver, context);
    // The null arguments make BuildCommentHeader use the driver and context just set in the
    // members. A check gets no header.
    text = m_nImplementationKind == kCheck ? body : BuildCommentHeader(nullptr, nullptr) + body;
}

// Needs m_strCommentStart and m_strCommentEnd to be set already. A CR LF in the text becomes two
// spaces, which keeps the length unchanged at that point.
CString CRegleGestion::CommentSafe(const CString& text) const
{
    CString oneLine = text;
    oneLine.Replace('\r', ' ');
    oneLine.Replace('\n', ' ');
    // Nor may it open another comment, where the target nests them.
    CString start = m_strCommentStart;
    // The start text may carry spaces around its symbol; it is trimmed so that the bare symbol is
    // recognised inside the text.
    start.TrimLeft();
    start.TrimRight();
    return BreakCommentEnd(BreakCommentEnd(oneLine, m_strCommentEnd), start);
}

CString CRegleGestion::BreakCommentEnd(const CString& text, const CString& commentEnd)
{
    CString safe;
    const int endLength = commentEnd.GetLength();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        // A comment that the line end closes: the text stays on its line.
        if (endLength == 0 && (c == '\r' || c == '\n')) {
            safe += ' ';
            continue;
        }
        safe += c;
        // The comment end is broken up after its first character.
        if (endLength > 0 && text.Mid(i, endLength) == commentEnd)
            safe += ' ';
    }
    return safe;
}

namespace {

// The column is counted from the last line break: a line that ran past the
// comment width (a long name) must not shift the padding of the lines after it.
int CurrentColumn(const CString& text)
{
    // For "ab\r\ncde" the break is at index 3 of 7 characters, which gives column 3. Text without
    // a break is one line, and its whole length is the column.
    for (int i = text.GetLength() - 1; i >= 0; --i)
        if (text[i] == '\n')
            return text.GetLength() - 1 - i;
    return text.GetLength();
}

} // namespace

void CRegleGestion::EndCommentLine(CString& text, BOOL continueLine) const
{
    text += Spaces(kCommentWidth - m_strCommentEnd.GetLength() - CurrentColumn(text));
    text += m_strCommentEnd;
    text += "\r\n";
    if (continueLine)
        text += m_strCommentStart;
}

namespace {

CString FilledLine(const CString& start, const CString& end, char fill)
{
    // The fill is deliberately too long and then cut: a start of 2 plus 60 makes 62, cut to 58 for
    // an end of 2, so the line has 60 characters before CR LF. The lower bound of 0 covers an end
    // longer than the line.
    CString line = start + CString(fill, CRegleGestion::kCommentWidth);
    line = line.Left(std::max(0, CRegleGestion::kCommentWidth - end.GetLength()));
    return line + end + "\r\n";
}

} // namespace

CString CRegleGestion::BuildCommentHeader(CDriverSGBD* driver, CTransformationMLDMPD* context)
{
    // The caller's driver and context serve this header only: the rule keeps no
    // pointer to objects it does not own once the header is built.
    struct Restore {
        CRegleGestion& rule;
        CDriverSGBD* driver;
        CTransformationMLDMPD* context;
        ~Restore()
        {
            rule.m_pGenerationDriver = driver;
            rule.m_pGenerationContext = context;
        }
    } restore{*this, m_pGenerationDriver, m_pGenerationContext};
    // A null driver keeps the one already in the member, and the context passed with it is then
    // ignored.
    if (driver) {
        m_pGenerationDriver = driver;
        m_pGenerationContext = context;
    }
    // Both comment texts must be set before any line is built, because CommentSafe and
    // EndCommentLine read them. Without a driver they are empty and the header is plain text. They
    // keep their values after the header is done.
    m_strCommentStart = m_pGenerationDriver ? m_pGenerationDriver->GetSectionText(0, kSectionCommentStart) : CString();
    m_strCommentEnd = m_pGenerationDriver ? m_pGenerationDriver->GetSectionText(0, kSectionCommentEnd) : CString();
    const CString ruler = FilledLine(m_strCommentStart, m_strCommentEnd, '-');
    const CString empty = FilledLine(m_strCommentStart, m_strCommentEnd, ' ');
    CString header = ruler + empty;
    header = BuildTitleBlockInto(header);
    header += empty;
    header = BuildUsageSectionsInto(header, empty);
    header += empty + ruler;
    return header;
}

// Uses the comment texts as the last BuildCommentHeader left them; they are empty if none has run.
CString CRegleGestion::BuildTitleBlock() { return BuildTitleBlockInto(CString()); }

CString CRegleGestion::BuildTitleBlockInto(CString text)
{
    text += m_strCommentStart;
    switch (m_nImplementationKind) {
    case kFreeRule: text += GetDLLText(11535); break;
    case kProcedure: text += GetDLLText(11515); break;
    case kFunction: text += GetDLLText(11516); break;
    case kUserTrigger: text += GetDLLText(11546); break;
    case kCheck: text += GetDLLText(11547); break;
    default: break;
    }
    // The option, when there is one, stands in the title in place of the rule's name.
    const CString option = GetOption();
    text += kMarker;
    text += CommentSafe(option.IsEmpty() ? m_strName : option);
    text += kMarker;
    const CString label = CommentSafe(GetLibelle());
    // The next line is opened only if a label follows; otherwise a comment start would be left
    // dangling before the empty line.
    EndCommentLine(text, !label.IsEmpty());
    if (label.IsEmpty())
        return text;
    text += GetDLLText(11517);
    // Never below one column, so that a long comment syntax cannot divide by zero.
    const int width = std::max(1, kCommentWidth - m_strCommentStart.GetLength() - m_strCommentEnd.GetLength());
    // With a start and an end of 2 characters each the width is 56: a label of 55 gives one line,
    // 56 gives two and 130 gives three.
    int lineCount = label.GetLength() / width + 1;
    if (lineCount == 1) {
        text += label;
        EndCommentLine(text, FALSE);
        return text;
    }
    CStringList pieces;
    SplitTextBalanced(label, pieces, lineCount);
    // Measured after the label's title, so the following pieces line up under the first. The
    // comment start is taken off because EndCommentLine writes it again: column 12 with a start of
    // 2 gives 10 spaces.
    const int indent = CurrentColumn(text) - m_strCommentStart.GetLength();
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        text += pieces.GetNext(pos);
        // GetNext has already moved the position on, so it is null at the last piece, whose line
        // is closed without opening another.
        if (pos) {
            EndCommentLine(text, TRUE);
            text += Spaces(indent);
        } else {
            EndCommentLine(text, FALSE);
        }
    }
    return text;
}

CString CRegleGestion::BuildUsageSections()
{
    const CString empty = FilledLine(m_strCommentStart, m_strCommentEnd, ' ');
    return BuildUsageSectionsInto(CString(), empty);
}

CString CRegleGestion::BuildUsageSectionsInto(CString text, const CString& emptyLine)
{
    // Input, output, input and output, return; then the same four as parameters.
    static constexpr int kTitles[8] = {11537, 11538, 11539, 11540, 11518, 11519, 11536, 11520};
    // The lists only point to the legs, and a leg enters at most one of them.
    CObList groups[8];
    for (int position = m_composition.GetFirstPosition(); position >= 0;) {
        auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, m_composition.GetNextObject(position));
        const CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
        if (!end || end->GetTypeCode() != CInformation::kTypeCode)
            continue;
        int group = -1;
        // The return flag wins over the access flags. A leg that has neither that flag nor any
        // access falls in no group and is left out of the header.
        if (leg->GetReturnFlag())
            group = 3;
        else if (leg->IsRead() && leg->IsUpdated())
            group = 2;
        else if (leg->IsRead())
            group = 0;
        else if (leg->IsUpdated())
            group = 1;
        if (group < 0)
            continue;
        // The shift leads to the parameter titles: a leg both read and updated is in group 2, and
        // with this flag in group 6, titled by string 11536.
        if (leg->GetFourthFlag())
            group += 4;
        groups[group].AddTail(leg);
    }
    for (int group = 0; group < 8; ++group) {
        if (groups[group].IsEmpty())
            continue;
        text += m_strCommentStart;
        text += GetDLLText(kTitles[group]);
        // Opens the first line of the list, since AppendInformationLines expects the comment start
        // to be written already.
        EndCommentLine(text, TRUE);
        AppendInformationLines(text, groups[group]);
        if (group != 7)
            text += emptyLine;
    }
    return text;
}

void CRegleGestion::AppendInformationLines(CString& text, const CObList& legs)
{
    for (POSITION pos = legs.GetHeadPosition(); pos;) {
        const auto* leg = DYNAMIC_DOWNCAST(CMessageLink, legs.GetNext(pos));
        // An end that is not a data item still produces a line, with nothing between the markers.
        const auto* information = leg ? DYNAMIC_DOWNCAST(CDataItem, leg->GetSecondEnd()) : nullptr;
        const CString name = information ? CommentSafe(information->GetName()) : CString();
        // The data type as the DBMS writes it; the information's own type text without a driver.
        CDatabaseGenerationHost* generations = GetDatabaseGenerationHost();
        CString type;
        if (information && m_pGenerationDriver && generations)
            type = CommentSafe(generations->GetParameterTypeText(const_cast<CMessageLink*>(leg), m_pGenerationDriver,
                                                                  m_pGenerationContext));
        else if (information)
            type = CommentSafe(information->GetTypeText());
        text += Spaces(kFirstColumnIndent);
        text += kMarker;
        text += name;
        text += kMarker;
        // A name of 10 characters gets 22 spaces. For names up to 32 characters the type thus
        // starts 39 columns after the comment start: 5 of indent, 2 markers and 32 for the name.
        text += Spaces(kNameWidth - name.GetLength());
        text += type;
        text += Spaces(kTypeWidth - type.GetLength());
        // Only a leg with another behind it opens a new line, so the block ends just after a line
        // break.
        EndCommentLine(text, pos != nullptr);
    }
}

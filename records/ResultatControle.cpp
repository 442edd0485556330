/*
 * Collects the problems a check run finds and keeps three severity counts in step with the list.
 * IsCheckActive asks the borrowed profile, AddMessage turns a report into an owned message with
 * the level and text id found there, and RemoveObjectMessages undoes that. Both adjust the counts
 * through Count, so other code that changes the list must do so too. Sort reorders the list in
 * place.
 */
#include "records/ResultatControle.h"

#include "records/Controle.h"
#include "foundation/MessageObject.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

IMPLEMENT_DYNAMIC(CControleMessage, CObject)
IMPLEMENT_DYNAMIC(CResultatControle, CObject)

namespace {

constexpr int kSummaryFormatId = 3586;


} // namespace

// --- CControleMessage -------------------------------------------------------------------------

CControleMessage::CControleMessage(CMessageObject* object, short code, short messageId, short level,
                                   const CString& text)
    : m_pObject(object), m_nCode(code), m_nMessageId(messageId), m_nLevel(level), m_strText(text)
{
}

// The problem wording comes from the message id; m_strText, the text given by the reporter, is not
// part of the result.
CString CControleMessage::GetDisplayText() const
{
    if (!m_pObject)
        return CString();
    CString text = m_pObject->GetDisplayName(" ", TRUE);
    if (m_nMessageId != 0)
        text += " : " + GetDLLText(m_nMessageId);
    return text;
}

// --- CResultatControle ------------------------------------------------------------------------

CResultatControle::CResultatControle(CControle* profile) : m_pProfile(profile) {}

CResultatControle::~CResultatControle()
{
    // The array holds plain pointers, so RemoveAll alone would not free the messages.
    for (int i = 0; i < m_messages.GetSize(); ++i)
        delete m_messages[i];
    m_messages.RemoveAll();
}

BOOL CResultatControle::IsCheckActive(short code, short typeCode, short subKind) const
{
    return m_pProfile && m_pProfile->GetCheckLevel(code, typeCode, subKind) != 0;
}

void CResultatControle::Count(short level, int delta)
{
    // A level that is neither alert nor error counts as information, so a message lands in exactly
    // one counter.
    int& counter = level == kCheckAlert ? m_nAlerts : level == kCheckError ? m_nErrors : m_nInformations;
    counter += delta;
}

BOOL CResultatControle::AddMessage(CMessageObject* object, short code, const CString& text)
{
    if (!m_pProfile || !object)
        return FALSE;
    // Callers ask IsCheckActive first, so the criterion exists; without one
    // the problem is still recorded, as an information without a text id.
    const CControleItem* item = m_pProfile->FindItem(code, static_cast<short>(object->GetTypeCode()));
    const short level = item ? item->GetEffectiveLevel() : static_cast<short>(kCheckInformation);
    const short messageId = item ? item->GetMessageId() : 0;
    m_messages.Add(new CControleMessage(object, code, messageId, level, text));
    Count(level, 1);
    return TRUE;
}

// Messages keep bare object pointers that Sort and GetDisplayText call through, so an object's
// messages have to go before the object does.
BOOL CResultatControle::RemoveObjectMessages(CMessageObject* object)
{
    BOOL removed = FALSE;
    // Walking from the end keeps the indexes still to visit valid: after RemoveAt(3), entries 0 to
    // 2 have not moved.
    for (int i = m_messages.GetSize() - 1; i >= 0; --i) {
        auto* message = static_cast<CControleMessage*>(m_messages[i]);
        if (message->GetObject() != object)
            continue;
        Count(message->GetLevel(), -1);
        m_messages.RemoveAt(i);
        delete message;
        removed = TRUE;
    }
    return removed;
}

BOOL CResultatControle::HasMessagesFor(CMessageObject* object) const
{
    for (int i = 0; i < m_messages.GetSize(); ++i) {
        if (static_cast<CControleMessage*>(m_messages[i])->GetObject() == object)
            return TRUE;
    }
    return FALSE;
}

void CResultatControle::Sort(short mode)
{
    m_nSortMode = mode;
    struct Key {
        WORD level, code, type;
        std::string name;
        CObject* message;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(m_messages.GetSize()));
    for (int i = 0; i < m_messages.GetSize(); ++i) {
        auto* message = static_cast<CControleMessage*>(m_messages[i]);
        CMessageObject* object = message->GetObject();
        const CString name = object ? object->GetDisplayName("", FALSE) : CString();
        // The WORD casts make negative values sort last: -1 becomes 65535.
        keys.push_back({static_cast<WORD>(message->GetLevel()), static_cast<WORD>(message->GetCode()),
                        static_cast<WORD>(object ? object->GetTypeCode() : 0),
                        std::string(static_cast<LPCTSTR>(name), static_cast<size_t>(name.GetLength())), message});
    }
    // std::string compares its bytes as unsigned characters.
    std::stable_sort(keys.begin(), keys.end(), [mode](const Key& a, const Key& b) {
        // With X of type 2 at level 1 and Y of type 1 at level 2, mode 0 puts Y first and any
        // other mode puts X first. Full ties keep their earlier order.
        if (mode == 0)
            return std::tie(a.type, a.name, a.level, a.code) < std::tie(b.type, b.name, b.level, b.code);
        return std::tie(a.level, a.code, a.type, a.name) < std::tie(b.level, b.code, b.type, b.name);
    });
    // Only the pointers change places, so ownership and counts stay as they were.
    for (size_t i = 0; i < keys.size(); ++i)
        m_messages[static_cast<int>(i)] = keys[i].message;
}

CString CResultatControle::GetSummaryText() const
{
    CString counts;
    counts.Format(GetDLLText(kSummaryFormatId), m_nErrors, m_nAlerts, m_nInformations);
    // The 255-character limit applies to the counts alone; the title keeps its full length.
    return m_strTitle + " : " + counts.Left(255);
}

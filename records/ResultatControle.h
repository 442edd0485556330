#pragma once
// Check runs. A run (CResultatControle) borrows a check profile, answers the
// model objects' question whether a check is active for them, records what
// they report (CControleMessage) and counts it by severity. A model is
// incorrect when its run holds at least one error.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CControle;
class CMessageObject;

class CControleMessage : public CObject {
    DECLARE_DYNAMIC(CControleMessage)
public:
    CControleMessage(CMessageObject* object, short code, short messageId, short level, const CString& text);

    // The object's display name with its type label, then " : " and the
    // problem text when there is a message id; empty without an object.
    CString GetDisplayText() const;

    CMessageObject* GetObject() const { return m_pObject; }
    short GetCode() const { return m_nCode; }
    short GetMessageId() const { return m_nMessageId; }
    short GetLevel() const { return m_nLevel; }
    const CString& GetText() const { return m_strText; }

private:
    CMessageObject* m_pObject; // borrowed
    short m_nCode;
    short m_nMessageId;
    short m_nLevel;
    CString m_strText;
};

class CResultatControle : public CObject {
    DECLARE_DYNAMIC(CResultatControle)
public:
    explicit CResultatControle(CControle* profile);
    ~CResultatControle() override; // deletes the messages
    CResultatControle(const CResultatControle&) = delete;
    CResultatControle& operator=(const CResultatControle&) = delete;

    // FALSE without a profile; else whether the profile gives the check a level.
    BOOL IsCheckActive(short code, short typeCode, short subKind) const;
    // Records one problem with the message id and level the profile gives the
    // check, and counts it; FALSE (nothing recorded) without a profile.
    BOOL AddMessage(CMessageObject* object, short code, const CString& text);
    // Deletes the object's messages and uncounts them; TRUE when any was removed.
    BOOL RemoveObjectMessages(CMessageObject* object);
    BOOL HasMessagesFor(CMessageObject* object) const;
    // 1 by criterion (level, code, type, name), 0 by object (type, name, level, code).
    void Sort(short mode);
    // The title, " : " and the three counts (errors, alerts, informations);
    // the counts are 32-bit, a run of any size is summed truly.
    CString GetSummaryText() const;

    CControle* GetProfile() const { return m_pProfile; }
    int GetErrorCount() const { return m_nErrors; }
    int GetAlertCount() const { return m_nAlerts; }
    int GetInformationCount() const { return m_nInformations; }
    short GetSortMode() const { return m_nSortMode; }
    const CObArray& GetMessages() const { return m_messages; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }

private:
    void Count(short level, int delta);

    CControle* m_pProfile; // borrowed
    int m_nErrors = 0;
    int m_nAlerts = 0;
    int m_nInformations = 0;
    short m_nSortMode = 1;
    CObArray m_messages; // CControleMessage, owned
    CString m_strTitle;
};

#pragma once
// The receiver that turns exchange records back into model objects and links
// of its document; each model document owns one. Ids are handed out by a
// counter from 1, separately for objects and for links, and restart only
// after a reset; the characteristic records that follow name their owner by
// that id. An import can number 65,535 objects and as many links: past that
// the importer answers 0 and says it is full, so a run can stop and tell.

#include "document/ImportRecord.h"
#include "foundation/ImpexpTarget.h"

#include <string>
#include <unordered_map>
#include <vector>

class CMessageDoc;

class CImpexpImporter : public CImpexpTarget {
public:
    explicit CImpexpImporter(CMessageDoc* document);
    ~CImpexpImporter() override;

    WORD ReceiveObject(const CImpexpObject& object) override;
    WORD ReceiveObjectCaract(const CImpexpCaract& caract) override;
    WORD ReceiveLink(const CImpexpLink& link) override;
    WORD ReceiveLinkCaract(const CImpexpCaract& caract) override;

    // Files an object already in the model under the next object id; the id,
    // 0 when the importer is full.
    WORD FileObject(CMessageObject* object);
    // Forgets every id: the next object and the next link get 1 again.
    void Reset();
    BOOL IsFull() const { return m_bFull; }

    // A link record whose objects are not in the model yet waits, copied,
    // until the whole file is read; then each one goes once more to
    // `callback`, in the order they came, and what still fails is dropped.
    // Nothing is queued during the replay.
    void QueueRecord(const ImportRecord& record);
    void ReplayPending(ImportRecordFunction callback);
    BOOL IsReplaying() const { return m_bReplaying; }
    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }

    CMessageDoc* GetDocument() const { return m_pDocument; }

    // "\eol\" back to a line feed and "\sc\" back to ':' (the writer's escapes).
    static CString Unescape(const CString& text);
    // The property joins the owner's list and takes the owner-qualified name;
    // the model's name index follows. FALSE when either is not of its kind.
    static BOOL AdoptProperty(CMessageDoc* document, CMessageObject* owner, CMessageObject* property);

private:
    struct PendingRecord {
        ImportRecord record;
        std::string text1, text2, text3;
        bool hasText1 = false, hasText2 = false, hasText3 = false;
    };

    // The next id of `counter`, 0 (and full) past 65,535.
    WORD NextId(unsigned& counter);
    CMessageObject* Resolve(const std::unordered_map<WORD, LONG>& map, WORD id) const;
    // Ties the two objects as the link kind says; the object filed under the link's id.
    CMessageObject* Tie(WORD kind, CMessageObject* first, CMessageObject* second);

    CMessageDoc* m_pDocument = nullptr;
    // Ids of model objects (0 for a record that made nothing), resolved
    // through the document at each use so a deleted object is never reached.
    std::unordered_map<WORD, LONG> m_objects;
    std::unordered_map<WORD, LONG> m_links;
    unsigned m_nextObject = 1;
    unsigned m_nextLink = 1;
    BOOL m_bFull = FALSE;
    std::vector<PendingRecord> m_pending;
    BOOL m_bReplaying = FALSE;
};

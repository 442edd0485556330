#pragma once
// One undo step of the form designer: clones of the form object, the frame
// object and every object of the view, which of them were selected, the
// current index and the name of the action. Every undoable command takes
// one before it changes anything; undoing puts fresh clones back into the
// view, so the step stays intact for redoing.

#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

// The action kinds of undo steps (string ids of their names; -1 is the
// snapshot before a test run).
constexpr int kActionImport = 26672;
constexpr int kActionTabOrder = 26673;
constexpr int kActionInsert = 26674;
constexpr int kActionKeyMove = 26675;   // arrow keys: merges
constexpr int kActionMouseMove = 26676; // mouse gestures: never merges
constexpr int kActionZOrder = 26677;
constexpr int kActionProperty = 26678;
constexpr int kActionDelete = 26679;
constexpr int kActionAlign = 26680;
constexpr int kActionSpacing = 26681;
constexpr int kActionInPlace = 26682;
constexpr int kActionRotate = 26683;
constexpr int kActionEditPoints = 26684;
constexpr int kActionFormCode = 26685;
constexpr int kActionGroup = 26686;
constexpr int kActionTextEdit = 26687;
constexpr int kActionSnap = 27007;
constexpr int kActionTestRun = -1;

class CHyperFrameOb;
class CFormSite;
class CHyperViewOb;

class CHyperUndoState : public CObject {
public:
    // A step of the view as it is now: its form object, frame object,
    // objects, multiple selection and current index.
    CHyperUndoState(CFormSite* site, int actionNameId);
    // A step of the given parts (any may be null).
    CHyperUndoState(const CHyperViewOb* form, const CHyperFrameOb* frame, const CObArray* objects,
                    const CObArray* selection, int currentIndex, int actionNameId);
    // A step of another step's contents, with no action name.
    explicit CHyperUndoState(const CHyperUndoState& other);
    CHyperUndoState& operator=(const CHyperUndoState&) = delete;
    ~CHyperUndoState() override;

    // Puts fresh clones of the step into the given places: the form and
    // frame objects are replaced (the old ones deleted) when the step holds
    // them, the objects (deleted first) and the selection are rebuilt.
    void Restore(CHyperViewOb*& form, CHyperFrameOb*& frame, CObArray* objects, CObArray* selection,
                 int* currentIndex) const;
    // The same, into the view's own places.
    void Restore(CFormSite* site) const;
    // The same current index and as many selected entries.
    BOOL IsSameState(const CHyperUndoState& other) const;

    int GetActionNameId() const { return m_nActionName; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    const CHyperViewOb* GetFormClone() const { return m_pForm; }
    const CHyperFrameOb* GetFrameClone() const { return m_pFrame; }
    const CObArray& GetObjectClones() const { return m_objects; }
    const CObArray& GetSelection() const { return m_selection; }

private:
    void Take(const CHyperViewOb* form, const CHyperFrameOb* frame, const CObArray* objects,
              const CObArray* selection, int currentIndex, int actionNameId, BOOL byTracker);

    CHyperFrameOb* m_pFrame = nullptr; // owned
    CHyperViewOb* m_pForm = nullptr;   // owned
    CHyperObArray m_objects;           // owned clones, in the view's order
    CObArray m_selection;              // clones of m_objects, not owned
    int m_nCurrentIndex = -1;
    int m_nActionName = -1;
};

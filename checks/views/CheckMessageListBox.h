#pragma once
// CCheckMessageListBox: the problems a check run found, in blocks under
// heading lines (one per object, or one per criterion, as the run is
// grouped), then a closing line with the run's summary. Its navigation
// serves the check-results commands (next and previous message or block,
// first and last). The messages belong to the run; the heading and closing
// records belong to the box, which creates them while it is filled and
// deletes them when it is emptied.

#include "controls/general/OwnerDrawListBoxes.h"
#include "records/ResultatControle.h"

#include <memory>
#include <vector>

class CMessageObject;

class CCheckMessageListBox : public CListBox {
public:
    CCheckMessageListBox() = default;
    ~CCheckMessageListBox() override;

    // The run shown; it holds the grouping mode.
    void SetResult(CResultatControle* result) { m_pResult = result; }
    CResultatControle* GetResult() const { return m_pResult; }

    // Filling, by the run: a message line, after a new heading when the
    // message starts a block; the closing line.
    void AddMessage(CControleMessage* message);
    void AddClosingLine(const CString& text);

    // The selected line's record; null without a selection.
    CControleMessage* GetSelectedRecord() const;
    void GoFirst();
    void GoLast();
    void GoNext();
    void GoPrevious();
    void GoNextBlock();
    void GoPreviousBlock();
    BOOL CanGoNext() const;
    BOOL CanGoPrevious() const;
    BOOL CanGoNextBlock() const;
    BOOL CanGoPreviousBlock() const;

    // Regroups the run (0 by object, else by criterion) and refills the box,
    // keeping the selected message selected.
    void Rebuild(short mode);
    // The object's lines go, with the headings left without a message; the
    // run forgets its messages and the closing line is written again.
    void RemoveObjectMessages(CMessageObject* object);
    // Deletes the heading and closing records, then empties the box.
    void FreeHeadings();

    // The text of a line: a message by its object or its problem, whichever
    // the heading does not say; a heading by its object or its problem; the
    // closing line by the summary.
    CString GetLineText(const CControleMessage& record) const;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The default height is kept.
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

    // The colour of a message line of that level.
    static COLORREF LevelColour(short level);

protected:
    // Has the check-results view show the object of the selected line.
    virtual void ShowSelectedInView();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CControleMessage* RecordAt(int index) const;
    // Heading and closing lines have kind 0.
    bool IsHeadingLine(int index) const;
    bool IsMessageLine(int index) const;
    BOOL ByCriterion() const;
    // The first message line from `from` on, going by `step`; -1 when none.
    int FindMessageLine(int from, int step) const;
    // GoNext (1) and GoPrevious (-1).
    void StepToMessage(int step);
    void AppendLine(CControleMessage* record);
    // A heading or closing record, kept by the box until its line goes.
    CControleMessage* NewHeading(CMessageObject* object, short messageId);
    // Deletes the line and, when the box made it, its record.
    void DeleteLine(int index);
    int CountHeadings(int first, int last) const;

    CListBoxColours m_colours;
    CString m_strSummary;
    CResultatControle* m_pResult = nullptr;
    CControleMessage* m_pLastHeading = nullptr;
    // The heading and closing records (the messages belong to the run).
    std::vector<std::unique_ptr<CControleMessage>> m_headings;
};

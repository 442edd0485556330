#pragma once
// A stand-in for the program's generation dialogs while it lives: each
// question is recorded (by the host function's name, with a text that
// identifies it) and answered by the test's function for it, or as with no
// host.

#include "dbgen/host/GenerationDialogHost.h"
#include "diagram/ModelProgress.h"
#include "support/model/DialogLog.h"

#include <functional>
#include <vector>

namespace vtest {

class GenerationDialogDouble : public CGenerationDialogHost, public DialogLog {
public:
    GenerationDialogDouble() : m_previous(SetGenerationDialogHost(this)) {}
    ~GenerationDialogDouble() override { SetGenerationDialogHost(m_previous); }
    GenerationDialogDouble(const GenerationDialogDouble&) = delete;
    GenerationDialogDouble& operator=(const GenerationDialogDouble&) = delete;

    std::function<BOOL(CScriptGenerationRequest&)> scriptGeneration;
    std::function<BOOL(CTriggerGenerationRequest&)> triggerGeneration;
    // "&Voir script" when it answers TRUE.
    std::function<BOOL(const CString& message, const CString& instructions)> generationEnd;
    std::function<INT_PTR(CMessageDoc*, CString*)> currentDbms;
    std::function<INT_PTR(CListDriverSGBD*, CDriverSGBD*)> driverSettings;
    std::function<BOOL(CUpdateGenerationRequest&)> updateGeneration;
    // Dialog 20121: the answer and the chosen candidate (null: delete).
    std::function<INT_PTR(CMapStringToOb* candidates, const CString& tableText, const CString& attributeText,
                          CObject** chosen)>
        renamedObject;
    // Every text shown in dialog 110, with its caption.
    std::vector<std::pair<CString, CString>> shownTexts;
    // The lines of the last progress window (kept after it closed).
    std::vector<CString> progressLines = std::vector<CString>(4);

    BOOL EditScriptGeneration(CWnd*, CScriptGenerationRequest& request) override
    {
        Ask("EditScriptGeneration", request.tablesScriptPath);
        return scriptGeneration ? scriptGeneration(request) : FALSE;
    }
    BOOL EditTriggerGeneration(CWnd*, CTriggerGenerationRequest& request) override
    {
        Ask("EditTriggerGeneration", request.outputPath);
        return triggerGeneration ? triggerGeneration(request) : FALSE;
    }
    BOOL ShowGenerationEnd(CWnd*, const CString& message, const CString& instructions) override
    {
        Ask("ShowGenerationEnd", message);
        return generationEnd ? generationEnd(message, instructions) : FALSE;
    }
    void ShowGeneratedText(CWnd*, const CString& caption, const CString& text) override
    {
        Ask("ShowGeneratedText", caption);
        shownTexts.emplace_back(caption, text);
    }
    CModelProgress* OpenProgress(CWnd*, UINT line1, UINT, UINT, UINT, UINT) override
    {
        CString id;
        id.Format("%u", line1);
        Ask("OpenProgress", id);
        return new Progress(progressLines);
    }
    INT_PTR ChooseCurrentDbms(CWnd*, CMessageDoc* document, CString* chosenName) override
    {
        Ask("ChooseCurrentDbms", CString());
        return currentDbms ? currentDbms(document, chosenName) : IDCANCEL;
    }
    INT_PTR EditDrivers(CWnd*, CListDriverSGBD* drivers, CDriverSGBD* first) override
    {
        Ask("EditDrivers", CString());
        return driverSettings ? driverSettings(drivers, first) : IDCANCEL;
    }
    BOOL AskDatabasePassword(CWnd*, CString& password) override
    {
        // The password itself is never recorded.
        Ask("AskDatabasePassword", CString());
        return databasePassword ? databasePassword(password) : FALSE;
    }
    CGenerationProgressWindow* OpenProgressWindow(CWnd*, UINT captionId, UINT buttonId) override
    {
        CString ids;
        ids.Format("%u %u", captionId, buttonId);
        Ask("OpenProgressWindow", ids);
        progress = ProgressRecord{};
        progress.open = TRUE;
        return new ProgressWindow(progress, cancelAfter);
    }

    // What the last progress window was told (kept after it closed).
    struct ProgressRecord {
        BOOL open = FALSE;
        std::vector<CString> texts; // each SetText
        std::vector<int> ranges;    // each SetRange's upper bound
        int advances = 0;
        int pumps = 0;
    };
    ProgressRecord progress;
    // The progress window reads cancelled once it advanced that many times
    // (-1: never), as after the user's click on "Annuler".
    int cancelAfter = -1;
    std::function<BOOL(CString& password)> databasePassword;

    BOOL EditUpdateGeneration(CWnd*, CUpdateGenerationRequest& request) override
    {
        Ask("EditUpdateGeneration", request.path);
        return updateGeneration ? updateGeneration(request) : FALSE;
    }
    INT_PTR ChooseRenamedObject(CWnd*, CMapStringToOb* candidates, const CString& tableText,
                                const CString& attributeLabel, const CString& attributeText, CObject** chosen) override
    {
        Ask("ChooseRenamedObject", attributeLabel.IsEmpty() ? tableText : tableText + "." + attributeText);
        *chosen = nullptr;
        return renamedObject ? renamedObject(candidates, tableText, attributeText, chosen) : IDCANCEL;
    }

private:
    class Progress : public CModelProgress {
    public:
        explicit Progress(std::vector<CString>& lines) : m_lines(lines) {}
        void SetLine(int line, const CString& text) override
        {
            if (line >= 0 && line < 4)
                m_lines[static_cast<size_t>(line)] = text;
        }

    private:
        std::vector<CString>& m_lines;
    };

    class ProgressWindow : public CGenerationProgressWindow {
    public:
        ProgressWindow(ProgressRecord& record, int cancelAfter) : m_record(record), m_cancelAfter(cancelAfter) {}
        ~ProgressWindow() override { m_record.open = FALSE; }
        void SetRange(int, int upper, int) override { m_record.ranges.push_back(upper); }
        void SetText(const CString& text) override { m_record.texts.push_back(text); }
        void SetPosition(int) override {}
        void Advance() override { ++m_record.advances; }
        void PumpMessages() override { ++m_record.pumps; }
        BOOL Cancelled() const override { return m_cancelAfter >= 0 && m_record.advances >= m_cancelAfter; }

    private:
        ProgressRecord& m_record;
        int m_cancelAfter;
    };

    CGenerationDialogHost* m_previous;
};

} // namespace vtest

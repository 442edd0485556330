#pragma once
// CDialogResultatRequete: the modeless window (26031) that runs a compiled
// query over the models of its scope and lists the rows found, one column
// per selected value and a last one naming the model. It owns the compiled
// query it shows (with its symbol table) and its rows; a double click shows
// a row's object in its model, "Exporter..." writes the rows to a text file.

#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "workspace/QueryReceiver.h"

#include <memory>
#include <vector>

class CRequeteCompilee;
class CRequetesTreeView;

class CDialogResultatRequete : public CDialog, public CRecepteurResultatRequete {
public:
    enum { IDD = 26031 };
    enum : UINT { IDC_PARAMETER = 8700, IDC_VALUE = 8850, IDC_RESULTS = 26008, IDC_COUNT = 26011,
                  IDC_EXPORT = 26006, IDC_PROGRESS = 8851, IDC_STOP = 8800 };

    CDialogResultatRequete(CRequetesTreeView* view, std::unique_ptr<CRequeteCompilee> query);
    ~CDialogResultatRequete() override;

    // Made modeless, with the queries tab as its parent.
    BOOL CreateWindow(CWnd* parent);
    // Runs the query over each model of `paths` in turn (a model that cannot
    // be read is skipped), letting the window's messages through after each,
    // until the last, "Annuler" or the end of the application.
    void Run(const CStringList& paths);
    // A new compiled query in place of the one shown (cleared first).
    void SetQuery(std::unique_ptr<CRequeteCompilee> query);
    // Deletes the compiled query, the rows, the columns and the parameters.
    void Clear();
    CRequeteCompilee* GetQuery() const { return m_pQuery.get(); }

    // --- The receiver of the query's rows --------------------------------------------
    void AddRow(std::unique_ptr<CLigneResultat> row) override;
    const CString& GetCurrentModelPath() const override { return m_strModelPath; }
    BOOL IsRunning() const override { return m_bRunning; }

    // Sorts the rows by a column, ascending, by the value type the first
    // row gives it: whole numbers, dates (day/month/year) as calendar days,
    // reals, else texts without regard to case.
    void SortByColumn(int column);
    // -1, 0 or 1 for two cells of one value type.
    static int CompareCells(const CString& a, const CString& b, WORD type);

    // The text of an export: the titles between delimiters, then one line per
    // row; a text cell goes between delimiters, a delimiter inside it behind
    // the escape character. Each line ends with CR LF.
    static std::string ExportText(const CStringArray& titles, const std::vector<const CLigneResultat*>& rows,
                                  const CString& delimiter, const CString& separator, const CString& escape);
    // Writes the rows (all, or the selected ones) to `path` through a
    // temporary file: a failure leaves an existing file as it was and is
    // reported. FALSE then.
    BOOL ExportTo(const CString& path, BOOL selectedOnly, const CString& delimiter, const CString& separator,
                  const CString& escape);
    // Shows the object of the row in its model: the model opened or
    // activated, its figure centred and selected in the sub-model that shows it.
    void ShowRowObject(int index);

    CListCtrl& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnStop();
    void OnExport();
    void OnParameterChanged();
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The parameter list and the columns of the query shown.
    void ShowQuery();
    void ShowCount();
    // The list, the progress text and "Annuler" follow the client size.
    void Layout(int cx, int cy);
    // While running: the progress text and "Annuler" in place of the list.
    void ShowRunning(BOOL running);
    void DeleteRows();
    CLigneResultat* RowAt(int index) const;

    CRequetesTreeView* m_pView;
    std::unique_ptr<CRequeteCompilee> m_pQuery;
    CListCtrl m_list;
    // The rows shown, owned here (the list's items point at them).
    std::vector<CLigneResultat*> m_rows;
    std::unique_ptr<CWnd> m_count;
    // The titles of the list's columns, the model's last.
    CStringArray m_columnTitles;
    CString m_strModelPath;
    CString m_strProgress;
    BOOL m_bRunning = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bCancel = FALSE;
    // Closed while a run was going: the run ends, then the window goes.
    BOOL m_bCloseAfterRun = FALSE;
    // The window went while a run was going: the run deletes the object.
    BOOL m_bDestroyed = FALSE;
};

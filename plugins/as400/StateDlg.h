#pragma once
// How far the host got with the dictionary: a gauge filled to the progress
// the host reports, with the progress written over it.

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <memory>

class CAS400Connexion;

// "Aucune erreur à 12.50 %" for 12.5, "Erreur(s) à 12.50 %" for -12.5
// (written the same whatever the system's number conventions).
CString FormatAS400State(double percent);

// The gauge: asks its dialog for the progress at each paint; its text is
// what it shows.
class CJaugeEtatAS400 : public CWnd {
public:
    explicit CJaugeEtatAS400(std::function<double()> query) : m_query(std::move(query)) {}
    // The progress of the last paint.
    double GetPercent() const { return m_percent; }

    DECLARE_MESSAGE_MAP()

protected:
    void OnPaint();

private:
    std::function<double()> m_query;
    double m_percent = 0.0;
};

class CDialogEtatAS400 : public CDialog {
public:
    // The connection and the document whose dictionary it asks about.
    CDialogEtatAS400(CAS400Connexion& connexion, int document, CWnd* parent = nullptr);
    ~CDialogEtatAS400() override;

protected:
    BOOL OnInitDialog() override;

private:
    CAS400Connexion& m_connexion;
    int m_document;
    std::unique_ptr<CJaugeEtatAS400> m_gauge;
};

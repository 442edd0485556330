// A form of 500 controls, each bound to its own variable (100 edit boxes on
// long and string variables, 100 number boxes, 100 data check boxes, 100 data
// combos, 100 data sliders), run in its design view, each figure against a
// baseline measured in the same run:
//  - starting the run (the control windows made, the bindings, the first
//    loading exchange), against creating as many platform edit boxes,
//    buttons, combo boxes and track bars, with the same contents, straight as
//    children of a window;
//  - one saving exchange after the user changed every control, against
//    reading the 500 variables;
//  - the design repaint of the 500 controls on a memory DC, against filling
//    their rectangles on that DC.
// Prints the times, their ratios and whether the goals (a start under 1 s, an
// exchange under 20 ms) are met; fails when the run does not start (a control
// without its window or showing another value than its variable's) or an
// exchange does not bring the changed values to the variables. Run by hand
// (bench_form_controls [divisor], 2 for 250 controls).

#include "BenchSurface.h"
#include "BenchTiming.h"

#include "forms/kit/ChoiceFmt.h"
#include "forms/objects/CheckRt.h"
#include "forms/objects/ComboOb.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/SliderRt.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/views/HyperView.h"

#include "platform/core/EventPump.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Wnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

int kControls = 500;
constexpr int kKinds = 5; // edit box (long or string), number box, check box, combo, slider
constexpr int kColumns = 20;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 28;
constexpr int kMargin = 10;
constexpr int kWidth = kColumns * kCellWidth + 2 * kMargin;
int kHeight = 0; // the rows the controls take, and the margins
constexpr int kRuns = 5;
constexpr LONG kFirstChoice = 5;
constexpr LONG kSecondChoice = 7;

CRect Cell(int i)
{
    const int x = kMargin + (i % kColumns) * kCellWidth;
    const int y = kMargin + (i / kColumns) * kCellHeight;
    return CRect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2);
}

enum class Kind { LongEdit, StringEdit, NumberEdit, Check, Combo, Slider };

Kind KindOf(int i)
{
    switch (i % kKinds) {
    case 0:
        return (i / kKinds) % 2 ? Kind::StringEdit : Kind::LongEdit;
    case 1:
        return Kind::NumberEdit;
    case 2:
        return Kind::Check;
    case 3:
        return Kind::Combo;
    default:
        return Kind::Slider;
    }
}

// The server of the form: every variable may be changed by the user, and a
// clock that runs makes what is set count as a value (else it reads "N/A").
class CBenchServer : public CHyperServer {
public:
    LONG GetClock() override { return 1; }
    BOOL Always() { return TRUE; }
};

// What control `i` holds after `changes` changes by the user (0: the
// variable's first value), as the variable should read it.
LONG LongAfter(int i, int changes) { return changes ? i * 10 + 1 + (changes % 2) : i; }
CString StringAfter(int i, int changes)
{
    CString text;
    text.Format(changes ? "t%d-%d" : "s%d", i, changes % 2);
    return text;
}
double NumberAfter(int i, int changes) { return changes ? i + 0.25 + 0.5 * (changes % 2) : i + 0.5; }
LONG CheckAfter(int changes) { return changes % 2; }
LONG ComboAfter(int changes) { return changes % 2 ? kSecondChoice : kFirstChoice; }
double SliderAfter(int changes) { return changes % 2 ? 51.0 : 50.0; }

// The design view of the form, in a top-level window.
struct Runner {
    Runner()
    {
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        made = window.CreateEx(0, "", "Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0) &&
               view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &window, 1);
        if (!made)
            return;
        view->SetServer(&server);
        view->CreateFormOb();
        const auto gui = static_cast<VarServerCallback>(&CBenchServer::Always);
        for (int i = 0; i < kControls; ++i) {
            const WORD id = static_cast<WORD>(i + 1);
            CHyperOb* object = nullptr;
            CVarSet* variable = nullptr;
            const char* prefix = "";
            switch (KindOf(i)) {
            case Kind::LongEdit: {
                auto* box = new CEditLongOb;
                box->m_bvMaximum.SetValue(CBoundValue::kConstant, "1000000");
                box->m_nValueId = id;
                auto* value = new CVarLong;
                object = box, variable = value, prefix = "L";
                break;
            }
            case Kind::StringEdit: {
                auto* box = new CEditCtrlOb;
                box->m_nValueId = id;
                auto* value = new CVarString;
                object = box, variable = value, prefix = "S";
                break;
            }
            case Kind::NumberEdit: {
                auto* box = new CEditDblOb;
                box->m_bvMaximum.SetValue(CBoundValue::kConstant, "1000000.0");
                box->m_nValueId = id;
                auto* value = new CVarDouble;
                object = box, variable = value, prefix = "N";
                break;
            }
            case Kind::Check: {
                auto* check = new CCheckRt;
                check->m_nValueId = id;
                auto* value = new CVarLong;
                object = check, variable = value, prefix = "C";
                break;
            }
            case Kind::Combo: {
                auto* combo = new CComboRt;
                combo->m_items.AddItem(new CChoiceRecord(CString("five"), kFirstChoice));
                combo->m_items.AddItem(new CChoiceRecord(CString("seven"), kSecondChoice));
                combo->m_nValueID = id;
                auto* value = new CVarLong;
                object = combo, variable = value, prefix = "B";
                break;
            }
            case Kind::Slider: {
                auto* slider = new CSliderRt;
                slider->m_nValueID = id;
                auto* value = new CVarDouble;
                object = slider, variable = value, prefix = "T";
                break;
            }
            }
            const std::string name = "v" + std::to_string(i);
            server.RegisterNamedVariable(variable, id, name.c_str(), -1, gui);
            // Set once bound, so that the server's clock stamps it.
            SetFirstValue(i, *variable);
            variables.push_back(variable);
            const CRect place = Cell(i);
            object->AttachToView(view, &place, TRUE);
            object->m_strObjectCode.Format("%s%d", prefix, i);
            view->GetObjects().Add(object);
            object->RecalcBounds();
            controls.push_back(object);
        }
    }
    ~Runner()
    {
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }

    static void SetFirstValue(int i, CVarSet& variable)
    {
        switch (KindOf(i)) {
        case Kind::LongEdit:
            static_cast<CVarLong&>(variable).SetValue(LongAfter(i, 0));
            break;
        case Kind::StringEdit:
            static_cast<CVarString&>(variable).SetValue(StringAfter(i, 0));
            break;
        case Kind::NumberEdit:
            static_cast<CVarDouble&>(variable).SetValue(NumberAfter(i, 0));
            break;
        case Kind::Check:
            static_cast<CVarLong&>(variable).SetValue(CheckAfter(0));
            break;
        case Kind::Combo:
            static_cast<CVarLong&>(variable).SetValue(ComboAfter(0));
            break;
        case Kind::Slider:
            static_cast<CVarDouble&>(variable).SetValue(SliderAfter(0));
            break;
        }
    }

    // What the user does between two exchanges: types into every edit and
    // number box, clicks every check box, steps every combo and slider.
    void Change(int changes)
    {
        for (int i = 0; i < kControls; ++i) {
            CWnd* control = controls[i]->GetControlWindow(FALSE);
            CString text;
            switch (KindOf(i)) {
            case Kind::LongEdit:
                text.Format("%ld", static_cast<long>(LongAfter(i, changes)));
                control->SetWindowText(text);
                break;
            case Kind::StringEdit:
                control->SetWindowText(StringAfter(i, changes));
                break;
            case Kind::NumberEdit:
                text.Format("%.2f", NumberAfter(i, changes));
                control->SetWindowText(text);
                break;
            case Kind::Check:
                control->SendMessage(BM_CLICK);
                break;
            case Kind::Combo:
                CUiTestDriver::SendKey(*control, changes % 2 ? VK_DOWN : VK_UP);
                break;
            case Kind::Slider:
                CUiTestDriver::SendKey(*control, changes % 2 ? VK_RIGHT : VK_LEFT);
                break;
            }
        }
    }

    // The number of variables that do not hold what their control holds
    // after `changes` changes.
    int Mismatches(int changes) const
    {
        int wrong = 0;
        for (int i = 0; i < kControls; ++i) {
            const CVarSet* variable = variables[i];
            CString text;
            switch (KindOf(i)) {
            case Kind::LongEdit:
                wrong += variable->GetLongValue(FALSE) != LongAfter(i, changes);
                break;
            case Kind::StringEdit:
                wrong += *variable->GetStringValue(&text, FALSE) != StringAfter(i, changes);
                break;
            case Kind::NumberEdit:
                wrong += std::fabs(variable->GetDoubleValue(FALSE) - NumberAfter(i, changes)) > 1e-9;
                break;
            case Kind::Check:
                wrong += variable->GetLongValue(FALSE) != CheckAfter(changes);
                break;
            case Kind::Combo:
                wrong += variable->GetLongValue(FALSE) != ComboAfter(changes);
                break;
            case Kind::Slider:
                wrong += std::fabs(variable->GetDoubleValue(FALSE) - SliderAfter(changes)) > 1e-9;
                break;
            }
        }
        return wrong;
    }

    // The number of controls without a window, or whose window shows
    // another value than its variable's first one.
    int UnstartedControls() const
    {
        int wrong = 0;
        for (int i = 0; i < kControls; ++i) {
            CWnd* control = controls[i]->GetControlWindow(FALSE);
            if (!control || !control->GetSafeHwnd()) {
                ++wrong;
                continue;
            }
            CString text;
            switch (KindOf(i)) {
            case Kind::LongEdit:
                control->GetWindowText(text);
                wrong += text != CString(std::to_string(LongAfter(i, 0)).c_str());
                break;
            case Kind::StringEdit:
                control->GetWindowText(text);
                wrong += text != StringAfter(i, 0);
                break;
            case Kind::NumberEdit:
                control->GetWindowText(text);
                wrong += std::fabs(std::atof(text.GetString()) - NumberAfter(i, 0)) > 1e-9;
                break;
            case Kind::Check:
                wrong += control->SendMessage(BM_GETCHECK) != CheckAfter(0);
                break;
            case Kind::Combo: {
                auto* combo = static_cast<CComboBox*>(control);
                wrong += combo->GetCurSel() != 0;
                break;
            }
            case Kind::Slider:
                wrong += static_cast<CSliderCtrl*>(control)->GetPos() != static_cast<int>(SliderAfter(0));
                break;
            }
        }
        return wrong;
    }

    CUiTestDriver driver;
    CWnd window;
    CHyperView* view = new CHyperView; // deleted with its window
    CBenchServer server;
    std::vector<CVarSet*> variables; // the server's
    std::vector<CHyperOb*> controls; // the view's
    BOOL made = FALSE;
};

// The baseline of the start: the same controls made by hand in a window of
// their own, with the same contents.
struct DirectControls {
    DirectControls()
    {
        made = parent.CreateEx(0, "", "Direct", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
    }
    ~DirectControls()
    {
        Clear();
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Clear()
    {
        for (auto& control : controls)
            if (control->GetSafeHwnd())
                control->DestroyWindow();
        controls.clear();
    }
    // The number made.
    int Make()
    {
        int count = 0;
        for (int i = 0; i < kControls; ++i) {
            const CRect place = Cell(i);
            const UINT id = static_cast<UINT>(1000 + i);
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
            CString text;
            switch (KindOf(i)) {
            case Kind::LongEdit:
            case Kind::StringEdit:
            case Kind::NumberEdit: {
                auto edit = std::make_unique<CEdit>();
                if (edit->Create(style | ES_AUTOHSCROLL, place, &parent, id)) {
                    if (KindOf(i) == Kind::LongEdit)
                        text.Format("%ld", static_cast<long>(LongAfter(i, 0)));
                    else if (KindOf(i) == Kind::StringEdit)
                        text = StringAfter(i, 0);
                    else
                        text.Format("%g", NumberAfter(i, 0));
                    edit->SetWindowText(text);
                    ++count;
                }
                controls.push_back(std::move(edit));
                break;
            }
            case Kind::Check: {
                auto button = std::make_unique<CButton>();
                if (button->Create("Check", style | BS_AUTOCHECKBOX, place, &parent, id)) {
                    button->SendMessage(BM_SETCHECK, static_cast<WPARAM>(CheckAfter(0)));
                    ++count;
                }
                controls.push_back(std::move(button));
                break;
            }
            case Kind::Combo: {
                auto combo = std::make_unique<CComboBox>();
                if (combo->Create(style | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(place.left, place.top, place.right,
                                                                              place.bottom + 100),
                                  &parent, id)) {
                    combo->SetItemData(combo->AddString("five"), kFirstChoice);
                    combo->SetItemData(combo->AddString("seven"), kSecondChoice);
                    combo->SetCurSel(0);
                    ++count;
                }
                controls.push_back(std::move(combo));
                break;
            }
            case Kind::Slider: {
                auto slider = std::make_unique<CSliderCtrl>();
                if (slider->Create(style | TBS_HORZ, place, &parent, id)) {
                    slider->SetRange(0, 100);
                    slider->SetPos(static_cast<int>(SliderAfter(0)));
                    ++count;
                }
                controls.push_back(std::move(slider));
                break;
            }
            }
        }
        return count;
    }
    CWnd parent;
    std::vector<std::unique_ptr<CWnd>> controls;
    BOOL made = FALSE;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kControls = std::max(kKinds, vbench::SizeAsked(argc, argv, kControls)) / kKinds * kKinds; // as many of each kind
    kHeight = (kControls + kColumns - 1) / kColumns * kCellHeight + 2 * kMargin;
    Runner runner;
    if (!runner.made) {
        std::printf("the view could not be made\n");
        return 1;
    }
    CHyperView& view = *runner.view;
    AfxPumpWaitingMessages();
    if (!view.IsDesignMode()) {
        std::printf("the view is not in design\n");
        return 1;
    }

    // The design repaint first, with the form as it was made.
    vbench::Surface surface(kWidth, kHeight);
    const CRect all(0, 0, kWidth, kHeight);
    const double repaintMs =
        vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] { view.DrawForm(&surface.dc, all); });
    const double fillMs = vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] {
        for (CHyperOb* control : runner.controls) {
            const CRect place = control->GetDrawRect();
            surface.dc.FillSolidRect(&place, RGB(200, 220, 240));
        }
    });

    BOOL started = TRUE;
    int unstarted = 0;
    const double startMs = vbench::BestMilliseconds(
        kRuns,
        [&] {
            view.StopRun(FALSE);
            AfxPumpWaitingMessages();
        },
        [&] { started = started && view.StartRun(FALSE); });
    if (started)
        unstarted = runner.UnstartedControls();
    if (!started || unstarted) {
        std::printf("the run did not start (%d of %d controls without their window or value)\n", unstarted,
                    kControls);
        return 1;
    }
    AfxPumpWaitingMessages();

    DirectControls direct;
    if (!direct.made) {
        std::printf("the window of the direct controls could not be made\n");
        return 1;
    }
    int madeDirectly = 0;
    const double directMs = vbench::BestMilliseconds(
        kRuns,
        [&] {
            direct.Clear();
            AfxPumpWaitingMessages();
        },
        [&] { madeDirectly = direct.Make(); });
    direct.Clear();

    // Each exchange saves what the user changed since the last one.
    int changes = 0;
    int wrong = 0;
    BOOL saved = TRUE;
    const double exchangeMs = vbench::BestMilliseconds(
        kRuns,
        [&] {
            if (changes)
                wrong += runner.Mismatches(changes);
            runner.Change(++changes);
        },
        [&] { saved = saved && view.UpdateData(TRUE); });
    wrong += runner.Mismatches(changes);

    double sum = 0;
    CString text;
    const double readMs = vbench::BestMilliseconds(kRuns, [&] {
        for (int i = 0; i < kControls; ++i) {
            const CVarSet* variable = runner.variables[i];
            switch (KindOf(i)) {
            case Kind::LongEdit:
            case Kind::Check:
            case Kind::Combo:
                sum += variable->GetLongValue(FALSE);
                break;
            case Kind::StringEdit:
                sum += variable->GetStringValue(&text, FALSE)->GetLength();
                break;
            case Kind::NumberEdit:
            case Kind::Slider:
                sum += variable->GetDoubleValue(FALSE);
                break;
            }
        }
    });
    view.StopRun(FALSE);

    auto ratio = [](double ours, double baseline) { return baseline > 0 ? ours / baseline : 0.0; };
    std::printf("form of %d bound controls (%d edit boxes on long and string variables, %d number boxes, %d check "
                "boxes, %d combos, %d sliders)\n",
                view.GetObjectCount(), kControls / kKinds, kControls / kKinds, kControls / kKinds,
                kControls / kKinds, kControls / kKinds);
    std::printf("starting the run: %.2f ms; creating the %d platform controls directly: %.2f ms; ratio %.2f\n",
                startMs, madeDirectly, directMs, ratio(startMs, directMs));
    std::printf("one saving exchange: %.2f ms; reading the %d variables: %.4f ms; ratio %.1f (sum %.1f)\n",
                exchangeMs, kControls, readMs, ratio(exchangeMs, readMs), sum);
    std::printf("design repaint of the controls on a memory DC: %.2f ms; filling their %d rectangles on the DC: "
                "%.3f ms; ratio %.1f\n",
                repaintMs, kControls, fillMs, ratio(repaintMs, fillMs));
    std::printf("goal: a start under 1 s: %s; an exchange under 20 ms: %s\n", startMs < 1000 ? "met" : "missed",
                exchangeMs < 20 ? "met" : "missed");
    if (!saved || wrong || !runner.driver.MessageBoxes().empty()) {
        std::printf("an exchange was refused or left %d variables short of their controls' values\n", wrong);
        return 1;
    }
    if (madeDirectly != kControls) {
        std::printf("only %d of the %d platform controls could be made\n", madeDirectly, kControls);
        return 1;
    }
    return 0;
}

// A form of 5,000 objects (rectangles with a caption and ellipses with
// their snap points, on a grid) written whole (frame part and view part)
// into a CMemFile and read back from it into a fresh view, each against a
// baseline measured in the same run: writing and reading as many bytes
// through a CMemFile in one piece. Then the form painted on a memory DC by
// the run view, against filling as many rectangles on that DC. Prints the
// times, their ratios and the size of the form file; fails when the read
// form differs from the written one. Run by hand (bench_form_archive
// [divisor], 2 for 2,500 objects).

#include "BenchSurface.h"
#include "BenchTiming.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/FormArchive.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int kObjects = 5000;
constexpr int kColumns = 100;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;
constexpr int kWidth = kColumns * kCellWidth;
int kHeight = 0; // the rows the objects take
constexpr int kRuns = 5;

// A view with its frame object, as a form's frame window holds them.
struct Form {
    Form()
    {
        view.SetFrameOb(&frame);
        frame.SetSite(&view);
        view.CreateFormOb();
    }
    ~Form() { view.SetFrameOb(nullptr); }
    CHyperFrameOb frame;
    CHyperRunView view;
};

CRect Cell(int i)
{
    const int x = (i % kColumns) * kCellWidth;
    const int y = (i / kColumns) * kCellHeight;
    return CRect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2);
}

void Build(Form& form)
{
    form.frame.m_strTitle = "Bench";
    form.frame.SetSize(kWidth, kHeight);
    form.view.GetFormOb()->m_strFormCode = "BENCH";
    form.view.GetFormOb()->SetScrollSize(kWidth, kHeight);
    for (int i = 0; i < kObjects; ++i) {
        const CRect place = Cell(i);
        CHyperOb* object = nullptr;
        if (i % 2 == 0) {
            auto* rect = new CRectOb;
            rect->m_strText.Format("R%d", i);
            object = rect;
        } else {
            object = new CCircleOb;
        }
        object->AttachToView(&form.view, &place, TRUE);
        object->m_strObjectCode.Format("Ob%d", i);
        form.view.GetObjects().Add(object);
    }
}

std::vector<BYTE> Write(Form& form)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CHyperFrameOb* own = &form.frame;
        SerializeFormDocument(ar, &own, &form.view);
        ar.Close();
    }
    return file.Detach();
}

void Read(Form& form, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CHyperFrameOb* own = &form.frame;
    SerializeFormDocument(ar, &own, &form.view);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kObjects = vbench::SizeAsked(argc, argv, kObjects);
    kHeight = (kObjects + kColumns - 1) / kColumns * kCellHeight;
    Form made;
    Build(made);

    std::vector<BYTE> bytes;
    const double writeMs = vbench::BestMilliseconds(kRuns, [&] { bytes = Write(made); });
    std::vector<BYTE> copied;
    const double copyWriteMs = vbench::BestMilliseconds(kRuns, [&] {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        copied = file.Detach();
    });

    std::unique_ptr<Form> read;
    const double readMs = vbench::BestMilliseconds(
        kRuns, [&] { read = std::make_unique<Form>(); }, [&] { Read(*read, bytes); });
    std::vector<BYTE> back(bytes.size());
    const double copyReadMs = vbench::BestMilliseconds(kRuns, [&] {
        CMemFile file(copied);
        file.Read(back.data(), static_cast<UINT>(back.size()));
    });

    vbench::Surface surface(kWidth, kHeight); // the size of the form
    const CRect all(0, 0, kWidth, kHeight);
    const double paintMs =
        vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] { read->view.DrawForm(&surface.dc, all); });
    CBrush brush;
    brush.CreateSolidBrush(RGB(200, 220, 240));
    const double fillMs = vbench::BestMilliseconds(kRuns, [&] { surface.Clear(); }, [&] {
        for (int i = 0; i < kObjects; ++i) {
            const CRect place = Cell(i);
            surface.dc.FillRect(&place, &brush);
        }
    });

    auto ratio = [](double ours, double baseline) { return baseline > 0 ? ours / baseline : 0.0; };
    std::printf("form of %d objects, %zu bytes\n", kObjects, bytes.size());
    std::printf("write through CMemFile: %.2f ms; copying the bytes into a CMemFile: %.3f ms; ratio %.0f\n", writeMs,
                copyWriteMs, ratio(writeMs, copyWriteMs));
    std::printf("read from CMemFile: %.2f ms; copying the bytes out of a CMemFile: %.3f ms; ratio %.0f\n", readMs,
                copyReadMs, ratio(readMs, copyReadMs));
    std::printf("paint on a memory DC: %.2f ms; filling %d rectangles: %.2f ms; ratio %.1f\n", paintMs, kObjects,
                fillMs, ratio(paintMs, fillMs));
    std::printf("goal: write and read under 300 ms each: %s\n", writeMs < 300 && readMs < 300 ? "met" : "missed");

    // The form read must be the form written.
    if (read->view.GetObjectCount() != kObjects || read->view.WasCutShort() || Write(*read) != bytes || back != bytes) {
        std::printf("the form read differs from the form written\n");
        return 1;
    }
    return 0;
}

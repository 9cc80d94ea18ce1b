// The report designer on the largest shipped template: loading it, building the
// designer window and painting its canvas (goal: below 300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "designer/cDesignCanvas.h"
#include "designer/cDesignDocument.h"
#include "designer/frmDesigner.h"
#include "designer/uDesignerTexts.h"

namespace {

QString LargestTemplate()
{
    const QDir folder(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer"));
    QString best;
    qint64 size = -1;
    for (const QFileInfo &f : folder.entryInfoList({QStringLiteral("*.vrt")}, QDir::Files))
        if (f.size() > size) {
            size = f.size();
            best = f.absoluteFilePath();
        }
    return best;
}

} // namespace

static void BM_DesignerOpensAndPaintsTheLargestTemplate(benchmark::State &state)
{
    const QString file = LargestTemplate();
    TDesignerTexts texts;
    for (auto _ : state) {
        TDesignDocument doc;
        if (!doc.Load(file, nullptr)) {
            state.SkipWithError("the template did not load");
            break;
        }
        TFormDesigner designer(&doc, &texts);
        designer.resize(1280, 800);
        designer.show();
        benchmark::DoNotOptimize(designer.grab());
    }
    state.SetLabel(QFileInfo(file).fileName().toStdString());
}
BENCHMARK(BM_DesignerOpensAndPaintsTheLargestTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

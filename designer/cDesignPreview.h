#pragma once
// How the designer shows a template: each item as the engine's placed object with
// its text as written, and the whole template laid out by the engine with sample
// values for the preview (variables show their names, every dataset a few rows of
// its field names). Dot-matrix templates show in a monospaced font whose
// characters fall on the printer's grid of 10 columns an inch and 6 lines an inch.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "printouts/engine/vykReport.h"

// The placed object of an item at its design place (band origin 0, 0).
vykreport::TPreparedObject DesignObject(const vykreport::TReportItem &Item, bool DotMatrix);
// Dot-matrix text: a monospaced font sized to the style's characters an inch.
void UseMatrixFont(vykreport::TPreparedObject &Object);

class TDesignPreview
{
public:
    // Rows each sample dataset gives.
    static constexpr int SampleRows = 3;

    TDesignPreview(const QByteArray &TemplateText, const QString &BaseFolder);
    ~TDesignPreview();
    // Lays the template out; false with the engine's reason.
    bool Prepare(QString *Error);
    vykreport::TReport &Report() { return m_report; }
    // The datasets and their fields found in the template's texts.
    QStringList DatasetNames() const;

private:
    class THost;
    vykreport::TReport m_report;
    std::unique_ptr<THost> m_host;
    std::vector<std::unique_ptr<vykreport::TTableDataset>> m_sets;
    QString m_loadError;
};

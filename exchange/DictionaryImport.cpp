#include "exchange/DictionaryImport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "core/vykResources.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "exchange/cImportExport.h"
#include "exchange/frmImportExportData.h"
#include "exchange/frmSeparCvs.h"

QString TDictionaryImport::FileFilter()
{
    return QStringLiteral("Pliki tekstowe (*.csv);;Pliki tekstowe (*.txt);;Skoroszyt programu Excel 97-2003 (*.xls);;"
                          "Skoroszyt programu Excel (*.xlsx)");
}

bool TDictionaryImport::Run(QWidget *Owner, const TDictImportRequest &Request)
{
    LastMessage.clear();
    QString file;
    if (ChooseFile)
        file = ChooseFile(Owner);
    else
        file = QFileDialog::getOpenFileName(Owner, QString(), QDir::rootPath(), FileFilter());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;

    TImportExportManager manager;
    manager.SourceName = Request.TableName;
    manager.TargetKind = quint8(Request.TargetKind);
    const QString ext = QFileInfo(file).suffix().toUpper();
    if (ext == QLatin1String("CSV") || ext == QLatin1String("TXT")) {
        manager.SetSourceKind(0);
        TFormSeparCvs separ(Owner, &manager.Settings);
        if (separ.exec() != QDialog::Accepted)
            return false;
    } else if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
        manager.SetSourceKind(1);
    } else {
        return false;
    }
    manager.ClearTargetColumns();
    for (const auto &c : Request.Columns)
        manager.AddTargetColumn(c.first, c.second);

    TFormProgress *progress = OpenProgressWindow(Owner, QString());
    if (progress)
        progress->SetMax(manager.GetRowCount(file));
    manager.OnLoadProgress = [](int Line) {
        if (FormProgress)
            FormProgress->SetPosition(Line);
    };
    const bool loaded = manager.LoadFile(file);
    manager.OnLoadProgress = nullptr;
    CloseProgressWindow();
    if (!loaded) {
        // A workbook that cannot be read says why; rows read before the failure are not
        // offered, since the operator could not tell which are missing.
        LastMessage = strtxtImportNoData;
        if (!manager.LastLoadError.isEmpty())
            LastMessage += QStringLiteral("\n") + manager.LastLoadError;
        ShowInfo(LastMessage, QApplication::applicationName());
        return false;
    }
    TFormImportExportData preview(Owner, &manager);
    preview.exec();
    return true;
}
